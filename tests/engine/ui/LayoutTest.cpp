/*
 * Checks how Layout turns its settings into a rectangle, first within a given parent and then
 * through a tree of objects. A fixed layout is placed by anchor, pivot, pos and size, while a
 * stretched one fills its parent less the margins. Coordinates start at the lower left and y grows
 * upwards. The last test reads and writes the same fields as JSON through the type registry, where
 * malformed values must throw and change nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Layout.h"

namespace ts {
namespace {

::testing::AssertionResult sameRect(const Rect& a, const Rect& b) {
    // Allows for float rounding. A NaN in either rectangle makes its comparison false and so
    // counts as a mismatch.
    constexpr float eps = 1e-4f;
    if (std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps &&
        std::abs(a.width - b.width) < eps && std::abs(a.height - b.height) < eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got {" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << "}, want {"
           << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "}";
}

TEST(Layout, RectangleInParent) {
    struct Case {
        const char* what;
        bool stretch;
        Vec2 anchor, pivot, pos, size;
        Margin margin;
        Rect parent, want;
    };
    // The canvas is 1280 by 720, which the expected values below rely on.
    const Rect canvas = Layout::kReferenceCanvas;
    const Vec2 mid{0.5f, 0.5f};
    // Fixed position is parent origin + anchor * parent size + pos - pivot * size. For the
    // upper-right case x is 1280 - 5 - 100 = 1175 and y is 720 - 5 - 50 = 665. A negative size is
    // raised to 0 before the pivot applies, so x stays at 640 rather than 645. Margins run left,
    // bottom, right, top: {10, 20, 30, 40} leaves 1280 - 40 = 1240 by 720 - 60 = 660. Margins that
    // are too wide give width 0 but keep the left edge.
    const Case cases[] = {
        {"centred", false, mid, mid, {0, 0}, {240, 80}, {}, canvas, {520, 320, 240, 80}},
        {"centred, moved down",
         false,
         mid,
         mid,
         {0, -100},
         {240, 80},
         {},
         canvas,
         {520, 220, 240, 80}},
        {"lower-left corner",
         false,
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {},
         canvas,
         {10, 20, 100, 50}},
        {"upper-right corner, pivot at its own corner",
         false,
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, 50},
         {},
         canvas,
         {1175, 665, 100, 50}},
        {"anchor in an offset parent",
         false,
         {0, 1},
         {0, 1},
         {0, 0},
         {10, 10},
         {},
         {100, 200, 300, 400},
         {100, 590, 10, 10}},
        {"negative size becomes empty",
         false,
         mid,
         mid,
         {0, 0},
         {-10, 20},
         {},
         canvas,
         {640, 350, 0, 20}},
        // Stretched rectangles ignore anchor, pivot, pos and size.
        {"stretch without margin", true, {0, 0}, {0, 0}, {7, 7}, {5, 5}, {}, canvas, canvas},
        {"stretch with margins",
         true,
         mid,
         mid,
         {},
         {},
         {10, 20, 30, 40},
         canvas,
         {10, 20, 1240, 660}},
        {"stretch in an offset parent",
         true,
         mid,
         mid,
         {},
         {},
         {1, 2, 3, 4},
         {100, 200, 300, 400},
         {101, 202, 296, 394}},
        {"margins wider than the parent",
         true,
         mid,
         mid,
         {},
         {},
         {700, 0, 700, 0},
         canvas,
         {700, 0, 0, 720}},
    };
    // A fresh Layout for each row, so no setting carries over. It belongs to no object, which is
    // enough for rectIn because the parent rectangle is passed in.
    for (const Case& c : cases) {
        Layout layout;
        layout.stretch = c.stretch;
        layout.anchor = c.anchor;
        layout.pivot = c.pivot;
        layout.pos = c.pos;
        layout.size = c.size;
        layout.margin = c.margin;
        EXPECT_TRUE(sameRect(layout.rectIn(c.parent), c.want)) << c.what;
    }
}

TEST(Layout, ScreenRectFollowsTheNearestLayoutsUpTheTree) {
    Engine engine;
    SceneObject& canvas = engine.createObject("Canvas");  // no layout: the whole canvas
    SceneObject& panel = engine.createObject("Panel", &canvas);
    Layout& panelLayout = panel.add<Layout>();
    panelLayout.stretch = true;
    panelLayout.margin = {100, 60, 100, 60};                    // 1080 x 600 at (100, 60)
    SceneObject& group = engine.createObject("Group", &panel);  // no layout: passes it on
    SceneObject& close = engine.createObject("Close", &group);
    Layout& closeLayout = close.add<Layout>();
    closeLayout.anchor = {1, 1};
    closeLayout.pivot = {1, 1};
    closeLayout.size = {80, 80};

    EXPECT_TRUE(sameRect(panelLayout.screenRect(), {100, 60, 1080, 600}));
    // The panel's upper-right corner is at (1180, 660). With anchor and pivot both {1, 1}, the 80
    // by 80 box ends there and so starts at (1100, 580).
    EXPECT_TRUE(sameRect(closeLayout.screenRect(), {1100, 580, 80, 80}));
    EXPECT_TRUE(closeLayout.contains({1100, 580})) << "border counts as inside";
    EXPECT_TRUE(closeLayout.contains({1140, 620}));
    // One unit past the right edge at 1180; the next check is one unit below the lower edge at
    // 580.
    EXPECT_FALSE(closeLayout.contains({1181, 620}));
    EXPECT_FALSE(closeLayout.contains({1140, 579}));
}

// The least a field setter needs when there is no scene: looking up an object throws, and asset
// checks accept everything. The Layout fields used here are plain numbers, so neither should
// matter.
struct NoScene : FieldContext {
    SceneObject& resolveObject(std::string_view path) override {
        throw FieldError("no object " + std::string(path));
    }
    void checkAsset(std::string_view, std::string_view) override {}
    const TypeRegistry& registry() const override { return TypeRegistry::global(); }
};

TEST(Layout, SceneFileFormsOfPairsAndMargins) {
    const TypeInfo* info = TypeRegistry::global().find("Layout");
    ASSERT_NE(info, nullptr);
    Layout layout;
    NoScene ctx;
    // Takes the route of a scene file: JSON text is parsed, then handed to the field's setter,
    // found by name.
    auto set = [&](const char* field, const char* text) {
        info->field(field)->set(layout, nlohmann::json::parse(text), ctx);
    };
    set("anchor", "[0.25, 1]");
    set("margin", "[1, 2, 3, 4]");
    EXPECT_EQ(layout.anchor, (Vec2{0.25f, 1}));
    EXPECT_EQ(layout.margin, (Margin{1, 2, 3, 4}));
    EXPECT_EQ(info->field("pos")->get(layout), nlohmann::json::parse("[0.0, 0.0]"));

    struct Bad {
        const char* field;
        const char* value;
    };
    // Covers too many and too few numbers, a string or object instead of an array, and an array
    // with one wrong element. In that last case the first number is valid, so the error shows up
    // partway through the pair.
    for (const Bad& b :
         {Bad{"anchor", "[1, 2, 3]"}, Bad{"size", "[1]"}, Bad{"pivot", "\"centre\""},
          Bad{"pos", "[1, \"2\"]"}, Bad{"margin", "[1, 2, 3]"}, Bad{"margin", "{}"}}) {
        EXPECT_THROW(set(b.field, b.value), FieldError) << b.field << " = " << b.value;
    }
    // Both fields were set to other values before the bad ones were tried, so a partly applied or
    // reset value would show here.
    EXPECT_EQ(layout.anchor, (Vec2{0.25f, 1})) << "a rejected value leaves the field as it was";
    EXPECT_EQ(layout.margin, (Margin{1, 2, 3, 4}));
}

}  // namespace
}  // namespace ts
