#pragma once
// The kinds of ad the local ad network serves.
#include <string_view>

namespace ts {

/// What an ad object is; front ends draw each kind in its own way.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };

/// Lower-case name for log lines and scripts: "banner", "interstitial", "rewarded",
/// "rewarded interstitial".
constexpr std::string_view toString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded interstitial";
    }
    return "unknown";
}

}  // namespace ts
