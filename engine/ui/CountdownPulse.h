#pragma once
// The look of a countdown running out, over its label's own look: below `below` seconds the
// text is drawn in `color` and swells by `swell` of its size as each second begins, easing back
// before the next; with more time left (time added, a new attempt) the label is drawn as it is
// configured again. The countdown tells it the time it shows; front ends draw it.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace ts {

class Label;

class CountdownPulse : public Component {
  public:
    /// The pulse on `label`'s object, added with its defaults when it has none.
    static CountdownPulse& on(Label& label);

    /// Shows `secondsLeft`: warns while 0 < secondsLeft < below.
    void show(float secondsLeft);
    /// Whether the label is drawn in the warning look now.
    bool warning() const { return warning_; }
    /// The colour to draw a label of colour `base` in (its alpha kept).
    Color drawnColor(Color base) const;
    /// The factor to draw the label's text size with, 1 .. 1 + swell.
    float drawnScale() const;

    // Configured fields.
    /// Seconds left below which the countdown warns.
    float below = 5;
    Color color{1, 0.23f, 0.19f, 1};
    /// Share of its size the text grows by as a second begins.
    float swell = 0.25f;

  private:
    bool warning_ = false;
    // 1 as a second begins, falling to 0 as it runs out.
    float beat_ = 0;
};

}  // namespace ts
