#pragma once
// Mouse buttons and fingers on the UI. A press on a control holds it: Button.pressed is on
// while a pointer that went down on it is over it (the hold buttons of the on-screen riding
// controls, and the pressed look). Lifting the pointer over the control it went down on clicks
// that control, inside the next frame (where the engine takes input). A press on a panel in
// front of controls reaches none of them. The local ad network's pictures come first: while a
// full-screen ad shows, only its close box takes a press; a banner takes presses over canvases.
#include <map>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace ts {

class BannerView;
class Button;
class Engine;
class Toggle;

class DesktopPointers {
  public:
    /// Pointer id of the mouse; fingers use their own ids above it.
    static constexpr long long kMouse = -1;

    /// A pointer went down at a point of the reference canvas.
    void down(Engine& engine, long long pointer, Vec2 canvasPoint);
    /// A pointer moved: a held one may leave or come back over its control; the mouse, held or
    /// not, marks the clickable button under it as hovered.
    void move(Engine& engine, long long pointer, Vec2 canvasPoint);
    /// A pointer lifted.
    void up(Engine& engine, long long pointer, Vec2 canvasPoint);
    /// Lets go of everything without clicking (the window lost focus).
    void releaseAll();
    /// Pointers held down now.
    std::size_t held() const { return held_.size(); }

  private:
    struct Held {
        Ref<Button> button;
        Ref<Toggle> toggle;
        std::weak_ptr<BannerView> banner;
        bool closesAd = false;
        bool over = true;
    };
    bool isOver(Engine& engine, const Held& h, Vec2 point) const;
    void refreshPressed(Button* button);
    void hover(Engine& engine, Vec2 point);

    std::map<long long, Held> held_;
    Ref<Button> hovered_;
};

}  // namespace ts
