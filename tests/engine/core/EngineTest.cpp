/*
 * Runs a real Engine through frames, contacts, scene loads, destruction and service steps, and
 * compares the order of the hook calls with literal lists. Recorder components write their lines
 * into a vector owned by the fixture (or by the case), and take() hands over what has come in
 * since the last look and empties it, so cases tend to set up, take(), act and compare. Behaviour
 * inside a hook is injected through a Recorder's `react`, which may destroy objects, request loads
 * or throw. SceneLoadTest adds a scene that is already running, with work still pending, so that
 * each of its cases also shows what a load does with leftovers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/adnet/AdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Ping.h"
#include "engine/services/MainQueue.h"
#include "engine/ui/Toasts.h"

namespace ts {
namespace {

using Lines = std::vector<std::string>;

// Writes "hook label" for each hook it gets; `react` lets a case act from inside a hook.
class Recorder : public Component {
  public:
    // The vector is held by reference and must outlive the component, onDestroy included.
    Recorder(Lines& lines, std::string label) : lines_(lines), label_(std::move(label)) {}

    // The line goes in before `react` runs, so whatever the reaction causes comes after the hook's
    // own line: a reaction to onPhysicsStep that notes "still running" yields "onPhysicsStep A",
    // then "still running A".
    void note(std::string_view what) {
        lines_.push_back(std::string(what) + " " + label_);
        // `react` gets any noted text, not just hook names. A reaction that calls note() is
        // therefore entered again with its own text, and its check of the hook name is what ends
        // the recursion.
        if (react) react(*this, what);
    }
    // Lets a reaction without captures attach further recorders to the same list.
    Lines& lines() const { return lines_; }
    // May stay empty. An exception thrown here passes through note() or step() into the engine,
    // which the failing-hook cases rely on.
    std::function<void(Recorder&, std::string_view)> react;
    /// Off: the per-frame and per-step hooks leave no line (they still run).
    bool recordSteps = true;

  protected:
    void onCreate() override { note("onCreate"); }
    void onStart() override { note("onStart"); }
    void onActivate() override { note("onActivate"); }
    void onDeactivate() override { note("onDeactivate"); }
    void onDestroy() override { note("onDestroy"); }
    void onTouch(const Contact&) override { note("onTouch"); }
    void onEnter(const Contact&) override { note("onEnter"); }
    void onFrame() override { step("onFrame"); }
    void onLateFrame() override { step("onLateFrame"); }
    void onPhysicsStep() override { step("onPhysicsStep"); }

  private:
    // `react` is called once whether or not the line is written: through note() when recording,
    // directly otherwise. A case can thus act in onFrame without a line for each frame in its
    // expected list.
    void step(std::string_view what) {
        if (recordSteps)
            note(what);
        else if (react)
            react(*this, what);
    }
    Lines& lines_;
    std::string label_;
};

// Suspends before its first note, so a routine started in frame 1 writes its first line in frame
// 2. The loop has no end of its own, and the coroutine holds a reference to the recorder: resuming
// it after the recorder is gone would touch freed memory.
Routine tickEveryFrame(Recorder& r) {
    for (;;) {
        co_await nextFrame();
        r.note("routine");
    }
}

// The cases here run far fewer than 100 seconds' worth of frames, so this serves as a wait that is
// still pending when its owner is removed.
Routine waitLong(Recorder& r) {
    co_await seconds(100);
    r.note("routine woke");
}

// One physics step per frame keeps the expected orders short.
Engine::Options oneStepPerFrame() {
    // With a frame delta equal to the physics step, a frame at time scale 1 holds one step. A
    // delta twice as long would put two rounds of onPhysicsStep lines into each expected frame.
    Engine::Options o;
    o.realDelta = Engine::kPhysicsStep;
    return o;
}

// Builds the object without putting it into the engine. The caller owns it and can still set
// `react`, add children or switch it off before the first hook runs; install(), adoptChild() or a
// scene load takes it over.
std::unique_ptr<SceneObject> recorded(Engine& e, Lines& lines, const std::string& name,
                                      bool recordSteps = true) {
    auto o = std::make_unique<SceneObject>(e, name);
    // Setting the flag after add() is early enough, because an object outside the engine has had
    // no hooks yet.
    o->add<Recorder>(lines, name).recordSteps = recordSteps;
    return o;
}

// A wrong path throws with the path in the message instead of dereferencing null. The object found
// must carry a Recorder, since the result of get() is used unchecked.
Recorder& recorderOf(Engine& e, std::string_view path) {
    SceneObject* o = e.findPath(path);
    if (!o) throw std::logic_error("no object at " + std::string(path));
    return *o->get<Recorder>();
}

// GoogleTest constructs a new fixture for each case, so no scene, recorded line or log entry
// carries over from one to the next.
class EngineTest : public ::testing::Test {
  protected:
    // The sink copies the text, because a string_view need not stay valid after the call. `log` is
    // declared before `engine` and so is still alive when the engine's destructor logs something.
    EngineTest() {
        engine.log().addSink([this](std::string_view l) { log.emplace_back(l); });
    }
    // The builder is stored here and runs when the scene is loaded, so what it captures by
    // reference must still exist then. `index` is the number that loadScene(int) takes; aliases
    // are further names for the same scene.
    void addScene(std::string name, int index, SceneBuilder build,
                  std::vector<std::string> aliases = {}) {
        engine.catalogue().add({std::move(name), index, std::move(aliases), std::move(build)});
    }
    /// Lines written so far, and a clean slate for the next step.
    Lines take() { return std::exchange(lines, {}); }

    // The engine goes first: its last hooks still write lines.
    Lines lines;
    // Entries written through the engine's log, kept apart from the hook lines so that a report
    // does not disturb an expected order.
    Lines log;
    Engine engine{oneStepPerFrame()};
};

// ---------------------------------------------------------------- life cycle and frame order

TEST_F(EngineTest, LoadCreatesEverythingBeforeTheFirstFrameRunsItsPhasesInOrder) {
    // Two roots, with C below B, so the expected lists show both the order among roots and the
    // order of parent and child.
    addScene("Order", 0, [this](Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(recorded(e, lines, "A"));
        auto b = recorded(e, lines, "B");
        b->adoptChild(recorded(e, lines, "C"));
        roots.push_back(std::move(b));
        return roots;
    });
    ASSERT_TRUE(engine.loadScene("Order"));
    // Outside a frame the load is finished when loadScene() returns. Each object gets onCreate and
    // onActivate as a pair, parent before child; onStart is missing here because it waits for a
    // frame.
    EXPECT_EQ(take(), (Lines{"onCreate A", "onActivate A", "onCreate B", "onActivate B",
                             "onCreate C", "onActivate C"}));

    // Set after the load but before the first frame, in time for onStart. The routine started
    // there is absent from the first frame's list and shows up in the second.
    recorderOf(engine, "/A").react = [](Recorder& r, std::string_view hook) {
        if (hook == "onStart") r.startRoutine(tickEveryFrame(r));
    };
    engine.runFrame();
    // A phase finishes for the whole tree before the next begins: onPhysicsStep C comes before
    // onFrame A.
    EXPECT_EQ(take(), (Lines{"onStart A", "onStart B", "onStart C", "onPhysicsStep A",
                             "onPhysicsStep B", "onPhysicsStep C", "onFrame A", "onFrame B",
                             "onFrame C", "onLateFrame A", "onLateFrame B", "onLateFrame C"}));

    // The first object is the receiver and the second is the other side, so "onTouch B" is
    // expected and no line for C.
    engine.queueContact(Engine::ContactKind::Touch, *engine.findPath("/B"),
                        *engine.findPath("/B/C"));
    engine.runFrame();
    // No onStart lines this time. The contact arrives after the step hooks and before onFrame, and
    // the routine resumes between onFrame and onLateFrame.
    EXPECT_EQ(take(), (Lines{"onPhysicsStep A", "onPhysicsStep B", "onPhysicsStep C", "onTouch B",
                             "onFrame A", "onFrame B", "onFrame C", "routine A", "onLateFrame A",
                             "onLateFrame B", "onLateFrame C"}));
}

TEST_F(EngineTest, ObjectsOfALoadingSceneSeeEachOtherFromOnCreate) {
    // Hooks run once the whole scene is in place: a later root and an active child count as
    // active for the first component's onCreate.
    bool sawLaterRoot = false, sawChild = false;
    addScene("Pair", 0, [&](Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        auto first = recorded(e, lines, "First");
        // The reaction is attached while the scene is still being built, because onCreate is the
        // hook under test and would be over once loadScene() returns.
        first->get<Recorder>()->react = [&](Recorder& r, std::string_view hook) {
            if (hook != "onCreate") return;
            // find() passes over inactive objects, so a hit shows that the later root is not just
            // present but active.
            sawLaterRoot = r.engine().find("Second") != nullptr;
            SceneObject* child = r.object().findChild("Child");
            // The child's own onCreate comes after this one, yet the child must already be
            // reachable, active and searchable for components.
            sawChild = child && child->activeInHierarchy() && child->getInChildren<Recorder>();
        };
        first->adoptChild(recorded(e, lines, "Child"));
        roots.push_back(std::move(first));
        roots.push_back(recorded(e, lines, "Second"));
        return roots;
    });
    engine.loadScene(0);
    EXPECT_TRUE(sawLaterRoot);
    EXPECT_TRUE(sawChild);
}

TEST_F(EngineTest, ActivationCascadesThroughChildrenThatAreActiveThemselves) {
    // Builds the chain P > Q > R with R switched off. R has had no hook at all when the steps
    // begin, so its onCreate is still due.
    auto& p = engine.install(recorded(engine, lines, "P", false));
    auto& q = engine.createObject("Q", &p);
    q.add<Recorder>(lines, "Q").recordSteps = false;
    auto r = recorded(engine, lines, "R", false);
    r->setActive(false);
    // Ownership moves into Q, but the object stays where it is, so the returned reference serves
    // the steps below.
    SceneObject& rr = q.adoptChild(std::move(r));
    // Uses up the onStart of P and Q, which leaves R's as the one start the steps can produce.
    engine.runFrame();
    take();

    // `what` names the step in a failure message; an empty `expected` means that the step must
    // write nothing.
    struct Step {
        const char* what;
        std::function<void()> act;
        Lines expected;
    };
    // The steps share one tree and depend on their order. Switching R on while P is off writes
    // nothing, since R is not yet active in the hierarchy. P coming back on then reaches R through
    // Q, and this first activation brings onCreate R before onActivate R.
    const std::vector<Step> steps = {
        {"parent off", [&] { p.setActive(false); }, {"onDeactivate P", "onDeactivate Q"}},
        {"grandchild on under inactive parent", [&] { rr.setActive(true); }, {}},
        {"parent on again",
         [&] { p.setActive(true); },
         {"onActivate P", "onActivate Q", "onCreate R", "onActivate R"}},
        {"a frame starts only the newcomer", [&] { engine.runFrame(); }, {"onStart R"}},
        {"middle off", [&] { q.setActive(false); }, {"onDeactivate Q", "onDeactivate R"}},
        {"switching an inactive object off again", [&] { q.setActive(false); }, {}},
        {"middle on", [&] { q.setActive(true); }, {"onActivate Q", "onActivate R"}},
        {"no second start", [&] { engine.runFrame(); }, {}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(take(), s.expected) << s.what;
    }
    EXPECT_TRUE(rr.activeInHierarchy());
}

TEST_F(EngineTest, ComponentSwitchGovernsItsOwnHooks) {
    auto& o = engine.install(recorded(engine, lines, "O"));
    auto& c = *o.get<Recorder>();
    engine.runFrame();
    take();

    // The hook runs inside setEnabled(), with no frame needed, so the line can be checked straight
    // away.
    c.setEnabled(false);
    EXPECT_EQ(take(), Lines{"onDeactivate O"});
    engine.runFrame();
    EXPECT_EQ(take(), Lines{}) << "a disabled component gets no frame or step hooks";
    c.setEnabled(true);
    EXPECT_EQ(take(), Lines{"onActivate O"});
    // Enabling again brings back the per-frame hooks without a second onStart.
    engine.runFrame();
    EXPECT_EQ(take(), (Lines{"onPhysicsStep O", "onFrame O", "onLateFrame O"}));

    // A component disabled before its first frame starts only once it is enabled.
    c.recordSteps = false;
    auto& late = engine.createObject("Late");
    auto& d = late.add<Recorder>(lines, "Late");
    d.recordSteps = false;
    // Disabled before any frame has run with it, so its onStart is still owed. The lines from
    // adding and disabling it are dropped by the take() that follows.
    d.setEnabled(false);
    take();
    engine.runFrame();
    take();
    // With the object off, enabling the component changes nothing visible. Switching the object on
    // then gives onActivate, and the next frame gives onStart, which shows that the frame run
    // while the component was disabled did not use up the start.
    late.setActive(false);
    d.setEnabled(true);
    EXPECT_EQ(take(), Lines{}) << "enabling on an inactive object waits for its activation";
    late.setActive(true);
    engine.runFrame();
    EXPECT_EQ(take(), (Lines{"onActivate Late", "onStart Late"}));
}

TEST_F(EngineTest, ComponentAddedFromAHookGetsEachHookOnce) {
    auto o = recorded(engine, lines, "Host", false);
    // Adds a second component while the engine is in the middle of giving the first one its hooks.
    o->get<Recorder>()->react = [this](Recorder& r, std::string_view hook) {
        if (hook == "onCreate") r.object().add<Recorder>(lines, "Added").recordSteps = false;
    };
    engine.install(std::move(o));
    engine.runFrame();
    // The newcomer gets onCreate and onActivate inside add(), hence ahead of onActivate Host. The
    // engine then goes on through the object's components and must not give it the same hooks
    // again.
    EXPECT_EQ(take(), (Lines{"onCreate Host", "onCreate Added", "onActivate Added",
                             "onActivate Host", "onStart Added", "onStart Host"}));
}

TEST_F(EngineTest, InactiveAtLoadIsCreatedAtFirstActivationAndStartsOnlyWhileActive) {
    addScene("Dormant", 0, [this](Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(recorded(e, lines, "Awake", false));
        roots.push_back(recorded(e, lines, "Sleeper", false));
        // Switched off before the scene is handed over, so the load itself finds it inactive and
        // gives it no onCreate.
        roots.back()->setActive(false);
        return roots;
    });
    engine.loadScene("Dormant");
    EXPECT_EQ(take(), (Lines{"onCreate Awake", "onActivate Awake"}));
    // findPath() reaches inactive objects while find() does not, so the reference has to be taken
    // by path.
    SceneObject& sleeper = *engine.findPath("/Sleeper");
    EXPECT_EQ(engine.find("Sleeper"), nullptr) << "inactive objects are not found by name";
    engine.runFrames(3);
    EXPECT_EQ(take(), Lines{"onStart Awake"});

    struct Step {
        const char* what;
        std::function<void()> act;
        Lines expected;
    };
    // The owed onStart survives being switched off: two frames pass while the object is inactive
    // and write nothing, and the start comes in the first frame after it is on again. onCreate, by
    // contrast, belongs to the first activation and is not repeated.
    const std::vector<Step> steps = {
        {"first activation creates",
         [&] { sleeper.setActive(true); },
         {"onCreate Sleeper", "onActivate Sleeper"}},
        {"off before its first frame", [&] { sleeper.setActive(false); }, {"onDeactivate Sleeper"}},
        {"no start while inactive", [&] { engine.runFrames(2); }, {}},
        {"on again is not created again", [&] { sleeper.setActive(true); }, {"onActivate Sleeper"}},
        {"starts at the next frame", [&] { engine.runFrame(); }, {"onStart Sleeper"}},
        {"off and on",
         [&] {
             sleeper.setActive(false);
             sleeper.setActive(true);
         },
         {"onDeactivate Sleeper", "onActivate Sleeper"}},
        {"never a second start", [&] { engine.runFrames(2); }, {}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(take(), s.expected) << s.what;
    }
}

TEST_F(EngineTest, DestroyedObjectIsSkippedByLaterHooksAndGoesAtTheEndOfTheFrame) {
    auto& a = engine.install(recorded(engine, lines, "A"));
    engine.install(recorded(engine, lines, "B"));
    engine.runFrame();
    take();
    // The object destroys itself in its own hook and then goes on using itself. That works because
    // destroy() during a frame only marks the object and leaves the removal to the end of the
    // frame.
    a.get<Recorder>()->react = [&](Recorder& r, std::string_view hook) {
        if (hook != "onPhysicsStep") return;
        r.engine().destroy(r.object());
        r.note("still running");
    };
    // A Ref tests false once its target is gone, whereas the plain reference `a` would dangle
    // after the next frame.
    Ref<SceneObject> ref(a);
    engine.runFrame();
    // A gets neither onFrame nor onLateFrame after its destruction, and its last two hooks follow
    // B's onLateFrame.
    EXPECT_EQ(take(), (Lines{"onPhysicsStep A", "still running A", "onPhysicsStep B", "onFrame B",
                             "onLateFrame B", "onDeactivate A", "onDestroy A"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.roots().size(), 1u);
}

TEST_F(EngineTest, OnDestroyMayAddToTheTreeThatIsBeingRemoved) {
    // A parting effect spawned beside the dying object, in its own parent: the lists the
    // removal walks grow under it (enough to move their storage).
    SceneObject& parent = engine.createObject("Parent");
    // Three components that each add twenty more in onDestroy, so the component list can grow by
    // sixty while it is being walked. P2, the last of the original three, must still be reached.
    for (int i = 0; i < 3; ++i) {
        Recorder& r = parent.add<Recorder>(lines, "P" + std::to_string(i));
        r.recordSteps = false;
        r.react = [](Recorder& self, std::string_view hook) {
            if (hook != "onDestroy") return;
            for (int k = 0; k < 20; ++k) self.object().add<Recorder>(self.lines(), "late");
        };
    }
    SceneObject& child = engine.createObject("Child", &parent);
    Recorder& c = child.add<Recorder>(lines, "C");
    c.recordSteps = false;
    // The sparks become children of the parent that is itself being removed, so the list of
    // children grows in the same way. The parent must still be reachable from the child's
    // onDestroy.
    c.react = [](Recorder& self, std::string_view hook) {
        if (hook != "onDestroy") return;
        for (int k = 0; k < 20; ++k)
            self.engine()
                .createObject("Spark", self.object().parent())
                .add<Recorder>(self.lines(), "spark");
    };
    engine.runFrame();
    take();
    Ref<SceneObject> ref(parent);
    engine.destroy(parent);
    engine.runFrame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(engine.roots().empty());
    const Lines got = take();
    // Counts are compared instead of the full order: the original components must be reached
    // exactly once, and the latecomers must leave no onCreate.
    EXPECT_EQ(std::count(got.begin(), got.end(), "onDestroy C"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "onDestroy P2"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "onCreate late"), 0)
        << "what joins a removed object gets no hooks";
}

// `hook` is spelled as Recorder passes it to `react`; `wholeObject` chooses between destroying the
// object and destroying just the component.
struct DestroyCase {
    const char* hook;
    bool wholeObject;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DestroyCase. A case then prints as "object in onStart" instead of raw bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << (c.wholeObject ? "object in " : "component in ") << c.hook;
}

// EngineTest already derives from ::testing::Test, so the second base adds just the parameter.
class DestroyDuringHook : public EngineTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyDuringHook, GetsOnlyItsLastHooksAfterwards) {
    const auto [hook, wholeObject] = GetParam();
    auto victim = recorded(engine, lines, "V");
    // A second component on the same object, which must survive when the first one alone is
    // destroyed.
    auto& keeper = victim->add<Recorder>(lines, "W");
    keeper.recordSteps = false;
    victim->get<Recorder>()->react = [hook = std::string(hook), wholeObject](Recorder& r,
                                                                             std::string_view h) {
        // The isDestroyed() check keeps a hook that comes again from destroying a second time and
        // writing a second "destroyed in V".
        if (h != hook || r.isDestroyed()) return;
        if (wholeObject)
            r.engine().destroy(r.object());
        else
            r.engine().destroy(r);
        r.note("destroyed in");
    };
    // Both refs are made before install(), because the onCreate and onActivate cases already
    // destroy inside that call.
    Ref<SceneObject> object(*victim);
    Ref<Component> component(victim->get<Recorder>());
    SceneObject& placed = engine.install(std::move(victim));
    // Three frames are enough to reach each hook in the table. The loop stops once the object is
    // gone, since `placed` would dangle from then on.
    for (int i = 0; i < 3 && object; ++i) {
        // Queued anew for each frame while the component lives, so that the onTouch cases have
        // something to react to.
        if (component) engine.queueContact(Engine::ContactKind::Touch, placed, placed);
        engine.runFrame();
    }

    // Contacts of the same frame still reach a destroyed object (tested with contacts below).
    Lines own;
    // Keeps V's lines and drops W's. For a whole object destroyed in onPhysicsStep, the contact of
    // that frame still writes "onTouch V" after the destruction; it is left out so that one
    // expected tail fits the whole table.
    for (auto& l : lines)
        if (l.ends_with(" V") && !(wholeObject && l == "onTouch V")) own.push_back(l);
    auto at = std::find(own.begin(), own.end(), "destroyed in V");
    // Must stop the case here, because the next statement steps one past `at`. It also catches a
    // hook name that never fired.
    ASSERT_NE(at, own.end());
    const Lines tail(at + 1, own.end());
    // A component that never got onActivate gets no onDeactivate either.
    const bool activated = std::string_view(hook) != "onCreate";
    // Destroyed in onCreate, V was never activated, so its tail is just "onDestroy V". From
    // onActivate onwards the tail is "onDeactivate V", "onDestroy V".
    const Lines expected =
        activated ? Lines{"onDeactivate V", "onDestroy V"} : Lines{"onDestroy V"};
    EXPECT_EQ(tail, expected);
    EXPECT_FALSE(component);
    EXPECT_EQ(static_cast<bool>(object), !wholeObject);
    if (!wholeObject) {
        // Destroying the component leaves the object in place with W as its single component.
        EXPECT_EQ(placed.componentCount(), 1u);
        EXPECT_EQ(placed.get<Recorder>(), &keeper);
    }
}

// The names must match those Recorder passes on. A misspelt one would never match and would fail
// at the search for "destroyed in V".
INSTANTIATE_TEST_SUITE_P(Hooks, DestroyDuringHook,
                         ::testing::ValuesIn(std::vector<DestroyCase>{{"onCreate", true},
                                                                      {"onActivate", true},
                                                                      {"onStart", true},
                                                                      {"onPhysicsStep", true},
                                                                      {"onTouch", true},
                                                                      {"onFrame", true},
                                                                      {"onLateFrame", true},
                                                                      {"onCreate", false},
                                                                      {"onActivate", false},
                                                                      {"onStart", false},
                                                                      {"onTouch", false},
                                                                      {"onFrame", false},
                                                                      {"onLateFrame", false}}));

// ---------------------------------------------------------------- contacts

class Collider : public Component {};

// Notes who entered it; the first entry can destroy something, as a coin or a finish line does.
class Pickup : public Component {
  public:
    // `seen` is held by reference, so it has to be declared before the engine that owns this
    // component.
    explicit Pickup(Lines& seen) : seen_(seen) {}
    std::function<void(Pickup&)> first;

  protected:
    void onEnter(const Contact& c) override {
        seen_.push_back(c.other->name());
        // The entry has already been added, so a size of 1 marks the first contact. The second
        // contact makes it 2, and the action is not repeated.
        if (seen_.size() == 1 && first) first(*this);
    }

  private:
    Lines& seen_;
};

TEST_F(EngineTest, SecondContactInTheSameFrameReachesADestroyedObject) {
    // What the first contact's reaction takes away before the second contact of the same frame is
    // delivered.
    enum class Removes { Nothing, TheObject, ItsCollider, DisablesCollider, TheOtherSide };
    struct Case {
        const char* what;
        Removes removes;
        bool viaCollider;
        std::size_t delivered;
    };
    // The second contact is lost when the collider it names was itself destroyed or disabled.
    // Destroying the whole object, or the other side, does not stop it, even when the contact
    // names a collider.
    const Case cases[] = {
        {"object destroyed, no collider named", Removes::TheObject, false, 2},
        {"object destroyed, through its collider", Removes::TheObject, true, 2},
        {"collider destroyed", Removes::ItsCollider, true, 1},
        {"collider disabled", Removes::DisablesCollider, true, 1},
        {"other side of the second contact destroyed", Removes::TheOtherSide, true, 2},
        {"nothing", Removes::Nothing, true, 2},
    };
    for (const auto& c : cases) {
        Lines seen;
        // A separate engine for each case, hiding none of the fixture's state; `seen` is declared
        // first and so outlives the Pickup that refers to it.
        Engine e(oneStepPerFrame());
        auto& coin = e.createObject("Coin");
        auto& collider = coin.add<Collider>();
        auto& pickup = coin.add<Pickup>(seen);
        auto& wheel = e.createObject("Wheel");
        auto& frame = e.createObject("Frame");
        // `removes` is copied while the objects are captured by reference; these live as long as
        // this round's engine keeps them.
        pickup.first = [&, removes = c.removes](Pickup& p) {
            switch (removes) {
                case Removes::Nothing:
                    break;
                case Removes::TheObject:
                    e.destroy(p.object());
                    break;
                case Removes::ItsCollider:
                    e.destroy(collider);
                    break;
                case Removes::DisablesCollider:
                    collider.setEnabled(false);
                    break;
                case Removes::TheOtherSide:
                    e.destroy(frame);
                    break;
            }
        };
        Ref<SceneObject> coinRef(coin);
        // Gets the starts out of the way, so the next frame is about the two contacts.
        e.runFrame();
        // Null means that the contact names no collider, so there is none whose removal could
        // cancel it.
        Component* via = c.viaCollider ? &collider : nullptr;
        // Both contacts are queued before the same frame. The wheel's sets off the removal, and
        // the frame object's is the one in question.
        e.queueContact(Engine::ContactKind::Enter, coin, wheel, via);
        e.queueContact(Engine::ContactKind::Enter, coin, frame, via);
        e.runFrame();
        const Lines expected = c.delivered == 2 ? Lines{"Wheel", "Frame"} : Lines{"Wheel"};
        EXPECT_EQ(seen, expected) << c.what;
        // Late delivery does not mean survival: the destroyed coin is gone once the frame has
        // ended.
        EXPECT_EQ(static_cast<bool>(coinRef), c.removes != Removes::TheObject) << c.what;
    }
}

TEST_F(EngineTest, ContactsForAnObjectRemovedBeforeTheStepAreDropped) {
    Lines seen;
    auto& coin = engine.createObject("Coin");
    coin.add<Pickup>(seen);
    auto& wheel = engine.createObject("Wheel");
    engine.runFrame();
    // No step happens at time scale 0, so the contact waits; the wheel goes meanwhile.
    engine.clock().setTimeScale(0);
    engine.queueContact(Engine::ContactKind::Enter, coin, wheel);
    engine.destroy(wheel);
    engine.runFrames(2);
    // Steps happen again from here, so a contact still in the queue would now reach the Pickup and
    // leave "Wheel" in `seen`.
    engine.clock().setTimeScale(1);
    engine.runFrames(2);
    EXPECT_TRUE(seen.empty());
}

// ---------------------------------------------------------------- scene loads

// Two scenes: "First" has a kept object, an old object that may load, and one after it.
class SceneLoadTest : public EngineTest {
  protected:
    // Leaves "First" running with its onStart hooks done and the recorded lines emptied, so each
    // case's list begins with its own actions.
    SceneLoadTest() {
        addScene("First", 0, [this](Engine& e) {
            std::vector<std::unique_ptr<SceneObject>> roots;
            roots.push_back(recorded(e, lines, "Keeper", false));
            // The object marks itself as kept from its own onCreate, so this is settled before a
            // case asks for its first load.
            roots.back()->get<Recorder>()->react = [](Recorder& r, std::string_view hook) {
                if (hook == "onCreate") r.engine().keepAcrossLoads(r.object());
            };
            roots.push_back(recorded(e, lines, "Old", false));
            // The one recorder with step lines switched on, so the frame's phases stay visible in
            // the expected lists without crowding them.
            roots.push_back(recorded(e, lines, "After"));
            return roots;
        });
        addScene("Second", 1,
                 [this](Engine& e) {
                     std::vector<std::unique_ptr<SceneObject>> roots;
                     roots.push_back(recorded(e, lines, "New", false));
                     return roots;
                 },
                 {"Two"});
        engine.loadScene("First");
        engine.runFrame();
        take();
        // Held as Refs because the loads in the cases remove two of these three objects.
        keeper = engine.findPath("/Keeper");
        old = engine.findPath("/Old");
        after = engine.findPath("/After");
        // Work of the old scene that must never reach freed memory.
        auto& o = *old->get<Recorder>();
        // Leaves a long wait, a per-frame routine and an undelivered contact pending on Old. The
        // contact is why "onTouch Old" can appear in a case's first frame, as long as Old is still
        // there.
        o.startRoutine(waitLong(o));
        o.startRoutine(tickEveryFrame(o));
        engine.queueContact(Engine::ContactKind::Touch, *old, *after);
    }

    // Names in root order; a repeated name is listed as often as it occurs.
    std::vector<std::string> rootNames() const {
        std::vector<std::string> out;
        for (auto& r : engine.roots()) out.push_back(r->name());
        return out;
    }

    Ref<SceneObject> keeper, old, after;
};

TEST_F(SceneLoadTest, LoadAtOnceTakesEffectAtTheEndOfTheFrame) {
    old->get<Recorder>()->react = [](Recorder& r, std::string_view hook) {
        if (hook != "onFrame") return;
        // True means that the request was accepted. Inside a frame the switch itself is still to
        // come, as the check of the scene name below shows. "Two" is the alias of "Second".
        EXPECT_TRUE(r.engine().loadScene("Two"));
        r.note("still on the old scene");
        EXPECT_EQ(r.engine().activeSceneName(), "First");
    };
    engine.runFrame();
    // The rest of the frame, including Old's routine and the late phase, still runs on the old
    // scene. Then both old objects are deactivated before either is destroyed, and the new scene
    // is created after that. Keeper writes nothing.
    EXPECT_EQ(take(), (Lines{"onPhysicsStep After", "onTouch Old", "still on the old scene Old",
                             "onFrame After", "routine Old", "onLateFrame After",
                             "onDeactivate Old", "onDeactivate After", "onDestroy Old",
                             "onDestroy After", "onCreate New", "onActivate New"}));
    EXPECT_EQ(engine.activeSceneName(), "Second");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper", "New"}));
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(old);
    EXPECT_FALSE(after);
    // Three more frames give the leftover routine a chance to run; that "onStart New" stands alone
    // shows it went with its owner.
    engine.runFrames(3);
    EXPECT_EQ(take(), Lines{"onStart New"});
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressAndTakesOverAfterAFrame) {
    std::shared_ptr<LoadOperation> op;
    old->get<Recorder>()->react = [&](Recorder& r, std::string_view hook) {
        // The test of `op` keeps later frames from making a second request.
        if (hook == "onFrame" && !op) op = r.engine().loadSceneAsync(1);
    };
    engine.runFrame();
    ASSERT_TRUE(op);
    struct Seen {
        float progress;
        bool done;
        std::string scene;
    };
    // The first snapshot is taken after the frame in which the request was made, when the scene is
    // built but not yet switched.
    std::vector<Seen> seen{{op->progress, op->isDone, engine.activeSceneName()}};
    // The limit of ten ends the loop if the operation never completes; the size check below then
    // fails.
    while (!op->isDone && seen.size() < 10) {
        engine.runFrame();
        seen.push_back({op->progress, op->isDone, engine.activeSceneName()});
    }
    ASSERT_EQ(seen.size(), 2u) << "built in the frame of the request, switched in the next";
    EXPECT_FLOAT_EQ(seen[0].progress, 0.9f);
    EXPECT_FALSE(seen[0].done);
    EXPECT_EQ(seen[0].scene, "First");
    EXPECT_FLOAT_EQ(seen[1].progress, 1.f);
    EXPECT_TRUE(seen[1].done);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(seen[1].scene, "Second");
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper", "New"}));
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(old);
    // Runs on after the switch so that anything still pending from the old scene would show
    // itself.
    engine.runFrames(3);
}

TEST_F(SceneLoadTest, AsyncLoadAskedBetweenFramesStillTakesAFrame) {
    auto op = engine.loadSceneAsync("Second");
    ASSERT_TRUE(op);
    // Between frames the request is just recorded. The first of the two frames below builds the
    // scene, the second switches to it.
    EXPECT_EQ(op->progress, 0.f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.activeSceneName(), "First");
    engine.runFrames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeSceneName(), "Second");
}

TEST(HeldSceneLoad, ClimbsToNinetyPercentOverItsHeldFramesThenTakesOver) {
    // Zero is the plain case without held frames; three shows the steps in between.
    for (const int held : {0, 3}) {
        SCOPED_TRACE(held);
        Engine::Options options;
        options.asyncLoadFrames = held;
        Engine engine(std::move(options));
        SceneCatalogue::Entry next;
        next.name = "Next";
        next.build = [](Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; };
        engine.catalogue().add(std::move(next));
        const auto op = engine.loadSceneAsync("Next");
        ASSERT_TRUE(op);
        std::vector<float> seen;
        // Capped so that a load that never completes ends in a failed comparison instead of a
        // hang.
        for (int i = 0; i < 10 && !op->isDone; ++i) {
            engine.runFrame();
            seen.push_back(op->progress);
        }
        std::vector<float> expected;
        // With held = 3 this gives 0.225, 0.45 and 0.675, followed by 0.9 and 1, so five frames in
        // all. With held = 0 the loop adds nothing and two frames remain.
        for (int k = 0; k < held; ++k)
            expected.push_back(0.9f * (static_cast<float>(k + 1) / static_cast<float>(held + 1)));
        expected.insert(expected.end(), {0.9f, 1.f});
        // Floats are compared exactly here, so the grouping above matters: the quotient is taken
        // first and then multiplied by 0.9f.
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(engine.activeSceneName(), "Next");
    }
}

TEST_F(SceneLoadTest, LaterLoadReplacesAPendingAsyncOne) {
    auto op = engine.loadSceneAsync("Second");
    // One frame takes the load to the point where it is built and waiting to take over, the latest
    // moment at which it can be replaced.
    engine.runFrame();
    ASSERT_FLOAT_EQ(op->progress, 0.9f);
    // The replaced operation is marked as failed and never as done, so code waiting on it has to
    // look at both flags.
    engine.loadScene("First");
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(op->isDone);
    engine.runFrames(3);
    EXPECT_EQ(engine.activeSceneName(), "First");
    // Two Keepers are right: the kept one from the first load, and another from running the
    // builder again. The kept one comes first.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper", "Keeper", "Old", "After"}))
        << "a reload builds the scene again, kept objects stay";
}

TEST_F(SceneLoadTest, LoadAskedFromAHookBetweenFramesWaitsForTheCallToReturn) {
    old->get<Recorder>()->react = [](Recorder& r, std::string_view hook) {
        if (hook != "onActivate") return;
        r.engine().loadScene("Second");
        r.note("after the request");
    };
    // Switched off first so that the next call has an activation to perform; the lines from this
    // are dropped.
    old->setActive(false);
    take();
    old->setActive(true);  // the load runs as this call returns, with nothing of it on the stack
    // "after the request" comes before the first onDeactivate: although no frame is running, the
    // load waits until the hook has returned.
    EXPECT_EQ(take(), (Lines{"onActivate Old", "after the request Old", "onDeactivate Old",
                             "onDeactivate After", "onDestroy Old", "onDestroy After",
                             "onCreate New", "onActivate New"}));
    EXPECT_EQ(engine.activeSceneName(), "Second");
}

TEST_F(SceneLoadTest, SceneThatLoadsAnotherWhileItIsCreatedIsReplacedAfterItIsComplete) {
    addScene("Boot", 5, [this](Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(recorded(e, lines, "Splash", false));
        roots.back()->get<Recorder>()->react = [](Recorder& r, std::string_view hook) {
            // Asks for another scene while this one is only partly through its hooks.
            if (hook == "onCreate") r.engine().loadScene("Second");
        };
        roots.push_back(recorded(e, lines, "Logo", false));
        return roots;
    });
    engine.loadScene("Boot");
    // Logo still gets onCreate and onActivate although the replacement was requested before its
    // turn. Boot is then taken down like any other scene, within the same loadScene() call. There
    // is no onStart, as no frame has run.
    EXPECT_EQ(take(),
              (Lines{"onDeactivate Old", "onDeactivate After", "onDestroy Old", "onDestroy After",
                     "onCreate Splash", "onActivate Splash", "onCreate Logo", "onActivate Logo",
                     "onDeactivate Splash", "onDeactivate Logo", "onDestroy Splash",
                     "onDestroy Logo", "onCreate New", "onActivate New"}));
    EXPECT_EQ(engine.activeSceneName(), "Second");
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper", "New"}));
}

TEST_F(SceneLoadTest, KeptObjectGetsNoHooksAndKeepsItsWorkAcrossALoad) {
    auto& k = *keeper->get<Recorder>();
    // Belongs to the kept object, so unlike Old's routine it has to go on after the load.
    k.startRoutine(tickEveryFrame(k));
    engine.loadScene("Second");
    const Lines expectedFromLoad = {"onDeactivate Old", "onDeactivate After", "onDestroy Old",
                                    "onDestroy After",  "onCreate New",       "onActivate New"};
    EXPECT_EQ(take(), expectedFromLoad);
    engine.runFrame();
    // The load gave Keeper no line at all, and its routine picks up in the first frame of the new
    // scene.
    EXPECT_EQ(take(), (Lines{"onStart New", "routine Keeper"}));
    EXPECT_TRUE(keeper->isKept());
}

TEST_F(SceneLoadTest, KeptObjectMadeInTheFrameOfALoadStillStarts) {
    old->get<Recorder>()->react = [this](Recorder& r, std::string_view hook) {
        // find() makes sure that Music is installed once, even if onFrame comes round again before
        // the load.
        if (hook != "onFrame" || r.engine().find("Music")) return;
        auto& music = r.engine().install(recorded(r.engine(), lines, "Music", false));
        r.engine().keepAcrossLoads(music);
        r.engine().loadScene("Second");
    };
    // Music is made in onFrame, after this frame's starts, so its onStart is still owed when the
    // load happens at the end of the frame.
    engine.runFrame();
    take();
    engine.runFrame();
    // The owed start is carried across the load, and Music, being older, starts before New.
    EXPECT_EQ(take(), (Lines{"onStart Music", "onStart New"}));
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<bool(Engine&)> ask;
        std::string mentions;
    };
    // Names match by exact case, so "second" does not find "Second". Unknown names and indices,
    // negative ones included, are refused with false or null.
    const Case cases[] = {
        {"name", [](Engine& e) { return e.loadScene("Nowhere"); }, "'Nowhere'"},
        {"name in another case", [](Engine& e) { return e.loadScene("second"); }, "'second'"},
        {"index", [](Engine& e) { return e.loadScene(7); }, "build index 7"},
        {"negative index", [](Engine& e) { return e.loadScene(-1); }, "build index -1"},
        {"async name", [](Engine& e) { return e.loadSceneAsync("Nowhere") != nullptr; },
         "'Nowhere'"},
        {"async index", [](Engine& e) { return e.loadSceneAsync(9) != nullptr; }, "build index 9"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that log[0] belongs to the request just made.
        log.clear();
        EXPECT_FALSE(c.ask(engine)) << c.what;
        engine.runFrames(2);
        // Exactly one line after two more frames: the refusal is logged once and leaves nothing
        // pending.
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_NE(log[0].find(c.mentions), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("not in the scene catalogue"), std::string::npos) << log[0];
        EXPECT_EQ(engine.activeSceneName(), "First") << c.what;
        EXPECT_TRUE(old && after) << c.what;
    }
}

TEST_F(SceneLoadTest, BuilderThatFailsLeavesTheRunningSceneInPlace) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::string mentions;
    };
    // The thrown int carries no message, so for that case the log can be checked only for the
    // scene's name, which contains "Broken".
    const Case cases[] = {
        {"scene error", [] { throw SceneLoadError("broken.json: /objects/3: unknown type"); },
         "unknown type"},
        {"other exception", [] { throw std::runtime_error("out of coffee"); }, "out of coffee"},
        {"not an exception class", [] { throw 42; }, "Broken"},
    };
    // Counted up so that each broken scene gets a build index of its own.
    int index = 10;
    for (const auto& c : cases) {
        const std::string name = std::string("Broken ") + c.what;
        addScene(name, index++,
                 [raise = c.raise](Engine&) -> std::vector<std::unique_ptr<SceneObject>> {
                     raise();
                     return {};
                 });
        // Each broken scene is asked for both ways; the failure must be logged and must leave the
        // running scene alone in either.
        for (bool async : {false, true}) {
            log.clear();
            std::shared_ptr<LoadOperation> op;
            if (async)
                op = engine.loadSceneAsync(name);
            else
                EXPECT_TRUE(engine.loadScene(name)) << "accepted; it fails when it is built";
            // The direct load has already failed by now. The asynchronous one needs these frames
            // to reach its builder.
            engine.runFrames(3);
            ASSERT_FALSE(log.empty()) << c.what;
            EXPECT_NE(log[0].find(name), std::string::npos) << log[0];
            EXPECT_NE(log[0].find(c.mentions), std::string::npos) << log[0];
            if (op) {
                EXPECT_TRUE(op->failed) << c.what;
                EXPECT_FALSE(op->isDone) << c.what;
            }
            EXPECT_EQ(engine.activeSceneName(), "First") << c.what;
            EXPECT_TRUE(keeper && old && after) << c.what;
        }
    }
}

TEST_F(SceneLoadTest, CatalogueChangedWhileALoadIsPendingIsHarmless) {
    auto op = engine.loadSceneAsync("Second");
    // Forty entries arrive while "Second" is pending, so the load must not depend on where the
    // catalogue kept its entry when the request was made.
    for (int i = 0; i < 40; ++i)
        addScene("Filler" + std::to_string(i), 100 + i,
                 [](Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; });
    engine.runFrames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeSceneName(), "Second");
}

// ---------------------------------------------------------------- failing hooks

TEST_F(EngineTest, AHookThrowingFromTheFrameLeavesTheEngineOutsideAFrame) {
    addScene("Next", 1, [](Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; });
    Recorder& r = engine.createObject("Thrower").add<Recorder>(lines, "T");
    r.recordSteps = false;
    bool fail = true;
    // `fail` is captured by reference, so clearing it later stops the throwing without replacing
    // the reaction.
    r.react = [&](Recorder&, std::string_view hook) {
        if (hook == "onFrame" && fail) throw std::runtime_error("disk full");
    };
    // The exception leaves runFrame(), which must still reset its in-frame state on the way out.
    EXPECT_THROW(engine.runFrame(), std::runtime_error);
    EXPECT_FALSE(engine.inFrame());
    fail = false;
    // Doubles as a check of that state: were the engine still inside a frame, the switch would be
    // put off and the name would not have changed on return.
    ASSERT_TRUE(engine.loadScene("Next"));
    EXPECT_EQ(engine.activeSceneName(), "Next")
        << "outside a frame the load is carried out at once";
}

TEST(EngineEnd, AHookThrowingWhileTheRunEndsIsLoggedNotFatal) {
    Lines lines, log;
    {
        // The inner block ends the engine's life in the middle of the test, while `lines` and
        // `log` are still there to be written to and then examined.
        Engine engine;
        engine.log().addSink([&](std::string_view l) { log.emplace_back(l); });
        Recorder& r = engine.createObject("Thrower").add<Recorder>(lines, "T");
        r.react = [](Recorder&, std::string_view hook) {
            // Thrown while the engine's destructor runs. An exception leaving a destructor ends
            // the program by default, so it has to be caught and logged inside.
            if (hook == "onDestroy") throw std::runtime_error("disk full");
        };
    }
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "a component failed while the run ended: disk full");
}

// ---------------------------------------------------------------- service steps

// A service as the engine's per-run state makes it: from the engine, registering its steps.
struct SteppedService {
    using Stage = Engine::ServiceStage;
    // Takes the engine because state<T>() constructs the service from it.
    explicit SteppedService(Engine& owner) : engine(owner) {}
    void add(Stage stage, std::string label, std::function<void()> also = {}) {
        // The step captures `this`, so the service must stay at its address for as long as the
        // engine may run the step.
        engine.addServiceStep(stage, [this, label = std::move(label), also](const Clock& clock) {
            lines.push_back(label + " frame " + std::to_string(clock.frameCount()));
            // Runs after the step's own line, so what it adds to `lines` comes later in the list.
            if (also) also();
        });
    }
    Engine& engine;
    Lines lines;
};

TEST_F(EngineTest, ServiceStepsRunByStageThenRegistrationBeforeTheQueueAndEveryHook) {
    using Stage = Engine::ServiceStage;
    // state() creates the service on first request, and the engine owns it; the reference stays
    // good for the rest of the case.
    SteppedService& service = engine.state<SteppedService>();
    service.add(Stage::Notices, "notices 1");
    // Posted from within a service step, yet expected in the same frame: the queue is emptied
    // after the service steps and before onStart.
    service.add(Stage::Probe, "probe 1",
                [&] { engine.mainQueue().post([&] { service.lines.push_back("handed over"); }); });
    service.add(Stage::Notices, "notices 2");
    service.add(Stage::Ads, "ads");
    service.add(Stage::Input, "input");
    service.add(Stage::Probe, "probe 2");
    auto root = recorded(engine, lines, "R");
    // Writes into the service's list instead of the recorder's, so that steps, queued work and
    // hooks can be compared in a single order.
    root->get<Recorder>()->react = [&](Recorder&, std::string_view what) {
        if (what == "onStart" || what == "onFrame") service.lines.push_back(std::string(what));
    };
    engine.install(std::move(root));
    engine.runFrame();
    // The stages come out as Input, Probe, Ads, Notices, whatever the order of registration;
    // within a stage, "probe 1" stays ahead of "probe 2" because it was added first.
    EXPECT_EQ(service.lines, (Lines{"input frame 1", "probe 1 frame 1", "probe 2 frame 1",
                                    "ads frame 1", "notices 1 frame 1", "notices 2 frame 1",
                                    "handed over", "onStart", "onFrame"}));
}

TEST_F(EngineTest, ServiceStepAddedWhileTheStepsRunFirstRunsInTheNextFrame) {
    using Stage = Engine::ServiceStage;
    SteppedService& service = engine.state<SteppedService>();
    bool added = false;
    service.add(Stage::Notices, "first", [&] {
        // exchange() returns the old value: false the first time, so the step is added, and true
        // from then on, so it is added once.
        if (std::exchange(added, true)) return;
        service.add(Stage::Input, "added");  // an earlier stage: it must not run this frame
    });
    engine.runFrames(2);
    // In frame 2 the newcomer runs ahead of "first", because its stage comes earlier.
    EXPECT_EQ(service.lines, (Lines{"first frame 1", "added frame 2", "first frame 2"}));
}

TEST(EngineServices, ANewEngineMakesNoServiceUntilOneIsAskedFor) {
    Engine engine;
    engine.runFrames(3);
    // findState() looks without creating, so these checks do not themselves bring a service to
    // life; state() would.
    EXPECT_EQ(engine.findState<AdNetwork>(), nullptr);
    EXPECT_EQ(engine.findState<Ping>(), nullptr);
    EXPECT_EQ(engine.findState<Toasts>(), nullptr);
    // Asked for, each one is advanced by the frames that follow.
    engine.state<Toasts>().show("brief", false);
    engine.state<Ping>().setFake(100);
    auto reply = engine.state<Ping>().start("192.0.2.1");
    // The product is cut to a whole number of frames, and the extra frame carries the run past the
    // toast's time.
    engine.runFrames(static_cast<int>(Toasts::kShortSeconds * 60) + 1);
    EXPECT_TRUE(engine.state<Toasts>().visible().empty());
    EXPECT_TRUE(reply->isDone());
    // Once made, the service is the same instance by either route.
    EXPECT_EQ(engine.findState<Toasts>(), &engine.state<Toasts>());
}

}  // namespace
}  // namespace ts
