#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/App.h"
#include "engine/services/Input.h"
#include "engine/services/LocalTime.h"
#include "engine/services/MainQueue.h"
#include "engine/services/Random.h"

namespace ts {
namespace {
// Guards against hooks that keep destroying or creating objects while the frame ends, and
// against scenes that keep loading one another between frames.
constexpr int kMaxRemovalPasses = 32;
constexpr int kMaxChainedLoads = 32;

// Counts a stretch of engine work without the deferred-load check at its end.
struct DepthGuard {
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    int& depth;
};
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options o)
    : clock_(o.virtualClock ? Clock::makeVirtual(o.realDelta) : Clock::makeWall(o.maxDelta)),
      prefs_(o.prefs ? std::move(o.prefs) : PreferenceStore::inMemory()),
      mainQueue_(std::make_unique<MainQueue>()),
      random_(std::make_unique<Random>()),
      localTime_(std::make_unique<LocalTime>()),
      app_(std::make_unique<App>()),
      input_(std::make_unique<Input>()) {
    random_->seed(o.seed);
    asyncLoadFrames_ = std::clamp(o.asyncLoadFrames, 0, kMostHeldFrames);
    if (o.virtualClock) localTime_->useVirtualClock();
    addServiceStep(ServiceStage::Input, [this](const Clock&) { input_->beginFrame(); });
    addServiceStep(ServiceStage::Clocks,
                   [this](const Clock& c) { localTime_->advanceVirtual(c.wallDelta()); });
}

Engine::~Engine() {
    // Every object gets its last hooks while the services it may use are still there; objects
    // made by those hooks go the same way. Loads asked for now are refused.
    closing_ = true;
    pendingSync_.reset();
    pendingAsync_.reset();
    // The engine often goes while an exception unwinds (a save that failed mid-frame); a last
    // hook that throws again must not end the process.
    try {
        for (int pass = 0; pass < kMaxRemovalPasses && !roots_.empty(); ++pass) {
            for (auto& r : roots_) r->markDestroyed();
            pendingDestroy_ = true;
            removeDestroyed();
        }
    } catch (const std::exception& e) {
        log_.info(fmt::format("a component failed while the run ended: {}", e.what()));
    } catch (...) {
        log_.info("a component failed while the run ended");
    }
    roots_.clear();
    scheduler_.sweep();
}

// ---------------------------------------------------------------- scene graph

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return install(std::make_unique<SceneObject>(*this, std::move(name)), parent);
}

SceneObject& Engine::install(std::unique_ptr<SceneObject> detached, SceneObject* parent) {
    // Objects go into the engine that made them.
    TS_ASSERT(detached && &detached->engine() == this);
    if (parent) return parent->adoptChild(std::move(detached));
    CallScope scope(*this);
    SceneObject& ref = *detached;
    roots_.push_back(std::move(detached));
    ref.enterWorld(nullptr);
    markOrderDirty();
    if (ref.activeSelf_) ref.propagateActivation(true);
    return ref;
}

namespace {
std::unique_ptr<SceneObject> cloneTree(
    Engine& engine, const SceneObject& src,
    std::vector<std::pair<const SceneObject*, SceneObject*>>& map) {
    auto copy = std::make_unique<SceneObject>(engine, src.name());
    copy->setTag(src.tag());
    copy->setActive(src.activeSelf());
    copy->transform().setLocalPosition(src.transform().localPosition());
    copy->transform().setLocalRotation(src.transform().localRotation());
    map.emplace_back(&src, copy.get());
    for (std::size_t i = 0; i < src.childCount(); ++i)
        copy->adoptChild(cloneTree(engine, src.child(i), map));
    return copy;
}
}  // namespace

SceneObject& Engine::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
    std::vector<std::pair<const SceneObject*, SceneObject*>> map;
    auto copy = cloneTree(*this, original, map);
    Remap remap = [&map](SceneObject* o) -> SceneObject* {
        for (auto& [from, to] : map)
            if (from == o) return to;
        return o;
    };
    // Components are made after the whole tree exists, so references inside it can be remapped.
    for (auto& [from, to] : map) {
        for (std::size_t i = 0; i < from->componentCount(); ++i) {
            const Component& c = from->component(i);
            if (!c.type()) continue;  // unregistered types cannot be copied
            auto made = TypeRegistry::global().create(*c.type());
            made->enabled_ = c.enabled();
            to->components_.push_back(std::move(made));
            to->components_.back()->object_ = to;
        }
    }
    for (auto& [from, to] : map) {
        std::size_t k = 0;
        for (std::size_t i = 0; i < from->componentCount(); ++i) {
            const Component& c = from->component(i);
            if (!c.type()) continue;
            for (auto& f : c.type()->fields) f.copy(c, *to->components_[k], remap);
            ++k;
        }
    }
    // The pose is in place before the copy's hooks run.
    if (parent) {
        const Quat toLocal = parent->transform().rotation().conjugate();
        copy->transform().setLocalPosition(
            toLocal.rotate(position - parent->transform().position()));
        copy->transform().setLocalRotation(toLocal * rotation);
    } else {
        copy->transform().setLocalPosition(position);
        copy->transform().setLocalRotation(rotation);
    }
    return install(std::move(copy), parent);
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyed_) return;
    object.markDestroyed();
    pendingDestroy_ = true;
    markOrderDirty();
}

void Engine::destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    pendingDestroy_ = true;
    markOrderDirty();
}

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject* r = &object;
    while (r->parent_) r = r->parent_;
    r->kept_ = true;
}

SceneObject* Engine::find(std::string_view name) const {
    // Depth first in scene order; only objects active in the hierarchy count.
    std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
        if (!o.activeInHierarchy_) return nullptr;
        if (o.name_ == name && !o.destroyed_) return &o;
        for (auto& c : o.children_)
            if (SceneObject* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (SceneObject* f = walk(*r)) return f;
    return nullptr;
}

SceneObject* Engine::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& r : roots_)
        if (r->name_ == first && !r->destroyed_)
            if (SceneObject* f = r->findPath(rest)) return f;
    return nullptr;
}

// ---------------------------------------------------------------- scenes

bool Engine::loadScene(std::string_view name) {
    return requestLoad(catalogue_.find(name), fmt::format("Scene '{}'", name));
}

bool Engine::loadScene(int index) {
    return requestLoad(catalogue_.find(index), fmt::format("Scene at build index {}", index));
}

std::shared_ptr<LoadOperation> Engine::loadSceneAsync(std::string_view name) {
    return requestAsync(catalogue_.find(name), fmt::format("Scene '{}'", name));
}

std::shared_ptr<LoadOperation> Engine::loadSceneAsync(int index) {
    return requestAsync(catalogue_.find(index), fmt::format("Scene at build index {}", index));
}

bool Engine::requestLoad(const SceneCatalogue::Entry* entry, std::string_view asked) {
    if (closing_) return false;
    if (!entry) {
        log_.error(fmt::format("{} couldn't be loaded: it is not in the scene catalogue", asked));
        return false;
    }
    pendingSync_ = std::make_unique<PendingLoad>();
    pendingSync_->entry = *entry;
    if (!inFrame_ && callDepth_ == 0) runLoadsNow();
    return true;
}

std::shared_ptr<LoadOperation> Engine::requestAsync(const SceneCatalogue::Entry* entry,
                                                    std::string_view asked) {
    if (closing_) return nullptr;
    if (!entry) {
        log_.error(fmt::format("{} couldn't be loaded: it is not in the scene catalogue", asked));
        return nullptr;
    }
    cancelAsync("replaced by a later load");
    pendingAsync_ = std::make_unique<PendingLoad>();
    pendingAsync_->entry = *entry;
    pendingAsync_->op = std::make_shared<LoadOperation>();
    return pendingAsync_->op;
}

void Engine::cancelAsync(std::string_view why) {
    if (!pendingAsync_) return;
    pendingAsync_->op->failed = true;
    pendingAsync_->op->error = why;
    pendingAsync_.reset();
}

void Engine::runDeferredLoads() {
    if (!inFrame_ && !closing_ && pendingSync_) runLoadsNow();
}

void Engine::runLoadsNow() {
    // Loads asked for by the hooks of a load wait for it to finish, then run here in turn; a
    // chain that never ends is left for the end of the next frame.
    DepthGuard busy(callDepth_);
    for (int i = 0; pendingSync_ && i < kMaxChainedLoads; ++i) {
        auto load = std::move(pendingSync_);
        cancelAsync("replaced by a later load");
        performLoad(*load);
    }
}

std::vector<std::unique_ptr<SceneObject>> Engine::buildScene(const SceneCatalogue::Entry& e,
                                                             std::string& error) {
    std::vector<std::unique_ptr<SceneObject>> built;
    try {
        if (!e.build) throw SceneLoadError("the scene has no builder");
        built = e.build(*this);
        for (auto& r : built)
            if (!r) throw SceneLoadError("the scene builder returned an empty object");
    } catch (const std::exception& ex) {
        error = ex.what();
    } catch (...) {
        error = "the scene builder failed with an unknown error";
    }
    if (error.empty()) return built;
    log_.error(fmt::format("Scene '{}' couldn't be loaded: {}", e.name, error));
    return {};
}

void Engine::performLoad(PendingLoad& load) {
    DepthGuard busy(callDepth_);
    std::vector<std::unique_ptr<SceneObject>> built;
    if (load.builtReady) {
        built = std::move(load.built);
    } else {
        std::string error;
        built = buildScene(load.entry, error);
        if (!error.empty()) {
            if (load.op) {
                load.op->failed = true;
                load.op->error = error;
            }
            return;  // the running scene stays as it was
        }
    }
    // Unload: everything not kept goes, with its hooks. Hooks may create objects; those belong to
    // the old scene too.
    for (int pass = 0; pass < kMaxRemovalPasses; ++pass) {
        bool any = false;
        for (auto& r : roots_)
            if (!r->kept_ && !r->destroyed_) {
                r->markDestroyed();
                any = true;
            }
        if (!any) break;
        pendingDestroy_ = true;
        removeDestroyed();
    }
    // Kept objects keep their pending onStarts; contacts belong to the old physics world.
    contacts_.clear();
    activeScene_ = load.entry.name;
    activeIndex_ = load.entry.buildIndex;
    // The whole scene is in place and active before the first hook runs.
    std::vector<SceneObject*> changed;
    for (auto& r : built) {
        SceneObject& o = *r;
        roots_.push_back(std::move(r));
        o.enterWorld(nullptr);
        if (o.activeSelf_) o.flipActivation(true, changed);
    }
    markOrderDirty();
    SceneObject::runActivationHooks(changed, true);
    if (load.op) {
        load.op->progress = 1;
        load.op->isDone = true;
    }
    // A copy: a callback may bring in per-run state that adds a callback of its own.
    const auto loaded = sceneLoaded_;
    for (const auto& fn : loaded) fn();
}

template <void (Component::*Call)()>
void Engine::dispatch(const std::vector<Component*>& list, Component::Hook hook) {
    // Components made by these hooks join at the next rebuild; nothing in the list is freed
    // before the end of the frame. The loop is bound by fetching each component, so the ones a
    // few places ahead are fetched early.
    constexpr std::size_t kAhead = 8;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        Component* c = list[i];
        if (c->readyFor(hook)) (c->*Call)();
    }
}

// ---------------------------------------------------------------- frame

void Engine::queueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(c);
}

void Engine::runFrames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
}

void Engine::runFrame() {
    // A hook that throws leaves the frame; loads asked for afterwards must not wait for its end.
    struct FrameFlag {
        explicit FrameFlag(bool& f) : flag(f) { flag = true; }
        ~FrameFlag() { flag = false; }
        bool& flag;
    } frame(inFrame_);
    clock_.beginFrame();
    runServiceSteps();
    mainQueue_->drain();
    // Suspended (a full-screen ad covers the game): hand-offs are taken, so front ends keep
    // drawing, but no hook, step or routine of the game runs.
    if (clock_.suspended()) {
        endOfFrame();
        return;
    }
    runPendingStarts();

    physicsAccumulator_ += clock_.delta();
    while (physicsAccumulator_ + kStepEpsilon >= kPhysicsStep) {
        physicsAccumulator_ -= kPhysicsStep;
        physicsStep();
    }

    if (orderDirty_) rebuildOrder();
    dispatch<&Component::onFrame>(frameList_, Component::kFrame);
    scheduler_.update(clock_);
    if (orderDirty_) rebuildOrder();
    dispatch<&Component::onLateFrame>(lateList_, Component::kLate);
    endOfFrame();
}

void Engine::addServiceStep(ServiceStage stage, std::function<void(const Clock&)> step) {
    if (!step) return;
    if (runningSteps_) {
        addedSteps_.push_back({stage, std::move(step)});
        return;
    }
    auto after = std::upper_bound(steps_.begin(), steps_.end(), stage,
                                  [](ServiceStage s, const ServiceStep& e) { return s < e.stage; });
    steps_.insert(after, {stage, std::move(step)});
}

void Engine::runServiceSteps() {
    {
        // Steps added meanwhile wait, so the list is not changed under the loop.
        runningSteps_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{runningSteps_};
        for (auto& step : steps_) step.run(clock_);
    }
    for (auto& added : std::exchange(addedSteps_, {}))
        addServiceStep(added.stage, std::move(added.run));
}

void Engine::runPendingStarts() {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_)
            continue;
        c->started_ = true;
        markOrderDirty();
        c->onStart();
    }
}

void Engine::physicsStep() {
    if (orderDirty_) rebuildOrder();
    dispatch<&Component::onPhysicsStep>(physicsList_, Component::kPhysics);
    if (physicsStep_) physicsStep_(kPhysicsStep);
    dispatchContacts();
}

void Engine::queueContact(ContactKind kind, SceneObject& receiver, SceneObject& other,
                          Component* via, Vec3 point, Vec3 normal) {
    contacts_.push_back({kind, Ref<SceneObject>(receiver), Ref<SceneObject>(other),
                         Ref<Component>(via), via != nullptr, point, normal});
}

void Engine::dispatchContacts() {
    // Reactions may queue further contacts; those wait for the next step.
    auto batch = std::move(contacts_);
    contacts_.clear();
    for (auto& q : batch) {
        SceneObject* r = q.receiver.get();
        SceneObject* o = q.other.get();
        if (!r || !o || !r->activeInHierarchy_) continue;
        if (q.hasVia) {
            Component* via = q.via.get();
            // A collider destroyed or switched off on its own by an earlier reaction reports
            // nothing more; one that goes with its destroyed object still reports this frame.
            if (!via || !via->enabled_ || (via->destroyed_ && !via->object_->destroyed_)) continue;
        }
        Contact contact{o, q.point, q.normal};
        // Components added by a reaction wait for the next contact.
        for (std::size_t i = 0, n = r->components_.size(); i < n; ++i) {
            Component* c = r->components_[i].get();
            if (c->destroyed_ && !r->destroyed_) continue;
            if (q.kind == ContactKind::Touch)
                c->onTouch(contact);
            else
                c->onEnter(contact);
        }
    }
}

void Engine::rebuildOrder() {
    orderDirty_ = false;
    frameList_.clear();
    lateList_.clear();
    physicsList_.clear();
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeInHierarchy_ || o.destroyed_) return;
        for (auto& c : o.components_) {
            if (c->destroyed_ || !c->enabled_) continue;
            if (c->hooks_ & Component::kFrame) frameList_.push_back(c.get());
            if (c->hooks_ & Component::kLate) lateList_.push_back(c.get());
            if (c->hooks_ & Component::kPhysics) physicsList_.push_back(c.get());
        }
        for (auto& ch : o.children_) walk(*ch);
    };
    for (auto& r : roots_) walk(*r);
}

void Engine::endOfFrame() {
    removeDestroyed();
    if (pendingSync_) {
        auto load = std::move(pendingSync_);
        cancelAsync("replaced by a later load");
        performLoad(*load);
    } else if (pendingAsync_) {
        if (!pendingAsync_->builtReady) {
            std::string error;
            pendingAsync_->built = buildScene(pendingAsync_->entry, error);
            if (!error.empty()) {
                pendingAsync_->op->failed = true;
                pendingAsync_->op->error = error;
                pendingAsync_.reset();
            } else {
                pendingAsync_->builtReady = true;
                pendingAsync_->op->progress = heldProgress(0);
            }
        } else if (pendingAsync_->heldFrames < asyncLoadFrames_) {
            pendingAsync_->op->progress = heldProgress(++pendingAsync_->heldFrames);
        } else {
            auto load = std::move(pendingAsync_);
            performLoad(*load);
        }
    }
    scheduler_.sweep();
}

float Engine::heldProgress(int heldFrames) const {
    // A built scene stands at 0.9 until it takes over; a held one gets there step by step.
    if (heldFrames >= asyncLoadFrames_) return 0.9f;
    return 0.9f * (static_cast<float>(heldFrames + 1) / static_cast<float>(asyncLoadFrames_ + 1));
}

void Engine::removeDestroyed() {
    for (int pass = 0; pendingDestroy_ && pass < kMaxRemovalPasses; ++pass) {
        pendingDestroy_ = false;
        markOrderDirty();
        // Collect first: hooks below may destroy more, which the next pass picks up.
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
            if (o.destroyed_) {
                objects.push_back(&o);
                return;
            }
            for (auto& c : o.components_)
                if (c->destroyed_) components.push_back(c.get());
            for (auto& ch : o.children_) collect(*ch);
        };
        for (auto& r : roots_) collect(*r);

        for (Component* c : components) {
            c->deactivate();
            if (c->created_) c->onDestroy();
            scheduler_.stopAll(*c);
            scheduler_.cancelInvokes(*c);
            c->endLife();
        }
        for (SceneObject* o : objects)
            if (o->activeInHierarchy_) o->propagateActivation(false);
        // By index: an onDestroy may add components or objects to the tree being removed (a
        // parting effect beside itself), which moves the lists. What joins gets no hooks, since
        // the tree is already inactive, and goes with it.
        std::function<void(SceneObject&)> finish = [&](SceneObject& o) {
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component* c = o.components_[i].get();
                if (c->created_) c->onDestroy();
                scheduler_.stopAll(*c);
                scheduler_.cancelInvokes(*c);
            }
            for (std::size_t i = 0; i < o.children_.size(); ++i) finish(*o.children_[i]);
        };
        for (SceneObject* o : objects) finish(*o);
        std::function<void(SceneObject&)> endLives = [&](SceneObject& o) {
            for (auto& c : o.components_) c->endLife();
            o.endLife();
            for (auto& ch : o.children_) endLives(*ch);
        };
        for (SceneObject* o : objects) endLives(*o);

        // Routine frames go before the components they belong to.
        scheduler_.sweep();
        // Free the memory: components first, then objects from their owners' lists.
        std::function<void(SceneObject&)> prune = [&](SceneObject& o) {
            std::erase_if(o.components_, [](const auto& c) { return !c->isAlive(); });
            std::erase_if(o.children_, [](const auto& ch) { return !ch->isAlive(); });
            for (auto& ch : o.children_) prune(*ch);
        };
        std::erase_if(roots_, [](const auto& r) { return !r->isAlive(); });
        for (auto& r : roots_) prune(*r);
    }
    scheduler_.sweep();
}

}  // namespace ts
