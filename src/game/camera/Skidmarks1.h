// The skid-mark field: one object at the world origin holding a ring buffer of strip
// sections that every sliding wheel appends to, drawn as a single world-space mesh whose
// vertex alpha fades with the slide. It gives every wheel of the scene a feeder once.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace game {

class Skidmarks1 final : public nw::Behaviour {
public:
    // One section of a strip; `lastIndex` is the number of the strip's previous section.
    struct markSection {
        nw::Vec3 pos;
        nw::Vec3 normal;
        nw::Tangent tangent{0, 0, 0, 0};
        nw::Vec3 posl;
        nw::Vec3 posr;
        float intensity = 0;
        int lastIndex = 0;
    };

    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    float minDistance = 0.1f;  // kept for scenes that set it; marking does not read it
    bool skidmake = false;

    // Appends a section chained to `lastIndex` (−1 starts a strip); returns its number,
    // or −1 when the intensity is negative and nothing was added.
    int AddSkidMark(nw::Vec3 pos, nw::Vec3 normal, float intensity, int lastIndex);

    // Read by tests and the scene dump.
    int markCount() const { return numMarks; }
    const std::vector<markSection>& sections() const { return skidmarks; }
    nw::MeshPtr mesh() const;

    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void attachFeeders();
    void rebuildMesh(nw::Mesh& m) const;

    int numMarks = 0;
    std::vector<markSection> skidmarks;
    bool updated = false;
};

}  // namespace game
