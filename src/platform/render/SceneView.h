// What the renderer reads from the running scenes, looked up by type once a frame (a
// super-size screenshot draws the frame again from the same view): the camera, the
// surroundings, the lights, the mesh renderers, the effects and the outlines.
#pragma once

#include <vector>

namespace nw {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class Outline;
class ParticleSystem;
class RenderSettings;
class TextMesh;
class TrailRenderer;

struct SceneView {
    Camera* camera = nullptr;
    const RenderSettings* settings = nullptr;  // null: the defaults
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
    std::vector<TextMesh*> texts;
    std::vector<Outline*> outlines;
};

// Fills `view`.
void lookAtScene(Engine& engine, SceneView& view);

}  // namespace nw
