#pragma once
// What each riding mode is, written once: its scene, its controller, its keys, what each end panel
// means and the few rules in which the modes differ. The triggers, the countdown, the controllers'
// shared steps and the tools visit this table rather than compare scene names themselves; a new
// mode is one more entry in kModes.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/ads/Adspref.h"
#include "game/save/CLProgress.h"
#include "game/save/CLProgresschallage.h"
#include "game/save/PrefKeys.h"
#include "game/session/Chllange.h"
#include "game/session/SessionSteps.h"
#include "game/session/adventure.h"
#include "game/session/fail.h"
#include "game/session/gameplay.h"

namespace ts {
class Component;
class Label;
class SceneObject;
}  // namespace ts

namespace ts::session {

/// The riding modes. Stable: rides and records are keyed by them; modeName() gives the word the
/// scenes and the command line use for each.
enum class ModeId { Level, Challenge, Adventure };

/// What an entry of a controller's `Panels` means.
enum class PanelRole { Complete, Failed, LastComplete };

/// Which touching bodies a track trigger answers to in a mode.
enum class Reacts { Nothing, Bicycle, AnyBody };

/// Marks a panel role the mode has no panel for.
inline constexpr std::size_t kNoPanel = static_cast<std::size_t>(-1);

/// What a level ladder adds to a mode: its keys, its limits and the operations that differ in name.
template <class X>
struct Ladder {
    /// The level played, 0-based.
    std::string_view levelKey;
    /// The counter the next button advances from.
    std::string_view counterKey;
    /// The furthest level the level list opens.
    std::string_view furthestKey;
    /// Whose value follows "working" in the start-up line.
    std::string_view startLogKey;
    /// The progress component's type name, for the line that says it is missing.
    std::string_view progressName;
    /// Highest level whose completion shows the plain completion panel.
    int lastPlainLevel;
    /// The last level: its completion shows the last-level panel instead.
    int lastLevel;
    /// The next button advances only while the counter is below this.
    int counterLimit;
    /// The camera is switched on before the level is placed (else after).
    bool cameraFirst;
    void (X::*place)();
    void (X::*doubling)();
    Ref<Label> X::*lastLabel;
};

/// One riding mode. X is its controller; P its progress component (void without a ladder).
template <class X, class P = void>
struct Mode {
    using Controller = X;
    using Progress = P;

    ModeId id;
    /// The mode scene, which also names the mode.
    std::string_view scene;
    /// The controller's registered type name, for log lines.
    std::string_view controller;
    /// Entry of `Panels` for each PanelRole, kNoPanel where the mode has none.
    std::array<std::size_t, 3> panels;
    /// Who completes the ride at the finish line.
    Reacts finishReacts;
    /// Who fails the ride on a `fail` hazard.
    Reacts hazardReacts;
    /// Written before a `fail` hazard acts; empty for none.
    std::string_view hazardLine;
    /// Who makes a coin pay into the pick-up score.
    Reacts coinPays;
    /// The controller's fields whose names differ between the modes.
    std::vector<MaterialRef> X::*sky;
    std::string_view skyName;
    Ref<SceneObject> X::*surroundings;
    int X::*pickupScore;
    Ref<Label> X::*pickupLabel;
    /// The button operation that plays the same ride again.
    void (X::*playAgain)();
    /// The opening panel's button that starts riding; null where the ride starts at once.
    void (X::*begin)();
    /// How the controller asks for an interstitial, and the kind it names on pause.
    void (*interstitial)(Engine&, Adspref, bool);
    Adspref pauseAd;
    std::optional<Ladder<X>> ladder;

    std::size_t panel(PanelRole role) const { return panels[static_cast<std::size_t>(role)]; }
};

/// Every riding mode, in the order the tools list them.
inline constexpr std::tuple kModes{
    Mode<gameplay, CLProgress>{.id = ModeId::Level,
                               .scene = gameplay::kSceneName,
                               .controller = "gameplay",
                               .panels = {0, 1, 2},
                               .finishReacts = Reacts::Bicycle,
                               .hazardReacts = Reacts::Bicycle,
                               .hazardLine = fail::kLevelFailLine,
                               .coinPays = Reacts::AnyBody,
                               .sky = &gameplay::abcd,
                               .skyName = "gameplay.abcd",
                               .surroundings = &gameplay::environment,
                               .pickupScore = &gameplay::score,
                               .pickupLabel = &gameplay::scorecount,
                               .playAgain = &gameplay::replay,
                               .begin = nullptr,
                               .interstitial = &AdsManager_ZL::requestInterstitial,
                               .pauseAd = Adspref::GamePause,
                               .ladder = Ladder<gameplay>{.levelKey = keys::modelevels,
                                                          .counterKey = keys::levels,
                                                          .furthestKey = keys::SavedLevel,
                                                          .startLogKey = keys::levels,
                                                          .progressName = "CLProgress",
                                                          .lastPlainLevel = kLastLadderLevel - 1,
                                                          .lastLevel = kLastLadderLevel,
                                                          .counterLimit = kLastLadderLevel,
                                                          .cameraFirst = false,
                                                          .place = &gameplay::StartLevels,
                                                          .doubling = &gameplay::coindouble,
                                                          .lastLabel = &gameplay::counLast}},
    Mode<Chllange, CLProgresschallage>{
        .id = ModeId::Challenge,
        .scene = Chllange::kSceneName,
        .controller = "Chllange",
        .panels = {0, 1, 2},
        .finishReacts = Reacts::AnyBody,
        .hazardReacts = Reacts::AnyBody,
        .hazardLine = {},
        .coinPays = Reacts::AnyBody,
        .sky = &Chllange::ab,
        .skyName = "Chllange.ab",
        .surroundings = &Chllange::Environment,
        .pickupScore = &Chllange::score,
        .pickupLabel = &Chllange::scorecount,
        // Its replay button loads level mode; restart plays the challenge level again.
        .playAgain = &Chllange::restart,
        .begin = nullptr,
        // The caller ignores the kind it is given.
        .interstitial = &AdsManager_ZL::requestThroughCaller,
        .pauseAd = Adspref::GamePause,
        .ladder = Ladder<Chllange>{.levelKey = keys::chlevels,
                                   .counterKey = keys::chlLevels,
                                   .furthestKey = keys::SavedQuest,
                                   .startLogKey = keys::chlevels,
                                   .progressName = "CLProgresschallage",
                                   .lastPlainLevel = kLastLadderLevel - 1,
                                   .lastLevel = kLastLadderLevel,
                                   .counterLimit = kLastLadderLevel,
                                   .cameraFirst = true,
                                   .place = &Chllange::StartLevelschallenge,
                                   .doubling = &Chllange::coin_double,
                                   .lastLabel = &Chllange::countlast}},
    Mode<adventure>{.id = ModeId::Adventure,
                    .scene = adventure::kSceneName,
                    .controller = "adventure",
                    .panels = {1, 0, kNoPanel},
                    .finishReacts = Reacts::AnyBody,
                    // The adventure track fails through advfail, which answers only to the bicycle.
                    .hazardReacts = Reacts::Nothing,
                    .hazardLine = {},
                    // Coins are taken but pay nothing; time pick-ups raise the counter instead.
                    .coinPays = Reacts::Nothing,
                    .sky = &adventure::abc,
                    .skyName = "adventure.abc",
                    .surroundings = &adventure::env,
                    .pickupScore = &adventure::counter,
                    .pickupLabel = &adventure::count,
                    .playAgain = &adventure::restart,
                    .begin = &adventure::OKbutton,
                    .interstitial = &AdsManager_ZL::requestInterstitial,
                    // Adventure mode names the end kind on pause too.
                    .pauseAd = Adspref::GameEnd,
                    .ladder = std::nullopt},
};

/// Whether a trigger that answers `who` acts on a body that is (or is not) the bicycle.
constexpr bool reactsTo(Reacts who, bool bicycle) {
    return who == Reacts::AnyBody || (who == Reacts::Bicycle && bicycle);
}

/// Calls `f(mode)` for every entry of the table, in order.
template <class F>
constexpr void forEachMode(F&& f) {
    std::apply([&](const auto&... m) { (f(m), ...); }, kModes);
}

/// The entry whose controller is X.
template <class X>
constexpr const auto& modeOf() {
    constexpr std::size_t index = [] {
        std::size_t i = 0, found = std::tuple_size_v<decltype(kModes)>;
        forEachMode([&](const auto& m) {
            if (std::is_same_v<typename std::decay_t<decltype(m)>::Controller, X>) found = i;
            ++i;
        });
        return found;
    }();
    return std::get<index>(kModes);
}

/// Calls `f(mode, controller)` for the mode whose scene is active, with its controller or null when
/// the scene holds none; false outside the mode scenes.
template <class F>
bool visitSceneMode(Engine& e, F&& f) {
    const std::string& scene = e.activeSceneName();
    bool found = false;
    forEachMode([&](const auto& m) {
        if (found || scene != m.scene) return;
        found = true;
        f(m, std::decay_t<decltype(m)>::Controller::instance(e).get());
    });
    return found;
}

/// Calls `f(mode, controller)` for the mode whose scene is active, when its controller is there;
/// false when it did not.
template <class F>
bool visitRunningMode(Engine& e, F&& f) {
    bool ran = false;
    visitSceneMode(e, [&](const auto& m, auto* x) {
        if (!x) return;
        ran = true;
        f(m, *x);
    });
    return ran;
}

/// The mode's name: its scene's, as the command line writes it ("LevelMode").
std::string_view modeName(ModeId id);
/// The mode of that name, or none.
std::optional<ModeId> modeNamed(std::string_view name);
/// Every mode's name, in table order.
std::vector<std::string_view> modeNames();
/// The key the mode's controller reads its level from; none for a mode without levels.
std::optional<std::string_view> levelKey(ModeId id);

/// The mode whose scene is active and whose controller is there.
std::optional<ModeId> runningMode(Engine& e);
/// That mode's controller, or null.
Component* runningController(Engine& e);
/// The ladder level being played, as the controller reads it; none without a ladder.
std::optional<int> playedLevel(Engine& e);
/// The running ride's panel for `role`, or empty where it has none.
Ref<SceneObject> ridePanel(Engine& e, PanelRole role);
/// True while the running ride shows a completion or failure panel: a pause must not open over it.
bool endPanelShowing(Engine& e);
/// Plays the running ride again through the controller's own operation; false outside a ride.
bool playAgain(Engine& e);
/// Presses the opening panel's start button where the running mode has one; false otherwise.
bool beginRide(Engine& e);

}  // namespace ts::session
