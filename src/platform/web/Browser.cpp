// The browser's flags and windows, asked through small JavaScript snippets.
#include "platform/web/Browser.h"

#include <emscripten.h>

namespace nw::web {

bool online() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

bool touchDevice() {
    return EM_ASM_INT({
               return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) ? 1 : 0;
           }) != 0;
}

bool openInNewTab(const std::string& url) {
    // noopener: the opened page gets no handle on this one.
    return EM_ASM_INT(
               {
                   var w = window.open(UTF8ToString($0), '_blank', 'noopener');
                   return w == = null ? 0 : 1;
               },
               url.c_str()) != 0;
}

}  // namespace nw::web
