#pragma once
// The engine's analytics service: custom events by name, optionally with a dictionary of values,
// written to the analytics outbox under the channel "service". It needs no start. Main thread
// only.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsOutbox.h"

namespace ts {

class AnalyticsService {
  public:
    /// Receives one line when an event cannot be recorded (the game carries on without it).
    using ErrorSink = std::function<void(std::string_view)>;
    using Data = std::map<std::string, nlohmann::json>;

    /// Writes to an in-memory outbox of its own until attach() gives it the run's outbox (what
    /// engine.state<AnalyticsService>() gives).
    AnalyticsService();
    /// Writes to `outbox` (null: an in-memory one of its own).
    explicit AnalyticsService(std::shared_ptr<AnalyticsOutbox> outbox);

    /// Writes later events to `outbox`; null is ignored.
    void attach(std::shared_ptr<AnalyticsOutbox> outbox);
    /// The outbox events go to.
    AnalyticsOutbox& outbox() const { return *outbox_; }
    /// Where failures are reported; standard error by default.
    void setErrorSink(ErrorSink sink);

    /// Records a custom event without data; false when the name is empty or it was not written.
    bool customEvent(std::string_view name);
    /// Records a custom event with `data` stored as a JSON object; false as above.
    bool customEvent(std::string_view name, const Data& data);

  private:
    bool send(std::string_view name, const std::optional<nlohmann::json>& data);

    std::shared_ptr<AnalyticsOutbox> outbox_;
    ErrorSink errorSink_;
};

}  // namespace ts
