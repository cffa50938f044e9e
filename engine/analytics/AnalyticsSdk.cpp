/*
 * Passes named design events on to a shared outbox and turns failures into a false result. The
 * public overloads meet in send, which checks the start flag, then the name, then writes. A
 * storage error ends at the error sink, so callers need no try block.
 */
#include "engine/analytics/AnalyticsSdk.h"

#include <iostream>
#include <utility>

namespace ts {
namespace {

void toStandardError(std::string_view line) {
    std::cerr << line << '\n';
}

}  // namespace

AnalyticsSdk::AnalyticsSdk() : AnalyticsSdk(nullptr) {}

AnalyticsSdk::AnalyticsSdk(std::shared_ptr<AnalyticsOutbox> outbox)
    : outbox_(outbox ? std::move(outbox)
                     : std::shared_ptr<AnalyticsOutbox>(AnalyticsOutbox::inMemory())),
      errorSink_(toStandardError) {}

void AnalyticsSdk::attach(std::shared_ptr<AnalyticsOutbox> outbox) {
    // Skipping null keeps outbox_ fit to dereference in send. Events already written stay in the
    // former outbox.
    if (outbox) outbox_ = std::move(outbox);
}

void AnalyticsSdk::setErrorSink(ErrorSink sink) {
    errorSink_ = sink ? std::move(sink) : ErrorSink(toStandardError);
}

void AnalyticsSdk::initialize() {
    initialized_ = true;
}

bool AnalyticsSdk::designEvent(std::string_view name) {
    return send(name, std::nullopt);
}

bool AnalyticsSdk::designEvent(std::string_view name, float value) {
    return send(name, static_cast<double>(value));
}

bool AnalyticsSdk::send(std::string_view name, std::optional<double> value) {
    if (!initialized_) {
        // This check comes first, so an unnamed event before the start counts here and is not
        // reported.
        ++dropped_;
        return false;
    }
    if (name.empty()) {
        errorSink_("analytics: design event without a name dropped");
        return false;
    }
    try {
        outbox_->record(AnalyticsChannel::Sdk, name, value);
        return true;
    } catch (const AnalyticsOutboxError& e) {
        errorSink_(e.what());
        return false;
    }
}

}  // namespace ts
