#pragma once
// One bicycle with its rider, ridden by the physics world along the active track: pedalling and
// braking from the control hub's vertical input, leaning (weight shift, on the ground and in the
// air) from its horizontal input, backwards while the reverse switch is on. The kit puts it on
// the bicycle's body object "rigid_bike", tagged "cycle"; contacts of every part of the bicycle
// (frame, wheels, rider) reach the track as that object.
//
// Each physics step the bicycle writes its object's pose: the ground line's midpoint on the
// route, heading along the route, pitched with the frame and leaning into the route's curves.
// Code that moves the object (a level start putting the rider on its marker) puts the bicycle
// there, at rest, lifted out of the ground if it would stand in it. Without an active track there
// is nothing to ride on: the bicycle then rolls straight along its own forward axis at `topSpeed`
// times the input (backwards when reversed), without physics or contacts, once per physics step.
//
// When the rider's head hits the ground (or the bicycle falls far below the track, into a gap)
// the rider crashes: the controls stop working, and `tuning.crashSeconds` later the bicycle
// stands again, at rest and upright, at the furthest checkpoint passed (else where code last put
// it, the level start), on the nearest level ground there. Holding the brake while standing
// still for `kCallSeconds` puts the rider back the same way: a way out of any spot he is stuck in.
// Wheelies, flips and long flights count as stunts once the rider has ridden on from them for a
// moment: a crash right after (or during) one voids it. Skids and landings are reported for sound.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/kit/BicycleTuning.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/StuntCounter.h"
#include "engine/physics/PhysicsVehicle.h"
#include "engine/physics/ShapeOwner.h"

namespace ts {

class BicycleRig;
class SceneObject;

class Bicycle : public Component, public PhysicsVehicle {
  public:
    /// Name of the scene object that carries the bicycle's body.
    static constexpr const char* kBodyName = "rigid_bike";
    /// Tag of the bicycle's body, by which the track recognises it.
    static constexpr const char* kBodyTag = "cycle";

    Bicycle();
    ~Bicycle() override;

    /// Metres per second along the route (negative while rolling backwards); without a track,
    /// the speed it rolls at.
    float currentSpeed() const;
    /// Whether the bicycle is in the physics world now (an active track to ride on).
    bool riding() const { return rig_ != nullptr; }
    /// Ground line midpoint in the track's plane: (metres along the route, height).
    b2Vec2 planePosition() const;
    /// Velocity in the track's plane, m/s.
    b2Vec2 planeVelocity() const;
    /// Frame angle in radians, nose up positive, not wrapped.
    float pitch() const;
    /// Turn rate of the frame, radians per second, nose up positive.
    float pitchRate() const;
    /// Whether that wheel touched the ground in the last step.
    bool wheelDown(bool front) const { return front ? frontDown_ : rearDown_; }
    /// Whether that tyre is skidding now (from the step onSkid reported it until it grips again).
    bool skidding(bool front) const { return skidding_[front ? 1 : 0]; }
    /// Wheelies and flips so far.
    int stunts() const { return wheelies + flips; }
    /// Seconds of holding the brake at a standstill that put the rider back.
    static constexpr float kCallSeconds = 1.5f;
    /// A checkpoint at `where` (world) was ridden through: put-backs stand there from now on,
    /// unless a checkpoint further along was passed before.
    void reachCheckpoint(Vec3 where);
    /// Rides with this top speed and tuning from the next physics step on (rebuilt at rest
    /// where it stands).
    void retune(float top, const BicycleTuning& t);

    // ---- configured
    /// The reverse-riding switch: while on, pedalling drives the bicycle backwards.
    bool reversed = false;
    /// Metres per second pedalling reaches on the level.
    float topSpeed = 11;
    /// The hub whose input drives it; when empty, the hub on "gameScenario" is looked up at start.
    Ref<ControlHub> controls;
    /// How it is built and rides (read when it joins the physics world).
    BicycleTuning tuning;
    /// Looks of the wheels, children of this object: moved with the suspension and turned.
    Ref<SceneObject> frontWheel;
    Ref<SceneObject> rearWheel;
    /// The rider crashed.
    Event onCrash;
    /// The bicycle touched down after a flight.
    Event onLanding;
    /// A tyre started to skid.
    Event onSkid;
    /// A stunt was completed (see `stunt`, `stuntFlips`).
    Event onStunt;
    /// The rider stood again after a crash or a put-back he called for.
    Event onPutBack;

    // ---- state, for scripts and the HUD (written each physics step)
    /// Metres along the route (without a track: metres rolled along its forward axis).
    float distance = 0;
    /// Metres per second along the route, negative while rolling backwards.
    float speed = 0;
    /// Crashes since the scene started.
    int crashes = 0;
    int wheelies = 0;
    int flips = 0;
    /// Lying on the ground after a crash, until put back.
    bool crashed = false;
    /// The last stunt completed: "Backflip", "Frontflip", "Wheelie" or "Big air" (flips of more
    /// than one turn are "2x Backflip" and so on); empty before the first.
    std::string stunt;
    /// Full turns of that stunt (0 for a wheelie or big air).
    int stuntFlips = 0;
    /// Force of the last landing: metres per second of falling speed at touch-down.
    float landingSpeed = 0;

    // ---- the physics world's calls
    void beforeStep(PhysicsWorld& world, float dt) override;
    void afterStep(PhysicsWorld& world, float dt) override;
    void dropBodies(PhysicsWorld& world) override;

  protected:
    void onStart() override;
    void onActivate() override;
    void onDeactivate() override;

  private:
    void build(PhysicsWorld& world, Vec3 at);
    void placeAt(PhysicsWorld& world, Vec3 at);
    void applyControls();
    float leanShare(float along, float lean) const;
    void rollWithoutTrack(float dt);
    void putBack(PhysicsWorld& world);
    b2Vec2 levelGroundNear(PhysicsWorld& world, float aim) const;
    void writePose(PhysicsWorld& world, float dt);
    void moveLook(const Ref<SceneObject>& look, bool front, Quat base);

    std::unique_ptr<BicycleRig> rig_;
    ShapeOwner owner_;
    BicycleTuning built_;
    std::uint32_t routeVersion_ = 0;
    Vec3 lastWritten_;
    StuntCounter stunts_;
    // Distance along the route a put-back aims at: the start, then the furthest checkpoint.
    float restartAt_ = 0;
    bool haveRestart_ = false;
    // Height of the ground where both wheels last stood; falling far below it is a crash.
    float lastGroundY_ = 0;
    float crashTimer_ = 0;
    float brakeHeld_ = 0;
    bool retuned_ = false;
    // A stunt done but not yet ridden away from.
    struct Pending {
        std::string name;
        int flips = 0;
        bool wheelie = false;
        float clean = 0;
    };
    std::optional<Pending> pending_;
    float fallSpeed_ = 0;
    float roll_ = 0;
    bool rearDown_ = false, frontDown_ = false;
    bool skidding_[2] = {false, false};
    bool looksRead_ = false;
    Quat frontBase_, rearBase_;
};

}  // namespace ts
