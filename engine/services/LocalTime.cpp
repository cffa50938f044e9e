/*
 * Computes the current instant as a base plus skipped time, and converts instants to and from
 * local text. The base is the system clock or a fixed start plus virtual seconds. The advance
 * methods only add to running totals in seconds, which now() converts afresh on each call.
 */
#include "engine/services/LocalTime.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <ctime>

namespace ts {
namespace {

using std::chrono::duration;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::seconds;

LocalTime::Point realNow() {
    return std::chrono::floor<microseconds>(std::chrono::system_clock::now());
}

// Clamped so that absurd skips saturate instead of overflowing the microsecond count.
microseconds toMicros(double secs) {
    // The limit is 1e18 microseconds and a 64-bit count holds about 9.2e18, so now() can add two
    // clamped totals to a present-day instant.
    constexpr double kLimit = 1e12;  // about 31 700 years
    secs = secs > kLimit ? kLimit : (secs < -kLimit ? -kLimit : secs);
    return std::chrono::round<microseconds>(duration<double>(secs));
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Reads `count` decimal digits at `pos`; no signs or spaces, which std::from_chars and sscanf
// would let through.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t count) {
    // The caller must make sure `text` reaches pos + count; parse does so with its length check.
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

void LocalTime::useVirtualClock() { useVirtualClock(realNow()); }

void LocalTime::useVirtualClock(Point start) {
    mode_ = Mode::Virtual;
    start_ = start;
    // Skipped time is kept, so earlier advanceMinutes calls still shift the restarted clock.
    virtualSeconds_ = 0;
}

LocalTime::Point LocalTime::now() const {
    const Point base = mode_ == Mode::Wall ? realNow() : start_ + toMicros(virtualSeconds_);
    return base + toMicros(skippedSeconds_);
}

void LocalTime::advanceVirtual(double secs) {
    if (mode_ != Mode::Virtual || !std::isfinite(secs) || secs < 0) return;
    virtualSeconds_ += secs;
}

void LocalTime::advanceMinutes(double minutes) {
    if (!std::isfinite(minutes)) return;
    skippedSeconds_ += minutes * 60.0;
}

std::string LocalTime::toText(Point point) {
    // Rounding down matters before 1970: half a second before the epoch becomes -1, where
    // truncation would give 0, a second late.
    const std::time_t t =
        static_cast<std::time_t>(std::chrono::floor<seconds>(point).time_since_epoch().count());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday,
                       local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<LocalTime::Point> LocalTime::parse(std::string_view text) {
    // Offsets in "MM/dd/yyyy HH:mm:ss".
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto month = digits(text, 0, 2), day = digits(text, 3, 2), year = digits(text, 6, 4);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2),
               second = digits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
    // The month is tested before daysInMonth, which indexes its table with month - 1. Without the
    // day check mktime would roll 02/30 into March; 02/29 passes for 2024 but not for 2023. Digits
    // carry no sign, so the time fields need only upper bounds.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) ||
        *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;

    std::tm local{};
    local.tm_year = *year - 1900;
    local.tm_mon = *month - 1;
    local.tm_mday = *day;
    local.tm_hour = *hour;
    local.tm_min = *minute;
    local.tm_sec = *second;
    local.tm_isdst = -1;  // let the zone rules decide summer time
    local.tm_wday = -1;   // mktime's -1 is also a valid instant; an untouched wday marks failure
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1) && local.tm_wday == -1) return std::nullopt;
    return Point{duration_cast<microseconds>(seconds{t})};
}

double LocalTime::minutesBetween(Point a, Point b) {
    // Negative when `a` is the earlier instant; 90 seconds apart gives 1.5.
    return duration<double, std::ratio<60>>(a - b).count();
}

}  // namespace ts
