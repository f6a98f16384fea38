// Renderer-side components' small operations.
#include "platform/render/MeshRenderer.h"

namespace nw {

// Hands out the first material slot as a private copy or as the shared one. material() fills an
// empty slot or clones a shared material once, then keeps returning that copy; setMaterial() ends
// the ownership, so the next material() call clones again.
Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    if (!materials[0])
        materials[0] = std::make_shared<Material>();
    else if (!ownMaterial_)
        materials[0] = std::make_shared<Material>(*materials[0]);
    ownMaterial_ = true;
    return *materials[0];
}

const MaterialPtr& MeshRenderer::sharedMaterial() const {
    // Static, because the function returns a reference that must outlive the call.
    static const MaterialPtr none;
    return materials.empty() ? none : materials[0];
}

void MeshRenderer::setMaterial(MaterialPtr m) {
    ownMaterial_ = false;
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

}  // namespace nw
