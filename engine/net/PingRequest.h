#pragma once
// One network echo probe started by Ping: its address and, once done, its round-trip time.
#include <string>
#include <utility>

namespace ts {

class PingRequest {
public:
    /// Pending request to `address`; only Ping completes it.
    explicit PingRequest(std::string address) : address_(std::move(address)) {}

    /// The address as given to Ping::start.
    const std::string& address() const { return address_; }
    /// True once the result arrived; flips only inside MainQueue::drain, on the main thread.
    bool isDone() const { return done_; }
    /// Round-trip time in milliseconds once done; -1 while pending, on timeout or failure.
    int time() const { return timeMs_; }

private:
    friend class Ping;
    void finish(int timeMs) {
        timeMs_ = timeMs;
        done_ = true;
    }

    std::string address_;
    bool done_ = false;
    int timeMs_ = -1;
};

}  // namespace ts
