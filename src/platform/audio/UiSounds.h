// The menus' sounds, synthesised at first use and shared by name: "button" (a soft, short
// tap for every press), "claim" (a rising run of bells for a prize or reward taken) and
// "purchase" (a cash-till chime for a car bought). Unknown names give null.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace nw {

AudioClipPtr uiSound(const std::string& name);

}  // namespace nw
