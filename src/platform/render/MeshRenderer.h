// Draws a mesh with one material per submesh (here: the first material for the whole
// mesh; extra entries are kept for code that swaps them).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace nw {

class MeshRenderer final : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) {
        materials.push_back(std::move(mat));
    }

    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    bool castShadows = true;
    // Scenery (trees, posts) that a camera watching its subject sees through when it stands
    // in the way (Camera::subject).
    bool fadeWhenInTheWay = false;

    // This renderer's own copy of the first material (made on first use, as engines do,
    // so changing it leaves other renderers that shared it alone).
    Material& material();
    const MaterialPtr& sharedMaterial() const;
    void setMaterial(MaterialPtr m);

private:
    bool ownMaterial_ = false;
};

}  // namespace nw
