#pragma once
// One ride of the riding bot, watched the way a player watches it: started on an object kept
// across scene loads, it lets the bot ride, starts an adventure ride from its instructions panel
// (the adventure controller's `OKbutton`), and ends when the mode controller shows its completion
// or failure panel. What each mode's controller and panels are comes from the mode table; the
// countdown and the coins are read as the game's own types.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Bicycle;
class Engine;
class GameplayScript_Handler;
class SceneObject;
class Timer;
class collectable;

class AutoplayRide : public Component {
  public:
    enum class Outcome { Riding, Completed, Failed };

    /// Name of the object the ride lives on.
    static constexpr const char* kObjectName = "Autoplay";
    /// Puts the bot on a new kept object of `engine`'s run (before or after a scene load);
    /// without `bot` the ride is only watched (a replay rides itself).
    static AutoplayRide& start(Engine& engine, bool bot = true);
    /// The ride running in `engine`, or null.
    static AutoplayRide* find(Engine& engine);
    /// Takes the bot out of the run; the control hub's input goes back to rest.
    void stop();

    Outcome outcome() const { return outcome_; }
    /// One line: "completed" or "failed", what was ridden, then the seconds left on the
    /// countdown, the coins taken of those on the level, the crashes (as they stand now while
    /// riding, as they stood at the end after it), the ride time and, completed, the medal.
    std::string summary();
    /// Runs once, in the frame the outcome is seen.
    std::function<void(AutoplayRide&)> onEnd;

  protected:
    void onLateFrame() override;

  private:
    // What the ride looks at, found once per scene: the lookups walk the whole scene.
    void startScene(Component& controller);
    // Presses the button of the shell's objective once it shows; true when pressed.
    bool pressShellStart();
    float shellTimeLeft() const;
    void takeStock();
    int coinsLeft() const;
    std::string ridden() const;

    Outcome outcome_ = Outcome::Riding;
    std::string scene_;
    // The controller last seen; another one means another scene (or the same one reloaded).
    Ref<Component> controller_;
    Ref<SceneObject> completedPanels_[2];
    Ref<SceneObject> failedPanel_;
    Ref<Timer> timer_;
    Ref<GameplayScript_Handler> shell_;
    Ref<Bicycle> bicycle_;
    std::vector<Ref<collectable>> coins_;
    bool startPressed_ = false;
    // As last taken stock of.
    float timeLeft_ = 0;
    int crashes_ = 0;
    int coinsTaken_ = 0;
    std::string rideTime_;
};

}  // namespace ts
