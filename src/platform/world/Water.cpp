// The sheet covers every cell the water reaches at all (a corner under the level), so the
// ground hides its edge; the trigger only cells mostly under it, so a car on the beach
// beside the water stays dry.
#include "platform/world/Water.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace nw {

namespace {

// Turns each body of water and the shaped height field into things to draw and to touch, and
// answers whether a point lies under water. A cell belongs to a body when its centre is inside the
// body's area; layWater then runs wetRects twice over those cells, with a loose test for the sheet
// and a stricter one for the trigger. The loose rectangles become one flat mesh at the water's
// level, the strict ones become boxes, whose floors come from the lowest ground kept in each
// rectangle. The height field must have its final heights before this runs.
struct CellRect {
    int c0, c1, r0, r1;  // cells [c0, c1) x [r0, r1)
    float low;           // the lowest ground under it
};

// Rectangles of the cells `wet` says are in the water: each row's runs, grown downward
// while the next row has the same run.
template <class Wet>
std::vector<CellRect> wetRects(const HeightField& t, Wet wet) {
    std::vector<CellRect> done;
    std::map<std::pair<int, int>, CellRect> open;
    // The loop runs one pass beyond the last cell row. That pass scans no cells, so `next` stays
    // empty and the rectangles still open are all moved to `done`.
    for (int r = 0; r <= t.rows - 1; ++r) {
        std::map<std::pair<int, int>, CellRect> next;
        for (int c = 0; r < t.rows - 1 && c < t.columns - 1;) {
            if (!wet(c, r)) {
                ++c;
                continue;
            }
            const int start = c;
            float low = t.point(c, r);
            while (c < t.columns - 1 && wet(c, r)) {
                low = std::min({low, t.point(c, r), t.point(c, r + 1), t.point(c + 1, r),
                                t.point(c + 1, r + 1)});
                ++c;
            }
            // A run is keyed by its first column and the column after its last. If cells 2 to 4
            // are wet in rows 0 and 1 and cells 2 to 5 in row 2, the keys are (2,5), (2,5) and
            // (2,6): one rectangle covers rows 0 and 1, and a new one starts at row 2.
            const auto key = std::make_pair(start, c);
            auto it = open.find(key);
            if (it != open.end()) {
                CellRect grown = it->second;
                grown.r1 = r + 1;
                grown.low = std::min(grown.low, low);
                next.emplace(key, grown);
                // Erasing the grown rectangle leaves in `open` only those that this row did not
                // continue, which are finished and collected below.
                open.erase(it);
            } else {
                next.emplace(key, CellRect{start, c, r, r + 1, low});
            }
        }
        for (auto& [key, rect] : open) done.push_back(rect);
        open = std::move(next);
    }
    return done;
}

}  // namespace

bool underWater(const std::vector<WaterBody>& water, Vec3 p) {
    return std::any_of(water.begin(), water.end(), [&](const WaterBody& w) {
        return p.y < w.level + 0.1f && w.contains(p.x, p.z);
    });
}

std::vector<WorldWater> layWater(const std::vector<WaterBody>& water, const HeightField& t,
                                 std::vector<WorldPiece>& pieces) {
    std::vector<WorldWater> out;
    // Fewer than two points either way makes no cell, and the sizes below would come from a zero
    // or negative count.
    if (t.columns < 2 || t.rows < 2) return out;
    for (const WaterBody& body : water) {
        const float level = body.level;
        std::vector<uint8_t> inside(static_cast<size_t>(t.columns - 1) *
                                    static_cast<size_t>(t.rows - 1));
        for (int r = 0; r < t.rows - 1; ++r)
            for (int c = 0; c < t.columns - 1; ++c)
                inside[static_cast<size_t>(r) * static_cast<size_t>(t.columns - 1) +
                       static_cast<size_t>(c)] =
                    body.contains(t.origin.x + t.cell * (static_cast<float>(c) + 0.5f),
                                  t.origin.y + t.cell * (static_cast<float>(r) + 0.5f));
        auto in = [&](int c, int r) {
            return inside[static_cast<size_t>(r) * static_cast<size_t>(t.columns - 1) +
                          static_cast<size_t>(c)] != 0;
        };
        auto corners = [&](int c, int r) {
            return std::array<float, 4>{t.point(c, r), t.point(c + 1, r), t.point(c, r + 1),
                                        t.point(c + 1, r + 1)};
        };
        // One corner under the level is enough here, and a mean under the level is needed for the
        // trigger. With level 0.3 and corners 0, 0.2, 0.6 and 0.8, the cell gets a sheet (lowest
        // 0) but no trigger (mean 0.4).
        const auto reached = wetRects(t, [&](int c, int r) {
            if (!in(c, r) || t.hole(c, r)) return false;
            const auto h = corners(c, r);
            return *std::min_element(h.begin(), h.end()) < level;
        });
        if (reached.empty()) continue;
        const auto under = wetRects(t, [&](int c, int r) {
            if (!in(c, r) || t.hole(c, r)) return false;
            const auto h = corners(c, r);
            return (h[0] + h[1] + h[2] + h[3]) * 0.25f < level;
        });

        WorldWater w;
        w.name = body.name;
        w.level = level;
        auto sheet = std::make_shared<Mesh>("water:" + body.name);
        auto corner = [&](int c, int r) {
            return Vec3{t.origin.x + t.cell * static_cast<float>(c), level,
                        t.origin.y + t.cell * static_cast<float>(r)};
        };
        for (const CellRect& q : reached) {
            const int v = static_cast<int>(sheet->vertices.size());
            for (Vec3 p :
                 {corner(q.c0, q.r0), corner(q.c1, q.r0), corner(q.c0, q.r1), corner(q.c1, q.r1)}) {
                sheet->vertices.push_back(p);
                // Texture coordinates come from world position, so the pattern runs on unbroken
                // from one rectangle to the next.
                sheet->uv.push_back({p.x / kGroundTile, p.z / kGroundTile});
            }
            // +x then +z is clockwise seen from above.
            sheet->triangles.insert(sheet->triangles.end(), {v, v + 3, v + 1, v, v + 2, v + 3});
        }
        sheet->recalculateNormals();
        sheet->recalculateBounds();
        pieces.push_back({sheet->name, WorldLook::Water, sheet, false, "water"});
        for (const CellRect& q : under) {
            const Vec3 a = corner(q.c0, q.r0), b = corner(q.c1, q.r1);
            // With the lowest ground at -2.7 and the level at 0.3, the box runs from -3.2 to 0.8.
            const float bottom = q.low - 0.5f, top = level + kWaterTriggerHeight;
            w.volumes.push_back({{(a.x + b.x) * 0.5f, (bottom + top) * 0.5f, (a.z + b.z) * 0.5f},
                                 {b.x - a.x, top - bottom, b.z - a.z}});
        }
        out.push_back(std::move(w));
    }
    return out;
}

}  // namespace nw
