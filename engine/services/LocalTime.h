#pragma once
// Local civil date and time: a wall or virtual clock, its text form, parsing and differences.
//
// Culture: the game always uses the invariant culture, whatever the device's locale, so a
// stored text reads back the same after the user changes language or region. Its general form
// is the short date, a space and the long time: "MM/dd/yyyy HH:mm:ss", two-digit month, day,
// hour (24-hour clock), minute and second, four-digit year, e.g. "12/29/2026 22:40:05".
// Texts are local time in the process's time zone (TZ), without a zone marker.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ts {

class LocalTime {
public:
    /// An instant, microsecond resolution; wide enough for years 1 to 9999.
    using Point = std::chrono::sys_time<std::chrono::microseconds>;
    enum class Mode { Wall, Virtual };

    /// A wall clock.
    LocalTime() = default;

    /// Virtual clock starting at the real time of this call (launch), moved only by advances.
    void useVirtualClock();
    /// Virtual clock starting at `start`; for tests that need a fixed calendar.
    void useVirtualClock(Point start);
    Mode mode() const { return mode_; }

    /// The current instant: real time (wall) or start plus virtual seconds (virtual), plus every
    /// minute skipped with advanceMinutes.
    Point now() const;
    /// Virtual clock only: adds one frame's seconds; ignored in wall mode and for negative or
    /// non-finite values.
    void advanceVirtual(double seconds);
    /// Skips the clock ahead (or back, if negative) by `minutes` in either mode, as a test runner
    /// does to pass a cooldown; non-finite values are ignored.
    void advanceMinutes(double minutes);

    /// "MM/dd/yyyy HH:mm:ss" of `point` in local time; the fraction of a second is dropped.
    static std::string toText(Point point);
    /// Reads exactly the form toText writes (years 0001 to 9999, real calendar days only);
    /// nullopt for anything else. Never throws.
    static std::optional<Point> parse(std::string_view text);
    /// a - b in minutes, with the fraction.
    static double minutesBetween(Point a, Point b);

private:
    Mode mode_ = Mode::Wall;
    Point start_{};
    double virtualSeconds_ = 0;
    double skippedSeconds_ = 0;
};

}  // namespace ts
