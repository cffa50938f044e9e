#pragma once
// The advertising settings of one engine run: the probe address and the ad network ids of the
// content folder's settings.json (/probeAddress, /ads/units/<field name>). Components have no
// content folder, so the start-up code fills these once with load(); the facade then takes every
// id its scene leaves empty from here, and the probe pings probeAddress. A scene run on its own
// (a test) sets them directly, or sets the facade's fields instead.
#include <map>
#include <string>
#include <string_view>

namespace ts {

class Content;
class Engine;

struct AdSettings {
    /// Numeric IPv4 address of a well-known public host that the connectivity probe pings.
    std::string probeAddress;
    /// Ad network ids by the name of the facade's field (kAdIdFields); a missing one is empty.
    std::map<std::string, std::string, std::less<>> ids;

    /// The id for the facade's field `name`, "" when none is set.
    const std::string& id(std::string_view name) const;

    /// The settings of this engine run; empty until loaded or set.
    static AdSettings& of(Engine& engine);
    /// Fills the run's settings from /probeAddress and /ads/units/<field name> for each of
    /// kAdIdFields; a missing setting stays empty.
    static void load(Engine& engine, const Content& content);
};

}  // namespace ts
