// The settings panel: graphics quality as three engine tiers chosen with two arrows over a
// row of labels (or with the older three preset buttons, which show the tier in use however it
// was chosen), the sound toggle on the global listener volume and the music toggle on the
// music alone. Every choice is stored and applied at once.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Image.h"

namespace game {

class Settings final : public nw::Behaviour {
public:
    nw::Ref<nw::Image> lowQualityImage;
    nw::Ref<nw::Image> mediumQualityImage;
    nw::Ref<nw::Image> highQualityImage;
    std::string spriteSelected;
    std::string spriteNotSelected;
    nw::Ref<nw::GameObject> next;
    nw::Ref<nw::GameObject> back;
    nw::Ref<nw::GameObject> soundon;
    nw::Ref<nw::GameObject> soundoff;
    nw::Ref<nw::GameObject> musicoff;
    nw::Ref<nw::GameObject> musicon;
    // Tier labels, index = tier (0 low, 1 medium, 2 high).
    std::vector<nw::Ref<nw::GameObject>> qyality;

private:
    int i = 0;

public:
    void start() override;

    // Button operations.
    void right();
    void left();
    void SetLowQuality();
    void SetMediumQuality();
    void SetHighQuality();
    void SetSound(int sound);
    void SetMusic(int sound);
    void Back();

    int shownTier() const { return i; }

    static const nw::WiringTable& wiring();

private:
    void applyTier(int tier);
    void showLabel(int index, bool on);
    void pictureChoice(int stored, int tier);
    void markPresets();
    int labels() const { return static_cast<int>(qyality.size()); }
};

}  // namespace game
