#pragma once
// Shared pieces of the advertising tests: an engine on a virtual clock with a fast, always
// filling local ad network and a fake ping, the kept ad object the game's first scene carries
// (facade, ad service, probe, caller, coordinator, initialiser and rewarded-interstitial holder),
// reward buttons that count their events, and the log lines and toasts of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/adnet/InterstitialAd.h"
#include "engine/adnet/RewardedAd.h"
#include "engine/adnet/RewardedInterstitialAd.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/App.h"
#include "engine/net/Ping.h"
#include "engine/ui/Toasts.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdsCaller.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/ads/CheckInternetConnectivity.h"
#include "game/ads/IntitializeAdmob.h"
#include "game/ads/RewardVideoAdCaller.h"
#include "game/ads/RewardedInterstitial.h"
#include "game/ads/RewardedInterstitialAdCaller.h"
#include "game/ads/WatchRewardedVideoAd.h"

namespace ts::test {

constexpr double kFrame = 1.0 / 60.0;
/// Seconds from a load to its result in these tests.
constexpr double kLatency = 0.5;

/// A detached root: no hooks run until it is installed.
inline std::unique_ptr<SceneObject> detachedObject(Engine& e, std::string name,
                                                   bool active = true) {
    auto o = std::make_unique<SceneObject>(e, std::move(name));
    o->setActive(active);
    return o;
}

/// What each ad component of the kept object should be; tests change it before building.
struct AdsShape {
    bool holder = true;
    bool IsForFamily = false;
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    BannerType bannerType = BannerType::Simple_Banner;
};

/// The run and its kept ad object; usable on its own where a table of cases needs a fresh run
/// per row.
class AdsWorld {
  public:
    AdsWorld() { boot(); }
    virtual ~AdsWorld() = default;
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    Engine& engine() { return *engine_; }
    AdNetwork& network() { return engine().state<AdNetwork>(); }
    IntitializeAdmob::Slots& slots() { return IntitializeAdmob::slots(engine()); }

    /// Starts the run afresh (a relaunch), keeping the log hooked.
    void boot(Engine::Options options = {}) {
        engine_ = std::make_unique<Engine>(std::move(options));
        lines.clear();
        engine_->log().addSink([this](std::string_view line) { lines.emplace_back(line); });
        engine_->app().setReachability(Reachability::LocalNetwork);
        engine_->state<Ping>().setFake(20);
        AdSettings::of(*engine_).probeAddress = "192.0.2.10";
        AdNetworkConfig config;
        config.latencySeconds = kLatency;
        config.interstitialSeconds = 5;
        config.rewardedSeconds = 15;
        network().configure(config);
    }

    /// The kept ad object, as the first scene places it. Its caller is the splash's, so it
    /// shows nothing when it becomes active.
    void buildAds(const AdsShape& shape = {}) {
        auto root = detachedObject(engine(), "Ads");
        facade = &root->add<AdsManager_ZL>();
        facade->IsForFamily = shape.IsForFamily;
        facade->showBanner = shape.showBanner;
        facade->bannerType = shape.bannerType;
        facade->admobBanner = "unit-banner";
        facade->admobBigBanner = "unit-big";
        facade->admobInterstial = "unit-interstitial";
        facade->admobRewarded = "unit-rewarded";
        facade->admobRewardedInterstial = "unit-rewarded-interstitial";
        service = &root->add<IntitializeAdmob>();
        probe = &root->add<CheckInternetConnectivity>();
        caller = &root->add<AdsCaller>();
        caller->isSplash = true;
        facade->adCaller = Ref<AdsCaller>(caller);
        coordinator = &root->add<WatchRewardedVideoAd>();
        initialiser = &root->add<AdsInitilizer>();
        if (shape.holder) holder = &root->add<RewardedInterstitial>();
        adsRoot = &engine().install(std::move(root));
        engine().runFrame();  // first run: the service clears its flag, the coordinator registers
    }

    /// Starts the ad service and runs until its completion and the first loads are done.
    void initialise() {
        service->CallAds();
        runUntil([this] { return service->IsInitialized; }, 5);
        runUntil([this] { return network().pendingCount() == 0; }, 5);
    }

    void run(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
        engine().runFrames(frames);
    }
    /// Frames until `done` holds; fails the test after `limit` seconds.
    template <class Pred>
    void runUntil(Pred done, double limit) {
        for (double t = 0; !done(); t += kFrame) {
            if (t > limit) {
                ADD_FAILURE() << "condition not reached within " << limit << " s";
                return;
            }
            engine().runFrame();
        }
    }

    std::size_t count(std::string_view line) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    bool logged(std::string_view line) const { return count(line) > 0; }
    std::vector<std::string> toastTexts() {
        std::vector<std::string> out;
        for (const Toast& t : engine().state<Toasts>().history()) out.push_back(t.text);
        return out;
    }
    /// Loads requested so far of one kind.
    std::size_t loadsOf(AdFormat format) {
        std::size_t n = 0;
        for (const auto& l : network().loads())
            if (l.format == format) ++n;
        return n;
    }
    bool showing(AdFormat format) {
        auto s = network().showing();
        return s && s->format == format;
    }

    std::vector<std::string> lines;
    AdsManager_ZL* facade = nullptr;
    IntitializeAdmob* service = nullptr;
    CheckInternetConnectivity* probe = nullptr;
    AdsCaller* caller = nullptr;
    WatchRewardedVideoAd* coordinator = nullptr;
    AdsInitilizer* initialiser = nullptr;
    RewardedInterstitial* holder = nullptr;
    SceneObject* adsRoot = nullptr;

  private:
    std::unique_ptr<Engine> engine_;
};

class AdsTest : public ::testing::Test, public AdsWorld {};

/// A reward button of either kind whose success and failure events append to a shared record.
struct EventRecord {
    std::vector<std::string> events;
};

inline RewardVideoAdCaller& addVideoButton(SceneObject& o, EventRecord& record) {
    RewardVideoAdCaller& button = o.add<RewardVideoAdCaller>();
    button.OnWatchVideoSuccess.addListener([&record] { record.events.push_back("success"); });
    button.OnWatchVideoFailed.addListener([&record] { record.events.push_back("failed"); });
    return button;
}

inline RewardedInterstitialAdCaller& addInterButton(SceneObject& o, EventRecord& record) {
    RewardedInterstitialAdCaller& button = o.add<RewardedInterstitialAdCaller>();
    button.OnWatchInterSuccess.addListener([&record] { record.events.push_back("inter success"); });
    button.OnWatchInterFailed.addListener([&record] { record.events.push_back("inter failed"); });
    return button;
}

}  // namespace ts::test
