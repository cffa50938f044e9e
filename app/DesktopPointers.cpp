#include "app/DesktopPointers.h"

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/core/Engine.h"
#include "engine/render/AdLayout.h"
#include "engine/render/CanvasOrder.h"
#include "engine/services/MainQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace ts {

bool DesktopPointers::isOver(Engine& engine, const Held& h, Vec2 point) const {
    if (h.closesAd) return AdLayout::closeBox().contains(point);
    if (auto banner = h.banner.lock()) return AdLayout::bannerRect(*banner).contains(point);
    const CanvasOrder::Hit hit = CanvasOrder::hit(engine, point);
    return (h.button && hit.button == h.button.get()) || (h.toggle && hit.toggle == h.toggle.get());
}

void DesktopPointers::refreshPressed(Button* button) {
    if (!button) return;
    bool pressed = false;
    for (const auto& [id, h] : held_)
        if (h.button.get() == button && h.over) pressed = true;
    button->pressed = pressed;
}

void DesktopPointers::down(Engine& engine, long long pointer, Vec2 point) {
    up(engine, pointer, {-1e9f, -1e9f});
    Held h;
    const AdNetwork& ads = engine.state<AdNetwork>();
    if (ads.showing()) {
        h.closesAd = true;
        if (AdLayout::closeBox().contains(point)) held_[pointer] = h;
        return;
    }
    const auto banners = AdLayout::visibleBanners(ads);
    for (auto it = banners.rbegin(); it != banners.rend(); ++it)
        if (AdLayout::bannerRect(**it).contains(point)) {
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

void DesktopPointers::move(Engine& engine, long long pointer, Vec2 point) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    it->second.over = isOver(engine, it->second, point);
    refreshPressed(it->second.button.get());
}

void DesktopPointers::up(Engine& engine, long long pointer, Vec2 point) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    const Held h = it->second;
    held_.erase(it);
    refreshPressed(h.button.get());
    if (!isOver(engine, h, point)) return;
    // Clicks run where the engine takes input, inside a frame, so that a scene load they ask
    // for waits for the frame's end.
    engine.mainQueue().post([&engine, h] {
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
    for (auto& [id, h] : held)
        if (Button* b = h.button.get()) b->pressed = false;
}

}  // namespace ts
