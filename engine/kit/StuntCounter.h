#pragma once
// Reads a bicycle's stunts from what its wheels and frame do, one physics step at a time:
// wheelies (riding on the rear wheel alone long enough), flips (full turns of the frame between
// leaving the ground and landing) and landings.
namespace ts {

class StuntCounter {
  public:
    /// The bicycle in one step.
    struct Sample {
        bool rearDown = false;
        bool frontDown = false;
        /// Frame angle in radians, not wrapped (it keeps growing through full turns).
        float angle = 0;
        float dt = 0;
    };
    /// What the step completed.
    struct Result {
        /// Touched down after at least the landing air time.
        bool landed = false;
        /// Seconds spent in the air before this landing.
        float airSeconds = 0;
        /// Full turns completed in that flight (counted at the landing).
        int flips = 0;
        /// They turned the nose up and over backwards (else forwards).
        bool backwards = false;
        /// A wheelie reached the wheelie time in this step.
        bool wheelie = false;
    };

    /// `wheelieSeconds` on the rear wheel count as a wheelie; flights shorter than
    /// `landingAirSeconds` are hops, not landings.
    StuntCounter(float wheelieSeconds = 1, float landingAirSeconds = 0.3f)
        : wheelieSeconds_(wheelieSeconds), landingAirSeconds_(landingAirSeconds) {}
    Result update(const Sample& s);
    /// Forgets the flight and the wheelie under way (after a crash or a reset).
    void reset();
    bool airborne() const { return airborne_; }

  private:
    float wheelieSeconds_;
    float landingAirSeconds_;
    bool airborne_ = false;
    float airSeconds_ = 0;
    float takeoffAngle_ = 0;
    float wheelieTime_ = 0;
    bool wheelieCounted_ = false;
};

}  // namespace ts
