#pragma once
// Keyboard state as the game reads it: keys that went down this frame and keys held down, and
// the name of the keyboard key each of them is bound to, so what the game tells the player to
// press is what the player's own key map says. The front end that reads a key map names the
// bound keys; without one (headless runs) each key goes by its own keycap.
#include <array>
#include <bitset>
#include <string>
#include <utility>

#include "engine/services/Key.h"

namespace ts {

class Input {
  public:
    Input();

    /// Queues a key press for the next frame (from the front end or a script).
    void press(Key key) { queued_.set(index(key)); }
    /// Starts a frame: the queued presses become this frame's, last frame's are forgotten.
    void beginFrame();
    /// Whether `key` went down this frame.
    bool wentDown(Key key) const { return thisFrame_.test(index(key)); }
    /// Records whether `key` is held down now.
    void setHeld(Key key, bool held) { held_.set(index(key), held); }
    bool isHeld(Key key) const { return held_.test(index(key)); }

    /// Names the keyboard key `key` is bound to ("J", "Left"); empty when none is.
    void setBoundName(Key key, std::string name) { bound_.at(index(key)) = std::move(name); }
    /// The name of the keyboard key `key` is bound to; its keycap until a front end names one.
    const std::string& boundName(Key key) const { return bound_.at(index(key)); }

  private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::bitset<kKeyCount> queued_;
    std::bitset<kKeyCount> thisFrame_;
    std::bitset<kKeyCount> held_;
    std::array<std::string, kKeyCount> bound_;
};

}  // namespace ts
