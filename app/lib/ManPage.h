// The manual page (section 6, troff) made from the --help text, so the two never differ:
// the first line is the synopsis, the lines up to the first heading the description, a
// line ending in ':' a section heading and "  TERM   text" lines its items, with deeper
// indented lines continuing an item (indented past its text: a line of their own).
#pragma once

#include <string>

namespace nw::app {

std::string manPage(const std::string& usage, const std::string& version);

}  // namespace nw::app
