// A best run kept for the ghost car: who drove it where (level, car, the content it was
// driven on), its time, its checkpoint times, and the car's pose and wheel angles sampled at
// 30 Hz from the moment the clock started. The file form is a versioned header and the
// samples compressed, closed by a checksum; reading refuses anything damaged, truncated,
// foreign or from another format version with a one-line reason, never a partial track.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace nw {

struct GhostPose {
    Vec3 position;
    Quat rotation;
    std::array<float, 4> wheelSpin{};  // degrees, front left, front right, rear left, rear right
    float steer = 0;                   // degrees of the front wheels
};

struct GhostTrack {
    static constexpr float kSampleRate = 30;
    static constexpr uint32_t kFormatVersion = 1;

    std::string level;            // the level's name as the game knows it, e.g. "career 3"
    int car = 0;                  // the garage index of the car driven
    uint64_t contentVersion = 0;  // a digest of the level and car data it was driven on
    float runTime = 0;            // seconds from the clock's start to success
    std::vector<float> splits;    // seconds at each checkpoint passed, in order
    std::vector<GhostPose> samples;

    // Seconds covered by the samples.
    float duration() const;
    // The pose at `seconds` from the start, between the two nearest samples (positions and
    // wheel angles linear, rotation spherical); held at the ends.
    GhostPose poseAt(float seconds) const;
};

// The file's bytes for `track`.
std::string encodeGhost(const GhostTrack& track);
// The track in `bytes`, or nothing with `why` set ("truncated", "damaged", ...).
std::optional<GhostTrack> decodeGhost(std::string_view bytes, std::string* why = nullptr);

// Samples a run's poses at exactly 30 Hz from frames of any length: each sample lies on its
// tick, between the poses of the frames either side of it.
class GhostRecorder {
public:
    // The pose at `seconds` since the clock started; call once a frame with rising times.
    void add(float seconds, const GhostPose& pose);
    const std::vector<GhostPose>& samples() const { return samples_; }
    void clear();

private:
    std::vector<GhostPose> samples_;
    bool started_ = false;
    float lastTime_ = 0;
    GhostPose last_;
};

GhostPose blendGhostPoses(const GhostPose& a, const GhostPose& b, float t);

}  // namespace nw
