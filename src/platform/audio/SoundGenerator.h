// A sound made while it plays, for what follows the game from moment to moment (an engine
// at its revs, tyres at their slip, the wind at the car's speed): the mixer asks it for each
// block as it goes, instead of reading a clip. Game code sets its parameters on the main
// thread, where the mixer runs too.
#pragma once

namespace nw {

class SoundGenerator {
public:
    virtual ~SoundGenerator() = default;
    // Adds nothing: writes `frames` mono samples (about -1 to 1) at `rate` per second, at
    // `pitch` (the playing source's: 1 is the sound's own).
    virtual void render(float* out, int frames, int rate, float pitch) = 0;
};

}  // namespace nw
