#pragma once
// Steps the three session controllers share: the single-instance rule, the sky pick, the
// time-scale rule, level coverage and placement, the reward ladder, and null-safe scene edits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ts {

class Canvas;
class Engine;
class Label;
struct ParticleBurst;

namespace session {

/// The main menu, which every controller's menu button loads.
inline constexpr std::string_view kMainMenuScene = "MainMenu Scene";
/// Coins paid for one pick-up, in every mode.
inline constexpr int kCoinPickup = 50;

/// True when `slot` holds a controller that is still alive and not marked for removal.
template <class T>
bool holdsLive(const Ref<T>& slot) {
    T* t = slot.get();
    return t && !t->isDestroyed() && !t->object().isDestroyed();
}

/// The take-over rule: `self` becomes the instance unless a live one exists, in which case
/// `self`'s object is destroyed. True when `self` took over.
template <class T>
bool claimInstance(Ref<T>& slot, T& self) {
    if (holdsLive(slot) && slot.get() != &self) {
        self.engine().destroy(self.object());
        return false;
    }
    slot = Ref<T>(&self);
    return true;
}

/// Puts a uniformly drawn entry of `materials` in as the sky. An empty array changes nothing and
/// writes one log line naming `arrayName` ("gameplay.abcd").
void pickSky(Engine& engine, const std::vector<MaterialRef>& materials, std::string_view arrayName);
/// The controllers' per-frame rule: time scale 0 while paused, 1 otherwise.
void holdTimeScale(Engine& engine, bool paused);

/// Null-safe activation of a referenced object.
void setActive(const Ref<SceneObject>& object, bool on);
/// Null-safe activation of entry `index` of `objects`; an index past the end does nothing.
void setActiveAt(const std::vector<Ref<SceneObject>>& objects, std::size_t index, bool on);
/// Null-safe switch of a canvas.
void setEnabled(const Ref<Canvas>& canvas, bool on);
/// Null-safe label text.
void setText(const Ref<Label>& label, std::string text);
/// A pick-up's sparkle at `at`, flying on with the bicycle that took it (`taker`, when it is
/// one), so that it shows around the rider instead of being left behind.
void sparkle(Engine& engine, const ParticleBurst& burst, Vec3 at, const SceneObject& taker);

/// The arrays of a ladder scene that are indexed by level, and what is placed on them.
struct LadderScene {
    std::string_view controller;
    const std::vector<Ref<SceneObject>>& Levels;
    const std::vector<Ref<SceneObject>>& heroposition;
    const std::vector<Ref<SceneObject>>& finishposition;
    const Ref<SceneObject>& finish;
    const std::vector<Ref<SceneObject>>& hero;
};

/// The level to play for the stored index: itself when every level array covers it, else the
/// last level all of them cover, with one log line naming the index and the short arrays;
/// nullopt when one of them is empty.
std::optional<int> playableLevel(Engine& engine, const LadderScene& scene, int stored);
/// Activates the level and moves the finish line and every rider onto its markers (position,
/// then rotation), after mapping `stored` through playableLevel.
void placeLevel(Engine& engine, const LadderScene& scene, int stored);

/// Completion reward of a ladder level: 100 × (level + 1) for levels 0 to 6, none otherwise.
std::optional<int> ladderReward(int level);
/// Highest level that pays a reward; its reward shows in the last-level label.
inline constexpr int kLastLadderLevel = 6;
/// Adds the reward of `level` to "NumberOfCoins" and shows it (twice it when `doubled`, the total
/// of both payments) in `count`, or in `last` for the last level. An unlisted level does nothing.
void payLadderReward(Engine& engine, int level, const Ref<Label>& count, const Ref<Label>& last,
                     bool doubled);

}  // namespace session
}  // namespace ts
