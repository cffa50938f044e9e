#pragma once
// The interstitial placement: when its object becomes active, and whenever the facade or a
// session controller asks, it probes the network and then shows an interstitial if the ad
// service has one loaded. The probe's answer changes nothing here: either way the service is
// asked, and its "not loaded" answer starts the next load. A request while a probe runs is
// dropped by the probe.
#include <memory>

#include "engine/core/Component.h"
#include "game/ads/Adspref.h"

namespace ts {

class PingRequest;

class AdsCaller : public Component {
  public:
    /// Asks for an interstitial; returns at once. Both arguments are accepted and ignored.
    /// Nothing without some network; otherwise a probe with InternetResponce as its answer.
    virtual void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne);
    /// The probe's answer: true goes to AdmobAd(), false to CallStaticAd().
    void InternetResponce(bool answer, std::shared_ptr<PingRequest> ping);
    /// Shows the service's interstitial when it has one loaded; failures are logged.
    void AdmobAd();
    /// The same test and show as AdmobAd().
    void CallStaticAd();
    /// AdmobAd() at once, with no reachability test and no probe (bound to a button).
    void CallingToAds();

    /// True on the splash: no interstitial when the object becomes active.
    bool isSplash = false;

  protected:
    void onActivate() override;

  private:
    void startProbe();
};

}  // namespace ts
