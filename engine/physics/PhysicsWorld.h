#pragma once
// The physics of one engine's running scene: a Box2D world in the vertical plane of the active
// track's route (distance along it, height), stepped at the engine's fixed physics step.
//
// Components join and leave it from their activation hooks; Box2D bodies are made at the start
// of the next step, from where their objects then stand, and removed at once when a component
// leaves (never inside Box2D's callbacks, which only collect). A step runs: membership changes;
// objects moved by code; vehicles' controls; the solver; poses written back; vehicles' bookkeeping;
// the contacts of the step handed to Engine::queueContact, which delivers them after it. Each
// start of a touch (or an entry into a trigger volume) is reported once per pair of receiving
// shape and other object, however many shapes of that object meet it. A scene load replaces the
// Box2D world; objects kept across the load join the new one.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/physics/TrackPath.h"

namespace ts {

class Collider;
class Engine;
class PhysicsVehicle;
class RigidBody;
class Track;

class PhysicsWorld {
  public:
    /// Collision category of vehicle parts; vehicles do not collide with one another.
    static constexpr std::uint16_t kVehicleCategory = 0x0002;
    /// Gravity in the plane, m/s² downward.
    static constexpr float kGravity = 9.81f;
    /// Solver iterations per step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// The world of `engine`'s running scene, hooked into its physics step on first use.
    static PhysicsWorld& of(Engine& engine);

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- membership, from the components' activation hooks
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(PhysicsVehicle& vehicle);
    void remove(PhysicsVehicle& vehicle);

    // ---- the plane
    /// The route physics runs along: the first active track's, else the world's z axis.
    const TrackPath& route() const { return route_; }
    /// True while an active track gives the route (and ground to ride on).
    bool hasTrack() const { return routeOwner_ != nullptr; }
    /// Changes whenever the route does; plane positions taken before then mean something else.
    std::uint32_t routeVersion() const { return routeVersion_; }
    /// Plane point (distance along the route, height) of a world position.
    b2Vec2 toPlane(Vec3 world) const;
    /// World position of a plane point.
    Vec3 toWorld(b2Vec2 plane) const { return route_.toWorld(plane.x, plane.y); }
    /// World direction of a plane vector taken at `distance` along the route.
    Vec3 directionAt(float distance, b2Vec2 v) const;

    // ---- queries
    struct GroundHit {
        /// Plane point where the ray met the ground.
        b2Vec2 point;
        /// Unit normal of the ground there, in the plane.
        b2Vec2 normal;
    };
    /// The first solid fixed shape below (distance, fromHeight) within `depth` metres, if any.
    std::optional<GroundHit> groundBelow(float distance, float fromHeight, float depth) const;

    // ---- stepping
    /// One step of `dt` seconds (the engine's stepper).
    void step(double dt);
    /// The Box2D world, made on first use; bodies a vehicle makes in it are the vehicle's to
    /// destroy (in dropBodies at the latest).
    b2World& box2d();
    /// Box2D bodies in the world now (for tests and benchmarks).
    int bodyCount() const { return world_ ? world_->GetBodyCount() : 0; }

  private:
    struct BodyRecord;
    struct ShapeRecord;
    class Listener;

    void bind(Engine& engine);
    void newScene();
    void flush();
    void chooseRoute();
    void dropAllBodies();
    void build(ShapeRecord& r);
    void buildTrack(ShapeRecord& r, Track& track);
    void buildBody(BodyRecord& r);
    void destroyShape(ShapeRecord& r);
    void destroyBody(BodyRecord& r);
    BodyRecord* bodyFor(const Collider& collider);
    void syncShape(ShapeRecord& r);
    void syncBody(BodyRecord& r);
    void writeBack(BodyRecord& r);
    void deliverContacts();

    Engine* engine_ = nullptr;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<ShapeRecord>> shapes_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<PhysicsVehicle*> vehicles_;
    bool dirty_ = false;
    TrackPath route_;
    const Track* routeOwner_ = nullptr;
    // Serial number of the route owner's record; pointers alone could be reused.
    std::uint64_t routeSerial_ = 0;
    std::uint64_t nextSerial_ = 0;
    std::uint32_t routeVersion_ = 0;
};

}  // namespace ts
