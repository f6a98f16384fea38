// How the road's pieces are built: strips, two lines of points row by row along the road
// joined by quads wound as the road surface is (clockwise seen from the side that shows),
// and the stretches of a road inside or outside its spans.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/world/RoadPath.h"
#include "platform/world/WorldGen.h"

namespace nw {

struct Strip {
    std::vector<Vec3> a, b;
    std::vector<float> v;  // the texture's v at each row
};

// Joins a's line to b's; shown from the side where a lies left of b with rows running
// forward: from above for a surface (a left of the road's b), from outside for a wall.
// With a colour, every vertex of the strip has it.
void addStrip(Mesh& m, const Strip& s, const Color* color = nullptr);

// Right of the road, level (without its banking).
Vec3 levelRight(const RoadFrame& f);

// The parts of `run` inside (or outside) the road's spans of one kind.
std::vector<Vec2> spanParts(Vec2 run, const std::vector<RoadSpan>& spans, SpanKind kind,
                            bool inside);

MeshPtr stripMesh(const std::string& name);
// The mesh as a piece, with normals and bounds, unless it came out empty.
void finishPiece(std::vector<WorldPiece>& out, const std::string& name, WorldLook look, MeshPtr m,
                 bool collide, const std::string& tag);

}  // namespace nw
