/*
 * Tests building scenes from JSON text: objects with components, references between them, event
 * bindings and templates. A probe component registered here offers fields of many kinds, and small
 * documents set them through the same names. The helpers parse and build a document against a tiny
 * asset catalogue, and either hand back the root objects or turn a failure into its message. The
 * tests then compare the built tree, or the exact place and wording of the errors, and finally
 * check that a failed load leaves the engine's running scene in place.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/SceneLoader.h"

namespace ts {
namespace {

// A record nested in a component field, read from a JSON object. Keys left out keep their
// defaults, so {"y": 2} gives x = 0 and y = 2.
struct LoaderPoint {
    float x = 0, y = 0;
    static void describe(RecordBuilder<LoaderPoint>& b) {
        b.field("x", &LoaderPoint::x).field("y", &LoaderPoint::y);
    }
};

// The order has to match the names given in EnumNames below, which pair up with the values by
// position: 0 is Calm and 1 is Angry.
enum class LoaderMood { Calm, Angry };

// Has a field for each kind of value the documents below set, from plain numbers to lists,
// references and events. Its hits are not registered as a field, so a document can change them
// only through an event that calls Hit or Add.
class LoaderProbe : public Component {
  public:
    int count = 0;
    float speed = 1;
    std::string text;
    LoaderMood mood = LoaderMood::Calm;
    Ref<SceneObject> target;
    // Written in the document as the path of an object, but resolved to the probe on that object;
    // an object without one is an error.
    Ref<LoaderProbe> peer;
    std::vector<Ref<SceneObject>> markers;
    std::vector<LoaderPoint> points;
    // Holds the name of a material, which has to exist in the asset catalogue the scene is built
    // with.
    MaterialRef sky;
    Event onHit;
    int hits = 0;
    // Takes no argument while Add takes one, so that a binding can be tested for a surplus
    // argument and for one of the wrong type.
    void Hit() { ++hits; }
    void Add(int n) { hits += n; }
};

}  // namespace

// The unnamed namespace is closed around this specialization because it would not enclose the
// primary template. It also has to come before the registration, whose use of the enum could
// otherwise instantiate the general template first.
template <>
struct EnumNames<LoaderMood> {
    static constexpr std::array<std::string_view, 2> names{"Calm", "Angry"};
};

namespace {

// Registers the probe while static objects are initialised, before any test body runs. The texts
// given here are what documents must use: "LoaderProbe" as the component type, the field names as
// keys, and "LoaderProbe.Add" in a binding.
const Registration<LoaderProbe> loaderProbeRegistration{
    "LoaderProbe", [](TypeBuilder<LoaderProbe>& t) {
        t.field("count", &LoaderProbe::count)
            .field("speed", &LoaderProbe::speed)
            .field("text", &LoaderProbe::text)
            .field("mood", &LoaderProbe::mood)
            .field("target", &LoaderProbe::target)
            .field("peer", &LoaderProbe::peer)
            .field("markers", &LoaderProbe::markers)
            .field("points", &LoaderProbe::points)
            .field("sky", &LoaderProbe::sky)
            .field("onHit", &LoaderProbe::onHit)
            .op("Hit", &LoaderProbe::Hit)
            .op("Add", &LoaderProbe::Add);
    }};

// Day is the only material, so a reference to "Night" is an error in the tests below.
AssetCatalogue assets() {
    return AssetCatalogue::fromJson(nlohmann::json::parse(R"({"materials": {"Day": {}}})"));
}

// The roots belong to the caller and are not handed to the engine as a scene. The name t.json goes
// to both steps, which is why syntax errors and build errors alike begin with it.
std::vector<std::unique_ptr<SceneObject>> build(Engine& e, const std::string& text) {
    return SceneLoader::build(e, SceneLoader::parse(text, "t.json"), "t.json", assets());
}

// The message of the load error `text` gives; "" when it loads.
std::string loadError(const std::string& text) {
    Engine e;
    try {
        // The objects are dropped at once, since only the outcome matters. An exception of another
        // type is not caught here and fails the test that called.
        build(e, text);
    } catch (const SceneLoadError& err) {
        return err.what();
    }
    return "";
}

TEST(SceneLoader, BuildsObjectsFieldsReferencesAndEvents) {
    Engine e;
    // A points to B, C, M1 and M2, which all come later in the document, so references can be
    // resolved only after every object has been made.
    auto roots = build(e, R"({
      "templates": {"Marker": {"name": "M", "tag": "mark", "components": [{"type": "LoaderProbe", "count": 1}]}},
      "objects": [
        {"name": "A", "position": [1, 2, 3], "components": [{"type": "LoaderProbe", "count": 7, "speed": 2.5,
            "text": "hi", "mood": "Angry", "target": "/B/C", "peer": "/B", "markers": ["/M1", "/M2"],
            "points": [{"x": 1}, {"y": 2}], "sky": "Day",
            "onHit": [{"target": "/B", "call": "LoaderProbe.Add", "arg": 5}]}]},
        {"name": "B", "active": false, "components": [{"type": "LoaderProbe", "enabled": false}],
         "children": [{"name": "C"}]},
        {"template": "Marker", "name": "M1"},
        {"template": "Marker", "name": "M2", "set": {"LoaderProbe.count": 2}}
      ]})");
    // C is a child and the template itself makes no object, which leaves A, B, M1 and M2 as roots.
    ASSERT_EQ(roots.size(), 4u);
    auto* a = roots[0]->get<LoaderProbe>();
    auto* b = roots[1]->get<LoaderProbe>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->mood, LoaderMood::Angry);
    // B is inactive and its probe disabled, yet paths to them resolve as usual.
    EXPECT_EQ(a->target.get(), &roots[1]->child(0));
    EXPECT_EQ(a->peer.get(), b);
    ASSERT_EQ(a->markers.size(), 2u);
    EXPECT_EQ(a->markers[1].get(), roots[3].get());
    EXPECT_FLOAT_EQ(a->points[1].y, 2.f);
    EXPECT_EQ(a->sky.name, "Day");
    EXPECT_EQ(roots[0]->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(roots[1]->activeSelf());
    EXPECT_FALSE(b->enabled());
    EXPECT_EQ(roots[2]->tag(), "mark");
    // M1 keeps the count of 1 from the template, while the set entry of M2 replaces it with 2 for
    // that instance alone.
    EXPECT_EQ(roots[2]->get<LoaderProbe>()->count, 1);
    EXPECT_EQ(roots[3]->get<LoaderProbe>()->count, 2);
    // The binding passes its stored argument 5 to Add on B, so hits goes from 0 to 5. The call
    // gets through although B is inactive and its probe disabled.
    a->onHit.invoke();
    EXPECT_EQ(b->hits, 5);
}

TEST(SceneLoader, ReportsEachKindOfErrorWithItsLocation) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // Some faults are less plain than others: 3000000000 is a whole number but beyond the 32-bit
    // limit of 2147483647, and 1e300 is a number but too large for a float. A template that refers
    // to itself directly runs into the limit on templates, and one that holds itself as a child
    // into the limit on objects, so neither recurses without end.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "t.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "cnt": 1}]}]})",
         "/objects/0/components/0/cnt: type LoaderProbe has no field \"cnt\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": "x"}]}]})",
         "/objects/0/components/0/count: expected int"},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": 3000000000}]}]})",
         "expected int"},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "mood": "Sad"}]}]})",
         "expected enum (Calm, Angry)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "target": "/Z"}]}]})",
         "/objects/0/components/0/target: no object named \"Z\" at the scene root"},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "target": "/B/C"}]},
             {"name": "B", "children": [{"name": "C"}, {"name": "C"}]}]})",
         "ambiguous: 2 objects are named \"C\" under \"/B\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "peer": "/B"}]}, {"name": "B"}]})",
         "the object \"/B\" carries no LoaderProbe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "sky": "Night"}]}]})",
         "no material named \"Night\" in assets.json"},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe",
              "onHit": [{"target": "/A", "call": "LoaderProbe.Jump"}]}]}]})",
         "binding 0: type LoaderProbe has no operation \"Jump\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe",
              "onHit": [{"target": "/A", "call": "LoaderProbe.Add", "arg": "five"}]}]}]})",
         "binding 0: expected an argument of type int"},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe",
              "onHit": [{"target": "/A", "call": "LoaderProbe.Hit", "arg": 1}]}]}]})",
         "this operation takes no argument"},
        {R"({"objects": [{"template": "T", "name": "A"}]})",
         "/objects/0/template: no template named \"T\""},
        {R"({"templates": {"T": {"template": "T", "name": "x"}}, "objects": [{"template": "T", "name": "A"}]})",
         "templates nest too deep"},
        {R"({"templates": {"T": {"name": "x", "children": [{"template": "T"}]}},
             "objects": [{"template": "T", "name": "A"}]})",
         "objects nest too deep"},
        {R"({"templates": {"T": {"name": "x", "children": [{"name": 5}],
                                 "components": [{"type": 5}]}},
             "objects": [{"template": "T", "name": "A",
                          "set": {"C:LoaderProbe.count": 1, "LoaderProbe.count": 2}}]})",
         "/objects/0/set/C:LoaderProbe.count: names no component field of the template"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour: unknown key"},
        {R"({"objects": [{"name": "A/B"}]})", "/objects/0/name: expected a non-empty name"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "/objects/0/position: expected a vector"},
        {R"({"objects": [{"name": "A", "rotation": [1e300, 0, 0]}]})",
         "/objects/0/rotation: expected a vector"},
        {R"({"objects": {}})", "/objects: expected an array of objects"},
        {R"({"objects": [], "extra": 1})", "/extra: unknown key"},
    };
    for (const auto& c : cases) {
        const std::string message = loadError(c.doc);
        // Only part of the message has to match, because a document can have several errors and
        // the message then lists them all.
        EXPECT_NE(message.find(c.expected), std::string::npos)
            << "message: " << message << "\nexpected to contain: " << c.expected;
    }
}

// Templates used the way levels use them: a row of coins, itself a template, under groups.
constexpr const char* kRowTemplates = R"("templates": {
      "Coin": {"name": "Coin", "tag": "coin", "children": [{"name": "Glint"}],
               "components": [{"type": "LoaderProbe", "count": 1, "target": "./Glint"}]},
      "Row": {"name": "Row", "active": false,
              "children": [{"template": "Coin"}, {"template": "Coin", "name": "Second"}],
              "components": [{"type": "LoaderProbe", "peer": "./Second"}]}})";

TEST(SceneLoader, TemplateInstancesAreWholeAndIndependent) {
    Engine e;
    auto roots = build(e, std::string("{") + kRowTemplates + R"(, "objects": [
        {"template": "Row", "name": "R1", "position": [1, 0, 0]},
        {"name": "Group", "children": [{"template": "Row", "name": "R2", "active": true, "tag": "t"},
                                       {"template": "Coin", "name": "Lone", "set": {"LoaderProbe.count": 5}}]}]})");
    // The two roots are R1 and Group; the second row and the lone coin are children of Group.
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& r1 = *roots[0];
    SceneObject& r2 = roots[1]->child(0);
    EXPECT_EQ(r1.name(), "R1");
    // R1 takes active = false from the template. Row gives no tag, so R1 has the default one,
    // while R2 overrides both in its own entry.
    EXPECT_FALSE(r1.activeSelf());
    EXPECT_EQ(r1.tag(), "Untagged");
    EXPECT_EQ(r1.transform().localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(r2.name(), "R2");
    EXPECT_TRUE(r2.activeSelf());
    EXPECT_EQ(r2.tag(), "t");
    for (SceneObject* row : {&r1, &r2}) {
        ASSERT_EQ(row->childCount(), 2u);
        EXPECT_EQ(row->child(0).name(), "Coin");
        EXPECT_EQ(row->child(1).name(), "Second");
        // References relative to the object resolve inside each instance.
        EXPECT_EQ(row->get<LoaderProbe>()->peer.get(), row->child(1).get<LoaderProbe>());
        // The two coins of a row come from a template used inside a template, and each must point
        // to its own Glint, not to that of its neighbour.
        for (std::size_t i = 0; i < 2; ++i) {
            SceneObject& coin = row->child(i);
            EXPECT_EQ(coin.tag(), "coin");
            EXPECT_EQ(coin.get<LoaderProbe>()->count, 1);
            EXPECT_EQ(coin.get<LoaderProbe>()->target.get(), &coin.child(0));
        }
    }
    // The count set on Lone stays with it: the coins in both rows, made from the same template,
    // were just found to have 1.
    EXPECT_EQ(roots[1]->child(1).get<LoaderProbe>()->count, 5);
}

TEST(SceneLoader, EachTemplateInstanceReportsItsOwnErrors) {
    struct Case {
        // Strings and not plain pointers, because one of the documents is put together from
        // kRowTemplates at run time.
        std::string doc;
        std::string expected;
    };
    // A location names the instance first, then the template in brackets, then the way on inside
    // the template. In the second case the plain Row is fine and only B fails, since its set entry
    // replaces a peer that would have resolved; the error is placed at the field itself, not at
    // the set key.
    const Case cases[] = {
        // A value that does not fit, found while the fields are set: once per instance.
        {R"({"templates": {"T": {"name": "T", "components": [{"type": "LoaderProbe", "count": "x"}]}},
             "objects": [{"template": "T"}, {"name": "G", "children": [{"template": "T", "name": "U"}]}]})",
         "t.json: /objects/0 (template \"T\")/components/0/count: expected int (32-bit whole "
         "number), "
         "found string \"x\"\n"
         "t.json: /objects/1/children/0 (template \"T\")/components/0/count: expected int (32-bit "
         "whole number), found string \"x\""},
        // The same through a template inside a template.
        {std::string("{") + kRowTemplates +
             R"(, "objects": [{"template": "Row"}, {"template": "Row", "name": "B",
             "set": {"LoaderProbe.peer": "./Nobody"}}]})",
         "t.json: /objects/1 (template \"Row\")/components/0/peer: no object named \"Nobody\" "
         "under "
         "\"/B\""},
        {R"({"templates": {"T": {"name": "T", "children": [{"name": "C", "components": [
                 {"type": "LoaderProbe", "sky": "Night"}]}]}},
             "objects": [{"name": "G", "children": [{"template": "T", "name": "A"}]}]})",
         "t.json: /objects/0/children/0 (template \"T\")/children/0/components/0/sky: no material "
         "named \"Night\" in assets.json"},
        // Values the instance itself gives.
        {R"({"templates": {"T": {"name": "T"}},
             "objects": [{"template": "T", "name": "A/B", "tag": 1, "active": 0, "position": [1],
                          "rotation": [0, 0]}]})",
         "t.json: /objects/0 (template \"T\")/name: expected a non-empty name without \"/\"\n"
         "t.json: /objects/0 (template \"T\")/tag: expected string, found number 1\n"
         "t.json: /objects/0 (template \"T\")/active: expected bool, found number 0\n"
         "t.json: /objects/0 (template \"T\")/position: expected a vector [x, y, z] of floats, "
         "found "
         "array [1]\n"
         "t.json: /objects/0 (template \"T\")/rotation: expected a vector [x, y, z] of floats, "
         "found "
         "array [0,0]"},
        // A template with a fault of its own reports it at every instance.
        {R"({"templates": {"T": {"name": "T", "colour": 1}},
             "objects": [{"template": "T"}, {"template": "T", "name": "U"}]})",
         "t.json: /objects/0 (template \"T\")/colour: unknown key (keys: name, tag, active, "
         "position, rotation, layout, look, components, children, template, set)\n"
         "t.json: /objects/1 (template \"T\")/colour: unknown key (keys: name, tag, active, "
         "position, rotation, layout, look, components, children, template, set)"},
    };
    // The whole message is compared, so a missing, doubled or reordered error fails too. Errors
    // are joined by single line breaks, with none at the end.
    for (const auto& c : cases) EXPECT_EQ(loadError(c.doc), c.expected) << c.doc;
}

TEST(SceneLoader, ATemplateDeepInTheTreeMeetsTheNestingLimit) {
    // 62 plain levels, then an instance whose template holds two more levels: the deepest of
    // them is one too many.
    auto nested = [](int levels) {
        // Each level adds an opening part to one string and its closing brackets to the other.
        // With levels = 1 the objects array holds {"name": "L", "children": [{"template": "T"}]}.
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += R"({"name": "L", "children": [)";
            close += "]}";
        }
        return std::string(R"({"templates": {"T": {"name": "T", "children": [{"name": "C",
                   "children": [{"name": "D"}]}]}}, "objects": [)") +
               open + R"({"template": "T"})" + close + "]}";
    };
    // 61 plain levels, the instance, C and D make 64, which is just allowed. One level more makes
    // 65, and the error is placed at D, the second child step inside the template.
    EXPECT_EQ(loadError(nested(61)), "");
    const std::string message = loadError(nested(62));
    EXPECT_NE(message.find(" (template \"T\")/children/0/children/0: objects nest too deep (more "
                           "than 64 levels"),
              std::string::npos)
        << message;
}

TEST(SceneLoader, ReportsSyntaxErrorsWithLineAndColumn) {
    try {
        // The value after "name" is missing in the third line of the text. Only the line number is
        // checked, and the column after it is left open.
        SceneLoader::parse("{\n  \"objects\": [\n    {\"name\": }\n]}", "t.json");
        // Returns from the test, and is reached only if the parser accepted the text.
        FAIL();
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("t.json:3:"), std::string::npos) << e.what();
    }
}

TEST(SceneLoader, FailedLoadLeavesTheRunningSceneAsItWas) {
    Engine e;
    auto good = [](Engine& eng) {
        return SceneLoader::build(eng, nlohmann::json::parse(R"({"objects": [{"name": "Old"}]})"),
                                  "good", assets());
    };
    // The unknown component type makes this builder throw. Nothing in the test catches that, so
    // the engine itself has to deal with it.
    auto bad = [](Engine& eng) {
        return SceneLoader::build(
            eng,
            nlohmann::json::parse(
                R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})"),
            "bad", assets());
    };
    e.catalogue().add({"Good", 0, {}, good});
    e.catalogue().add({"Bad", 1, {}, bad});
    e.loadScene("Good");
    e.runFrame();
    // The old scene may be given up only once the new one has been built; otherwise the failure
    // would leave neither scene to run.
    e.loadScene("Bad");
    e.runFrame();
    EXPECT_EQ(e.activeSceneName(), "Good");
    // The name alone could be right with the objects already gone, so the object itself is looked
    // up too.
    EXPECT_NE(e.findPath("/Old"), nullptr);
}

TEST(SceneLoader, RelativePathsResolveFromTheFieldsObject) {
    Engine e;
    // The path starts at B, the object that carries the probe: ".." climbs to A, and C is then
    // found among the children of A. At the scene root there is no C, so resolving from there
    // would fail.
    auto roots = build(e, R"({"objects": [{"name": "A", "children": [
        {"name": "B", "components": [{"type": "LoaderProbe", "target": "../C"}]}, {"name": "C"}]}]})");
    EXPECT_EQ(roots[0]->child(0).get<LoaderProbe>()->target.get(), &roots[0]->child(1));
}

}  // namespace
}  // namespace ts
