// A sound: mono samples at a sample rate, synthesised or loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace nw {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // -1 to 1
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace nw
