// Small null-safe helpers every subsystem shares: switching scene-wired objects, playing
// their sounds and effects, reaching a car's body, and adding to saved counters.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace nw {
class Rigidbody;
}

namespace game {

// Switches `o` if it is wired; an empty reference is left alone.
void setActive(const nw::Ref<nw::GameObject>& o, bool on);
// Plays the audio source on `o`, if it has one.
void playAudio(const nw::Ref<nw::GameObject>& o);
// Activates `o` and plays its particle system (on it or a child).
void playEffect(const nw::Ref<nw::GameObject>& o);
nw::Rigidbody* bodyOf(const nw::Ref<nw::GameObject>& o);
// Adds to a saved counter, stopping at the largest int, and returns the new value.
int addToSaved(const std::string& key, int amount);
// Adds to the saved balance and returns the new balance.
int addCoins(int amount);

}  // namespace game
