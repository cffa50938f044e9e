#pragma once
// Small mode scenes built in code and registered under the game's scene names, an ad facade
// whose caller records requests, and a log recorder, shared by the session controller tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Sky.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsCaller.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/save/PrefKeys.h"
#include "game/session/Chllange.h"
#include "game/session/RidingMode.h"
#include "game/session/adventure.h"
#include "game/session/gameplay.h"

namespace ts::test {

/// An ad caller that remembers every request instead of showing anything.
class RecordingCaller : public AdsCaller {
  public:
    void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne) override {
        calls.emplace_back(adspref, tempOneToOne);
    }
    std::vector<std::pair<Adspref, bool>> calls;
};

/// A ladder controller's entry of the mode table, in the words the tests use. The keys and scene
/// names are pinned to their stored values by RidingModeTest, so tests built on them still catch a
/// controller that reads the wrong key.
template <class T>
struct Ladder {
    static constexpr const auto& mode = session::modeOf<T>();
    using Progress = typename std::decay_t<decltype(mode)>::Progress;
    static constexpr std::string_view scene = mode.scene;
    static constexpr std::string_view levelKey = mode.ladder->levelKey;
    static constexpr std::string_view counterKey = mode.ladder->counterKey;
    static constexpr std::string_view furthestKey = mode.ladder->furthestKey;
    static auto& sky(T& c) { return c.*mode.sky; }
    static auto& lastLabel(T& c) { return c.*mode.ladder->lastLabel; }
    static auto& surroundings(T& c) { return c.*mode.surroundings; }
    static void doubling(T& c) { (c.*mode.ladder->doubling)(); }
    static void place(T& c) { (c.*mode.ladder->place)(); }
};

/// How the built ladder scene is shaped; tests change it before loading.
struct LadderShape {
    int levels = 7;
    int heroMarkers = 7;
    int finishMarkers = 7;
    int riders = 2;
    bool progress = true;
    std::vector<std::string> skies{"SkyA", "SkyB"};
    int controllers = 1;
};

/// How the built adventure scene is shaped.
struct AdventureShape {
    std::string instructions = "Ride on!";
    std::vector<std::string> skies{"SkyA"};
};

inline Vec3 startMarkerPosition(int level) {
    return {10.f * static_cast<float>(level), 0, 0};
}
inline Vec3 finishMarkerPosition(int level) {
    return {10.f * static_cast<float>(level) + 5, 1, 0};
}

inline std::vector<MaterialRef> materials(const std::vector<std::string>& names) {
    std::vector<MaterialRef> out;
    for (const auto& n : names) out.push_back(MaterialRef{n});
    return out;
}

/// The detached roots of a scene being built, with named roots and children added to them.
struct SceneRoots {
    explicit SceneRoots(Engine& engine) : e(engine) {}
    SceneObject& root(std::string name) {
        roots.push_back(std::make_unique<SceneObject>(e, std::move(name)));
        return *roots.back();
    }
    SceneObject& child(SceneObject& parent, std::string name, bool active = true) {
        auto& c = parent.adoptChild(std::make_unique<SceneObject>(e, std::move(name)));
        c.setActive(active);
        return c;
    }
    Engine& e;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

/// Detached roots of a ladder scene for controller T:
///   /Controller (T, progress), /Levels/Level<i> (inactive), /Markers/Start<i>, /Markers/Finish<i>,
///   /FinishLine, /Riders/Rider<i>, /Camera, /Environment (inactive), /UI with Controls (Canvas),
///   Count, CountLast, Score (Labels), Complete, Failed, LastComplete, Pause (inactive).
template <class T>
std::vector<std::unique_ptr<SceneObject>> buildLadder(Engine& e, const LadderShape& shape) {
    SceneRoots built(e);
    auto make = [&](std::string name) -> SceneObject& { return built.root(std::move(name)); };
    auto child = [&](SceneObject& parent, std::string name, bool active = true) -> SceneObject& {
        return built.child(parent, std::move(name), active);
    };
    std::vector<T*> controllers;
    for (int i = 0; i < shape.controllers; ++i) {
        SceneObject& o = make(i == 0 ? "Controller" : "Controller" + std::to_string(i));
        controllers.push_back(&o.add<T>());
        if (shape.progress) o.add<typename Ladder<T>::Progress>();
    }
    SceneObject& levels = make("Levels");
    SceneObject& markers = make("Markers");
    SceneObject& finishLine = make("FinishLine");
    SceneObject& riders = make("Riders");
    SceneObject& camera = make("Camera");
    camera.setActive(false);
    SceneObject& environment = make("Environment");
    environment.setActive(false);
    SceneObject& ui = make("UI");
    Canvas& controls = child(ui, "Controls").template add<Canvas>();
    Label& count = child(ui, "Count").template add<Label>();
    Label& countLast = child(ui, "CountLast").template add<Label>();
    Label& score = child(ui, "Score").template add<Label>();
    SceneObject& complete = child(ui, "Complete", false);
    SceneObject& failed = child(ui, "Failed", false);
    SceneObject& lastComplete = child(ui, "LastComplete", false);
    SceneObject& pause = child(ui, "Pause", false);

    for (T* c : controllers) {
        Ladder<T>::sky(*c) = materials(shape.skies);
        c->count = Ref<Label>(&count);
        Ladder<T>::lastLabel(*c) = Ref<Label>(&countLast);
        c->scorecount = Ref<Label>(&score);
        c->touchCanvas = Ref<Canvas>(&controls);
        c->Panels = {Ref<SceneObject>(&complete), Ref<SceneObject>(&failed),
                     Ref<SceneObject>(&lastComplete)};
        c->finish = Ref<SceneObject>(&finishLine);
        c->cam1 = Ref<SceneObject>(&camera);
        c->pauseScreen = Ref<SceneObject>(&pause);
        Ladder<T>::surroundings(*c) = Ref<SceneObject>(&environment);
    }
    for (int i = 0; i < shape.levels; ++i) {
        SceneObject& level = child(levels, "Level" + std::to_string(i), false);
        for (T* c : controllers) c->Levels.emplace_back(&level);
    }
    for (int i = 0; i < shape.heroMarkers; ++i) {
        SceneObject& m = child(markers, "Start" + std::to_string(i));
        m.transform().setLocalPosition(startMarkerPosition(i));
        m.transform().setLocalEulerAngles({0, 10.f * static_cast<float>(i), 0});
        for (T* c : controllers) c->heroposition.emplace_back(&m);
    }
    for (int i = 0; i < shape.finishMarkers; ++i) {
        SceneObject& m = child(markers, "Finish" + std::to_string(i));
        m.transform().setLocalPosition(finishMarkerPosition(i));
        m.transform().setLocalEulerAngles({0, 5.f * static_cast<float>(i), 0});
        for (T* c : controllers) c->finishposition.emplace_back(&m);
    }
    for (int i = 0; i < shape.riders; ++i) {
        SceneObject& r = child(riders, "Rider" + std::to_string(i));
        r.transform().setLocalPosition({-50, -50, -50});
        for (T* c : controllers) c->hero.emplace_back(&r);
    }
    return std::move(built.roots);
}

/// Detached roots of an adventure scene:
///   /Controller (adventure), /Env (inactive), /UI with Controls (Canvas), Count, Typed (Labels),
///   Failed, Succeeded, Instructions, Pause (inactive).
inline std::vector<std::unique_ptr<SceneObject>> buildAdventure(Engine& e,
                                                                const AdventureShape& shape) {
    SceneRoots built(e);
    auto make = [&](std::string name) -> SceneObject& { return built.root(std::move(name)); };
    auto child = [&](SceneObject& parent, std::string name, bool active = true) -> SceneObject& {
        return built.child(parent, std::move(name), active);
    };
    adventure& a = make("Controller").add<adventure>();
    SceneObject& env = make("Env");
    env.setActive(false);
    SceneObject& ui = make("UI");
    a.abc = materials(shape.skies);
    a.touchCanvas = Ref<Canvas>(&child(ui, "Controls").add<Canvas>());
    a.count = Ref<Label>(&child(ui, "Count").add<Label>());
    a.text1 = Ref<Label>(&child(ui, "Typed").add<Label>());
    a.Panels = {Ref<SceneObject>(&child(ui, "Failed", false)),
                Ref<SceneObject>(&child(ui, "Succeeded", false))};
    a.displaypanel = Ref<SceneObject>(&child(ui, "Instructions", false));
    a.pauseScreen = Ref<SceneObject>(&child(ui, "Pause", false));
    a.env = Ref<SceneObject>(&env);
    a.InstructionText = shape.instructions;
    return std::move(built.roots);
}

/// An engine whose catalogue holds the three mode scenes and the main menu, built from the shapes.
class SessionTest : public ::testing::Test {
  protected:
    SessionTest() : engine(options()) {
        engine.log().addSink([this](std::string_view line) { lines.emplace_back(line); });
        auto& cat = engine.catalogue();
        cat.add({"MainMenu Scene", 1, {}, [](Engine& e) {
                     std::vector<std::unique_ptr<SceneObject>> roots;
                     roots.push_back(std::make_unique<SceneObject>(e, "Menu"));
                     return roots;
                 }});
        cat.add({std::string(gameplay::kSceneName), 2, {}, [this](Engine& e) {
                     return buildLadder<gameplay>(e, levelShape);
                 }});
        cat.add({std::string(Chllange::kSceneName), 3, {}, [this](Engine& e) {
                     return buildLadder<Chllange>(e, challengeShape);
                 }});
        cat.add({std::string(adventure::kSceneName), 4, {}, [this](Engine& e) {
                     return buildAdventure(e, adventureShape);
                 }});
    }

    static Engine::Options options() {
        Engine::Options o;
        o.realDelta = 0.01;
        o.seed = 7;
        return o;
    }

    /// A facade (kept across loads) with a recording ad caller, or with none.
    RecordingCaller* addFacade(bool withCaller = true) {
        SceneObject& o = engine.createObject("Ads");
        RecordingCaller* caller = withCaller ? &o.add<RecordingCaller>() : nullptr;
        AdsManager_ZL& facade = o.add<AdsManager_ZL>();
        facade.adCaller = Ref<AdsCaller>(caller);
        return caller;
    }

    /// Loads a scene at once and runs its first frame (the controllers' onStart).
    void start(std::string_view scene) {
        ASSERT_TRUE(engine.loadScene(scene));
        engine.runFrame();
    }

    PreferenceStore& prefs() { return engine.prefs(); }
    int coins() { return prefs().getInt(keys::NumberOfCoins, 0); }
    SceneObject& at(std::string_view path) {
        SceneObject* o = engine.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Label& label(std::string_view path) { return *at(path).get<Label>(); }
    Canvas& controls(std::string_view path = "/UI/Controls") { return *at(path).get<Canvas>(); }
    int countLines(std::string_view line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    bool logged(std::string_view line) const { return countLines(line) > 0; }
    bool loggedContaining(std::string_view piece) const {
        for (const auto& l : lines)
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }

    Engine engine;
    std::vector<std::string> lines;
    LadderShape levelShape;
    LadderShape challengeShape;
    AdventureShape adventureShape;
};

/// SessionTest for a ladder controller type T.
template <class T>
class LadderTest : public SessionTest {
  protected:
    using Traits = Ladder<T>;
    T* controller() { return T::instance(engine).get(); }
    LadderShape& shape() { return std::is_same_v<T, gameplay> ? levelShape : challengeShape; }
};

using LadderTypes = ::testing::Types<gameplay, Chllange>;

/// Prints the ladder types by their class names in test names.
struct LadderNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, gameplay> ? "gameplay" : "Chllange";
    }
};

}  // namespace ts::test
