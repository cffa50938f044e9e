#pragma once
// The analytics SDK: design events (a colon-structured text, optionally with a value), written
// to the analytics outbox under the channel "sdk". Events sent before initialize() are dropped,
// as a real SDK drops them. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/analytics/AnalyticsOutbox.h"

namespace ts {

class AnalyticsSdk {
  public:
    /// Receives one line when an event cannot be recorded (the game carries on without it).
    using ErrorSink = std::function<void(std::string_view)>;

    /// Writes to an in-memory outbox of its own until attach() gives it the run's outbox (what
    /// engine.state<AnalyticsSdk>() gives).
    AnalyticsSdk();
    /// Writes to `outbox` (null: an in-memory one of its own).
    explicit AnalyticsSdk(std::shared_ptr<AnalyticsOutbox> outbox);

    /// Writes later events to `outbox`; null is ignored.
    void attach(std::shared_ptr<AnalyticsOutbox> outbox);
    /// The outbox events go to.
    AnalyticsOutbox& outbox() const { return *outbox_; }
    /// Where failures are reported; standard error by default.
    void setErrorSink(ErrorSink sink);

    /// Starts the SDK; from this call on, events are recorded. Calling it again changes nothing.
    void initialize();
    /// True once initialize() has been called.
    bool isInitialized() const { return initialized_; }
    /// Records a design event without a value; false when dropped (not initialised, empty name)
    /// or not written.
    bool designEvent(std::string_view name);
    /// Records a design event with `value`; false as above.
    bool designEvent(std::string_view name, float value);
    /// Events dropped because the SDK was not initialised yet.
    std::size_t droppedCount() const { return dropped_; }

  private:
    bool send(std::string_view name, std::optional<double> value);

    std::shared_ptr<AnalyticsOutbox> outbox_;
    ErrorSink errorSink_;
    bool initialized_ = false;
    std::size_t dropped_ = 0;
};

}  // namespace ts
