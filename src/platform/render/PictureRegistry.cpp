// The registry of run-time pictures, on the main thread like everything that draws.
#include "platform/render/PictureRegistry.h"

#include <map>

namespace nw {

namespace {
std::map<std::string, Picture>& pictures() {
    static std::map<std::string, Picture> all;
    return all;
}
}  // namespace

void registerPicture(const std::string& name, Picture picture) {
    pictures()[name] = std::move(picture);
}

void forgetPicture(const std::string& name) {
    pictures().erase(name);
}

const Picture* findPicture(const std::string& name) {
    auto it = pictures().find(name);
    return it == pictures().end() ? nullptr : &it->second;
}

}  // namespace nw
