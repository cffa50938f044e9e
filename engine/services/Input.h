#pragma once
// Keyboard state as the game reads it: keys that went down this frame and keys held down.
#include <bitset>

#include "engine/services/Key.h"

namespace ts {

class Input {
  public:
    /// Queues a key press for the next frame (from the front end or a script).
    void press(Key key) { queued_.set(index(key)); }
    /// Starts a frame: the queued presses become this frame's, last frame's are forgotten.
    void beginFrame();
    /// Whether `key` went down this frame.
    bool wentDown(Key key) const { return thisFrame_.test(index(key)); }
    /// Records whether `key` is held down now.
    void setHeld(Key key, bool held) { held_.set(index(key), held); }
    bool isHeld(Key key) const { return held_.test(index(key)); }

  private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::bitset<kKeyCount> queued_;
    std::bitset<kKeyCount> thisFrame_;
    std::bitset<kKeyCount> held_;
};

}  // namespace ts
