#pragma once
// Which of the two analytics channels an event came through.
#include <optional>
#include <string_view>

namespace ts {

/// The analytics SDK's design events, or the engine analytics service's custom events.
enum class AnalyticsChannel { Sdk, Service };

/// The text stored in the outbox: "sdk" or "service".
constexpr std::string_view toString(AnalyticsChannel channel) {
    return channel == AnalyticsChannel::Sdk ? "sdk" : "service";
}

/// The channel named by `text` ("sdk" or "service"), nullopt for anything else.
constexpr std::optional<AnalyticsChannel> analyticsChannelFromText(std::string_view text) {
    if (text == "sdk") return AnalyticsChannel::Sdk;
    if (text == "service") return AnalyticsChannel::Service;
    return std::nullopt;
}

}  // namespace ts
