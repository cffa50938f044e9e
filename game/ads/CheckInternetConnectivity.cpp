#include "game/ads/CheckInternetConnectivity.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Ping.h"
#include "game/ads/AdSettings.h"

namespace ts {

namespace {
struct ProbeSlot {
    Ref<CheckInternetConnectivity> probe;
};
}  // namespace

Ref<CheckInternetConnectivity>& CheckInternetConnectivity::_instance(Engine& engine) {
    return engine.state<ProbeSlot>().probe;
}

CheckInternetConnectivity& CheckInternetConnectivity::require(Engine& engine) {
    if (CheckInternetConnectivity* probe = _instance(engine).get()) return *probe;
    throw std::runtime_error(
        "no CheckInternetConnectivity is registered: the connectivity probe is missing");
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
    std::shared_ptr<PingRequest> ping = engine().ping().start(std::move(address));
    while (!ping->isDone() && tempTime < timeOut) {
        tempTime += static_cast<float>(engine().clock().delta());
        co_await realSeconds(kCheckSeconds);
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
const Registration<CheckInternetConnectivity> reg{
    "CheckInternetConnectivity", [](TypeBuilder<CheckInternetConnectivity>& t) {
        using P = CheckInternetConnectivity;
        t.field("timeOut", &P::timeOut).field("tempTime", &P::tempTime).field("busy", &P::busy);
    }};
}  // namespace

}  // namespace ts
