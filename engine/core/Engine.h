#pragma once
// The running world of one run: clock, scheduler, scenes, services and the frame loop.
// One frame: the service steps (ServiceStage, in its order); hand-offs from other threads (the
// main queue drains); pending onStarts; fixed physics steps (onPhysicsStep, the physics world,
// then contact hooks); onFrame in scene order; due routines and delayed calls; onLateFrame;
// removal of destroyed objects; a pending scene load. While the clock is suspended (a
// full-screen ad covers the game) a frame runs the service steps and hand-offs only.
//
// The engine knows no service beyond its clocks, input and platform basics: a service that
// needs a turn every frame (the network probe, the ad network, toasts) registers a step with
// addServiceStep when it is made, and the physics world registers its stepper the same way.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts {

class App;
class Input;
class LocalTime;
class MainQueue;
class Random;

class Engine {
  public:
    struct Options {
        /// Virtual clock (fixed real delta per frame) for headless runs and tests.
        bool virtualClock = true;
        double realDelta = 1.0 / 60.0;
        /// Wall-clock runs cap a frame's delta at this.
        double maxDelta = 0.1;
        /// The preference store; an in-memory one when not given.
        std::unique_ptr<PreferenceStore> prefs;
        std::uint32_t seed = 0;
        /// Frames an asynchronous load waits after its scene is built, its progress climbing
        /// evenly to 0.9 meanwhile, so that a loading screen can be seen at work (pictures and
        /// tests of it); 0, as a load normally goes, takes over in the frame after the build.
        int asyncLoadFrames = 0;
    };
    /// The most frames an asynchronous load is held for (a quarter of an hour at 60 frames).
    static constexpr int kMostHeldFrames = 54000;
    /// Seconds of scaled time per physics step.
    static constexpr double kPhysicsStep = 0.02;

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneCatalogue& catalogue() { return catalogue_; }
    PreferenceStore& prefs() { return *prefs_; }
    MainQueue& mainQueue() { return *mainQueue_; }
    Random& random() { return *random_; }
    LocalTime& localTime() { return *localTime_; }
    App& app() { return *app_; }
    Input& input() { return *input_; }

    /// Per-run state of type T, made on first use; a new Engine starts from nothing. A T that
    /// can be made from an Engine is made from this one, which is how a service finds the main
    /// queue and registers its per-frame step.
    template <class T>
    T& state() {
        auto found = state_.find(typeid(T));
        if (found == state_.end()) {
            // Made before it is stored: its constructor may ask for other state.
            std::shared_ptr<T> made;
            if constexpr (std::is_constructible_v<T, Engine&>)
                made = std::make_shared<T>(*this);
            else
                made = std::make_shared<T>();
            found = state_.emplace(typeid(T), std::move(made)).first;
        }
        return *std::any_cast<std::shared_ptr<T>&>(found->second);
    }
    /// The per-run state of type T if something has made it, else null; for readers (front
    /// ends drawing a service) that must not bring one into being.
    template <class T>
    T* findState() const {
        auto found = state_.find(typeid(T));
        return found == state_.end()
                   ? nullptr
                   : std::any_cast<const std::shared_ptr<T>&>(found->second).get();
    }

    // ---- services
    /// When a service's step runs in a frame. Every frame opens with the steps, stage by stage
    /// in this order and in registration order within a stage, right after the clock has taken
    /// the frame's deltas and before the main queue drains, so whatever a step hands over runs
    /// in the same frame:
    enum class ServiceStage {
        Input,    ///< the input of the frame (the engine's Input)
        Clocks,   ///< clocks that follow the frame's real time (the engine's LocalTime)
        Probe,    ///< the network probe hands over the replies that are due
        Ads,      ///< the ad network hands over loads that are due and moves the ad on screen
        Notices,  ///< notices over the game count their real time down (toasts)
        Looks,    ///< effects drawn over the world age by the game's time (particles, shake)
    };
    /// Adds `step`, run with the frame's clock at the start of every later frame at `stage`.
    /// A step lives as long as the engine: register it from an object the engine keeps (its
    /// per-run state). A step added while the steps run first runs in the next frame.
    void addServiceStep(ServiceStage stage, std::function<void(const Clock&)> step);

    // ---- scene graph
    /// A new empty object in the running world (as a root, or under `parent`).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Puts a detached object tree into the world; hooks of its active part run at once.
    SceneObject& install(std::unique_ptr<SceneObject> detached, SceneObject* parent = nullptr);
    /// A copy of `original` (components, fields, children) placed at a world pose.
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    /// Marks an object (and its subtree) for removal at the end of the frame.
    void destroy(SceneObject& object);
    /// Marks one component for removal at the end of the frame.
    void destroy(Component& component);
    /// Keeps the object's root across scene loads.
    void keepAcrossLoads(SceneObject& object);
    /// An active object of that name in the loaded scene or among kept objects, or null.
    SceneObject* find(std::string_view name) const;
    /// The object at "/A/B" from the root of the scene (kept objects included), or null.
    SceneObject* findPath(std::string_view path) const;
    /// Root objects in scene order: kept ones from earlier scenes first, then this scene's.
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    /// The first component of type T anywhere (inactive objects too if asked), or null.
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (!r->isDestroyed())
                if (T* t = r->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) r->collectInChildren(out, includeInactive);
        return out;
    }

    // ---- scenes
    /// Loads a scene by name or alias at the end of this frame. Outside a frame it loads at once,
    /// or, when asked from a hook, as soon as the outermost engine call returns.
    /// False, with a log line, when the catalogue has no such scene.
    bool loadScene(std::string_view nameOrAlias);
    bool loadScene(int buildIndex);
    /// Starts an asynchronous load; null, with a log line, when there is no such scene.
    std::shared_ptr<LoadOperation> loadSceneAsync(std::string_view nameOrAlias);
    std::shared_ptr<LoadOperation> loadSceneAsync(int buildIndex);
    /// Name of the loaded scene ("" before the first load).
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const { return activeIndex_; }
    /// Called after every scene has taken over (front ends, the scenario runner).
    void onSceneLoaded(std::function<void()> fn) { sceneLoaded_.push_back(std::move(fn)); }

    // ---- frames
    void runFrame();
    void runFrames(int n);
    bool inFrame() const { return inFrame_; }

    // ---- contacts and physics
    enum class ContactKind { Touch, Enter };
    /// Delivers a contact to `receiver` after the next physics step. `via` is the receiver's
    /// collider: once it is destroyed or disabled the contact is dropped.
    void queueContact(ContactKind kind, SceneObject& receiver, SceneObject& other,
                      Component* via = nullptr, Vec3 point = {}, Vec3 normal = {});
    /// The physics world's step, run once per fixed step between onPhysicsStep and contacts.
    void setPhysicsStepper(std::function<void(double)> step) { physicsStep_ = std::move(step); }

    /// Marks engine work that runs component code, such as a click dispatched between frames: a
    /// scene load asked for inside waits until the outermost scope ends, so no object that code
    /// runs on is freed under it. The engine's own entry points open one.
    class CallScope {
      public:
        explicit CallScope(Engine& engine) : engine_(engine) { ++engine_.callDepth_; }
        ~CallScope() {
            if (--engine_.callDepth_ == 0) engine_.runDeferredLoads();
        }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

      private:
        Engine& engine_;
    };

  private:
    // The scene graph tells the engine what changed through these two.
    friend class Component;
    friend class SceneObject;
    /// The scene order or activation changed: the hook lists are rebuilt before their next use.
    void markOrderDirty() { orderDirty_ = true; }
    /// Queues a component's onStart for the next frame.
    void queueStart(Component& c);

    struct ServiceStep {
        ServiceStage stage;
        std::function<void(const Clock&)> run;
    };
    struct PendingLoad {
        // A copy: the catalogue may change while the load waits.
        SceneCatalogue::Entry entry;
        std::shared_ptr<LoadOperation> op;
        std::vector<std::unique_ptr<SceneObject>> built;
        bool builtReady = false;
        // Frames waited since the build (see Options::asyncLoadFrames).
        int heldFrames = 0;
    };
    struct QueuedContact {
        ContactKind kind;
        Ref<SceneObject> receiver;
        Ref<SceneObject> other;
        Ref<Component> via;
        bool hasVia;
        Vec3 point, normal;
    };
    bool requestLoad(const SceneCatalogue::Entry* entry, std::string_view asked);
    std::shared_ptr<LoadOperation> requestAsync(const SceneCatalogue::Entry* entry,
                                                std::string_view asked);
    void runDeferredLoads();
    void runLoadsNow();
    void cancelAsync(std::string_view why);
    void runServiceSteps();
    void runPendingStarts();
    void physicsStep();
    void dispatchContacts();
    void rebuildOrder();
    template <void (Component::*Call)()>
    void dispatch(const std::vector<Component*>& list, Component::Hook hook);
    void endOfFrame();
    // The progress of an async load built `heldFrames` frames ago.
    float heldProgress(int heldFrames) const;
    void removeDestroyed();
    void performLoad(PendingLoad& load);
    std::vector<std::unique_ptr<SceneObject>> buildScene(const SceneCatalogue::Entry& e,
                                                         std::string& error);

    Clock clock_;
    Log log_;
    Scheduler scheduler_{log_};
    SceneCatalogue catalogue_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<MainQueue> mainQueue_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<LocalTime> localTime_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Input> input_;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::string activeScene_;
    int activeIndex_ = -1;
    std::vector<std::function<void()>> sceneLoaded_;
    std::unique_ptr<PendingLoad> pendingSync_;
    std::unique_ptr<PendingLoad> pendingAsync_;

    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> frameList_, lateList_, physicsList_;
    bool orderDirty_ = true;
    bool pendingDestroy_ = false;
    bool inFrame_ = false;
    bool closing_ = false;
    int callDepth_ = 0;
    int asyncLoadFrames_ = 0;
    double physicsAccumulator_ = 0;
    std::function<void(double)> physicsStep_;
    std::vector<QueuedContact> contacts_;
    // In stage order; added ones wait in addedSteps_ while the steps run.
    std::vector<ServiceStep> steps_, addedSteps_;
    bool runningSteps_ = false;
    // Last: services in it go first, while the queue and the steps they use still exist.
    std::unordered_map<std::type_index, std::any> state_;
};

}  // namespace ts
