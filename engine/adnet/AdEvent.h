#pragma once
// A list of handlers an ad object calls when something happens to it.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ts {

/// Handlers subscribed to one event of an ad; the ad network fires them on the main loop only.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler (empty ones are ignored); handlers run in the order they were added.
    void subscribe(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    /// Drops every handler.
    void clear() { handlers_.clear(); }
    /// Number of handlers.
    std::size_t size() const { return handlers_.size(); }
    /// Calls the handlers present when it starts. It works on a copy, so a handler may
    /// subscribe more handlers (they run next time) or clear the event.
    void fire(const Args&... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) handler(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace ts
