#pragma once
// One event as the analytics outbox holds it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/analytics/AnalyticsChannel.h"

namespace ts {

/// A row of the outbox.
struct AnalyticsEvent {
    /// Increases with every event; never reused.
    std::int64_t id = 0;
    /// When it was recorded, ISO-8601 UTC with milliseconds: "2026-03-01T09:30:00.250Z".
    std::string timestamp;
    AnalyticsChannel channel = AnalyticsChannel::Sdk;
    /// The event text or name, byte for byte as given.
    std::string name;
    /// The design event's value, when it had one.
    std::optional<double> value;
    /// The custom event's dictionary, when it had one.
    std::optional<nlohmann::json> data;
};

}  // namespace ts
