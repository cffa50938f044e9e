#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/AssetCatalogue.h"

namespace ts {
namespace {

struct LoaderPoint {
    float x = 0, y = 0;
    static void describe(RecordBuilder<LoaderPoint>& b) { b.field("x", &LoaderPoint::x).field("y", &LoaderPoint::y); }
};

enum class LoaderMood { Calm, Angry };

class LoaderProbe : public Component {
public:
    int count = 0;
    float speed = 1;
    std::string text;
    LoaderMood mood = LoaderMood::Calm;
    Ref<SceneObject> target;
    Ref<LoaderProbe> peer;
    std::vector<Ref<SceneObject>> markers;
    std::vector<LoaderPoint> points;
    MaterialRef sky;
    Event onHit;
    int hits = 0;
    void Hit() { ++hits; }
    void Add(int n) { hits += n; }
};

}  // namespace

template <>
struct EnumNames<LoaderMood> {
    static constexpr std::array<std::string_view, 2> names{"Calm", "Angry"};
};

namespace {

const Registration<LoaderProbe> reg{"LoaderProbe", [](TypeBuilder<LoaderProbe>& t) {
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

AssetCatalogue assets() {
    return AssetCatalogue::fromJson(nlohmann::json::parse(R"({"materials": {"Day": {}}})"));
}

std::vector<std::unique_ptr<SceneObject>> build(Engine& e, const std::string& text) {
    return SceneLoader::build(e, SceneLoader::parse(text, "t.json"), "t.json", assets());
}

TEST(SceneLoader, BuildsObjectsFieldsReferencesAndEvents) {
    Engine e;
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
    ASSERT_EQ(roots.size(), 4u);
    auto* a = roots[0]->get<LoaderProbe>();
    auto* b = roots[1]->get<LoaderProbe>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->mood, LoaderMood::Angry);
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
    EXPECT_EQ(roots[2]->get<LoaderProbe>()->count, 1);
    EXPECT_EQ(roots[3]->get<LoaderProbe>()->count, 2);
    a->onHit.invoke();
    EXPECT_EQ(b->hits, 5);
}

TEST(SceneLoader, ReportsEachKindOfErrorWithItsLocation) {
    struct Case {
        const char* doc;
        const char* expected;
    };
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
        {R"({"objects": [{"template": "T", "name": "A"}]})", "/objects/0/template: no template named \"T\""},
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
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position: expected a vector"},
        {R"({"objects": [{"name": "A", "rotation": [1e300, 0, 0]}]})",
         "/objects/0/rotation: expected a vector"},
        {R"({"objects": {}})", "/objects: expected an array of objects"},
        {R"({"objects": [], "extra": 1})", "/extra: unknown key"},
    };
    for (const auto& c : cases) {
        Engine e;
        try {
            build(e, c.doc);
            ADD_FAILURE() << "no error for " << c.doc;
        } catch (const SceneLoadError& err) {
            EXPECT_NE(std::string(err.what()).find(c.expected), std::string::npos)
                << "message: " << err.what() << "\nexpected to contain: " << c.expected;
        }
    }
}

TEST(SceneLoader, ReportsSyntaxErrorsWithLineAndColumn) {
    try {
        SceneLoader::parse("{\n  \"objects\": [\n    {\"name\": }\n]}", "t.json");
        FAIL();
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("t.json:3:"), std::string::npos) << e.what();
    }
}

TEST(SceneLoader, FailedLoadLeavesTheRunningSceneAsItWas) {
    Engine e;
    auto good = [](Engine& eng) { return SceneLoader::build(eng, nlohmann::json::parse(R"({"objects": [{"name": "Old"}]})"), "good", assets()); };
    auto bad = [](Engine& eng) { return SceneLoader::build(eng, nlohmann::json::parse(R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})"), "bad", assets()); };
    e.catalogue().add({"Good", 0, {}, good});
    e.catalogue().add({"Bad", 1, {}, bad});
    e.loadScene("Good");
    e.runFrame();
    e.loadScene("Bad");
    e.runFrame();
    EXPECT_EQ(e.activeSceneName(), "Good");
    EXPECT_NE(e.findPath("/Old"), nullptr);
}

TEST(SceneLoader, RelativePathsResolveFromTheFieldsObject) {
    Engine e;
    auto roots = build(e, R"({"objects": [{"name": "A", "children": [
        {"name": "B", "components": [{"type": "LoaderProbe", "target": "../C"}]}, {"name": "C"}]}]})");
    EXPECT_EQ(roots[0]->child(0).get<LoaderProbe>()->target.get(), &roots[0]->child(1));
}

}  // namespace
}  // namespace ts
