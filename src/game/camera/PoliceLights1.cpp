// The light bar's step counter and lamp table, and the siren's mute switch.
#include "game/camera/PoliceLights1.h"

#include <algorithm>

#include "platform/audio/Clips.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"

namespace game {
namespace {

void switchAll(const std::vector<nw::Ref<nw::Light>>& lamps, bool on) {
    for (const auto& l : lamps)
        if (l) l->setEnabled(on);
}

}  // namespace

// Draws uniformly, so the same clip can come up twice running. Callers check that the list is not
// empty first, because size() - 1 would wrap round to a huge index.
nw::AudioClipPtr PoliceLights1::randomClip() {
    std::uniform_int_distribution<size_t> pick(0, policeAudioClips.size() - 1);
    return policeAudioClips[pick(random_)];
}

void PoliceLights1::awake() {
    if (policeAudioClips.empty() || !policeAudioSource) return;
    policeAudioSource->clip = randomClip();
    policeAudioSource->play();
}

// While the bar is off this returns before the step timer, so the cycle resumes from the step it
// had reached.
void PoliceLights1::update() {
    if (!activeLight) {
        // The mute flag also records that switching off was handled, so a new clip is drawn once
        // per switch-off and not every frame.
        if (policeAudioSource && !policeAudioSource->mute) {
            // A bar with no clips keeps its sound and only mutes it.
            if (!policeAudioClips.empty()) {
                policeAudioSource->stop();  // the next unmute starts the new clip
                policeAudioSource->clip = randomClip();
            }
            policeAudioSource->mute = true;
        }
        switchAll(RedLights, false);
        switchAll(BlueLights, false);
        return;
    }
    // The timer falls from 1 to 0 at `time` units per second, and the clamp makes the test against
    // 0 exact. The overshoot is dropped and a frame advances one step at most: at 20 steps per
    // second, 0.02 s frames give 1, 0.6, 0.2, 0, so a step lasts three frames.
    timer = std::max(0.0f, timer - nw::Time::deltaTime() * time);
    if (timer == 0) {
        timer = 1;
        // Runs 1 to 12 and wraps, as 12 % 12 + 1 is 1. Both counters start at 0, so the first lit
        // update moves straight to step 1.
        lightNum = lightNum % 12 + 1;
    }
    if (policeAudioSource) {
        policeAudioSource->mute = false;
        // Starts the clip chosen at the last switch-off, and restarts one that has run out.
        if (!policeAudioSource->isPlaying()) policeAudioSource->play();
    }
    switch (lightNum) {
        case 1:
        case 3:
            switchAll(RedLights, true);
            switchAll(BlueLights, false);
            break;
        case 5:
        case 7:
            switchAll(RedLights, false);
            switchAll(BlueLights, true);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            switchAll(RedLights, false);
            switchAll(BlueLights, false);
            break;
        default:  // 9 to 12: the lamps stay as step 8 left them
            break;
    }
}

// "policeAudioClips" names the game's synthesised clips.
const nw::WiringTable& PoliceLights1::wiring() {
    static const auto w =
        nw::Wiring<PoliceLights1>()
            .list(NW_NAMED(PoliceLights1, RedLights))
            .list(NW_NAMED(PoliceLights1, BlueLights))
            .ref(NW_NAMED(PoliceLights1, policeAudioSource))
            .valueWith("policeAudioClips",
                       [](PoliceLights1& p, const nw::WireValue& v, std::string& why) {
                           std::vector<std::string> names;
                           if (!nw::wireConvert(v, names, why)) return false;
                           const auto& known = nw::synthClipNames();
                           std::vector<nw::AudioClipPtr> clips;
                           // The clips are gathered in a local list, so one unknown name rejects
                           // the whole value and leaves the component's list as it was.
                           for (const std::string& n : names) {
                               if (std::find(known.begin(), known.end(), n) == known.end()) {
                                   why = "names no clip of the game ('" + n + "')";
                                   return false;
                               }
                               clips.push_back(nw::synthClip(n));
                           }
                           p.policeAudioClips = std::move(clips);
                           return true;
                       });
    return w.table();
}

}  // namespace game
