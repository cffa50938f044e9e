#include "game/ads/CheckInternetConnectivity.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/net/Ping.h"
#include "game/ads/AdSettings.h"
#include "game/ads/MissingComponent.h"

namespace ts {

namespace {
// Sums of frame deltas miss round numbers by a few ulps: three frames of 1/60 s are a check.
constexpr double kTimeSlack = 1e-7;

struct ProbeSlot {
    Ref<CheckInternetConnectivity> probe;
};
}  // namespace

Ref<CheckInternetConnectivity>& CheckInternetConnectivity::_instance(Engine& engine) {
    return engine.state<ProbeSlot>().probe;
}

CheckInternetConnectivity& CheckInternetConnectivity::require(Engine& engine) {
    return required(_instance(engine), "CheckInternetConnectivity", "the connectivity probe");
}

// The first probe keeps the registration while it exists.
void CheckInternetConnectivity::onCreate() {
    Ref<CheckInternetConnectivity>& registered = _instance(engine());
    if (!registered) registered = Ref<CheckInternetConnectivity>(this);
}

void CheckInternetConnectivity::CheckInternetConnection(Callback callback) {
    if (busy) return;
    busy = true;
    startRoutine(probe(AdSettings::of(engine()).probeAddress, std::move(callback)));
}

Routine CheckInternetConnectivity::probe(std::string address, Callback callback) {
    std::shared_ptr<PingRequest> ping = engine().state<Ping>().start(std::move(address));
    const Clock& clock = engine().clock();
    while (!ping->isDone() && tempTime < timeOut) {
        tempTime += static_cast<float>(clock.delta());
        // Each check lasts its full 0.05 s of real time from the frame it starts in. Back-to-back
        // timed waits would keep a 0.05 s rhythm instead, so on frames that do not divide 0.05 s
        // some checks would end early and a timeout would come sooner in real time.
        const double checkEnds = clock.realTime() + kCheckSeconds;
        co_await until([&clock, checkEnds] { return clock.realTime() + kTimeSlack >= checkEnds; });
    }
    const float taken = tempTime;
    const float budget = timeOut;
    busy = false;
    tempTime = 0;
    // A ping that failed is done without a reply time (it reads -1): no reply, no answer.
    const bool replied = ping->isDone() && ping->time() >= 0;
    const bool answer = taken < budget && replied && ping->time() < kSlowReplyMs;
    if (callback) callback(answer, ping);
}

namespace {
const Registration<CheckInternetConnectivity> checkInternetConnectivityRegistration{
    "CheckInternetConnectivity", [](TypeBuilder<CheckInternetConnectivity>& t) {
        using P = CheckInternetConnectivity;
        t.field("timeOut", &P::timeOut).field("tempTime", &P::tempTime).field("busy", &P::busy);
    }};
}  // namespace

}  // namespace ts
