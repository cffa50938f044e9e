#pragma once
// The advertising settings of one engine run: the probe address and the ad unit ids of the
// content folder's settings.json (/probeAddress, /ads/units/...). Components have no content
// folder, so the start-up code fills these once with load(); the facade then takes every unit id
// its scene leaves empty from here, and the probe pings probeAddress. A scene run on its own (a
// test) sets them directly, or sets the facade's fields instead.
#include <string>

namespace ts {

class Content;
class Engine;

struct AdSettings {
    /// Numeric IPv4 address of a well-known public host that the connectivity probe pings.
    std::string probeAddress;
    // Ad unit ids, named as the facade's fields.
    std::string admobAppID;
    std::string admobBanner;
    std::string admobBigBanner;
    std::string admobFailoverBanner;
    std::string admobInterstial;
    std::string admobRewardedInterstial;
    std::string admobRewarded;

    /// The settings of this engine run; empty until loaded or set.
    static AdSettings& of(Engine& engine);
    /// Fills the run's settings from /probeAddress and /ads/units/<field name>; a missing
    /// setting stays empty.
    static void load(Engine& engine, const Content& content);
};

}  // namespace ts
