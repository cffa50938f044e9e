#pragma once
// The UI of the running world in drawing order, and which control a pointer at a canvas point
// reaches. Canvases drawn in front of a camera come first, overlays after them; within each,
// by sortOrder, then scene order. Each canvas brings its active objects depth first, a parent
// before its children and children in order, so later objects are drawn over earlier ones.
// A canvas nested in another is drawn on its own, in its own place in that order.
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/Rect.h"

namespace ts {

class Button;
class Canvas;
class Engine;
class SceneObject;
class Toggle;

class CanvasOrder {
  public:
    /// One object of a canvas, with its rectangle on the reference canvas.
    struct Item {
        SceneObject* object = nullptr;
        const Canvas* canvas = nullptr;
        /// False for objects without a Layout: they have no rectangle and draw nothing.
        bool hasRect = false;
        Rect rect;
    };
    /// What a pointer pressed at a point reaches: the topmost object there that catches
    /// pointers (one with an Image, a Button or a Toggle), and the Button or Toggle on it or on
    /// its nearest ancestor that has one. Both are null when nothing is there, or when the
    /// topmost object belongs to no control (a panel in front of the buttons behind it).
    struct Hit {
        SceneObject* object = nullptr;
        Button* button = nullptr;
        Toggle* toggle = nullptr;
    };

    /// The drawable canvases of `engine`, in drawing order.
    static std::vector<Canvas*> canvases(const Engine& engine);
    /// Every active object of every drawable canvas, in drawing order.
    static std::vector<Item> items(const Engine& engine);
    /// The control a pointer at `canvasPoint` reaches.
    static Hit hit(const Engine& engine, Vec2 canvasPoint);
};

}  // namespace ts
