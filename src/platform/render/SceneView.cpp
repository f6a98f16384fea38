// The renderer's one pass of look-ups by type a frame.
#include "platform/render/SceneView.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"

namespace nw {

// Refills each field of the view from the engine's live objects, replacing what the last look-up
// left there, so code that draws can share one set of results. The view holds plain pointers and
// keeps nothing alive, so it must be filled again before use once objects may have been destroyed.
void lookAtScene(Engine& engine, SceneView& view) {
    view.camera = currentCamera();
    view.settings = engine.findObjectOfType<RenderSettings>();
    view.lights = engine.findObjectsOfType<Light>();
    view.renderers = engine.findObjectsOfType<MeshRenderer>();
    view.particles = engine.findObjectsOfType<ParticleSystem>();
    view.trails = engine.findObjectsOfType<TrailRenderer>();
    view.texts = engine.findObjectsOfType<TextMesh>();
    view.outlines = engine.findObjectsOfType<Outline>();
}

}  // namespace nw
