// Places glyph rectangles in the atlas in shelves (rows as tall as their tallest glyph),
// left to right and top to bottom: text glyphs are of similar heights, so little is wasted.
#pragma once

#include <optional>
#include <vector>

namespace nw {

class GlyphPacker {
public:
    struct Spot {
        int x, y;
    };
    GlyphPacker(int width, int height) : width_(width), height_(height) {}
    // Where a w x h rectangle goes, or nothing when the atlas has no room left for it.
    std::optional<Spot> place(int w, int h);
    void clear() { shelves_.clear(); }

private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_;
    std::vector<Shelf> shelves_;
};

}  // namespace nw
