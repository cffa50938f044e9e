#pragma once
// One short on-screen message as the Toasts service keeps it.
#include <string>

namespace ts {

struct Toast {
    std::string text;
    bool longDuration = false;
    /// Seconds of real time until it disappears (the full duration in Toasts::history).
    double remaining = 0;
};

}  // namespace ts
