/*
 * Registers sample component types with the global type registry and checks what can be done
 * through it: finding types, describing fields, moving values to and from JSON, binding events and
 * running operations by name. The registrations are namespace-scope objects, so they are in place
 * before a test body runs. The fixture builds an engine with a subject to write to, a target to
 * refer to and a bare object without a probe. Writes pass through a context that resolves paths
 * and asset names, and a refusal comes back as a FieldError whose text the tests search.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace ts {
namespace {

// The order must match the EnumNames array below: JSON may give the index, and 1 has to read as
// Ice.
enum class Surface { Dirt, Ice, Sand };

// A record used as a field value. The defaults matter to the tests: setting only teeth to 32 must
// read back with name still "small".
struct Gear {
    int teeth = 11;
    std::string name = "small";
    // The order of the field calls is the order in which a refusal lists the members: "members:
    // teeth, name".
    static void describe(RecordBuilder<Gear>& b) {
        b.name = "Gear";
        b.field("teeth", &Gear::teeth).field("name", &Gear::name);
    }
};

// Carries one field for each kind of value under test and one operation for each kind of argument,
// so a new kind needs a member here, a line in its registration and cases in the tables below.
class Probe : public Component {
  public:
    int count = 0;
    float speed = 1;
    bool on = false;
    std::string label;
    Surface surface = Surface::Dirt;
    Vec3 offset;
    Quat turn;
    Color tint;
    Gear gear;
    std::vector<int> levels;
    SpriteRef icon;
    Ref<SceneObject> target;
    Ref<Probe> peer;
    Event onHit;

    // Left out of the registration, so it is not among the type's fields. Operations append to it,
    // which lets a test see what ran, in which order and with which argument.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    // std::to_string writes a float with six decimals, so 0.5 is recorded as "Scale 0.500000"; the
    // expected texts depend on that.
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Toggle(bool b) { calls.push_back(b ? "Toggle on" : "Toggle off"); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    // Never finishes by itself, so the scheduler still counts it when the test asks.
    Routine Spin() {
        for (;;) co_await nextFrame();
    }
};

// Adds nothing of its own; it exists so that isInstance can be tried on a derived class and, the
// other way round, on its base.
class FastProbe : public Probe {};

}  // namespace

// The unnamed namespace is closed around this because a template can be specialised only in a
// namespace that encloses it. It also has to come before the first use of the names, which is the
// registration of the surface field.
template <>
struct EnumNames<Surface> {
    static constexpr std::array<std::string_view, 3> names{"Dirt", "Ice", "Sand"};
};

namespace {

// The order of these calls is checked: the registry must list fields and operations as they are
// chained here. Adding or moving one means updating the lists in
// FieldsAndOperationsKeepTheirDeclarationOrder.
const Registration<Probe> probeReg{"TestProbe", [](TypeBuilder<Probe>& t) {
                                       t.field("count", &Probe::count)
                                           .field("speed", &Probe::speed)
                                           .field("on", &Probe::on)
                                           .field("label", &Probe::label)
                                           .field("surface", &Probe::surface)
                                           .field("offset", &Probe::offset)
                                           .field("turn", &Probe::turn)
                                           .field("tint", &Probe::tint)
                                           .field("gear", &Probe::gear)
                                           .field("levels", &Probe::levels)
                                           .field("icon", &Probe::icon)
                                           .field("target", &Probe::target)
                                           .field("peer", &Probe::peer)
                                           .field("onHit", &Probe::onHit)
                                           .op("Ping", &Probe::Ping)
                                           .op("Add", &Probe::Add)
                                           .op("Scale", &Probe::Scale)
                                           .op("Toggle", &Probe::Toggle)
                                           .op("Say", &Probe::Say)
                                           .op("Spin", &Probe::Spin);
                                   }};
// Registers the derived class under a name of its own and describes no fields or operations for
// it.
const Registration<FastProbe> fastReg{"TestProbeFast"};

// A value with a codec of its own that says nothing of its kind.
struct Knot {
    int turns = 0;
};

}  // namespace

// Knot is written as a plain whole number. Reading goes through the int codec, so its checks and
// refusals apply here too. As no kind is declared, the registry is expected to report
// FieldKind::Other.
template <>
struct FieldCodec<Knot> {
    static std::string typeName() { return "knot"; }
    static json toJson(const Knot& k) { return k.turns; }
    static void fromJson(const json& j, Knot& k, FieldContext& ctx) {
        FieldCodec<int>::fromJson(j, k.turns, ctx);
    }
    // The remap goes unused because a Knot holds no references that would need pointing at copied
    // objects.
    static void copy(const Knot& s, Knot& d, const Remap&) { d = s; }
};

namespace {

// Nested and unusual field types, to see their structure reach the registry.
class KindProbe : public Component {
  public:
    std::vector<std::vector<Ref<SceneObject>>> grid;
    std::vector<Ref<Probe>> peers;
    std::vector<Gear> gears;
    Knot knot;
};

const Registration<KindProbe> kindReg{"TestKindProbe", [](TypeBuilder<KindProbe>& t) {
                                          t.field("grid", &KindProbe::grid)
                                              .field("peers", &KindProbe::peers)
                                              .field("gears", &KindProbe::gears)
                                              .field("knot", &KindProbe::knot);
                                      }};

// Resolves paths in a running engine; asset names starting with "known" exist.
class TestContext : public FieldContext {
  public:
    explicit TestContext(Engine& e) : engine_(e) {}
    SceneObject& resolveObject(std::string_view path) override {
        // The result is a reference, so a missing path has no null to return and must be refused
        // by throwing.
        if (SceneObject* o = engine_.findPath(path)) return *o;
        throw FieldError("no object at \"" + std::string(path) + "\"");
    }
    void checkAsset(std::string_view kind, std::string_view name) override {
        // Only the prefix counts: "known_star" passes, while "star" is refused as "no sprite named
        // \"star\"", with the kind supplied by the field being set.
        if (!name.starts_with("known"))
            throw FieldError("no " + std::string(kind) + " named \"" + std::string(name) + "\"");
    }
    const TypeRegistry& registry() const override { return TypeRegistry::global(); }

  private:
    Engine& engine_;
};

// Relies on probeReg having run, since find gives null for an unknown name and the result is
// dereferenced unchecked.
const TypeInfo& probeType() {
    return *TypeRegistry::global().find("TestProbe");
}

class TypeRegistryTest : public ::testing::Test {
  protected:
    TypeRegistryTest() {
        // Installed before the objects are made, so whatever the engine logs from here on is
        // captured. Tests that count lines clear the log first.
        engine.log().addSink([this](std::string_view l) { log.emplace_back(l); });
        auto& target = engine.createObject("Target");
        targetProbe = &target.add<Probe>();
        // An object that resolves by path but has no Probe, for the cases where a reference or
        // binding finds its object and must still be refused.
        engine.createObject("Bare");
        probe = &engine.createObject("Subject").add<Probe>();
    }
    /// Sets a field from JSON text; the error text, or "" when it took.
    std::string set(const std::string& field, const std::string& text) {
        try {
            // Only a FieldError is turned into text. Any other exception, such as the one for
            // malformed JSON in a test table, leaves this function and fails the test. The field
            // name must exist, as the lookup is not checked.
            probeType().field(field)->set(*probe, json::parse(text), context);
            return "";
        } catch (const FieldError& e) {
            return e.what();
        }
    }
    json get(const std::string& field) { return probeType().field(field)->get(*probe); }

    // Declared before the engine, so it is destroyed after it; the sink then still has a vector to
    // write to if the engine logs while shutting down.
    std::vector<std::string> log;
    Engine engine;
    // Keeps a reference to the engine, so it has to follow it in the declaration order.
    TestContext context{engine};
    Probe* probe = nullptr;
    Probe* targetProbe = nullptr;
};

TEST_F(TypeRegistryTest, RegisteredTypeIsFoundByNameAndByClass) {
    const TypeInfo* info = TypeRegistry::global().find("TestProbe");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(TypeRegistry::global().find(typeid(Probe)), info);
    // Names are matched with their case.
    EXPECT_EQ(TypeRegistry::global().find("testprobe"), nullptr);
    EXPECT_EQ(probe->type(), info) << "attached when the component is added";
    EXPECT_EQ(probe->typeName(), "TestProbe");

    // A component made straight from its type knows that type without being added to an object,
    // and the returned pointer owns it.
    auto made = TypeRegistry::global().create(*info);
    EXPECT_EQ(made->type(), info);
    EXPECT_NE(dynamic_cast<Probe*>(made.get()), nullptr);
    // isInstance follows inheritance in one direction: a FastProbe counts as a TestProbe, but a
    // plain Probe is not a TestProbeFast.
    FastProbe fast;
    EXPECT_TRUE(info->isInstance(fast));
    EXPECT_FALSE(TypeRegistry::global().find("TestProbeFast")->isInstance(*probe));

    // A class without a registration must still answer: its name reads "?" and it reports no
    // operations.
    struct Unlisted : Component {};
    Unlisted unlisted;
    EXPECT_EQ(unlisted.typeName(), "?");
    EXPECT_FALSE(unlisted.hasOperation("Ping"));
}

TEST_F(TypeRegistryTest, FieldsAndOperationsKeepTheirDeclarationOrder) {
    std::vector<std::string> fields, ops;
    for (auto& f : probeType().fields) fields.push_back(f.name);
    for (auto& o : probeType().operations) ops.push_back(o.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"count", "speed", "on", "label", "surface",
                                                "offset", "turn", "tint", "gear", "levels", "icon",
                                                "target", "peer", "onHit"}));
    EXPECT_EQ(ops, (std::vector<std::string>{"Ping", "Add", "Scale", "Toggle", "Say", "Spin"}));
    struct OpCase {
        const char* name;
        ArgKind arg;
        bool routine;
    };
    // The argument kind follows the method's parameter, so Say counts as String although it takes
    // a const reference. Spin is a routine because it returns one.
    for (const auto& c :
         {OpCase{"Ping", ArgKind::None, false}, OpCase{"Add", ArgKind::Int, false},
          OpCase{"Scale", ArgKind::Float, false}, OpCase{"Toggle", ArgKind::Bool, false},
          OpCase{"Say", ArgKind::String, false}, OpCase{"Spin", ArgKind::None, true}}) {
        const OperationInfo* op = probeType().operation(c.name);
        ASSERT_NE(op, nullptr) << c.name;
        EXPECT_EQ(op->arg, c.arg) << c.name;
        EXPECT_EQ(op->isRoutine, c.routine) << c.name;
    }
    // These texts are seen by users of the registry: the same wording turns up in refusals, as in
    // "expected enum (Dirt, Ice, Sand)".
    EXPECT_EQ(probeType().field("gear")->typeName, "record Gear");
    EXPECT_EQ(probeType().field("surface")->typeName, "enum (Dirt, Ice, Sand)");
    EXPECT_EQ(probeType().field("levels")->typeName, "array of int");
}

TEST_F(TypeRegistryTest, FieldsCarryTheirStructuredKind) {
    using K = FieldKind;
    // A field's kinds from the outside in: an array's kind, then its entries'.
    const struct {
        const char* type;
        const char* field;
        std::vector<K> kinds;
    } cases[] = {
        {"TestProbe", "count", {K::Int}},
        {"TestProbe", "speed", {K::Float}},
        {"TestProbe", "on", {K::Bool}},
        {"TestProbe", "label", {K::String}},
        {"TestProbe", "surface", {K::Enum}},
        {"TestProbe", "offset", {K::Vec3}},
        {"TestProbe", "turn", {K::Rotation}},
        {"TestProbe", "tint", {K::Color}},
        {"TestProbe", "gear", {K::Record}},
        {"TestProbe", "levels", {K::Array, K::Int}},
        {"TestProbe", "icon", {K::Asset}},
        {"TestProbe", "target", {K::ObjectReference}},
        {"TestProbe", "peer", {K::ComponentReference}},
        {"TestProbe", "onHit", {K::Event}},
        {"TestKindProbe", "grid", {K::Array, K::Array, K::ObjectReference}},
        {"TestKindProbe", "peers", {K::Array, K::ComponentReference}},
        {"TestKindProbe", "gears", {K::Array, K::Record}},
        {"TestKindProbe", "knot", {K::Other}},
    };
    for (const auto& c : cases) {
        const FieldInfo* f = TypeRegistry::global().find(c.type)->field(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        std::vector<K> kinds;
        // Follows the element links until there is none. For grid this gives Array, Array,
        // ObjectReference; for a plain int it gives Int alone.
        for (const FieldType* t = f->type; t; t = t->element) kinds.push_back(t->kind);
        EXPECT_EQ(kinds, c.kinds) << c.type << "." << c.field;
        // Only the outermost kind decides: peers is an array of references, so isReference is
        // false for it.
        EXPECT_EQ(f->type->isReference(),
                  c.kinds.front() == K::ObjectReference || c.kinds.front() == K::ComponentReference)
            << c.field;
    }
}

TEST_F(TypeRegistryTest, FieldValuesAreReadAndCheckedAsJson) {
    struct Case {
        const char* field;
        const char* value;
        const char* readsBack;   // null: the value is refused
        const char* error = "";  // part of the refusal
    };
    // All cases write to the same probe, so each starts from what the last accepted one left. The
    // refusals sit at the edges: 2147483648 is one above the largest int, 18446744073709551615
    // would become -1 if simply cast, 1e300 exceeds a float, and surface 3 is one past the last
    // name. A colour given as [0, 1, 0] gets full alpha and reads back as "#00ff00ff".
    const Case cases[] = {
        {"count", "5", "5"},
        {"count", "-2147483648", "-2147483648"},
        {"count", "2147483648", nullptr, "expected int (32-bit whole number), found number"},
        {"count", "18446744073709551615", nullptr, "expected int"},
        {"count", "1.5", nullptr, "expected int"},
        {"count", "\"5\"", nullptr, "found string \"5\""},
        {"speed", "2.5", "2.5"},
        {"speed", "3", "3.0"},
        {"speed", "1e300", nullptr, "expected float"},
        {"speed", "null", nullptr, "expected float, found null"},
        {"on", "true", "true"},
        {"on", "1", nullptr, "expected bool"},
        {"label", "\"Hi\"", "\"Hi\""},
        {"label", "3", nullptr, "expected string"},
        {"surface", "\"Sand\"", "\"Sand\""},
        {"surface", "1", "\"Ice\""},
        {"surface", "\"Mud\"", nullptr, "expected enum (Dirt, Ice, Sand)"},
        {"surface", "3", nullptr, "expected enum"},
        {"offset", "[1, 2.5, -3]", "[1.0,2.5,-3.0]"},
        {"offset", "[1, 2]", nullptr, "expected vector [x, y, z]"},
        {"offset", "[1, \"a\", 3]", nullptr, "expected vector"},
        {"offset", "[1e300, 0, 0]", nullptr, "expected vector"},
        {"tint", "\"#ff000080\"", "\"#ff000080\""},
        {"tint", "[0, 1, 0]", "\"#00ff00ff\""},
        {"tint", "\"#ggg000\"", nullptr, "expected colour"},
        {"tint", "[2, 0, 0]", nullptr, "expected colour"},
        {"gear", "{\"teeth\": 32}", "{\"name\":\"small\",\"teeth\":32}"},
        {"gear", "{\"teth\": 32}", nullptr, "unknown member \"teth\" (members: teeth, name)"},
        {"gear", "{\"teeth\": \"many\"}", nullptr, "member \"teeth\": expected int"},
        {"gear", "[]", nullptr, "expected record Gear"},
        {"levels", "[1, 2, 3]", "[1,2,3]"},
        {"levels", "[1, \"two\"]", nullptr, "entry 1: expected int"},
        {"icon", "\"known_star\"", "\"known_star\""},
        {"icon", "\"star\"", nullptr, "no sprite named \"star\""},
        {"icon", "null", "null"},
        {"target", "\"/Target\"", "\"/Target\""},
        {"target", "\"/Nowhere\"", nullptr, "no object at \"/Nowhere\""},
        {"target", "null", "null"},
        {"peer", "\"/Target\"", "\"/Target\""},
        {"peer", "\"/Bare\"", nullptr, "the object \"/Bare\" carries no TestProbe"},
        {"peer", "5", nullptr, "expected component reference"},
    };
    for (const auto& c : cases) {
        // Taken before the write, so that a refusal can be shown to leave the old value whole,
        // even when an earlier part was good, as in [1, "two"].
        const json before = get(c.field);
        const std::string error = set(c.field, c.value);
        if (c.readsBack) {
            EXPECT_EQ(error, "") << c.field << " = " << c.value;
            // Compares parsed values, not text, so key order and spacing do not matter, and 3
            // equals 3.0.
            EXPECT_EQ(get(c.field), json::parse(c.readsBack)) << c.field << " = " << c.value;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos)
                << c.field << " = " << c.value << ": " << error;
            EXPECT_EQ(get(c.field), before) << "a refused value changes nothing";
        }
    }
    // Kept out of the table because a rotation passes through a quaternion and comes back only
    // nearly equal. The angles are chosen inside 0 to 360 so they read back as themselves.
    ASSERT_EQ(set("turn", "[10, 90, 350]"), "");
    const json turn = get("turn");
    EXPECT_NEAR(turn[0].get<double>(), 10, 1e-3);
    EXPECT_NEAR(turn[1].get<double>(), 90, 1e-3);
    EXPECT_NEAR(turn[2].get<double>(), 350, 1e-3);
}

TEST_F(TypeRegistryTest, EventBindingsAreCheckedAndRunTheirOperations) {
    struct Case {
        const char* binding;
        const char* error;  // "" when accepted
    };
    // The cases cover each part of a binding: its shape, its keys, the target, the component type,
    // the operation and the argument. Scale accepts the whole number 2 for its float, while Add
    // refuses the string "4".
    const Case cases[] = {
        {R"([{"target": "/Target", "call": "TestProbe.Ping"}])", ""},
        {R"([{"target": "/Target", "call": "TestProbe.Add", "arg": 4}])", ""},
        {R"([{"target": "/Target", "call": "TestProbe.Scale", "arg": 2}])", ""},
        {R"([{"target": "/Target", "call": "Ping"}])", "\"call\" must read \"Type.operation\""},
        {R"([{"target": "/Target", "call": "Nobody.Ping"}])", "unknown component type \"Nobody\""},
        {R"([{"target": "/Target", "call": "TestProbe.Pong"}])", "has no operation \"Pong\""},
        {R"([{"target": "/Target", "call": "TestProbe.Add"}])",
         "Add takes an argument of type int"},
        {R"([{"target": "/Target", "call": "TestProbe.Add", "arg": "4"}])", "of type int"},
        {R"([{"target": "/Target", "call": "TestProbe.Ping", "arg": 1}])", "takes no argument"},
        {R"([{"target": "/Target", "call": "TestProbe.Ping", "args": 1}])", "unknown key \"args\""},
        {R"([{"target": "/Bare", "call": "TestProbe.Ping"}])", "carries no TestProbe"},
        {R"([{"target": "/Gone", "call": "TestProbe.Ping"}])", "no object at \"/Gone\""},
        {R"([{"call": "TestProbe.Ping"}])", "binding 0: expected {"},
        {R"({"target": "/Target"})", "expected event"},
    };
    for (const auto& c : cases) {
        const std::string error = set("onHit", c.binding);
        // An empty expected text means the binding must be accepted. It needs its own branch,
        // since searching for an empty string succeeds in any error.
        if (*c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << c.binding << ": " << error;
        else
            EXPECT_EQ(error, "") << c.binding;
    }

    const char* twoBindings = R"([{"target": "/Target", "call": "TestProbe.Add", "arg": 4},
                                  {"target": "/Target", "call": "TestProbe.Say", "arg": "hop"}])";
    // Setting an event replaces its bindings: the loop above left one accepted binding behind, yet
    // exactly these two are read back.
    ASSERT_EQ(set("onHit", twoBindings), "");
    EXPECT_EQ(get("onHit"), json::parse(twoBindings)) << "written back as it was read";
    auto& listenerOwner = engine.createObject("Listener").add<Probe>();
    // This listener is tied to an owner and must go when the owner does; the next one has no owner
    // and stays.
    probe->onHit.addListener(listenerOwner, [&] { targetProbe->calls.push_back("listener"); });
    probe->onHit.addListener([&] { targetProbe->calls.push_back("free listener"); });
    probe->onHit.invoke();
    // Bindings run first, in the order written, followed by listeners in the order they were
    // added.
    EXPECT_EQ(targetProbe->calls,
              (std::vector<std::string>{"Add 4", "Say hop", "listener", "free listener"}));

    targetProbe->calls.clear();
    engine.destroy(listenerOwner);
    // Lets a frame pass so that the owner's removal is complete before the event is invoked again.
    engine.runFrame();
    probe->onHit.invoke();
    EXPECT_EQ(targetProbe->calls, (std::vector<std::string>{"Add 4", "Say hop", "free listener"}));
    // Two remain: the free listener and this new one. The two bindings are not part of the count.
    probe->onHit.addListener(*probe, [] {});
    EXPECT_EQ(probe->onHit.listenerCount(), 2u) << "the removed owner's listener is dropped";

    targetProbe->calls.clear();
    // No frame is run after this, unlike with the listener's owner above: the bindings have to
    // stop straight away. It also matters to the test itself, as the free listener still writes to
    // targetProbe->calls and the check reads it.
    engine.destroy(*targetProbe);
    probe->onHit.invoke();
    EXPECT_EQ(targetProbe->calls, (std::vector<std::string>{"free listener"}))
        << "a destroyed target's bindings stop at once";
}

TEST_F(TypeRegistryTest, OperationsRunByNameWithTheirArgument) {
    struct Case {
        const char* op;
        Arg arg;
        bool runs;
        const char* call;  // what the probe records, or the log's complaint
    };
    // A whole number is accepted for a float operation, so Scale with 2 records "Scale 2.000000".
    // Nothing is converted from a string: Add refuses "3". For the failing cases the last text
    // need only appear somewhere in the logged line.
    const Case cases[] = {
        {"Ping", {}, true, "Ping"},
        {"Add", 3, true, "Add 3"},
        {"Scale", 0.5f, true, "Scale 0.500000"},
        {"Scale", 2, true, "Scale 2.000000"},  // a whole number serves a float operation
        {"Toggle", true, true, "Toggle on"},
        {"Say", std::string("hi"), true, "Say hi"},
        {"Add",
         {},
         false,
         "operation Add of TestProbe on \"/Subject\" takes int, given no argument"},
        {"Add", std::string("3"), false, "takes int, given string"},
        {"Ping", 1, false, "takes no argument, given int"},
        {"Jump", {}, false, "no operation Jump on TestProbe of \"/Subject\""},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case, because the checks want exactly one call and no
        // log line, or one log line and no call.
        probe->calls.clear();
        log.clear();
        EXPECT_EQ(probe->invoke(c.op, c.arg), c.runs) << c.op;
        if (c.runs) {
            EXPECT_EQ(probe->calls, std::vector<std::string>{c.call}) << c.op;
            EXPECT_TRUE(log.empty()) << c.op;
        } else {
            EXPECT_TRUE(probe->calls.empty()) << c.op;
            ASSERT_EQ(log.size(), 1u) << c.op;
            EXPECT_NE(log[0].find(c.call), std::string::npos) << log[0];
        }
    }
    EXPECT_TRUE(probe->invoke("Spin"));
    // The routine is counted under the component that started it, and it is there before a frame
    // has run.
    EXPECT_EQ(engine.scheduler().countOf(*probe), 1) << "a routine operation starts a routine";
}

}  // namespace
}  // namespace ts
