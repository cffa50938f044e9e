/*
 * Turns load and show requests into callbacks delivered later through a MainQueue. A load's
 * outcome is settled when it is requested, then waits in engineJobs_ (engine time) or wallJobs_
 * (worker thread) until it is due and is posted to the queue. A full-screen ad goes through
 * present, is timed by advance, and ends in finishShowing, which posts its closing events. The
 * mutex covers the queue pointer and the wall-clock jobs, which the worker shares; everything else
 * belongs to the main thread.
 */
#include "engine/adnet/AdNetwork.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/adnet/BannerView.h"
#include "engine/adnet/FullScreenAd.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace ts {
namespace {

// Sums of per-frame deltas miss round numbers by a few ulps; a result due at 1 s must still be
// handed over in the frame that reaches 1 s.
constexpr double kEpsilon = 1e-9;
// Longer spans would overflow the steady clock's arithmetic; no test or setting needs them.
constexpr double kMaxSeconds = 86400.0;

// Infinity gives 0 like NaN does, not the maximum; a finite 100000 becomes 86400.
double sanitizeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return std::min(seconds, kMaxSeconds);
}

// Heap order of wall-clock jobs: the top is the one due first, the earlier request on a tie.
constexpr auto kLater = [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
};

AdNetworkConfig sanitized(AdNetworkConfig config) {
    // NaN needs its own test because std::clamp would hand it back unchanged, and every roll
    // compared with it would then fail to fill.
    config.fillRate = std::isnan(config.fillRate) ? 1.0 : std::clamp(config.fillRate, 0.0, 1.0);
    config.latencySeconds = sanitizeSeconds(config.latencySeconds);
    config.interstitialSeconds = sanitizeSeconds(config.interstitialSeconds);
    config.rewardedSeconds = sanitizeSeconds(config.rewardedSeconds);
    config.interstitialCapSeconds = sanitizeSeconds(config.interstitialCapSeconds);
    if (!std::isfinite(config.reward.amount)) config.reward.amount = 0;
    return config;
}

}  // namespace

AdNetwork::AdNetwork() : AdNetwork(AdNetworkConfig{}) {}

AdNetwork::AdNetwork(const AdNetworkConfig& config)
    : config_(sanitized(config)), rng_(config_.seed) {}

// Delegating first means the members are ready before the queue, clock and frame step are
// connected. With a queue attached, advance leaves draining to the engine.
AdNetwork::AdNetwork(Engine& engine) : AdNetwork() {
    attach(engine.mainQueue());
    suspendWhileShowing(engine.clock());
    // Wall time: the ad on screen and the network's latency go on while the game is suspended.
    engine.addServiceStep(Engine::ServiceStage::Ads,
                          [this](const Clock& clock) { advance(clock.wallDelta()); });
}

AdNetwork::~AdNetwork() {
    // Ad objects and queued callbacks check this before they touch the network.
    endLife();
    if (worker_.joinable()) {
        // The stop request also ends the worker's timed and untimed waits, so the join does not
        // last until the next job is due.
        worker_.request_stop();
        worker_.join();
    }
}

void AdNetwork::attach(MainQueue& queue) {
    // The worker reads queue_ under the same lock when it posts a due job.
    std::lock_guard lock(mutex_);
    queue_ = &queue;
}

void AdNetwork::suspendWhileShowing(Clock& clock) {
    suspended_ = &clock;
    // Brings the clock in line at once, in case an ad is already on screen.
    clock.setSuspended(showing_.has_value());
}

// Every change of showing_ after construction goes through here, so the clock's suspension cannot
// drift from what is on screen.
void AdNetwork::setShowing(std::optional<Showing> showing) {
    showing_ = std::move(showing);
    if (suspended_) suspended_->setSuspended(showing_.has_value());
}

void AdNetwork::configure(const AdNetworkConfig& config) {
    const bool reseed = config.seed != config_.seed;
    config_ = sanitized(config);
    // Keeping the generator's state when the seed is unchanged lets other settings change mid-run
    // without replaying earlier fill choices.
    if (reseed) rng_.seed(config_.seed);
}

void AdNetwork::initialize(std::function<void(InitStatus)> onComplete) {
    // The weak Ref makes a queued completion do nothing once the network is gone. The flag is set
    // before the callback, so a handler already sees the network as initialized.
    schedule([self = Ref<AdNetwork>(this), onComplete = std::move(onComplete)] {
        AdNetwork* network = self.get();
        if (!network) return;
        network->initialized_ = true;
        if (onComplete) onComplete(InitStatus{true, "Local ad network ready."});
    });
}

void AdNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
    requestConfiguration_ = configuration;
}

void AdNetwork::advance(double realSeconds) {
    const double dt = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0;
    now_ += dt;
    // Due results are posted before the shown ad is moved on, so in a frame where both happen the
    // load result is queued ahead of the closing events.
    while (!engineJobs_.empty() && engineJobs_.front().due <= now_ + kEpsilon) {
        Task task = std::move(engineJobs_.front().task);
        engineJobs_.pop_front();
        post(std::move(task));
    }
    if (showing_) {
        showing_->elapsed += dt;
        if (showing_->elapsed + kEpsilon >= showing_->duration) finishShowing(true);
    }
    bool attached = false;
    {
        // The lock is released before draining because callbacks may call back into the network,
        // and post and the wall-clock path take this non-recursive mutex themselves.
        std::lock_guard lock(mutex_);
        attached = queue_ != nullptr;
    }
    if (!attached) ownQueue_.drain();
}

void AdNetwork::setFill(bool on) {
    // Overwrites any share set earlier with setFillRate; loads already scheduled keep their
    // outcome.
    config_.fillRate = on ? 1.0 : 0.0;
}

void AdNetwork::setFillRate(double rate) {
    if (!std::isnan(rate)) config_.fillRate = std::clamp(rate, 0.0, 1.0);
}

void AdNetwork::setLatency(double seconds) {
    config_.latencySeconds = sanitizeSeconds(seconds);
}

void AdNetwork::setInterstitialCap(double seconds) {
    config_.interstitialCapSeconds = sanitizeSeconds(seconds);
}

void AdNetwork::setAutoWatch(bool on) {
    config_.autoWatch = on;
}

bool AdNetwork::closeShowing() {
    if (!showing_) return false;
    finishShowing(false);
    return true;
}

bool AdNetwork::watchShowing() {
    if (!showing_) return false;
    finishShowing(true);
    return true;
}

std::optional<AdNetwork::ShowingAd> AdNetwork::showing() const {
    if (!showing_) return std::nullopt;
    return ShowingAd{showing_->ad->format(), showing_->ad->unitId(), showing_->elapsed,
                     showing_->duration};
}

std::size_t AdNetwork::pendingCount() const {
    std::lock_guard lock(mutex_);
    // Jobs leave these lists when posted, so a result sitting in the queue but not yet run is not
    // counted.
    return engineJobs_.size() + wallJobs_.size();
}

void AdNetwork::scheduleLoad(AdFormat format, const std::string& unitId,
                             std::optional<AdError> refusal, Completion completion) {
    // Refused loads are recorded and counted too. The history drops its oldest entry past the
    // limit while loadCount_ keeps growing.
    loads_.push_back(LoadRecord{format, unitId, requestConfiguration_});
    if (loads_.size() > kLoadHistory) loads_.pop_front();
    ++loadCount_;

    std::optional<AdError> outcome = std::move(refusal);
    if (!outcome && unitId.empty())
        outcome =
            AdError{AdErrorCode::InvalidRequest, "Invalid ad request: the ad unit id is empty."};
    // A refused request takes no draw, so the fills of valid requests do not depend on it.
    if (!outcome && !drawFill())
        outcome = AdError{AdErrorCode::NoFill, fmt::format("No fill for ad unit '{}'.", unitId)};
    // Even a refusal waits out the latency and arrives through the queue, so completion never runs
    // inside the caller's load.
    schedule([completion = std::move(completion), outcome = std::move(outcome)] {
        completion(outcome);
    });
}

std::optional<AdError> AdNetwork::present(const std::shared_ptr<FullScreenAd>& ad) {
    if (showing_)
        return AdError{AdErrorCode::AlreadyShowing,
                       fmt::format("Another full-screen ad ({}) is already showing.",
                                   toString(showing_->ad->format()))};
    if (ad->format() == AdFormat::Interstitial) {
        // With a cap of 30 s, a last show at 10 s and now_ at 25 s, wait is 15 and the show is
        // refused. lastInterstitial_ starts at 0, so the first interstitial is held back as well.
        const double wait = lastInterstitial_ + config_.interstitialCapSeconds - now_;
        if (wait > kEpsilon)
            return AdError{
                AdErrorCode::FrequencyCapped,
                fmt::format("Frequency cap: the next interstitial may show in {:.1f} s.", wait)};
        // Reached only when the show goes ahead, so refused attempts do not push the next allowed
        // time back.
        lastInterstitial_ = now_;
    }
    const bool pays = ad->paysReward();
    setShowing(Showing{ad, 0, pays ? config_.rewardedSeconds : config_.interstitialSeconds, pays});
    post([ad] { ad->fireOpened(); });
    post([ad] { ad->fireImpression(); });
    // Runs after the opened and impression events are posted, so the handlers still see opened,
    // impression, reward, closed in that order.
    if (pays && config_.autoWatch) finishShowing(true);
    return std::nullopt;
}

void AdNetwork::dismiss(const FullScreenAd& ad) {
    // Compares addresses, so destroying an ad that is not on screen leaves the shown one alone.
    if (showing_ && showing_->ad.get() == &ad) setShowing(std::nullopt);
}

void AdNetwork::addBanner(std::shared_ptr<BannerView> banner) {
    banners_.push_back(std::move(banner));
}

void AdNetwork::removeBanner(const BannerView& banner) {
    std::erase_if(banners_,
                  [&](const std::shared_ptr<BannerView>& b) { return b.get() == &banner; });
}

void AdNetwork::post(Task task) {
    target().post(std::move(task));
}

void AdNetwork::schedule(Task task) {
    const double latency = config_.latencySeconds;
    if (config_.wallClock) {
        const auto due = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                             std::chrono::duration<double>(latency));
        {
            std::lock_guard lock(mutex_);
            // The sequence number settles equal due times, since a heap alone does not keep
            // insertion order.
            wallJobs_.push_back(WallJob{due, nextSequence_++, std::move(task)});
            std::push_heap(wallJobs_.begin(), wallJobs_.end(), kLater);
        }
        startWorker();
        wake_.notify_one();
        return;
    }
    if (latency <= 0) {
        post(std::move(task));
        return;
    }
    const double due = now_ + latency;
    // Latency may change between requests, so a new job can belong before older ones. upper_bound
    // places it after jobs with the same due time, which keeps request order.
    const auto at = std::upper_bound(engineJobs_.begin(), engineJobs_.end(), due,
                                     [](double d, const EngineJob& job) { return d < job.due; });
    engineJobs_.insert(at, EngineJob{due, std::move(task)});
}

void AdNetwork::finishShowing(bool watched) {
    if (!showing_) return;
    // The screen is cleared before any event is posted, so a reward or closed handler can present
    // another ad. The reward is copied here, so later settings do not alter it.
    Showing done = std::move(*showing_);
    setShowing(std::nullopt);
    if (watched && done.pays)
        post([ad = done.ad, reward = config_.reward] { ad->fireReward(reward); });
    post([ad = std::move(done.ad)] { ad->fireClosed(); });
}

bool AdNetwork::drawFill() {
    // 24 bits of the generator's output, so the roll is the same with every standard library
    // (the distributions of <random> are not).
    const double roll = static_cast<double>(rng_() >> 8) * (1.0 / 16777216.0);
    // The roll lies in 0 up to but not including 1, so a rate of 1 always fills and a rate of 0
    // never does.
    return roll < config_.fillRate;
}

MainQueue& AdNetwork::target() {
    std::lock_guard lock(mutex_);
    return queue_ ? *queue_ : ownQueue_;
}

void AdNetwork::startWorker() {
    // The thread starts with the first wall-clock job and is reused; engine-time runs never create
    // it.
    if (worker_.joinable()) return;
    worker_ = std::jthread([this](std::stop_token stop) { workerLoop(std::move(stop)); });
}

void AdNetwork::workerLoop(std::stop_token stop) {
    // The lock is held except while waiting, so the heap is stable between the checks and the pop.
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (wallJobs_.empty()) {
            wake_.wait(lock, stop, [&] { return !wallJobs_.empty(); });
            continue;
        }
        // Copied by value because a push during the wait may move the vector's elements.
        const auto due = wallJobs_.front().due;
        if (Steady::now() < due) {
            // Wakes early when a job due sooner arrives.
            wake_.wait_until(lock, stop, due, [&] { return wallJobs_.front().due < due; });
            continue;
        }
        // pop_heap moves the earliest job to the back, where it can be taken out without
        // disturbing the heap.
        std::pop_heap(wallJobs_.begin(), wallJobs_.end(), kLater);
        Task task = std::move(wallJobs_.back().task);
        wallJobs_.pop_back();
        // Posting under the lock keeps hand-over order equal to due order; the queue's own lock
        // is never held while it runs tasks, so this cannot deadlock with the main loop.
        (queue_ ? *queue_ : ownQueue_).post(std::move(task));
    }
}

}  // namespace ts
