// The cross-promotion descriptor as read from its JSON text: a version and the apps of this
// platform, in list order (the order names each app's cached picture).
#pragma once

#include <string>
#include <vector>

namespace game {

struct AppItem {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;
};

struct CrossPromoDescriptor {
    int AppsCount = 0;
    int Version = 0;
    std::vector<AppItem> Items;
};

}  // namespace game
