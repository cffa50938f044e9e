/*
 * Flattens the active canvases into one back-to-front list and searches that same list from the
 * end for pointer hits, so what is drawn on top is also what is pressed. canvases sorts, items
 * expands each canvas through collect, and hit walks the result.
 */
#include "engine/render/CanvasOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

bool usable(const Component* c) {
    return c && c->isActiveAndEnabled();
}

void collect(SceneObject& o, const Canvas& canvas, bool isRoot,
             std::vector<CanvasOrder::Item>& out) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    // A nested canvas ends the walk here because canvases lists it separately; entering it would
    // draw its objects twice.
    if (!isRoot && o.get<Canvas>()) return;
    CanvasOrder::Item item;
    item.object = &o;
    item.canvas = &canvas;
    if (const Layout* l = o.get<Layout>()) {
        item.hasRect = true;
        item.rect = l->screenRect();
    }
    out.push_back(item);
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), canvas, false, out);
}

bool catchesPointer(const SceneObject& o) {
    return usable(o.get<Image>()) || usable(o.get<Button>()) || usable(o.get<Toggle>());
}

}  // namespace

std::vector<Canvas*> CanvasOrder::canvases(const Engine& engine) {
    std::vector<Canvas*> list;
    for (Canvas* c : engine.findComponents<Canvas>())
        if (c->isActiveAndEnabled()) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        const bool ao = a->renderMode == Canvas::RenderMode::Overlay;
        const bool bo = b->renderMode == Canvas::RenderMode::Overlay;
        // When just one of the two is an overlay, a goes first exactly if b is that overlay. Equal
        // sortOrder keeps scene order through the stable sort.
        if (ao != bo) return bo;
        return a->sortOrder < b->sortOrder;
    });
    return list;
}

std::vector<CanvasOrder::Item> CanvasOrder::items(const Engine& engine) {
    std::vector<Item> out;
    for (Canvas* c : canvases(engine)) collect(c->object(), *c, true, out);
    return out;
}

CanvasOrder::Hit CanvasOrder::hit(const Engine& engine, Vec2 point) {
    const std::vector<Item> all = items(engine);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // Objects that catch nothing, such as a plain label, let the pointer through to what lies
        // beneath.
        if (!it->hasRect || !it->rect.contains(point) || !catchesPointer(*it->object)) continue;
        Hit h;
        h.object = it->object;
        // A press on a button's picture or label belongs to the button.
        for (SceneObject* o = it->object; o; o = o->parent()) {
            if (Button* b = o->get<Button>(); usable(b)) {
                h.button = b;
                break;
            }
            if (Toggle* t = o->get<Toggle>(); usable(t)) {
                h.toggle = t;
                break;
            }
            // The canvas's own object is still examined, but the search never climbs past it into
            // an enclosing canvas.
            if (o == &it->canvas->object()) break;
        }
        return h;
    }
    return {};
}

}  // namespace ts
