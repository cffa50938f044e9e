/*
 * Builds small scenes in an engine and checks two answers drawn from them: the order in which
 * CanvasOrder lists objects for painting, and which object or control a pointer reaches. The two
 * belong together, because what is painted later must also catch the pointer first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/CanvasOrder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

// GoogleTest builds a new fixture, and so a new engine, for each test; canvases of one test never
// reach another's list.
class RenderCanvasOrder : public testing::Test {
  protected:
    Canvas& canvas(const char* name, int sortOrder, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        Canvas& c = o.add<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    // A rectangle of the reference canvas under `parent`.
    SceneObject& box(const char* name, SceneObject& parent, Rect r) {
        SceneObject& o = engine.createObject(name, &parent);
        Layout& l = o.add<Layout>();
        // With anchor and pivot both at zero, the rectangle's position and size go in as given,
        // with no allowance for half its size.
        l.anchor = l.pivot = {0, 0};
        l.pos = {r.x, r.y};
        l.size = {r.width, r.height};
        return o;
    }
    // Comparing the whole list also catches objects that should have been left out.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& item : CanvasOrder::items(engine)) out.push_back(item.object->name());
        return out;
    }

    Engine engine;
};

TEST_F(RenderCanvasOrder, CanvasesGoBySortOrderThenSceneOrderWithOverlaysLast) {
    canvas("B", 5);
    Canvas& inFront = canvas("Camera", 9);
    // The highest sort order here, yet expected first: the render mode is weighed before the sort
    // order.
    inFront.renderMode = Canvas::RenderMode::Camera;
    canvas("A", -1);
    canvas("C", 5);
    // This canvas and the next have order 0, so if listed they would stand between A and B.
    canvas("Off", 0).setEnabled(false);
    canvas("Hidden", 0).object().setActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Camera", "A", "B", "C"}));
}

TEST_F(RenderCanvasOrder, ObjectsComeDepthFirstAndANestedCanvasOnItsOwn) {
    Canvas& root = canvas("Root", 0);
    SceneObject& panel = box("Panel", root.object(), {0, 0, 100, 100});
    box("Title", panel, {0, 0, 10, 10});
    box("Gone", panel, {0, 0, 10, 10}).setActive(false);
    // Made under Panel and before Footer, but listed after Footer: a nested canvas leaves its
    // parent's run and takes its place by its own sort order, with its children following it.
    Canvas& popup = canvas("Popup", 10, &panel);
    box("Message", popup.object(), {0, 0, 10, 10});
    box("Footer", root.object(), {0, 0, 10, 10});
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Root", "Panel", "Title", "Footer", "Popup", "Message"}));
    const auto items = CanvasOrder::items(engine);
    EXPECT_FALSE(items[0].hasRect) << "the canvas has no layout of its own";
    EXPECT_TRUE(items[1].hasRect);
}

TEST_F(RenderCanvasOrder, APointerReachesTheTopmostControlOrNothingBehindAPanel) {
    Canvas& root = canvas("Root", 0);
    SceneObject& play = box("Play", root.object(), {100, 100, 200, 80});
    Button& playButton = play.add<Button>();
    SceneObject& icon = box("Icon", play, {110, 110, 40, 40});
    icon.add<Image>();
    SceneObject& note = box("Note", root.object(), {400, 100, 200, 80});
    note.add<Label>().text = "text does not catch pointers";
    SceneObject& sound = box("Sound", root.object(), {700, 100, 100, 100});
    Toggle& soundToggle = sound.add<Toggle>();

    EXPECT_EQ(CanvasOrder::hit(engine, {150, 140}).button, &playButton);
    EXPECT_EQ(CanvasOrder::hit(engine, {120, 120}).button, &playButton) << "through its picture";
    EXPECT_EQ(CanvasOrder::hit(engine, {750, 150}).toggle, &soundToggle);
    // Inside Note, which spans 400 to 600 across and 100 to 180 up, so the label is passed over
    // rather than missed.
    EXPECT_EQ(CanvasOrder::hit(engine, {450, 140}).object, nullptr);
    EXPECT_EQ(CanvasOrder::hit(engine, {50, 50}).object, nullptr);

    // A panel of a canvas drawn later covers the button.
    Canvas& over = canvas("Over", 1);
    SceneObject& panel = box("Panel", over.object(), {0, 0, 640, 720});
    panel.add<Image>();
    // The panel covers the point and has no control, yet the search ends there: the hit names the
    // panel and leaves the button null.
    CanvasOrder::Hit blocked = CanvasOrder::hit(engine, {150, 140});
    EXPECT_EQ(blocked.object, &panel);
    EXPECT_EQ(blocked.button, nullptr);
    panel.setActive(false);
    EXPECT_EQ(CanvasOrder::hit(engine, {150, 140}).button, &playButton);

    // A button that may not be clicked still takes the press (it is there, only disabled).
    playButton.interactable = false;
    // Callers must therefore check interactable themselves before treating a hit as a click.
    EXPECT_EQ(CanvasOrder::hit(engine, {150, 140}).button, &playButton);
    // Disabling the component goes further than clearing interactable: the button no longer takes
    // part in the search.
    playButton.setEnabled(false);
    EXPECT_EQ(CanvasOrder::hit(engine, {150, 140}).button, nullptr) << "only the picture is left";
}

}  // namespace
}  // namespace ts
