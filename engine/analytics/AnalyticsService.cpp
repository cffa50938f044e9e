/*
 * Records custom events in a shared outbox, with no start step to wait for. The overload with data
 * builds a JSON object first, then both overloads go through send, which rejects empty names and
 * reports outbox errors to the sink as a false result.
 */
#include "engine/analytics/AnalyticsService.h"

#include <iostream>
#include <utility>

namespace ts {
namespace {

void printToStandardError(std::string_view line) {
    std::cerr << line << '\n';
}

}  // namespace

AnalyticsService::AnalyticsService() : AnalyticsService(nullptr) {}

AnalyticsService::AnalyticsService(std::shared_ptr<AnalyticsOutbox> outbox)
    : outbox_(outbox ? std::move(outbox)
                     : std::shared_ptr<AnalyticsOutbox>(AnalyticsOutbox::inMemory())),
      errorSink_(printToStandardError) {}

void AnalyticsService::attach(std::shared_ptr<AnalyticsOutbox> outbox) {
    if (outbox) outbox_ = std::move(outbox);
}

void AnalyticsService::setErrorSink(ErrorSink sink) {
    // An empty function would throw when send calls it, so it is replaced by the default.
    errorSink_ = sink ? std::move(sink) : ErrorSink(printToStandardError);
}

bool AnalyticsService::customEvent(std::string_view name) {
    return send(name, std::nullopt);
}

bool AnalyticsService::customEvent(std::string_view name, const Data& data) {
    nlohmann::json object = nlohmann::json::object();
    // Starting from an explicit object makes an empty map store {}, while the overload without
    // data passes no JSON at all.
    for (const auto& [key, value] : data) object[key] = value;
    return send(name, object);
}

bool AnalyticsService::send(std::string_view name, const std::optional<nlohmann::json>& data) {
    if (name.empty()) {
        errorSink_("analytics: custom event without a name dropped");
        return false;
    }
    try {
        outbox_->record(AnalyticsChannel::Service, name, std::nullopt, data);
        return true;
    } catch (const AnalyticsOutboxError& e) {
        errorSink_(e.what());
        return false;
    }
}

}  // namespace ts
