#pragma once
// The phone-style toast messages: brief texts shown over the game for a fixed span of real time.
#include <string>
#include <vector>

#include "engine/ui/Toast.h"

namespace ts {

class Engine;

class Toasts {
  public:
    /// Real seconds a short toast stays.
    static constexpr double kShortSeconds = 2.0;
    /// Real seconds a long toast stays.
    static constexpr double kLongSeconds = 3.5;
    /// Where toasts stand on the canvas, in reference pixels on the theme's spacing grid: the
    /// lowest one's distance from the bottom edge, the gap between two, and the padding around
    /// each one's words.
    static constexpr float kBottom = 90, kGap = 10, kPadding = 15;

    /// Toasts counted down by hand with update().
    Toasts() = default;
    /// The toasts of `engine`'s run (engine.state<Toasts>()), counted down by its frames.
    explicit Toasts(Engine& engine);

    /// Shows `text` at once, beside any toasts still showing.
    void show(std::string text, bool longDuration);
    /// Counts down by this frame's real seconds, which go on at time scale 0; negative or
    /// non-finite values are ignored.
    void update(double realDt);
    /// Toasts showing now, oldest first.
    const std::vector<Toast>& visible() const { return visible_; }
    /// Every toast shown since creation, in order.
    const std::vector<Toast>& history() const { return history_; }

  private:
    std::vector<Toast> visible_;
    std::vector<Toast> history_;
};

}  // namespace ts
