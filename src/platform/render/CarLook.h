// How a car looks, as plain numbers: its body style's proportions along the side profile
// (bonnet, glasshouse, rake of the screens, belt line), its ride and wheels, its colours
// and fittings. The car mesh builder turns one of these and the car's size into meshes.
#pragma once

#include <string>

#include "platform/math/Math.h"

namespace nw {

enum class CarStyle { Hatch, Saloon, Coupe, Sports, Suv, Estate };

struct CarLook {
    CarStyle style = CarStyle::Saloon;
    // Fractions of the car's length, from the nose: where the windscreen starts, and the
    // glasshouse's length at the belt line (windscreen foot to rear window foot).
    float bonnet = 0.3f;
    float cabin = 0.45f;
    // How far the windscreen and the rear window lean, as fractions of the length.
    float screenRake = 0.12f;
    float rearRake = 0.1f;
    float belt = 0.58f;        // the belt line's height, a fraction of the car's height
    float noseHeight = 0.42f;  // the bonnet's front edge, a fraction of the height
    float tailHeight = 0.55f;  // the boot's rear edge, a fraction of the height
    float roofWidth = 0.82f;   // the roof's width, a fraction of the car's
    float clearance = 0.16f;   // metres from the road to the sills
    bool spoiler = false;
    bool mirrors = true;
    Color trim{0.08f, 0.08f, 0.09f, 1};  // bumpers, sills, grille
    Color rims{0.75f, 0.76f, 0.78f, 1};
};

// The proportions a style starts from (a data file may then change any of them).
CarLook carLookFor(CarStyle style);
// "hatch", "saloon", "coupe", "sports", "suv", "estate"; false for any other name.
bool carStyleNamed(const std::string& name, CarStyle& out);

}  // namespace nw
