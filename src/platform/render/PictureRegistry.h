// Pictures made at run time (a decoded download, say), registered under a sprite name that
// images and materials can use. The renderer uploads a name once, on first use: give a
// changed picture a new name.
#pragma once

#include <string>

#include "platform/render/ProceduralTextures.h"

namespace nw {

void registerPicture(const std::string& name, Picture picture);
void forgetPicture(const std::string& name);
// The picture registered under `name`, or null.
const Picture* findPicture(const std::string& name);

}  // namespace nw
