// The ghost track's sampling, blending and file form.
#include "platform/replay/GhostTrack.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nw {

namespace {

// Turns a ghost track into bytes and back, and builds and reads its evenly spaced samples.
// GhostRecorder::add resamples uneven frames onto fixed ticks, and GhostTrack::poseAt reads
// between those ticks; both go through blendGhostPoses. encodeGhost writes the magic, version,
// header fields, compressed samples and checksum through the put functions, and decodeGhost takes
// them in the same order through Reader. A change to the field order or to the floats of a sample
// therefore has to be made on both sides, with a new format version.
constexpr char kMagic[8] = {'N', 'W', 'G', 'H', 'O', 'S', 'T', '\n'};
// Position, rotation, four wheel angles and the steering: 12 floats, or 48 bytes a sample.
constexpr size_t kFloatsPerSample = 3 + 4 + 4 + 1;
// Bounds that a real run stays far inside: an hour of samples, a level name, checkpoints.
constexpr uint32_t kMaxSamples = 3600 * 30;
// The writer cuts a longer name to this many bytes, while the reader refuses a file that claims
// more.
constexpr uint32_t kMaxName = 256;
constexpr uint32_t kMaxSplits = 1024;

// Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putU64(std::string& out, uint64_t v) {
    putU32(out, static_cast<uint32_t>(v));
    putU32(out, static_cast<uint32_t>(v >> 32));
}
// Stores the float's bit pattern, so the value comes back exactly: 1.0 is 0x3f800000, written 00
// 00 80 3f.
void putF32(std::string& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}

// Walks a view it does not own, so the bytes must outlive it. at_ never passes the end, which
// keeps the size - at_ checks from wrapping below zero. A read that fails for lack of bytes sets
// short_, and that is how decodeGhost tells a truncated file from a damaged one.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    bool u32(uint32_t& v) {
        if (b_.size() - at_ < 4) return ranOut();
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(b_[at_ + i])) << (8 * i);
        at_ += 4;
        return true;
    }
    bool u64(uint64_t& v) {
        uint32_t lo, hi;
        if (!u32(lo) || !u32(hi)) return false;
        v = (static_cast<uint64_t>(hi) << 32) | lo;
        return true;
    }
    // Fails on NaN and infinity too, without setting short_, so such a value counts as damage.
    bool f32(float& f) {
        uint32_t v;
        if (!u32(v)) return false;
        std::memcpy(&f, &v, 4);
        return std::isfinite(f);
    }
    // Comparing n with what is left, instead of adding it to at_, cannot overflow for a huge n.
    // The result points into the source bytes.
    bool bytes(size_t n, std::string_view& out) {
        if (b_.size() - at_ < n) return ranOut();
        out = b_.substr(at_, n);
        at_ += n;
        return true;
    }
    size_t at() const { return at_; }
    // True once a read wanted more bytes than were left.
    bool ranShort() const { return short_; }

private:
    bool ranOut() {
        short_ = true;
        return false;
    }
    std::string_view b_;
    size_t at_ = 0;
    bool short_ = false;
};

uint32_t checksum(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

bool fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

// Counts the gaps between samples, not the samples: 31 of them cover 30 / 30 = 1 second.
float GhostTrack::duration() const {
    return samples.empty() ? 0 : static_cast<float>(samples.size() - 1) / kSampleRate;
}

// t is not clamped here, and wheel angles are not wrapped at 360: halfway from 350 to 10 is 180,
// not 0.
GhostPose blendGhostPoses(const GhostPose& a, const GhostPose& b, float t) {
    GhostPose p;
    p.position = lerpUnclamped(a.position, b.position, t);
    p.rotation = slerp(a.rotation, b.rotation, t);
    for (size_t i = 0; i < p.wheelSpin.size(); ++i)
        p.wheelSpin[i] = a.wheelSpin[i] + (b.wheelSpin[i] - a.wheelSpin[i]) * t;
    p.steer = a.steer + (b.steer - a.steer) * t;
    return p;
}

// At 0.05 s, at is 1.5, so the result lies halfway between samples 1 and 2. Negative times give
// the first sample, times past the end the last, and an empty track a default pose.
GhostPose GhostTrack::poseAt(float seconds) const {
    if (samples.empty()) return {};
    float at = std::max(0.0f, seconds) * kSampleRate;
    size_t i = static_cast<size_t>(at);
    if (i + 1 >= samples.size()) return samples.back();
    return blendGhostPoses(samples[i], samples[i + 1], at - static_cast<float>(i));
}

// The sample count is the clock: the next tick is always count / 30. Frames at 0 and 0.1 s store
// the first pose, then ticks 1 to 3 at about 1/3, 2/3 and all of the way to the second.
void GhostRecorder::add(float seconds, const GhostPose& pose) {
    if (!started_) {
        started_ = true;
        lastTime_ = seconds;
        last_ = pose;
        if (samples_.empty() && seconds <= 0) samples_.push_back(pose);
    }
    // Every tick in (last frame, this frame] gets its pose, blended between the two frames.
    while (samples_.size() < kMaxSamples) {
        float tick = static_cast<float>(samples_.size()) / GhostTrack::kSampleRate;
        if (tick > seconds) break;
        float span = seconds - lastTime_;
        // A first frame later than 0 has no span, so the ticks already passed all take its pose.
        float t = span > 0 ? (tick - lastTime_) / span : 1;
        samples_.push_back(blendGhostPoses(last_, pose, std::clamp(t, 0.0f, 1.0f)));
    }
    lastTime_ = seconds;
    last_ = pose;
}

// lastTime_ and last_ can stay stale, since the next add overwrites them before use.
void GhostRecorder::clear() {
    samples_.clear();
    started_ = false;
}

std::string encodeGhost(const GhostTrack& track) {
    std::string raw;
    raw.reserve(track.samples.size() * kFloatsPerSample * 4);
    for (const GhostPose& p : track.samples) {
        for (float f : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                        p.rotation.z, p.rotation.w})
            putF32(raw, f);
        for (float f : p.wheelSpin) putF32(raw, f);
        putF32(raw, p.steer);
    }
    // compressBound gives the worst case, so the buffer is large enough; compress2 then puts the
    // real length in packedSize for the resize.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::string out(kMagic, sizeof kMagic);
    putU32(out, GhostTrack::kFormatVersion);
    std::string name = track.level.substr(0, kMaxName);
    putU32(out, static_cast<uint32_t>(name.size()));
    out += name;
    putU32(out, static_cast<uint32_t>(track.car));
    putU64(out, track.contentVersion);
    putF32(out, track.runTime);
    size_t splits = std::min<size_t>(track.splits.size(), kMaxSplits);
    putU32(out, static_cast<uint32_t>(splits));
    for (size_t i = 0; i < splits; ++i) putF32(out, track.splits[i]);
    putU32(out, static_cast<uint32_t>(std::min<size_t>(track.samples.size(), kMaxSamples)));
    putU32(out, static_cast<uint32_t>(packed.size()));
    out += packed;
    // The sum is taken before its own four bytes are appended, so it covers everything from the
    // magic on.
    putU32(out, checksum(out));
    return out;
}

// The order of the checks decides the reason given: magic, version, structure, checksum, then
// samples. Structure comes before the checksum so that a file cut short reads as truncated, not
// just damaged.
std::optional<GhostTrack> decodeGhost(std::string_view bytes, std::string* why) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        fail(why, "not a ghost file");
        return std::nullopt;
    }
    uint32_t version = 0;
    // Magic, version and checksum need 8 + 4 + 4 = 16 bytes; with those present the substr offsets
    // below stay in range.
    if (!Reader(bytes.substr(sizeof kMagic)).u32(version) || bytes.size() < sizeof kMagic + 8) {
        fail(why, "truncated");
        return std::nullopt;
    }
    if (version != GhostTrack::kFormatVersion) {
        fail(why, "written in another format version");
        return std::nullopt;
    }
    // The checksum closes the file and covers everything before it.
    std::string_view body = bytes.substr(0, bytes.size() - 4);
    uint32_t sum = 0;
    Reader(bytes.substr(bytes.size() - 4)).u32(sum);
    Reader r(body.substr(sizeof kMagic + 4));

    GhostTrack t;
    uint32_t nameSize = 0, car = 0, splits = 0, count = 0, packedSize = 0;
    std::string_view name, packed;
    bool ok = r.u32(nameSize) && nameSize <= kMaxName && r.bytes(nameSize, name) && r.u32(car) &&
              r.u64(t.contentVersion) && r.f32(t.runTime) && r.u32(splits) && splits <= kMaxSplits;
    for (uint32_t i = 0; ok && i < splits; ++i) {
        float s = 0;
        ok = r.f32(s);
        t.splits.push_back(s);
    }
    // The fields must end exactly where the checksum starts. r began after the magic and version,
    // so those 12 bytes are added to its position.
    ok = ok && r.u32(count) && count <= kMaxSamples && r.u32(packedSize) &&
         r.bytes(packedSize, packed) && sizeof kMagic + 4 + r.at() == body.size();
    if (!ok) {
        fail(why, r.ranShort() ? "truncated" : "damaged");
        return std::nullopt;
    }
    if (checksum(body) != sum) {
        fail(why, "damaged");
        return std::nullopt;
    }
    // count is already bounded, so this is at most 108000 * 48 = 5184000 bytes.
    std::string raw(static_cast<size_t>(count) * kFloatsPerSample * 4, '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                   reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        fail(why, "damaged");
        return std::nullopt;
    }
    t.level = std::string(name);
    t.car = static_cast<int>(car);
    Reader s(raw);
    t.samples.resize(count);
    for (GhostPose& p : t.samples) {
        bool good = s.f32(p.position.x) && s.f32(p.position.y) && s.f32(p.position.z) &&
                    s.f32(p.rotation.x) && s.f32(p.rotation.y) && s.f32(p.rotation.z) &&
                    s.f32(p.rotation.w);
        for (float& w : p.wheelSpin) good = good && s.f32(w);
        if (!good || !s.f32(p.steer)) {
            fail(why, "damaged");
            return std::nullopt;
        }
    }
    return t;
}

}  // namespace nw
