#pragma once
// Why a load or a show did not work, with a text a handler can log as it stands.
#include <string>

namespace ts {

/// The kind of failure; the text carries the particulars.
enum class AdErrorCode {
    NoFill,           ///< the network had no ad for this request
    InvalidRequest,   ///< empty ad unit id or unusable banner size
    NotReady,         ///< show() on an ad that has not loaded (or was shown already)
    AlreadyShowing,   ///< another full-screen ad is on screen
    FrequencyCapped,  ///< an interstitial asked for sooner than the frequency cap allows
};

/// A failure reported through an ad's failed-to-load or failed-to-show event.
struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    /// One readable sentence, e.g. "No fill for ad unit 'local-banner-0001'."
    std::string message;
};

}  // namespace ts
