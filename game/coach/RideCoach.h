#pragma once
// Short tips for a new rider, shown on the riding controls' canvas when they matter: before the
// first kicker (lean back), in the air (lean to land level), before spiked barriers (jump them)
// and when the rider is stuck (hold the brake to go back). Where a kicker or a barrier stands is
// read from the active course, so no level places its own tips. A tip stops coming once the
// player has shown the skill a few times (kept in the player's data, CoachProgress), and the
// settings' Tips row turns them all off.
//
// It only reads the bicycle, its control hub and the course, and only writes its own prompt and
// the coach's preference: a ride goes the same, step for step, with tips on or off. Replays and
// the riding bot ride without it: the bot is not the one learning.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/coach/CoachProgress.h"
#include "game/coach/CourseSpots.h"

namespace ts {

class Bicycle;
class Canvas;
class Course;
class Image;
class Label;
class RidingBot;
class SceneObject;

class RideCoach : public Component {
  public:
    /// Seconds of ride time a tip stays up.
    static constexpr float kShowSeconds = 2.5f;

    // ---- configured
    /// The tip's pill: switched on while a tip shows.
    Ref<SceneObject> prompt;
    /// What to do, and the keys that do it.
    Ref<Label> text;
    Ref<Label> keys;
    /// The bicycle it watches; empty: the one on "rigid_bike".
    Ref<Bicycle> bicycle;

    // ---- state, for scripts
    /// The tip showing now; empty while none does.
    std::string showing;

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    struct Look {
        Ref<Image> image;
        Ref<Label> label;
        Color color;
    };
    // A flight: where it left the ground and whether the rider leaned back into a kicker for it.
    struct Flight {
        float seconds = 0;
        bool leanedIntoKicker = false;
    };
    struct Landing {
        float since = 0;
        bool fromKicker = false;
    };

    bool silent();
    void findCourse();
    void learn(const Bicycle& b, CoachProgress& progress, float dt);
    void coach(const Bicycle& b, const CoachProgress& progress, float dt);
    void show(CoachSkill skill);
    void hide();
    void fade(float share);
    bool checkpointPassed() const;
    float pedalInput() const;
    float leanInput() const;

    Ref<Canvas> canvas_;
    Ref<Course> course_;
    CourseSpots spots_;
    std::vector<Look> looks_;
    // Seconds until the course is looked for again (the lookup walks the scene).
    float lookAgain_ = 0;
    std::optional<CoachSkill> current_;
    float shownFor_ = 0;
    // Per kicker and barrier: prompted on this approach (armed again once the rider is back
    // before it).
    std::vector<bool> kickerTold_, barrierTold_;
    int crashes_ = 0;
    float lastDistance_ = 0;
    bool inAir_ = false;
    Flight flight_;
    std::optional<Landing> landing_;
    // The lip of the kicker the rider last leaned back before, if any.
    std::optional<float> leanedBefore_;
    bool toldInFlight_ = false;
    float stillFor_ = 0, stillPedalling_ = 0;
    bool toldStuck_ = false;
    bool putBackCalled_ = false;
    int crashesAtPutBack_ = 0;
};

}  // namespace ts
