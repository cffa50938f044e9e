#pragma once
// Frame time: scaled and real delta of this frame, the global time scale, totals and frame count.
#include <algorithm>
#include <chrono>
#include <cstdint>

namespace ts {

/// Frame deltas add up with rounding error (180 frames of 1/60 s fall a hair short of 3 s): a
/// wait, a tween, a sound or an effect counts as over when it is this close to its end, seconds.
inline constexpr double kTimeEpsilon = 1e-7;

class Clock {
  public:
    /// Virtual clock: every frame lasts exactly `realDelta` seconds of real time.
    static Clock makeVirtual(double realDelta = 1.0 / 60.0);
    /// Wall clock: real deltas are measured and capped at `maxDelta`.
    static Clock makeWall(double maxDelta = 0.1);

    /// Starts a frame: fixes both deltas from the time scale now in force (both 0 while the game
    /// is suspended).
    void beginFrame();
    /// Scaled seconds of this frame (fixed at its start).
    double delta() const { return delta_; }
    /// Real seconds of this frame, whatever the time scale.
    double realDelta() const { return realDelta_; }
    /// Scaled seconds since the run started.
    double time() const { return time_; }
    /// Real seconds since the run started.
    double realTime() const { return realTime_; }
    /// Seconds this frame lasted for the front end, whether the game is suspended or not.
    double wallDelta() const { return wallDelta_; }
    /// Total of wallDelta since the run started.
    double wallTime() const { return wallTime_; }
    /// Suspends the game from the next frame on, as a phone's system does while a full-screen ad
    /// covers it: frames still pass wall time, but no scaled or real time for the game.
    void setSuspended(bool on) { suspended_ = on; }
    /// True while the game is suspended.
    bool suspended() const { return suspended_; }
    /// Largest time scale; more would make a frame run thousands of physics steps.
    static constexpr double kMaxTimeScale = 100;
    /// Global time scale; a change is seen by reads at once and by deltas from the next frame.
    double timeScale() const { return timeScale_; }
    /// Clamped to [0, kMaxTimeScale]; a value that is not a number counts as 0.
    void setTimeScale(double s) { timeScale_ = s > 0 ? std::min(s, kMaxTimeScale) : 0; }
    /// Frames begun so far.
    std::uint64_t frameCount() const { return frames_; }
    bool isVirtual() const { return virtual_; }
    /// Changes the fixed real delta of a virtual clock.
    void setVirtualDelta(double d) { fixedDelta_ = d; }
    /// Drops the time since the last frame (after a pause of the process, e.g. focus loss).
    void resetWallReference() { last_ = std::chrono::steady_clock::now(); }

  private:
    bool virtual_ = true;
    double fixedDelta_ = 1.0 / 60.0;
    double maxDelta_ = 0.1;
    std::chrono::steady_clock::time_point last_{};
    double delta_ = 0, realDelta_ = 0, time_ = 0, realTime_ = 0, timeScale_ = 1;
    double wallDelta_ = 0, wallTime_ = 0;
    bool suspended_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace ts
