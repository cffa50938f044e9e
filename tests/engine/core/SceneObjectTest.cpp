/*
 * Covers what a SceneObject offers to game code: lookup by path, name and component type, messages
 * by operation name, and copies made by Engine::instantiate. Messages and copies rest on the type
 * registrations near the top, which list the fields and operations of the probe components. Probes
 * report through a shared static journal and the engine reports refused calls through its log, so
 * the tests compare lines from both. Destroyed objects must drop out of searches and messages at
 * once, although their removal waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace ts {
namespace {

using Lines = std::vector<std::string>;

// A registered component with references of every kind a copy has to remap.
class ObjectProbe : public Component {
  public:
    // Set and cleared by the fixture. Echo writes through it too, so both kinds of component share
    // one ordered list.
    static inline Lines* journal = nullptr;
    int value = 0;
    Ref<SceneObject> target;
    Ref<ObjectProbe> peer;
    std::vector<Ref<SceneObject>> list;
    Event onPing;
    // Starts at a position no test uses, so a hook that did not run is noticed.
    Vec3 createdAt{-1, -1, -1};

    void Ping() { journal->push_back(object().name() + " ping " + std::to_string(value)); }
    void Add(int n) { value += n; }
    // Returns a Routine, which makes a message start it in the scheduler instead of merely calling
    // it.
    Routine Count() {
        for (;;) {
            co_await nextFrame();
            ++value;
        }
    }

  protected:
    // Records where the object stood when the hook ran, which shows whether placement came before
    // it.
    void onCreate() override { createdAt = transform().position(); }
};

// Unrelated to ObjectProbe but with an operation of the same name, to show that messages go by
// name and not by type.
class Echo : public Component {
  public:
    void Ping() { ObjectProbe::journal->push_back(object().name() + " echo"); }
};

// Carries no registration: copies leave it out.
class Plain : public Component {};

// The copy tests depend on this list: the values and references they expect in a copy are all
// fields named here.
const Registration<ObjectProbe> objectProbeRegistration{
    "SceneObjectTestProbe", [](TypeBuilder<ObjectProbe>& t) {
        t.field("value", &ObjectProbe::value)
            .field("target", &ObjectProbe::target)
            .field("peer", &ObjectProbe::peer)
            .field("list", &ObjectProbe::list)
            .field("onPing", &ObjectProbe::onPing)
            .op("Ping", &ObjectProbe::Ping)
            .op("Add", &ObjectProbe::Add)
            .op("Count", &ObjectProbe::Count);
    }};
const Registration<Echo> echoRegistration{"SceneObjectTestEcho",
                                          [](TypeBuilder<Echo>& t) { t.op("Ping", &Echo::Ping); }};

class SceneObjectTest : public ::testing::Test {
  protected:
    SceneObjectTest() {
        ObjectProbe::journal = &journal;
        engine.log().addSink([this](std::string_view l) { log.emplace_back(l); });
    }
    ~SceneObjectTest() override { ObjectProbe::journal = nullptr; }

    Lines journal, log;
    // Declared last and so destroyed first, while the lines its log sink writes to still exist.
    Engine engine;
};

// ---------------------------------------------------------------- lookup

TEST_F(SceneObjectTest, PathsAndNamesFindTheirObjects) {
    auto& canvas = engine.createObject("Canvas");
    auto& complete = engine.createObject("Complete", &canvas);
    auto& reward = engine.createObject("Reward", &complete);
    auto& pause = engine.createObject("Pause", &canvas);
    // Switched off before its child is made; the child's own state stays on, but it counts as
    // inactive through its parent.
    pause.setActive(false);
    auto& hiddenChild = engine.createObject("Inside", &pause);
    // Two roots share a name and only the second has a child, so a path search must not give up at
    // the first match.
    engine.createObject("Dup");
    auto& dup2 = engine.createObject("Dup");
    auto& deep = engine.createObject("Deep", &dup2);

    EXPECT_EQ(reward.path(), "/Canvas/Complete/Reward");
    EXPECT_EQ(reward.tag(), "Untagged");

    struct PathCase {
        const char* path;
        SceneObject* expected;
    };
    // A leading slash is optional and empty parts are skipped, but a path with no parts at all
    // finds nothing. Case matters.
    const PathCase paths[] = {
        {"/Canvas/Complete/Reward", &reward},
        {"Canvas/Complete", &complete},
        {"/Canvas//Complete/", &complete},
        {"/Canvas/Pause/Inside", &hiddenChild},  // inactive objects have paths too
        {"/Canvas/Missing", nullptr},
        {"/canvas", nullptr},
        {"/Dup/Deep", &deep},  // the second root of that name holds it
        {"", nullptr},
        {"/", nullptr},
    };
    for (const auto& c : paths) EXPECT_EQ(engine.findPath(c.path), c.expected) << c.path;
    // Called on an object, the path starts below it and leaves out the object's own name.
    EXPECT_EQ(canvas.findPath("Complete/Reward"), &reward);
    EXPECT_EQ(canvas.findChild("Reward"), nullptr) << "children only, not grandchildren";

    struct NameCase {
        const char* name;
        SceneObject* expected;
    };
    // Unlike a path, a search by bare name passes over objects that are inactive themselves or
    // through a parent.
    const NameCase names[] = {
        {"Reward", &reward}, {"Pause", nullptr},  // inactive
        {"Inside", nullptr},                      // under an inactive parent
        {"Deep", &deep},     {"Nobody", nullptr},
    };
    for (const auto& c : names) EXPECT_EQ(engine.find(c.name), c.expected) << c.name;

    // No frame is run after this, so the search itself has to skip objects that are waiting for
    // removal.
    engine.destroy(reward);
    EXPECT_EQ(engine.find("Reward"), nullptr) << "a destroyed object is not found any more";
}

TEST_F(SceneObjectTest, FindsKeptObjectsOfEarlierScenes) {
    engine.catalogue().add(
        {"Next", 0, {}, [](Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; }});
    auto& music = engine.createObject("Music");
    engine.createObject("Track", &music);
    engine.keepAcrossLoads(*music.findChild("Track"));  // keeps the whole root
    // Not marked as kept, so it must go with the next load.
    engine.createObject("Level");
    engine.loadScene("Next");
    EXPECT_NE(engine.find("Track"), nullptr);
    EXPECT_NE(engine.findPath("/Music/Track"), nullptr);
    EXPECT_TRUE(engine.findPath("/Music/Track")->isKept());
    EXPECT_EQ(engine.find("Level"), nullptr);
}

TEST_F(SceneObjectTest, ComponentsAreFoundOnTheObjectAndItsActiveChildren) {
    auto& root = engine.createObject("Root");
    auto& rootEcho = root.add<Echo>();
    auto& a = engine.createObject("A", &root);
    auto& aProbe = a.add<ObjectProbe>();
    auto& b = engine.createObject("B", &root);
    auto& bProbe = b.add<ObjectProbe>();
    // Separates the two kinds of search: the probe on B turns up only where inactive objects are
    // asked for.
    b.setActive(false);

    EXPECT_EQ(root.get<Echo>(), &rootEcho);
    EXPECT_EQ(root.get<ObjectProbe>(), nullptr);
    EXPECT_EQ(root.get<Component>(), &rootEcho) << "found through a base type";
    EXPECT_EQ(root.getInChildren<ObjectProbe>(), &aProbe);
    std::vector<ObjectProbe*> active, all;
    // Leaves out inactive objects by default; passing true includes them.
    root.collectInChildren(active);
    root.collectInChildren(all, true);
    EXPECT_EQ(active, (std::vector<ObjectProbe*>{&aProbe}));
    EXPECT_EQ(all, (std::vector<ObjectProbe*>{&aProbe, &bProbe}));
    // The search starts at the object itself, so an inactive starting point also hides its own
    // components.
    EXPECT_EQ(b.getInChildren<ObjectProbe>(), nullptr);
    EXPECT_EQ(b.getInChildren<ObjectProbe>(true), &bProbe);
    EXPECT_EQ(engine.findComponents<ObjectProbe>(true).size(), 2u);

    // Again without running a frame: the pending destroy alone must hide the component.
    engine.destroy(aProbe);
    EXPECT_EQ(root.getInChildren<ObjectProbe>(), nullptr) << "a destroyed component is not found";
    EXPECT_EQ(engine.findComponent<ObjectProbe>(true), &bProbe);
}

// ---------------------------------------------------------------- named messages

TEST_F(SceneObjectTest, MessageRunsTheOperationOnEveryComponentThatHasIt) {
    auto& o = engine.createObject("Box");
    // Two components of one type with others in between show that each is reached, in the order
    // they were added.
    o.add<ObjectProbe>().value = 1;
    o.add<Plain>();
    o.add<Echo>();
    o.add<ObjectProbe>().value = 2;
    o.sendMessage("Ping");
    EXPECT_EQ(journal, (Lines{"Box ping 1", "Box echo", "Box ping 2"}));
    journal.clear();
    // No component has this operation, which is not an error, so nothing reaches the log.
    o.sendMessage("Pong");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.empty()) << "no component has it: nothing happens";
}

TEST_F(SceneObjectTest, MessageStartsRoutineOperationsAsRoutines) {
    auto& o = engine.createObject("Box");
    auto& p = o.add<ObjectProbe>();
    o.sendMessage("Count");
    engine.runFrames(3);
    // The routine waits before its first increment, so three frames give exactly 3.
    EXPECT_EQ(p.value, 3);
    EXPECT_EQ(engine.scheduler().countOf(p), 1);
}

TEST_F(SceneObjectTest, MessageToAnOperationThatNeedsAnArgumentIsRefusedWithALogLine) {
    auto& o = engine.createObject("Box");
    auto& p = o.add<ObjectProbe>();
    // A plain message carries no argument while Add needs an int, so the call is refused and value
    // stays 0.
    o.sendMessage("Add");
    EXPECT_EQ(p.value, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Add"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("takes int"), std::string::npos) << log[0];
}

TEST_F(SceneObjectTest, MessageIsNotDeliveredToADestroyedOrRemovedObject) {
    auto& o = engine.createObject("Box");
    o.add<ObjectProbe>();
    Ref<SceneObject> ref(o);
    engine.destroy(o);
    // The object still exists here, as its removal waits for the frame to end, so sendMessage
    // itself must refuse to deliver.
    o.sendMessage("Ping");
    EXPECT_TRUE(journal.empty()) << "destroyed in this frame";
    engine.runFrame();
    ASSERT_FALSE(ref);
    // The way callers are expected to use a handle: fetch the pointer once and send only if it is
    // not null.
    if (SceneObject* gone = ref.get()) gone->sendMessage("Ping");
    EXPECT_TRUE(journal.empty());
}

// ---------------------------------------------------------------- copies

TEST_F(SceneObjectTest, CopyRemapsReferencesInsideTheCopiedSubtree) {
    auto& outside = engine.createObject("Outside");
    auto& coin = engine.createObject("Coin");
    coin.setTag("Pickup");
    auto& spark = engine.createObject("Spark", &coin);
    spark.add<Plain>();  // shifts the positions of the components a copy carries
    auto& sparkProbe = spark.add<ObjectProbe>();
    auto& hidden = engine.createObject("Hidden", &coin);
    hidden.setActive(false);
    auto& coinProbe = coin.add<ObjectProbe>();
    coinProbe.value = 7;
    coinProbe.target = Ref<SceneObject>(spark);
    coinProbe.peer = Ref<ObjectProbe>(sparkProbe);
    // One reference into the subtree and one out of it, so a single list needs both treatments.
    coinProbe.list = {Ref<SceneObject>(spark), Ref<SceneObject>(outside)};
    // The binding takes the registry's description of Ping, looked up by the component's type.
    const OperationInfo* ping = TypeRegistry::global().find(typeid(ObjectProbe))->operation("Ping");
    coinProbe.onPing.addBinding({Ref<Component>(sparkProbe), ping, {}});
    sparkProbe.value = 3;
    sparkProbe.target = Ref<SceneObject>(outside);
    // Points back up to the coin, so the two probes refer to each other. The links can only be set
    // once both copies exist.
    sparkProbe.peer = Ref<ObjectProbe>(coinProbe);

    const Quat yaw = Quat::fromEuler({0, 90, 0});
    SceneObject& copy = engine.instantiate(coin, {1, 2, 3}, yaw);

    ASSERT_NE(&copy, &coin);
    EXPECT_EQ(copy.name(), "Coin");
    EXPECT_EQ(copy.tag(), "Pickup");
    // The inactive child is copied as well, and its copy stays inactive.
    ASSERT_EQ(copy.childCount(), 2u);
    SceneObject& sparkCopy = copy.child(0);
    EXPECT_FALSE(copy.child(1).activeSelf());
    ASSERT_EQ(sparkCopy.componentCount(), 1u) << "the unregistered component is not copied";

    // Dereferences without a check: a probe missing from the copy would crash here instead of
    // failing an expectation.
    ObjectProbe& c = *copy.get<ObjectProbe>();
    ObjectProbe& s = *sparkCopy.get<ObjectProbe>();
    EXPECT_EQ(c.value, 7);
    // Compared by address, so a reference left on the original Spark would fail although it has
    // the same name.
    EXPECT_EQ(c.target.get(), &sparkCopy);
    EXPECT_EQ(c.peer.get(), &s);
    EXPECT_EQ(c.list[0].get(), &sparkCopy);
    EXPECT_EQ(c.list[1].get(), &outside) << "references out of the subtree stay";
    ASSERT_EQ(c.onPing.bindings().size(), 1u);
    EXPECT_EQ(c.onPing.bindings()[0].target.get(), &s);
    EXPECT_EQ(s.value, 3);
    EXPECT_EQ(s.target.get(), &outside);
    EXPECT_EQ(s.peer.get(), &c);

    // The original is untouched.
    EXPECT_EQ(coinProbe.target.get(), &spark);
    // The copying must write the new links to the copy only.
    EXPECT_EQ(sparkProbe.peer.get(), &coinProbe);

    const Vec3 p = copy.transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 3);
    // The angle passes through a quaternion, so it is compared with a tolerance.
    EXPECT_NEAR(copy.transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(SceneObjectTest, CopyUnderAParentIsPlacedInWorldSpaceBeforeItsHooksRun) {
    auto& parent = engine.createObject("Rack");
    parent.transform().setPosition({10, 0, 0});
    // With the parent both moved and turned, local and world coordinates differ, so mixing them up
    // would show.
    parent.transform().setEulerAngles({0, 90, 0});
    auto& templ = engine.createObject("Template");
    templ.add<ObjectProbe>();

    SceneObject& copy = engine.instantiate(templ, {10, 0, 5}, Quat{}, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    // Read from the hook's record, so the loop below checks the position at creation as well as
    // the final one.
    const Vec3 created = copy.get<ObjectProbe>()->createdAt;
    const Vec3 world = copy.transform().position();
    for (Vec3 v : {created, world}) {
        EXPECT_NEAR(v.x, 10, 1e-4);
        EXPECT_NEAR(v.y, 0, 1e-4);
        EXPECT_NEAR(v.z, 5, 1e-4);
    }
    // The identity rotation was asked for in world space, so the copy must not take on the
    // parent's 90 degrees.
    EXPECT_NEAR(copy.transform().eulerAngles().y, 0, 1e-3);
}

}  // namespace
}  // namespace ts
