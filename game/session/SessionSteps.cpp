/*
 * Ladder play runs through a chain here: placeLevel asks playableLevel for an index that all three
 * per-level arrays cover, then switches that level on and moves the finish and the riders to its
 * markers. payLadderReward takes its amount from ladderReward in the same way and shows it through
 * setText. The small setters look their reference up on each call and skip an empty one, so
 * callers need no checks. No state is kept here: changes go to the engine or the scene's objects.
 */
#include "game/session/SessionSteps.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/kit/Bicycle.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Sky.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/save/GameData.h"

namespace ts::session {

void pickSky(Engine& engine, const std::vector<MaterialRef>& materials,
             std::string_view arrayName) {
    // Returning first keeps an empty array away from the draw and the indexing below.
    if (materials.empty()) {
        engine.log().info(
            fmt::format("{} has no sky materials; the sky stays as it is", arrayName));
        return;
    }
    // Relies on range() excluding its upper bound: three materials give 0, 1 or 2.
    int pick = engine.random().range(0, static_cast<int>(materials.size()));
    engine.state<Sky>().setMaterial(materials[static_cast<std::size_t>(pick)]);
}

void holdTimeScale(Engine& engine, bool paused) {
    engine.clock().setTimeScale(paused ? 0 : 1);
}

void setActive(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.get()) o->setActive(on);
}

void setActiveAt(const std::vector<Ref<SceneObject>>& objects, std::size_t index, bool on) {
    if (index < objects.size()) setActive(objects[index], on);
}

void setEnabled(const Ref<Canvas>& canvas, bool on) {
    if (Canvas* c = canvas.get()) c->setEnabled(on);
}

void setText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.get()) l->text = std::move(text);
}

void sparkle(Engine& engine, const ParticleBurst& burst, Vec3 at, const SceneObject& taker) {
    // Share of the rider's speed the sparkle flies on with.
    constexpr float kCarry = 0.85f;
    const Bicycle* bike = taker.get<Bicycle>();
    // A speed of 10 gives 8.5 along the bicycle's own z axis, turned into world space; a taker
    // without a Bicycle adds no carry.
    const Vec3 carry =
        bike ? bike->transform().rotation().rotate({0, 0, bike->speed * kCarry}) : Vec3{};
    Particles::of(engine).emit(burst, at, carry);
}

std::optional<int> playableLevel(Engine& engine, const LadderScene& scene, int stored) {
    struct Array {
        const char* name;
        std::size_t size;
    };
    const Array arrays[] = {{"Levels", scene.Levels.size()},
                            {"heroposition", scene.heroposition.size()},
                            {"finishposition", scene.finishposition.size()}};
    std::size_t covered = arrays[0].size;
    std::string shortOnes;
    for (const Array& a : arrays) {
        covered = std::min(covered, a.size);
        // The sign test comes first because a negative index cast to size_t would turn huge. Sizes
        // 10, 8, 10 with index 8 name only heroposition and play level 7; index -1 names all three
        // and plays the last covered level, not the first.
        if (stored < 0 || static_cast<std::size_t>(stored) >= a.size)
            shortOnes +=
                fmt::format("{}{} ({} entries)", shortOnes.empty() ? "" : ", ", a.name, a.size);
    }
    if (shortOnes.empty()) return stored;
    std::optional<int> play;
    // With covered at 0 the subtraction would wrap, so play stays empty.
    if (covered > 0) play = static_cast<int>(covered - 1);
    engine.log().info(fmt::format(
        "{}: level index {} is not covered by {}; {}", scene.controller, stored, shortOnes,
        play ? fmt::format("playing level {}", *play) : std::string("no level can be played")));
    return play;
}

void placeLevel(Engine& engine, const LadderScene& scene, int stored) {
    std::optional<int> level = playableLevel(engine, scene, stored);
    if (!level) return;
    // playableLevel has bounded this index by all three arrays, so they are indexed unchecked
    // below.
    auto L = static_cast<std::size_t>(*level);
    setActive(scene.Levels[L], true);
    if (SceneObject* marker = scene.finishposition[L].get())
        if (SceneObject* f = scene.finish.get()) {
            f->transform().setPosition(marker->transform().position());
            f->transform().setRotation(marker->transform().rotation());
        }
    if (SceneObject* marker = scene.heroposition[L].get())
        for (const Ref<SceneObject>& rider : scene.hero)
            if (SceneObject* h = rider.get()) {
                h->transform().setPosition(marker->transform().position());
                h->transform().setRotation(marker->transform().rotation());
            }
}

std::optional<int> ladderReward(int level) {
    // Level 0 pays 100 and level 6 pays 700.
    if (level < 0 || level > kLastLadderLevel) return std::nullopt;
    return 100 * (level + 1);
}

void payLadderReward(Engine& engine, int level, const Ref<Label>& count, const Ref<Label>& last,
                     bool doubled) {
    std::optional<int> reward = ladderReward(level);
    if (!reward) return;
    // Only the single reward is added even when doubled: level 2 adds 300 while the label reads
    // 600.
    GameData::addToCoins(engine, *reward);
    setText(level == kLastLadderLevel ? last : count,
            std::to_string(doubled ? 2 * *reward : *reward));
}

}  // namespace ts::session
