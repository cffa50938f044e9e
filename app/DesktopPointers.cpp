/*
 * Turns the presses, moves and lifts of pointers into clicks on ads, banners, buttons and toggles.
 * down() picks one target and keeps it in held_ under the pointer's id, move() updates whether the
 * pointer is still over it, and up() takes the entry out and posts a click if the lift is over the
 * target too. Button.pressed is worked out from held_, so held_ has to change before
 * refreshPressed() runs.
 */
#include "app/DesktopPointers.h"

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/core/Engine.h"
#include "engine/render/AdLayout.h"
#include "engine/render/CanvasOrder.h"
#include "engine/services/MainQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasArea.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

// The point on the reference canvas the ads are laid out on, centred in the canvas shown.
Vec2 adPoint(const Engine& engine, Vec2 point) {
    const CanvasArea* area = engine.findState<CanvasArea>();
    const Vec2 at = area ? CanvasArea::referenceOffset(area->rect) : Vec2{};
    return {point.x - at.x, point.y - at.y};
}

}  // namespace

bool DesktopPointers::isOver(Engine& engine, const Held& h, Vec2 point) const {
    if (h.closesAd) return AdLayout::closeBox().contains(adPoint(engine, point));
    if (auto banner = h.banner.lock())
        return AdLayout::bannerRect(*banner).contains(adPoint(engine, point));
    const CanvasOrder::Hit hit = CanvasOrder::hit(engine, point);
    // The checks that a handle is set matter: an empty handle would otherwise equal the null
    // pointer of a hit that found no such control.
    return (h.button && hit.button == h.button.get()) || (h.toggle && hit.toggle == h.toggle.get());
}

// Looks through held_ instead of clearing the flag directly, because two fingers may hold one
// button: lifting one leaves it pressed while the other is still over it.
void DesktopPointers::refreshPressed(Button* button) {
    if (!button) return;
    bool pressed = false;
    for (const auto& [id, h] : held_)
        if (h.button.get() == button && h.over) pressed = true;
    button->pressed = pressed;
}

void DesktopPointers::down(Engine& engine, long long pointer, Vec2 point) {
    // A second down with an id still in held_ first ends the old hold, at a point far off the
    // canvas so that this does not count as a lift over its target.
    up(engine, pointer, {-1e9f, -1e9f});
    Held h;
    const AdNetwork& ads = engine.state<AdNetwork>();
    if (ads.showing()) {
        h.closesAd = true;
        if (AdLayout::closeBox().contains(adPoint(engine, point))) held_[pointer] = h;
        return;
    }
    const auto banners = AdLayout::visibleBanners(ads);
    // Goes from the back of the list, so the last banner wins where two overlap.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it)
        if (AdLayout::bannerRect(**it).contains(adPoint(engine, point))) {
            h.banner = *it;
            held_[pointer] = h;
            return;
        }
    const CanvasOrder::Hit hit = CanvasOrder::hit(engine, point);
    if (hit.button && hit.button->canClick())
        h.button = hit.button;
    else if (hit.toggle && hit.toggle->interactable)
        h.toggle = hit.toggle;
    else
        return;
    held_[pointer] = h;
    refreshPressed(h.button.get());
}

void DesktopPointers::hover(Engine& engine, Vec2 point) {
    Button* now = nullptr;
    if (!engine.state<AdNetwork>().showing())
        if (Button* b = CanvasOrder::hit(engine, point).button; b && b->canClick()) now = b;
    if (Button* was = hovered_.get(); was && was != now) was->hovered = false;
    if (now) now->hovered = true;
    hovered_ = now;
}

void DesktopPointers::move(Engine& engine, long long pointer, Vec2 point) {
    if (pointer == kMouse) hover(engine, point);
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    it->second.over = isOver(engine, it->second, point);
    refreshPressed(it->second.button.get());
}

void DesktopPointers::up(Engine& engine, long long pointer, Vec2 point) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    const Held h = it->second;
    // The entry goes before refreshPressed(), or the lifted pointer would still count as pressing.
    held_.erase(it);
    refreshPressed(h.button.get());
    if (!isOver(engine, h, point)) return;
    // Clicks run where the engine takes input, inside a frame, so that a scene load they ask
    // for waits for the frame's end.
    engine.mainQueue().post([&engine, h] {
        // The click runs later from a copy of the hold, so the banner, button and toggle are
        // looked up again here and skipped if gone.
        if (h.closesAd) engine.state<AdNetwork>().closeShowing();
        if (auto banner = h.banner.lock(); banner && banner->isLoaded() && banner->isShown())
            banner->click();
        if (Button* b = h.button.get()) b->click();
        if (Toggle* t = h.toggle.get()) t->click();
    });
}

void DesktopPointers::releaseAll() {
    auto held = std::move(held_);
    held_.clear();
    if (Button* b = hovered_.get()) b->hovered = false;
    hovered_.reset();
    for (auto& [id, h] : held)
        if (Button* b = h.button.get()) b->pressed = false;
}

}  // namespace ts
