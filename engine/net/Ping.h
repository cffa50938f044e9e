#pragma once
// Network echo probe facility: pings numeric IPv4 addresses off the main thread and publishes
// each result through the main queue, so a request only turns done while the queue drains.
//
// Real mode: an ICMP echo over an unprivileged datagram socket where the system allows one,
// otherwise a timed TCP connect to port 80, then 443 (a refused connection still proves the host
// answered). Anything that is not a dotted-quad IPv4 address fails without any network or name
// lookup. Fake modes run on the main thread only, so headless runs stay deterministic.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/PingRequest.h"

namespace ts {

class Engine;
class MainQueue;

class Ping {
  public:
    /// Budget of one real probe; a host that has not answered by then counts as unreachable.
    static constexpr std::chrono::milliseconds kTimeout{2000};

    /// Results are posted to `queue`, which must outlive this Ping.
    explicit Ping(MainQueue& queue);
    /// The probe of `engine`'s run (engine.state<Ping>()): posts to its main queue, and fake
    /// replies count the real time of its frames.
    explicit Ping(Engine& engine);
    /// Stops the workers (within a fraction of a second); unfinished requests never complete.
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    /// Starts a ping; main thread. The request is shared with the facility until it is done.
    std::shared_ptr<PingRequest> start(std::string address);

    /// Fake replies: with a value, each later request completes with that time (negative: as
    /// failed) on the first drain after `replyMs` of time passed to advance(); nullopt goes
    /// back to real pings.
    void setFake(std::optional<int> replyMs);
    /// Fake silence: later requests never complete.
    void setFakeNever();
    /// Feeds fake requests the seconds of this frame; call it before MainQueue::drain (an
    /// engine's probe is fed by the engine). Real pings ignore it.
    void advance(double seconds);
    /// Requests started so far, in any mode.
    std::size_t startedCount() const { return started_; }

  private:
    enum class Mode { Real, FakeReply, FakeNever };
    struct FakeReply {
        double dueSeconds;
        int timeMs;
        std::shared_ptr<PingRequest> request;
    };

    void complete(std::shared_ptr<PingRequest> request, int timeMs);
    void startWorkers();
    void workerLoop(std::stop_token stop);

    MainQueue& queue_;
    Mode mode_ = Mode::Real;
    int fakeReplyMs_ = 0;
    double fakeNow_ = 0;
    std::vector<FakeReply> fakeReplies_;  // in start order
    std::size_t started_ = 0;

    std::mutex jobsMutex_;
    std::condition_variable_any jobsReady_;
    std::deque<std::shared_ptr<PingRequest>> jobs_;
    std::vector<std::jthread> workers_;  // last, so they stop before the queue they read goes
};

}  // namespace ts
