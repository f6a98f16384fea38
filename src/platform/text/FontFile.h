// Where the interface font comes from: the system's own font configuration, so the game
// finds its face wherever a distribution keeps its fonts.
#pragma once

#include <string>

namespace nw {

// The file of DejaVu Sans, or of the face fontconfig puts in its place (the system's sans
// serif) when it is not installed; always a TrueType or OpenType file. Empty when fontconfig
// knows no font at all.
std::string interfaceFontFile();

}  // namespace nw
