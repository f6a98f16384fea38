// The body styles' starting proportions.
#include "platform/render/CarLook.h"

namespace nw {

// Mirrors and the trim and rim colours aren't in the table, so they keep the defaults of CarLook.
CarLook carLookFor(CarStyle style) {
    CarLook l;
    l.style = style;
    // bonnet, cabin, screen rake, rear rake, belt, nose, tail, roof width, clearance
    struct Row {
        // The rows below fill these by position, so reordering the fields would silently mix up
        // the proportions.
        float bonnet, cabin, screen, rear, belt, nose, tail, roof, clearance;
    };
    Row r{};
    switch (style) {
        case CarStyle::Hatch:
            r = {0.25f, 0.66f, 0.15f, 0.06f, 0.55f, 0.46f, 0.6f, 0.84f, 0.16f};
            break;
        case CarStyle::Saloon:
            r = {0.3f, 0.45f, 0.13f, 0.11f, 0.56f, 0.42f, 0.56f, 0.82f, 0.16f};
            break;
        case CarStyle::Coupe:
            r = {0.34f, 0.42f, 0.15f, 0.17f, 0.58f, 0.4f, 0.54f, 0.8f, 0.14f};
            break;
        // The screens take 0.31 of a 0.37 cabin, leaving 0.06 of flat roof. The mesh builder keeps
        // at least 0.1, so it scales both rakes by 0.27 / 0.31.
        case CarStyle::Sports:
            r = {0.37f, 0.37f, 0.16f, 0.15f, 0.6f, 0.36f, 0.58f, 0.78f, 0.11f};
            break;
        case CarStyle::Suv:
            r = {0.27f, 0.62f, 0.1f, 0.05f, 0.6f, 0.56f, 0.64f, 0.88f, 0.3f};
            break;
        case CarStyle::Estate:
            r = {0.28f, 0.66f, 0.13f, 0.04f, 0.55f, 0.42f, 0.58f, 0.84f, 0.16f};
            break;
    }
    l.bonnet = r.bonnet;
    l.cabin = r.cabin;
    l.screenRake = r.screen;
    l.rearRake = r.rear;
    l.belt = r.belt;
    l.noseHeight = r.nose;
    l.tailHeight = r.tail;
    l.roofWidth = r.roof;
    l.clearance = r.clearance;
    l.spoiler = style == CarStyle::Sports;
    return l;
}

// The match is exact and case-sensitive, and `out` is left untouched when it fails.
bool carStyleNamed(const std::string& name, CarStyle& out) {
    // A new style needs an entry here as well as a case in carLookFor(), where a style without one
    // would get all-zero proportions.
    static const struct {
        const char* name;
        CarStyle style;
    } kNames[] = {{"hatch", CarStyle::Hatch}, {"saloon", CarStyle::Saloon},
                  {"coupe", CarStyle::Coupe}, {"sports", CarStyle::Sports},
                  {"suv", CarStyle::Suv},     {"estate", CarStyle::Estate}};
    for (const auto& n : kNames)
        if (name == n.name) {
            out = n.style;
            return true;
        }
    return false;
}

}  // namespace nw
