// The ghost car: recording, keeping, loading and posing it, and the gap read-out.
#include "game/replay/GhostRun.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "game/menus/SettingSwitch.h"
#include "game/mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/replay/ReplayDeck.h"
#include "platform/store/PrefStore.h"
#include "platform/system/FileIo.h"

namespace game {

namespace {

// Runs a level's ghost on one clock, elapsed_, which adds up frame times until the mission ends.
// Set-up fixes the level's name and file, loads a kept track and, when the setting is on, builds a
// translucent copy of the player's car. Update records the player's pose, picks up newly counted
// checkpoints and poses the copy, all by that same clock, so splits and gaps compare directly. A
// win that beats the kept time, or finds none kept, is written to the ghost file.
constexpr size_t kMaxGhostBytes = 8 * 1024 * 1024;
constexpr float kGhostAlpha = 0.35f;

// Front left is 0, front right 1, rear left 2 and rear right 3. Recording and posing share this
// numbering, so changing it would give the angles in kept files to the wrong wheels.
int wheelSlot(const nw::CarWheel& w) {
    return (w.front ? 0 : 2) + (w.left ? 0 : 1);
}

nw::MaterialPtr translucent(const nw::MaterialPtr& from) {
    // Changes a copy, because the source material is shared with the player's car, which would
    // turn translucent too.
    auto m = std::make_shared<nw::Material>(from ? *from : nw::Material());
    nw::Color c = m->color();
    c.a = kGhostAlpha;
    m->setColor(c);
    m->transparent = true;
    return m;
}

}  // namespace

std::string GhostRun::gapLabel(float secondsBehind) {
    // Rounding comes before the sign is chosen, so -0.04 reads 0.0 s and not -0.0 s; -0.84 becomes
    // -8 tenths and reads -0.8 s.
    float tenths = std::nearbyint(secondsBehind * 10);
    if (tenths == 0) return "0.0 s";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.1f s", static_cast<double>(tenths / 10));
    return buf;
}

nw::Color GhostRun::gapColor(float secondsBehind) {
    // Rounds as the label does, so a gap that reads 0.0 s is also white.
    float tenths = std::nearbyint(secondsBehind * 10);
    if (tenths < 0) return {0.3f, 1, 0.35f, 1};
    if (tenths > 0) return {1, 0.3f, 0.25f, 1};
    return nw::Color::white();
}

std::string GhostRun::ghostPath(const std::string& dataDir, int level) {
    return dataDir + "/ghosts/career-" + std::to_string(level + 1) + ".ghost";
}

void GhostRun::start() {
    GameManager* gm = GameManager::instance.get();
    const std::string& dataDir = nw::Engine::current().dataDir;
    // Ghosts belong to the career levels, races among them; the open modes have none, and a
    // replay neither shows nor keeps one.
    if (!gm || gm->currentMode != 0 || !gm->vehicleObj || dataDir.empty() ||
        nw::ReplayDeck::of(nw::Engine::current()).replaying()) {
        setEnabled(false);
        return;
    }
    levelName_ = "career " + std::to_string(gm->currentLevel + 1);
    path_ = ghostPath(dataDir, gm->currentLevel);
    wheels_ = nw::findWheels(gm->vehicleObj->transform());
    recording_ = true;
    if (gapText) gapText->gameObject().setActive(false);
    // Loaded even with the ghost car switched off, since the kept time and splits also serve the
    // gap display and decide whether this run replaces the file.
    loadGhost();
    if (ghost_ && SettingSwitch::isOn("GhostCar")) buildGhostCar();
}

void GhostRun::loadGhost() {
    std::string why;
    auto bytes = nw::readBoundedFile(path_, kMaxGhostBytes, &why);
    if (!bytes) {
        if (why != "not found") nw::Log::info("ghost " + levelName_ + ": " + why + "; ignored");
        return;
    }
    auto track = nw::decodeGhost(*bytes, &why);
    // The track carries its own level name, so a file placed under another level's path is turned
    // down here.
    if (track && track->level != levelName_) {
        track.reset();
        why = "for another level";
    } else if (track && track->contentVersion != contentVersion) {
        track.reset();
        why = "out of date";
    }
    if (!track) {
        nw::Log::info("ghost " + levelName_ + ": " + why +
                      "; ignored, the next best run replaces it");
        return;
    }
    ghost_ = std::move(*track);
}

void GhostRun::buildGhostCar() {
    GameManager& gm = *GameManager::instance;
    nw::Transform& car = gm.vehicleObj->transform();
    // Applied to a world offset, this gives the offset in the car's own axes, so the copy fits
    // together whichever way the car faces while it is built.
    const nw::Quat toCar = car.rotation().inverse();
    nw::Scene& scene = gameObject().scene();
    nw::GameObject& root = scene.create("ghostCar");
    ghostCar_ = root;

    // One node per wheel, where the wheel sits in the car; its meshes hang below it.
    std::vector<std::pair<nw::Transform*, nw::Transform*>> wheelNodes;  // car's model, ghost's
    for (const nw::CarWheel& w : wheels_) {
        if (!w.model) continue;
        nw::GameObject& node = scene.create("ghostWheel", &root);
        node.transform().setLocalPosition(toCar * (w.model->position() - car.position()));
        ghostWheels_.push_back({node.transform(), w.front, wheelSlot(w)});
        wheelNodes.emplace_back(w.model.get(), &node.transform());
    }
    auto ownerWheel = [&](const nw::Transform& t) -> std::pair<nw::Transform*, nw::Transform*> {
        // A part belongs to a wheel when it is the wheel's model or hangs below it; the rest goes
        // under the root and moves with the body.
        for (auto& p : wheelNodes)
            if (&t == p.first || t.isChildOf(*p.first)) return p;
        return {nullptr, nullptr};
    };
    for (nw::MeshRenderer* r : gm.vehicleObj->getComponentsInChildren<nw::MeshRenderer>()) {
        if (!r->mesh || !r->gameObject().activeInHierarchy()) continue;
        const nw::Transform& t = r->transform();
        auto [model, ghostWheel] = ownerWheel(t);
        nw::GameObject& copy =
            scene.create("ghostPart", ghostWheel ? &ghostWheel->gameObject() : &root);
        if (model) {
            const nw::Quat toWheel = model->rotation().inverse();
            copy.transform().setLocalPosition(toWheel * (t.position() - model->position()));
            copy.transform().setLocalRotation(toWheel * t.rotation());
        } else {
            copy.transform().setLocalPosition(toCar * (t.position() - car.position()));
            copy.transform().setLocalRotation(toCar * t.rotation());
        }
        // The nodes above the part are given no scale, so the part itself must carry the full
        // world scale.
        copy.transform().setLocalScale(t.lossyScale());
        auto& drawn =
            copy.addComponent<nw::MeshRenderer>(r->mesh, translucent(r->sharedMaterial()));
        drawn.castShadows = false;
    }
    poseGhost();
}

void GhostRun::update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (!finished_) elapsed_ += nw::Time::deltaTime();
    if (recording_ && !finished_) record();
    // Runs before finish, so that a checkpoint counted in the final frame still gets into the
    // saved splits.
    if (gm->CollectCheckPoint > checkpoints_) passCheckpoint();
    if (!finished_ && gm->missionEnded()) finish();
    if (ghostCar_) poseGhost();
    if (gapHideAt_ >= 0 && elapsed_ >= gapHideAt_ && gapText) {
        gapText->gameObject().setActive(false);
        gapHideAt_ = -1;
    }
}

void GhostRun::record() {
    const nw::Transform& car = GameManager::instance->vehicleObj->transform();
    nw::GhostPose p;
    p.position = car.position();
    p.rotation = car.rotation();
    for (const nw::CarWheel& w : wheels_) {
        if (!w.collider) continue;
        p.wheelSpin[static_cast<size_t>(wheelSlot(w))] = w.collider->spinAngle();
        if (w.front) p.steer = w.collider->steerAngle;
    }
    recorder_.add(elapsed_, p);
}

void GhostRun::poseGhost() {
    // A track is present whenever this runs, because the copy is built only after one has loaded.
    nw::GhostPose p = ghost_->poseAt(elapsed_);
    ghostCar_->transform().setPositionAndRotation(p.position, p.rotation);
    for (GhostWheel& w : ghostWheels_) {
        if (!w.node) continue;
        float steer = w.front ? p.steer : 0;
        // The spin is applied first and the steering second, so the axis the wheel rolls about
        // turns with the steering.
        w.node->setLocalRotation(nw::Quat::euler(0, steer, 0) *
                                 nw::Quat::euler(p.wheelSpin[static_cast<size_t>(w.slot)], 0, 0));
    }
}

void GhostRun::passCheckpoint() {
    GameManager& gm = *GameManager::instance;
    // Catches up one checkpoint at a time: if the count goes from 2 to 4 within a frame, indices 2
    // and 3 get the same split.
    while (checkpoints_ < gm.CollectCheckPoint) {
        size_t i = static_cast<size_t>(checkpoints_++);
        splits_.push_back(elapsed_);
        if (ghost_ && i < ghost_->splits.size()) showGap(elapsed_ - ghost_->splits[i], false);
    }
}

void GhostRun::finish() {
    finished_ = true;
    GameManager& gm = *GameManager::instance;
    if (!gm.win) return;
    if (ghost_) showGap(elapsed_ - ghost_->runTime, true);
    // Tested after the gap is shown, so a slower win still gets its read-out. An equal time keeps
    // the old file.
    if (ghost_ && ghost_->runTime <= elapsed_) return;
    nw::GhostTrack best;
    best.level = levelName_;
    best.car = gm.currentVehicle;
    best.contentVersion = contentVersion;
    best.runTime = elapsed_;
    best.splits = splits_;
    best.samples = recorder_.samples();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::string why;
    if (nw::writeWholeFile(path_, nw::encodeGhost(best), &why))
        nw::Log::info("ghost " + levelName_ + ": best run kept");
    else
        nw::Log::info("ghost " + levelName_ + ": could not be written: " + why);
}

void GhostRun::showGap(float secondsBehind, bool hold) {
    if (!gapText) return;
    gapText->text = gapLabel(secondsBehind);
    gapText->color = gapColor(secondsBehind);
    gapText->gameObject().setActive(true);
    // -1 means no hiding is due, so the final gap stays up; a checkpoint gap shown at 20 s goes at
    // 23 s by default.
    gapHideAt_ = hold ? -1 : elapsed_ + gapShownFor;
}

const nw::WiringTable& GhostRun::wiring() {
    static const auto w = nw::Wiring<GhostRun>()
                              .ref(NW_NAMED(GhostRun, gapText))
                              .value(NW_NAMED(GhostRun, gapShownFor));
    return w.table();
}

}  // namespace game
