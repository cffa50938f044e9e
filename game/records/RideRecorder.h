#pragma once
// Times, records and replays the attempts of a riding scene; one per riding scene, placed after
// its session controller. From the first physics step the rider can ride to the step in which
// the bicycle reaches the finish it counts the steps that no full-screen ad covers (a pause,
// the adventure's instructions and the end panels stop time, so their steps never come), keeps
// the riding input and the bicycle's pose of every step and which bicycle and rider looks ride,
// and shows the ride time on the HUD. At the finish the ride goes into the level's record.
// Meanwhile it rides the level's best ride alongside as a ghost (a RideGhost), notes the ride
// time at each checkpoint and shows how far ahead of or behind the best ride it is there, plays
// a replay instead of the player's input when one was asked for (on the bicycle and rider the
// ride was ridden with, where it says which), and starts the attempt again on R or its HUD
// button.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/records/RideRecord.h"
#include "game/records/Records.h"
#include "game/records/RideFile.h"

namespace ts {

class AdNetwork;
class Bicycle;
class Checkpoint;
class ControlHub;
class Engine;
class collectable;
class Label;
class RideGhost;
class SceneObject;

class RideRecorder : public Component {
  public:
    /// How an attempt that reached the finish went.
    struct Result {
        Records::Outcome record;
        /// Coins on the track when the attempt started.
        int coinsOnCourse = 0;
        int stunts = 0;
    };
    /// Pref key of the ghost setting: 1 (the default) rides the best ride alongside, 0 not.
    static constexpr const char* kGhostsKey = "RideGhosts";

    /// The recorder of the running scene, or null.
    static RideRecorder* current(Engine& engine);
    /// The finish trigger's word that the bicycle arrived in the physics step just taken.
    static void finishReached(Engine& engine);
    /// A ride time as the HUD shows it: "mm:ss.cc" (minutes grow past two digits).
    static std::string timeText(std::int64_t steps);
    /// Seconds of ride time in `steps` physics steps.
    static double seconds(std::int64_t steps);
    /// A split as the HUD shows it: "-0.84" ahead of the best, "+1.20" behind, "0.00" level.
    static std::string splitText(std::int64_t stepsBehind);
    /// How long a split stays on the HUD, in physics steps (2 s).
    static constexpr std::size_t kSplitShownSteps = 100;

    /// Starts the attempt again at the start line, through the controller's own restart.
    void restartRide();
    /// The work of one physics step (run by onPhysicsStep): the replay's input, then the step's
    /// input and pose kept and counted.
    void recordStep();
    /// Forgets the steps kept so far (the ride clock starts again from 0).
    void clearSteps();

    /// Counted steps of the ride so far.
    std::int64_t steps() const { return counted_; }
    /// The finish has been reached.
    bool finished() const { return result_.has_value(); }
    /// How the ride went, once finished.
    const std::optional<Result>& result() const { return result_; }
    /// Coins the bicycle has taken this attempt so far. The rider rolls on past the finish until
    /// the completion panel shows, and a coin taken there is the ride's as much as any other
    /// (where coins pay, it has paid).
    int coinsTaken() const;
    /// The level and course ridden (mode empty until the ride started).
    const RecordKey& key() const { return key_; }
    /// The ride as recorded so far (every step, the uncounted ones too).
    const RideFile& ride() const { return ride_; }
    /// Whether a replay plays instead of the player's input.
    bool replaying() const { return playback_.has_value(); }
    /// Counted steps of the ride being replayed (its recorded time).
    std::int64_t playedSteps() const { return playback_ ? playback_->countedSteps() : 0; }
    /// Whether the ghost of a best ride is shown.
    bool ghostShown() const { return !ghostSteps_.empty(); }
    /// The checkpoints of the course, in the order they stand along the route.
    std::size_t gates() const { return gates_.size(); }
    /// The split on the HUD now, in steps behind the best ride (negative: ahead), if one shows.
    std::optional<std::int64_t> shownSplit() const { return shownSplit_; }

    /// The HUD label of the ride time.
    Ref<Label> timeLabel;
    /// The HUD label of the split at a checkpoint; shown only while a split is on, in its own
    /// colour when level with the best ride.
    Ref<Label> splitLabel;
    /// The split's colour ahead of the best ride and behind it.
    Color aheadColor{0.44f, 0.81f, 0.59f, 1};
    Color behindColor{0.92f, 0.34f, 0.34f, 1};
    /// The translucent rider and bicycle that ride the best ride; it has no collider.
    Ref<SceneObject> ghost;

  protected:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

  private:
    void startRide();
    void startReplay();
    // Shows the bicycle and rider the replayed ride was ridden with, where it says which.
    void rideRecordedLooks();
    void finish();
    void keepGhost(const RideFile& best);
    void moveGhost();
    void findGates();
    // Notes the ride time at every gate passed since the last step, and puts the split on the
    // HUD when the best ride has one for that gate.
    void noteGates();
    void showSplit(std::optional<std::int64_t> stepsBehind);

    Ref<Bicycle> bicycle_;
    Ref<ControlHub> hub_;
    RecordKey key_;
    // Looked up once per ride: a step's work stays a small part of the physics step's.
    const AdNetwork* ads_ = nullptr;
    const std::uint64_t* gatePasses_ = nullptr;
    std::uint64_t gatePassesSeen_ = 0;
    bool shellRide_ = false;
    std::int64_t labelSteps_ = -1;
    bool started_ = false;
    std::int64_t counted_ = 0;
    // The coins on the track when the attempt started.
    std::vector<Ref<collectable>> coins_;
    RideFile ride_;
    std::optional<RideFile> playback_;
    // The best ride's poses, one for each step of its ride time.
    std::vector<RideFile::Step> ghostSteps_;
    Ref<RideGhost> ghostLook_;
    std::vector<Ref<Checkpoint>> gates_;
    std::vector<std::int64_t> bestSplits_;
    std::optional<std::int64_t> shownSplit_;
    std::size_t splitUntil_ = 0;
    Color levelColor_;
    std::optional<Result> result_;
};

}  // namespace ts
