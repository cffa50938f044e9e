#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/services/MainQueue.h"

namespace ts {
namespace {

using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kWorkerCount = 2;
// Blocking waits are cut into slices so a stopping worker notices within one slice.
constexpr milliseconds kSlice{50};

class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

std::optional<sockaddr_in> parseIpv4(const std::string& address) {
    if (address.find('\0') != std::string::npos) return std::nullopt;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return std::nullopt;
    return to;
}

int elapsedMs(Steady::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<milliseconds>(Steady::now() - since).count());
}

// Waits for `events` on `fd` until the deadline or a stop; true when they arrived.
bool waitFor(int fd, short events, Steady::time_point deadline, const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Steady::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, events, 0};
        const int rc = ::poll(&p, 1, static_cast<int>(std::min(left, kSlice).count()));
        if (rc > 0) return true;
        if (rc < 0 && errno != EINTR) return false;
    }
    return false;
}

// ICMP echo over a datagram socket. nullopt when the system does not offer such sockets to this
// user (see net.ipv4.ping_group_range), so the caller can fall back to TCP.
std::optional<int> icmpEcho(sockaddr_in to, Steady::time_point deadline,
                            const std::stop_token& stop) {
    Socket sock(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP));
    if (!sock.valid()) return std::nullopt;

    // Echo request: type 8, code 0, checksum, identifier, sequence, payload. The kernel owns the
    // identifier of such sockets and fills in the checksum, so both go out as zero.
    constexpr std::uint8_t kEchoRequest = 8, kEchoReply = 0;
    static std::atomic<std::uint16_t> nextSequence{1};
    const std::uint16_t sequence = nextSequence++;
    std::array<std::uint8_t, 16> packet{};
    packet[0] = kEchoRequest;
    packet[6] = static_cast<std::uint8_t>(sequence >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence & 0xff);
    std::memcpy(packet.data() + 8, "trailspn", 8);

    const auto sent = Steady::now();
    if (::sendto(sock.fd(), packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to) < 0)
        return errno == EACCES || errno == EPERM ? std::nullopt : std::optional<int>(-1);

    std::array<std::uint8_t, 512> reply{};
    while (waitFor(sock.fd(), POLLIN, deadline, stop)) {
        const ssize_t got = ::recv(sock.fd(), reply.data(), reply.size(), 0);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return -1;  // an ICMP error came back: unreachable
        }
        if (got >= 8 && reply[0] == kEchoReply &&
            ((reply[6] << 8) | reply[7]) == static_cast<int>(sequence))
            return elapsedMs(sent);
    }
    return -1;
}

// Timed TCP connect. A refusal means the host itself answered, which is what the probe asks.
// nullopt when this port failed quickly and another port may still be tried.
std::optional<int> tcpConnect(sockaddr_in to, std::uint16_t port, Steady::time_point deadline,
                              const std::stop_token& stop) {
    Socket sock(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!sock.valid()) return std::nullopt;
    to.sin_port = htons(port);
    const auto started = Steady::now();
    if (::connect(sock.fd(), reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 ||
        errno == ECONNREFUSED)
        return elapsedMs(started);
    if (errno != EINPROGRESS) return std::nullopt;
    if (!waitFor(sock.fd(), POLLOUT, deadline, stop)) return -1;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(sock.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return std::nullopt;
    if (error == 0 || error == ECONNREFUSED) return elapsedMs(started);
    return std::nullopt;
}

int probe(const std::string& address, const std::stop_token& stop) {
    const auto to = parseIpv4(address);
    if (!to) return -1;
    const auto deadline = Steady::now() + Ping::kTimeout;
    if (const auto echo = icmpEcho(*to, deadline, stop)) return *echo;
    for (const std::uint16_t port : {std::uint16_t{80}, std::uint16_t{443}}) {
        if (stop.stop_requested() || Steady::now() >= deadline) break;
        if (const auto connected = tcpConnect(*to, port, deadline, stop)) return *connected;
    }
    return -1;
}

}  // namespace

Ping::Ping(MainQueue& queue) : queue_(queue) {}

Ping::Ping(Engine& engine) : Ping(engine.mainQueue()) {
    engine.addServiceStep(Engine::ServiceStage::Probe,
                          [this](const Clock& clock) { advance(clock.realDelta()); });
}

Ping::~Ping() {
    // jthread's destructor asks for a stop and joins; the waits below it notice within a slice.
    for (auto& worker : workers_) worker.request_stop();
    workers_.clear();
}

std::shared_ptr<PingRequest> Ping::start(std::string address) {
    ++started_;
    auto request = std::make_shared<PingRequest>(std::move(address));
    if (!parseIpv4(request->address())) {
        complete(request, -1);
        return request;
    }
    switch (mode_) {
        case Mode::FakeNever:
            break;
        case Mode::FakeReply:
            if (fakeReplyMs_ <= 0)
                complete(request, fakeReplyMs_ < 0 ? -1 : 0);
            else
                fakeReplies_.push_back({fakeNow_ + fakeReplyMs_ / 1000.0, fakeReplyMs_, request});
            break;
        case Mode::Real: {
            startWorkers();
            {
                std::lock_guard lock(jobsMutex_);
                jobs_.push_back(request);
            }
            jobsReady_.notify_one();
            break;
        }
    }
    return request;
}

void Ping::setFake(std::optional<int> replyMs) {
    mode_ = replyMs ? Mode::FakeReply : Mode::Real;
    fakeReplyMs_ = replyMs.value_or(0);
}

void Ping::setFakeNever() {
    mode_ = Mode::FakeNever;
}

void Ping::advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    fakeNow_ += seconds;
    // The tolerance lets 100 ms fall due after six frames of 1/60 s despite rounding; the stable
    // partition keeps start order among replies that fall due together.
    constexpr double kTolerance = 1e-9;
    const auto firstPending = std::stable_partition(
        fakeReplies_.begin(), fakeReplies_.end(),
        [this](const FakeReply& r) { return r.dueSeconds <= fakeNow_ + kTolerance; });
    for (auto it = fakeReplies_.begin(); it != firstPending; ++it)
        complete(it->request, it->timeMs);
    fakeReplies_.erase(fakeReplies_.begin(), firstPending);
}

void Ping::complete(std::shared_ptr<PingRequest> request, int timeMs) {
    queue_.post([request = std::move(request), timeMs] { request->finish(timeMs); });
}

void Ping::startWorkers() {
    if (!workers_.empty()) return;
    for (std::size_t i = 0; i < kWorkerCount; ++i)
        workers_.emplace_back([this](std::stop_token stop) { workerLoop(stop); });
}

void Ping::workerLoop(std::stop_token stop) {
    while (true) {
        std::shared_ptr<PingRequest> request;
        {
            std::unique_lock lock(jobsMutex_);
            if (!jobsReady_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
            request = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The address is never written after start, so reading it here is race-free; the
        // result itself is handed back through the queue.
        const int timeMs = probe(request->address(), stop);
        if (stop.stop_requested()) return;
        complete(std::move(request), timeMs);
    }
}

}  // namespace ts
