// The atlas packer: every rectangle it places lies inside the atlas and clear of every
// other, and it says so when one no longer fits rather than overlapping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/text/GlyphPacker.h"

namespace nw {
namespace {

struct Placed {
    int x, y, w, h;
};

bool overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(GlyphPacker, PlacesMixedSizesWithoutOverlapUntilFull) {
    struct Case {
        const char* name;
        int atlas;
        std::vector<std::pair<int, int>> sizes;  // cycled until the packer refuses one
    };
    const Case cases[] = {
        {"one size", 64, {{10, 12}}},
        {"text sizes", 256, {{7, 12}, {12, 16}, {5, 9}, {20, 30}, {3, 4}}},
        {"tall after short", 128, {{8, 8}, {8, 8}, {30, 60}, {8, 8}}},
        {"wider than half", 100, {{60, 10}, {40, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphPacker packer(c.atlas, c.atlas);
        std::vector<Placed> placed;
        long area = 0;
        for (size_t i = 0; i < 10000; ++i) {
            auto [w, h] = c.sizes[i % c.sizes.size()];
            auto spot = packer.place(w, h);
            if (!spot) break;
            Placed p{spot->x, spot->y, w, h};
            ASSERT_GE(p.x, 0);
            ASSERT_GE(p.y, 0);
            ASSERT_LE(p.x + w, c.atlas);
            ASSERT_LE(p.y + h, c.atlas);
            for (const Placed& q : placed) ASSERT_FALSE(overlap(p, q)) << "rectangle " << i;
            placed.push_back(p);
            area += static_cast<long>(w) * h;
        }
        ASSERT_LT(placed.size(), 10000u) << "never full";
        // Shelves of similar heights waste little: over half the atlas is used when full.
        EXPECT_GT(area * 2, static_cast<long>(c.atlas) * c.atlas);
    }
}

TEST(GlyphPacker, RefusesWhatCannotFitAndStartsOverWhenCleared) {
    GlyphPacker packer(32, 32);
    EXPECT_FALSE(packer.place(33, 4));
    EXPECT_FALSE(packer.place(4, 33));
    EXPECT_FALSE(packer.place(0, 4));
    ASSERT_TRUE(packer.place(32, 32));
    EXPECT_FALSE(packer.place(1, 1));
    packer.clear();
    auto spot = packer.place(8, 8);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->x, 0);
    EXPECT_EQ(spot->y, 0);
}

}  // namespace
}  // namespace nw
