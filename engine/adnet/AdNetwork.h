#pragma once
// The local ad network: serves banners and full-screen ads with a configurable fill rate and
// latency, and models what a player does with a shown ad, so nothing leaves the machine.
//
// Threads. Every call is made on the main thread, and every callback an ad object fires runs on
// the main thread, inside MainQueue::drain of the attached queue (or of the network's own queue,
// which advance() drains when none is attached). With `wallClock` on, load results wait on a
// worker thread and are posted to the queue when due; the worker never touches an ad. Results are
// handed over in the order they fall due, and in request order when they fall due together.
//
// Time. advance(realSeconds) must be called once per frame, before the queue drains: it counts
// engine-time latency and the time shown ads stay on screen (wall time, so a shown ad goes on
// while the game's time scale is 0 and while the game it covers is suspended).
//
// Lifetime. Ad objects refer to the network weakly: once the network is gone they ignore every
// call. A load under way keeps its ad object alive until its result has been delivered, and a
// banner view stays on the network's screen until it is destroyed, whoever else holds it.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/adnet/AdError.h"
#include "engine/adnet/AdFormat.h"
#include "engine/adnet/AdNetworkConfig.h"
#include "engine/adnet/InitStatus.h"
#include "engine/adnet/RequestConfiguration.h"
#include "engine/core/Ref.h"
#include "engine/services/MainQueue.h"

namespace ts {

class BannerView;
class Clock;
class Engine;
class FullScreenAd;

class AdNetwork : public Trackable {
  public:
    /// The full-screen ad on screen, for front ends to draw and scripts to check.
    struct ShowingAd {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        /// Real seconds it has been on screen.
        double elapsedSeconds = 0;
        /// Real seconds after which it ends by itself (an interstitial closes, a video pays).
        double durationSeconds = 0;
    };
    /// One load as requested, with the global configuration in force at that moment.
    struct LoadRecord {
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        RequestConfiguration configuration;
    };
    /// How many LoadRecords loads() keeps (the newest ones).
    static constexpr std::size_t kLoadHistory = 256;

    /// Default settings: engine-time latency, no threads; advanced and drained by hand.
    AdNetwork();
    explicit AdNetwork(const AdNetworkConfig& config);
    /// The network of `engine`'s run (engine.state<AdNetwork>()), with default settings: its
    /// results go to the engine's main queue, and the engine advances it every frame.
    explicit AdNetwork(Engine& engine);
    /// Stops the worker; results not yet handed over are dropped.
    ~AdNetwork();

    /// Hands every later result to `queue` instead of the network's own queue. The queue must
    /// outlive the network (an engine's does: engine state goes before the engine's services).
    void attach(MainQueue& queue);
    /// Suspends `clock` while a full-screen ad is on screen, as a phone's system suspends the
    /// game under it; the clock must outlive the network (the engine's does).
    void suspendWhileShowing(Clock& clock);
    /// Replaces the settings (sanitised as AdNetworkConfig describes). Latency and clock apply to
    /// later loads; the fill sequence restarts only when the seed changes.
    void configure(const AdNetworkConfig& config);
    /// The settings in force.
    const AdNetworkConfig& config() const { return config_; }

    /// Starts the network; `onComplete` runs on the main loop after the latency. Every call
    /// completes on its own, as with a real network asked twice.
    void initialize(std::function<void(InitStatus)> onComplete);
    /// True once some initialisation has completed.
    bool isInitialized() const { return initialized_; }

    /// Sets the configuration every later load is made under.
    void setRequestConfiguration(const RequestConfiguration& configuration);
    /// The configuration set last (Unspecified before any).
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

    /// Passes one frame's real seconds: hands over engine-time results that fell due, moves the
    /// shown ad on (closing or paying it when its time is up) and, with no queue attached, drains
    /// the network's own queue. Negative or non-finite values count as 0.
    void advance(double realSeconds);

    // ---- scenario runner and front ends
    /// Every later load fills (on) or fails with no fill (off).
    void setFill(bool on);
    /// Share of later loads that fill, clamped to 0..1; NaN is ignored.
    void setFillRate(double rate);
    /// Latency of later loads and initialisations, in seconds; negative or NaN counts as 0.
    void setLatency(double seconds);
    /// Least seconds between two interstitials from now on; 0 (or negative, NaN) lifts the cap.
    void setInterstitialCap(double seconds);
    /// Rewarded videos shown from now on count as watched at once.
    void setAutoWatch(bool on);
    /// Closes the shown full-screen ad early: an interstitial closes, a video closes unpaid.
    /// False when nothing is showing.
    bool closeShowing();
    /// Ends the shown ad as if watched to the end: a video pays, then closes. False when nothing
    /// is showing.
    bool watchShowing();
    /// The full-screen ad on screen, if any; at most one is at a time.
    std::optional<ShowingAd> showing() const;
    /// Banner views created and not yet destroyed, oldest first; draw the loaded, shown ones.
    std::vector<std::shared_ptr<BannerView>> banners() const { return banners_; }
    /// The newest loads requested (at most kLoadHistory), oldest first.
    const std::deque<LoadRecord>& loads() const { return loads_; }
    /// Number of loads requested since the network was made.
    std::size_t loadCount() const { return loadCount_; }
    /// Results and initialisations not yet handed to the queue.
    std::size_t pendingCount() const;

  private:
    friend class BannerView;
    friend class FullScreenAd;
    using Task = MainQueue::Task;
    using Completion = std::function<void(const std::optional<AdError>&)>;
    using Steady = std::chrono::steady_clock;
    struct EngineJob {
        double due;
        Task task;
    };
    struct WallJob {
        Steady::time_point due;
        std::uint64_t sequence;
        Task task;
    };
    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        double elapsed = 0;
        double duration = 0;
        bool pays = false;
    };

    // Called by the ad objects.
    /// Records the load, picks its outcome (a refusal, no fill, or fill) and delivers it to
    /// `completion` on the main loop after the latency.
    void scheduleLoad(AdFormat format, const std::string& unitId, std::optional<AdError> refusal,
                      Completion completion);
    /// Puts `ad` on screen; the reason when it cannot be shown.
    std::optional<AdError> present(const std::shared_ptr<FullScreenAd>& ad);
    /// Takes `ad` off the screen without any event (it was destroyed).
    void dismiss(const FullScreenAd& ad);
    void addBanner(std::shared_ptr<BannerView> banner);
    void removeBanner(const BannerView& banner);
    /// Queues a callback for the main loop.
    void post(Task task);

    void schedule(Task task);
    void setShowing(std::optional<Showing> showing);
    void finishShowing(bool watched);
    bool drawFill();
    MainQueue& target();
    void startWorker();
    void workerLoop(std::stop_token stop);

    AdNetworkConfig config_;
    std::mt19937 rng_;
    bool initialized_ = false;
    RequestConfiguration requestConfiguration_;
    std::deque<LoadRecord> loads_;
    std::size_t loadCount_ = 0;
    std::optional<Showing> showing_;
    Clock* suspended_ = nullptr;  // suspended while showing_ is set
    std::vector<std::shared_ptr<BannerView>> banners_;

    double now_ = 0;                    // engine seconds passed to advance()
    double lastInterstitial_ = 0;       // when the last interstitial went on screen (or the start)
    std::deque<EngineJob> engineJobs_;  // by due time, then request order
    MainQueue ownQueue_;

    mutable std::mutex mutex_;  // guards the members below; the worker reads nothing else
    std::condition_variable_any wake_;
    MainQueue* queue_ = nullptr;
    std::vector<WallJob> wallJobs_;  // a min-heap on (due, sequence)
    std::uint64_t nextSequence_ = 0;
    std::jthread worker_;  // last: it stops before anything it uses goes
};

}  // namespace ts
