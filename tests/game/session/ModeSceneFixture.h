#pragma once
// A riding scene built in code for the session tests: the mode's controller (before or after its
// countdown), the bicycle and a plain body, and one track object of every trigger kind. Each
// frame lasts 0.02 s, exactly one physics step, so a queued contact arrives in the next frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/save/PrefKeys.h"
#include "game/session/Chllange.h"
#include "game/session/RidingMode.h"
#include "game/session/Timer.h"
#include "game/session/adventure.h"
#include "game/session/advfail.h"
#include "game/session/collectable.h"
#include "game/session/fail.h"
#include "game/session/finish.h"
#include "game/session/gameplay.h"
#include "game/session/particle.h"
#include "game/session/watch.h"

namespace ts::test {

struct ModeSceneOptions {
    /// The countdown's starting time.
    float Tvalue = 45;
    /// Puts the Timer before the controller (the order the scenes must not use).
    bool timerFirst = false;
};

class ModeScene {
  public:
    static constexpr double kFrame = 0.02;

    ModeScene(std::string sceneName, ModeSceneOptions options = {})
        : engine(makeOptions()), scene_(std::move(sceneName)), options_(options) {
        engine.log().addSink([this](std::string_view line) { lines.emplace_back(line); });
        engine.catalogue().add({scene_, 0, {}, [this](Engine& e) { return build(e); }});
        engine.loadScene(scene_);
    }

    /// Runs the first frame; in the adventure scene also closes the instructions and lets one
    /// frame pass, so that time runs from the next frame on.
    void start() {
        engine.runFrame();
        if (auto* a = adventure::instance(engine).get()) {
            a->OKbutton();
            engine.runFrame();
        }
    }

    /// Queues a contact of `other` with `receiver` through the receiver's collider and runs the
    /// frame whose physics step delivers it.
    void touch(SceneObject& receiver, SceneObject& other) {
        contact(Engine::ContactKind::Touch, receiver, other);
    }
    void enter(SceneObject& receiver, SceneObject& other) {
        contact(Engine::ContactKind::Enter, receiver, other);
    }

    /// The running controller's fields, whichever mode runs.
    bool paused() const {
        if (auto* g = gameplay::instance(engine).get()) return g->GamePaused;
        if (auto* c = Chllange::instance(engine).get()) return c->GamePaused;
        return adventure::instance(engine)->GamePaused;
    }
    /// `score` in level and challenge mode, `counter` in adventure mode.
    int score() const {
        if (auto* g = gameplay::instance(engine).get()) return g->score;
        if (auto* c = Chllange::instance(engine).get()) return c->score;
        return adventure::instance(engine)->counter;
    }
    /// Index of the one active end panel, -1 for none, -2 for more than one.
    int shownPanel() const {
        int shown = -1;
        for (std::size_t i = 0; i < panels.size(); ++i)
            if (panels[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    int coins() const { return engine.prefs().getInt(keys::NumberOfCoins, 0); }
    double timeScale() const { return engine.clock().timeScale(); }

    mutable Engine engine;
    std::vector<std::string> lines;

    // Handles into the scene; a removed object reads empty.
    Ref<SceneObject> controller, bike, stone;
    Ref<SceneObject> finishLine, finishParticle, finishSound;
    Ref<SceneObject> hazard, hazardSound, advHazard, advHazardSound;
    Ref<SceneObject> coin, pickup, stopwatch;
    Ref<SceneObject> timerObject, timerSound;
    Ref<Timer> timer;
    Ref<Label> timeText;
    Ref<Canvas> controls;
    Ref<ControlHub> hub;
    std::vector<Ref<SceneObject>> panels;

  private:
    static Engine::Options makeOptions() {
        Engine::Options o;
        o.realDelta = kFrame;
        return o;
    }

    // An object without a collider cannot be touched: the frame runs without a contact.
    void contact(Engine::ContactKind kind, SceneObject& receiver, SceneObject& other) {
        if (Collider* via = receiver.get<Collider>())
            engine.queueContact(kind, receiver, other, via, receiver.transform().position());
        engine.runFrame();
    }

    static std::unique_ptr<SceneObject> make(Engine& e, std::string name, bool active = true) {
        auto o = std::make_unique<SceneObject>(e, std::move(name));
        o->setActive(active);
        return o;
    }

    // A child object holding an audio source, for the components that silence one.
    static Ref<SceneObject> soundUnder(Engine& e, SceneObject& parent) {
        SceneObject& s = parent.adoptChild(make(e, "Sound"));
        s.add<AudioSource>();
        return &s;
    }

    template <class X>
    void fillController(X& x) {
        x.touchCanvas = controls;
        x.Panels = panels;
    }

    std::vector<std::unique_ptr<SceneObject>> build(Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;

        auto canvas = make(e, "Canvas");
        controls = &canvas->add<Canvas>();
        panels.clear();
        for (const char* n : {"Panel0", "Panel1", "Panel2"})
            panels.emplace_back(&canvas->adoptChild(make(e, n, false)));
        SceneObject& label = canvas->adoptChild(make(e, "Time"));
        timeText = &label.add<Label>();

        auto ctrl = make(e, "Controller");
        controller = ctrl.get();
        // The mode named by the scene; any other scene gets an adventure controller.
        bool added = false;
        session::forEachMode([&](const auto& m) {
            using X = typename std::decay_t<decltype(m)>::Controller;
            if (m.scene != scene_) return;
            fillController(ctrl->template add<X>());
            added = true;
        });
        if (!added) fillController(ctrl->add<adventure>());

        auto countdown = make(e, "Countdown");
        timerObject = countdown.get();
        Timer& t = countdown->add<Timer>();
        t.Tvalue = options_.Tvalue;
        t.timeText = timeText;
        timerSound = soundUnder(e, *countdown);
        t.sound = timerSound;
        timer = &t;

        if (options_.timerFirst) {
            roots.push_back(std::move(countdown));
            roots.push_back(std::move(ctrl));
        } else {
            roots.push_back(std::move(ctrl));
            roots.push_back(std::move(countdown));
        }
        roots.push_back(std::move(canvas));

        auto hubObject = make(e, ControlHub::kObjectName);
        hub = &hubObject->add<ControlHub>();
        roots.push_back(std::move(hubObject));

        auto b = make(e, Bicycle::kBodyName);
        b->setTag(Bicycle::kBodyTag);
        b->add<Bicycle>().controls = hub;
        b->add<SphereCollider>();
        bike = b.get();
        roots.push_back(std::move(b));

        auto s = make(e, "Stone");
        s->add<SphereCollider>();
        stone = s.get();
        roots.push_back(std::move(s));

        auto f = make(e, "Finish");
        finish& fc = f->add<finish>();
        f->add<BoxCollider>().trigger = false;
        finishParticle = &f->adoptChild(make(e, "Celebration", false));
        finishSound = soundUnder(e, *f);
        fc.finishparticle = finishParticle;
        fc.sound = finishSound;
        finishLine = f.get();
        roots.push_back(std::move(f));

        // The hazard removes itself, so its sound lives beside it.
        auto hs = make(e, "HazardSound");
        hs->add<AudioSource>();
        hazardSound = hs.get();
        roots.push_back(std::move(hs));
        auto h = make(e, "Hazard");
        h->add<BoxCollider>();
        h->add<fail>().sound = hazardSound;
        hazard = h.get();
        roots.push_back(std::move(h));

        auto ah = make(e, "AdventureHazard");
        ah->add<BoxCollider>();
        advHazardSound = soundUnder(e, *ah);
        ah->add<advfail>().sound = advHazardSound;
        advHazard = ah.get();
        roots.push_back(std::move(ah));

        auto c = make(e, "Coin");
        c->add<SphereCollider>().trigger = true;
        collectable& cc = c->add<collectable>();
        cc.speed = 90;
        cc.coinsound.name = "coin_pick";
        coin = c.get();
        roots.push_back(std::move(c));

        auto p = make(e, "TimePickup");
        p->add<SphereCollider>();
        p->add<particle>();
        pickup = p.get();
        roots.push_back(std::move(p));

        auto w = make(e, "Stopwatch");
        w->add<SphereCollider>();
        w->add<watch>();
        stopwatch = w.get();
        roots.push_back(std::move(w));
        return roots;
    }

    std::string scene_;
    ModeSceneOptions options_;
};

/// True when the audio source on `holder` has been switched off.
inline bool silenced(const Ref<SceneObject>& holder) {
    return holder && !holder->get<AudioSource>()->enabled();
}

}  // namespace ts::test
