#pragma once
// The connectivity probe: does a ping to a well-known public host come back quickly? One probe
// at a time; a request made while one runs is dropped (its callback never runs). The budget
// counts one frame of scaled time per check while each check lasts at least 0.05 s of real
// time, so a paused game (time scale 0) probes until the ping is done. The answer is true when
// the ping replied within the budget and in under 120 ms.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class PingRequest;

class CheckInternetConnectivity : public Component {
  public:
    /// The answer, and the platform's ping handle of this probe.
    using Callback = std::function<void(bool answer, std::shared_ptr<PingRequest> ping)>;
    /// A reply this many milliseconds or slower counts as a slow network.
    static constexpr int kSlowReplyMs = 120;
    /// Real seconds between two checks of one probe.
    static constexpr double kCheckSeconds = 0.05;

    /// The registered probe of this engine run: the first one, until it is gone.
    static Ref<CheckInternetConnectivity>& _instance(Engine& engine);
    /// The registered probe; throws MissingComponent when there is none.
    static CheckInternetConnectivity& require(Engine& engine);

    /// Starts a probe of the run's AdSettings probe address; dropped while `busy`. The callback
    /// runs once, after `busy` and `tempTime` are reset, so it may start the next probe.
    void CheckInternetConnection(Callback callback);

    /// Seconds of budget of one probe, counted in frames of scaled time.
    float timeOut = 1;
    /// Seconds counted so far in the current probe; 0 between probes.
    float tempTime = 0;
    /// From the start of a probe until its answer is computed. A probe whose component stops
    /// it midway (deactivated, destroyed) leaves it set, and every later request is dropped.
    bool busy = false;

  protected:
    void onCreate() override;

  private:
    Routine probe(std::string address, Callback callback);
};

}  // namespace ts
