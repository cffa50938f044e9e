#pragma once
// Application services: quitting, opening web addresses, the platform kind, network reachability,
// the store identifier, screen size and the screen sleep time-out.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts {

/// The kind of device the game believes it runs on.
enum class Platform { Desktop, Android, IPhone };

/// What kind of network the device can reach.
enum class Reachability { NotReachable, CarrierData, LocalNetwork };

class App {
  public:
    /// How openUrl hands an accepted address on.
    enum class UrlMode {
        Record,   ///< only recorded (headless runs and tests)
        Desktop,  ///< recorded and passed to the desktop's `xdg-open`
    };
    /// sleepTimeout value that keeps the screen on.
    static constexpr int kNeverSleep = -1;
    /// sleepTimeout value that leaves the time-out to the device's own setting (the default).
    static constexpr int kSystemSetting = -2;

    /// Records URLs unless `urlMode` says otherwise.
    explicit App(UrlMode urlMode = UrlMode::Record) : urlMode_(urlMode) {}

    /// Asks the front end to end the run after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Opens an http:// or https:// address (scheme in any case, something after "://", no
    /// whitespace or control characters); anything else is refused and recorded. False when
    /// refused or when the desktop launcher could not be started; lastError() says why.
    bool openUrl(std::string url);
    /// Whether openUrl would accept `url`.
    static bool isAcceptableUrl(std::string_view url);
    /// Accepted addresses, in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    /// Refused addresses, in order.
    const std::vector<std::string>& refusedUrls() const { return refusedUrls_; }
    /// Why the last openUrl returned false; empty if none did.
    const std::string& lastError() const { return lastError_; }
    UrlMode urlMode() const { return urlMode_; }
    void setUrlMode(UrlMode mode) { urlMode_ = mode; }

    Platform platform() const { return platform_; }
    void setPlatform(Platform platform) { platform_ = platform; }

    /// The override if one is set, else LocalNetwork while a non-loopback interface is up and
    /// has an address (looked up at most once per second), else NotReachable.
    Reachability reachability() const;
    /// Fixes the answer of reachability(); nullopt goes back to the system's.
    void setReachability(std::optional<Reachability> forced) { forcedReachability_ = forced; }

    /// The package identifier the store knows this app by.
    const std::string& storeIdentifier() const { return storeIdentifier_; }
    void setStoreIdentifier(std::string id) { storeIdentifier_ = std::move(id); }
    /// Never an editor session: the game only runs in its own player.
    bool isEditor() const { return false; }

    /// Screen size in pixels.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    /// Sets the screen size; false, keeping the old size, unless both are positive.
    bool setScreenSize(int width, int height);

    /// Seconds of inactivity before the screen sleeps, kNeverSleep or kSystemSetting.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

  private:
    bool launchDesktop(const std::string& url);

    bool quitRequested_ = false;
    UrlMode urlMode_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> refusedUrls_;
    std::string lastError_;
    Platform platform_ = Platform::Desktop;
    std::optional<Reachability> forcedReachability_;
    mutable std::optional<Reachability> systemReachability_;
    mutable std::chrono::steady_clock::time_point systemCheckedAt_{};
    std::string storeIdentifier_ = "com.trailspin.game";
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    int sleepTimeout_ = kSystemSetting;
};

}  // namespace ts
