// The browser's flags and windows, asked through small JavaScript snippets (which avoid
// ===: clang-format, reading them as C++, would split it).
#include "platform/web/Browser.h"

#include <emscripten.h>

namespace nw::web {

bool online() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

bool openInNewTab(const std::string& url) {
    // The opened page is given no handle on this one ('noopener' would, but then hides
    // whether the tab opened).
    return EM_ASM_INT(
               {
                   var w = window.open(UTF8ToString($0), '_blank');
                   if (w) w.opener = null;
                   return w ? 1 : 0;
               },
               url.c_str()) != 0;
}

}  // namespace nw::web
