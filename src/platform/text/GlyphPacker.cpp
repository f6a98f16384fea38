// Shelf packing: the lowest shelf that fits with the least height to spare, else a new one.
#include "platform/text/GlyphPacker.h"

namespace nw {

std::optional<GlyphPacker::Spot> GlyphPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        // A shelf much taller than the glyph would waste its height: open a new one instead.
        if (s.height >= h && s.height <= h + h / 2 + 2 && s.used + w <= width_ &&
            (!best || s.height < best->height))
            best = &s;
    }
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + h > height_) {
            // No room for a new shelf: any shelf tall enough will do.
            for (Shelf& s : shelves_)
                if (s.height >= h && s.used + w <= width_ && (!best || s.height < best->height))
                    best = &s;
            if (!best) return std::nullopt;
        } else {
            shelves_.push_back({top, h, 0});
            best = &shelves_.back();
        }
    }
    Spot spot{best->used, best->y};
    best->used += w;
    return spot;
}

}  // namespace nw
