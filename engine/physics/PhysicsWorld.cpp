#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/core/Angles.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderOptions.h"
#include "engine/physics/PhysicsVehicle.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeOwner.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Track.h"

namespace ts {
namespace {

// Shapes thinner than this would make Box2D weld their corners together.
constexpr float kMinHalfExtent = 0.01f;
// Shapes larger than this, or farther out, are beyond what Box2D's floats handle well (a scene
// error, not a level): they are clamped or left out.
constexpr float kMaxHalfExtent = 1e4f;
constexpr float kMaxCoordinate = 1e6f;
// Profile points closer than this would be one vertex to Box2D.
constexpr float kMinChainGap = 0.02f;
// A move of an object by code smaller than this is rounding, not a move.
constexpr float kMoveEpsilon = 1e-4f;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
           std::abs(v.x) < kMaxCoordinate && std::abs(v.y) < kMaxCoordinate &&
           std::abs(v.z) < kMaxCoordinate;
}

bool finite(Quat q) {
    return std::isfinite(q.w + q.x + q.y + q.z);
}

float radiusOf(float r) {
    return std::isfinite(r) ? std::clamp(r, kMinHalfExtent, kMaxHalfExtent) : 0.5f;
}

bool near(Vec3 a, Vec3 b, float eps = kMoveEpsilon) {
    const Vec3 d = a - b;
    return std::abs(d.x) <= eps && std::abs(d.y) <= eps && std::abs(d.z) <= eps;
}

ShapeOwner* ownerOf(const b2Fixture* f) {
    // Box2D reads user data only through a non-const fixture.
    return reinterpret_cast<ShapeOwner*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// A collider's shape laid into the plane, relative to a plane origin.
struct PlaneShape {
    b2PolygonShape polygon;
    b2CircleShape circle;
    bool isCircle = false;
    // Plane point of the collider's centre.
    b2Vec2 centre{0, 0};
    const b2Shape& shape() const {
        return isCircle ? static_cast<const b2Shape&>(circle)
                        : static_cast<const b2Shape&>(polygon);
    }
};

b2Vec2 planeOf(Vec3 v, Vec3 tangent) {
    return {v.dot(tangent), v.y};
}

// World position and rotation of an object in one walk down from its root (asking the
// transform for each walks the parents over and over).
void worldPose(const SceneObject& o, Vec3& position, Quat& rotation) {
    const SceneObject* chain[16];
    int n = 0;
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (n == 16) {
            position = o.transform().position();
            rotation = o.transform().rotation();
            return;
        }
        chain[n++] = p;
    }
    position = chain[n - 1]->transform().localPosition();
    rotation = chain[n - 1]->transform().localRotation();
    for (int i = n - 2; i >= 0; --i) {
        const Transform& t = chain[i]->transform();
        position = position + rotation.rotate(t.localPosition());
        rotation = (rotation * t.localRotation()).normalized();
    }
}

// The box as seen in the plane: the two of its axes lying most in the plane span a
// parallelogram (a rectangle when the box is turned only about the plane's normal).
void boxInPlane(const BoxCollider& box, Quat rot, Vec3 tangent, b2Vec2 centre,
                b2PolygonShape& out) {
    const Vec3 up{0, 1, 0};
    const Vec3 normal = tangent.cross(up);
    const Vec3 axes[3] = {rot.rotate({1, 0, 0}), rot.rotate({0, 1, 0}), rot.rotate({0, 0, 1})};
    float half[3] = {std::abs(box.size.x) / 2, std::abs(box.size.y) / 2, std::abs(box.size.z) / 2};
    for (float& h : half)
        h = std::isfinite(h) ? std::clamp(h, kMinHalfExtent, kMaxHalfExtent) : kMinHalfExtent;
    int across = 0;
    for (int k = 1; k < 3; ++k)
        if (std::abs(axes[k].dot(normal)) > std::abs(axes[across].dot(normal))) across = k;
    const int i = (across + 1) % 3, j = (across + 2) % 3;
    const b2Vec2 pi = half[i] * planeOf(axes[i], tangent);
    const b2Vec2 pj = half[j] * planeOf(axes[j], tangent);
    // Box2D welds corners closer than a few millimetres and refuses what is left if it is not a
    // polygon: the parallelogram must be wide across both ways and along both diagonals.
    const float li = pi.Length(), lj = pj.Length();
    const float area = std::abs(b2Cross(pi, pj));
    if (li >= kMinHalfExtent && lj >= kMinHalfExtent && area >= kMinHalfExtent * std::max(li, lj) &&
        std::min((pi + pj).Length(), (pi - pj).Length()) >= 2 * kMinHalfExtent) {
        const b2Vec2 v[4] = {centre + pi + pj, centre - pi + pj, centre - pi - pj,
                             centre + pi - pj};
        out.Set(v, 4);
        return;
    }
    // Standing edge-on to the plane: its outline along the route and up.
    float hx = 0, hy = 0;
    for (int k = 0; k < 3; ++k) {
        hx += half[k] * std::abs(axes[k].dot(tangent));
        hy += half[k] * std::abs(axes[k].dot(up));
    }
    out.SetAsBox(std::max(hx, kMinHalfExtent), std::max(hy, kMinHalfExtent), centre, 0);
}

}  // namespace

// ---------------------------------------------------------------- records

struct PhysicsWorld::BodyRecord {
    RigidBody* rb = nullptr;  // null once the component has left
    b2Body* body = nullptr;
    int fixtures = 0;
    // The object's rotation in the route's frame when the body was made, before any pitch.
    Quat relative;
    Vec3 lastPosition, lastVelocity;
};

struct PhysicsWorld::ShapeRecord {
    enum class Kind { Unknown, Box, Ball, Track };
    Collider* collider = nullptr;  // null once the component has left
    Kind kind = Kind::Unknown;
    ShapeOwner owner;
    b2Body* body = nullptr;  // its own fixed body, or the rigid body it rides on
    b2Fixture* fixture = nullptr;
    BodyRecord* attached = nullptr;
    bool built = false;
    // Pose and shape last laid into the plane (fixed shapes).
    Vec3 lastPosition, lastCenter, lastSize;
    Quat lastRotation;
    float lastRadius = 0;
    // Route distance and direction of the last position.
    float distance = 0;
    Vec3 tangent{0, 0, 1};
    // Serial number; a track's tells the route's owner apart from a later one at its address.
    std::uint64_t serial = 0;
};

// Collects the contacts of a step; does nothing else inside Box2D.
class PhysicsWorld::Listener : public b2ContactListener {
  public:
    struct Pending {
        Engine::ContactKind kind;
        ShapeOwner* receiver;
        SceneObject* other;
        b2Vec2 point, normal;
    };
    std::vector<Pending> pending;

    void BeginContact(b2Contact* c) override { count(c, +1); }
    void EndContact(b2Contact* c) override { count(c, -1); }
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        const ShapeOwner* a = ownerOf(c->GetFixtureA());
        const ShapeOwner* b = ownerOf(c->GetFixtureB());
        if ((a && a->passThrough) || (b && b->passThrough)) c->SetEnabled(false);
    }
    void clear() {
        pending.clear();
        overlaps_.clear();
    }

  private:
    struct Key {
        const ShapeOwner* receiver;
        const SceneObject* other;
        Engine::ContactKind kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            const auto a = reinterpret_cast<std::uintptr_t>(k.receiver);
            const auto b = reinterpret_cast<std::uintptr_t>(k.other);
            return std::hash<std::uintptr_t>()(a * 31 + b * 7 +
                                               static_cast<std::uintptr_t>(k.kind));
        }
    };

    // Counts the touching shape pairs between a receiving shape and another object, so that an
    // object meeting a shape with several of its parts is reported once, on the first.
    void count(b2Contact* c, int delta) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        ShapeOwner* a = ownerOf(fa);
        ShapeOwner* b = ownerOf(fb);
        if (!a || !b) return;
        side(c, a, b, fa->IsSensor(), fb->IsSensor(), false, delta);
        side(c, b, a, fb->IsSensor(), fa->IsSensor(), true, delta);
    }

    void side(b2Contact* c, ShapeOwner* receiver, const ShapeOwner* other, bool receiverSensor,
              bool otherSensor, bool receiverIsB, int delta) {
        if (otherSensor) return;  // the trigger volume's side hears of it
        const Engine::ContactKind kind =
            receiverSensor ? Engine::ContactKind::Enter : Engine::ContactKind::Touch;
        const Key key{receiver, other->object, kind};
        int& n = overlaps_[key];
        n += delta;
        if (n <= 0) {
            overlaps_.erase(key);
            return;
        }
        if (delta < 0 || n != 1 || !receiver->object || !other->object) return;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const bool hasPoint = c->GetManifold()->pointCount > 0;
        const b2Body* otherBody =
            receiverIsB ? c->GetFixtureA()->GetBody() : c->GetFixtureB()->GetBody();
        const b2Vec2 point = hasPoint ? wm.points[0] : otherBody->GetWorldCenter();
        // Box2D's normal points from A to B; the receiver wants it pointing at itself.
        const b2Vec2 normal = !hasPoint ? b2Vec2(0, 0) : receiverIsB ? wm.normal : -wm.normal;
        pending.push_back({kind, receiver, other->object, point, normal});
    }

    std::unordered_map<Key, int, KeyHash> overlaps_;
};

// ---------------------------------------------------------------- set-up

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    PhysicsWorld& w = engine.state<PhysicsWorld>();
    if (!w.engine_) w.bind(engine);
    return w;
}

PhysicsWorld::PhysicsWorld() : listener_(std::make_unique<Listener>()) {}

PhysicsWorld::~PhysicsWorld() {
    world_.reset();
}

void PhysicsWorld::bind(Engine& engine) {
    engine_ = &engine;
    engine.setPhysicsStepper([this](double dt) { step(dt); });
    engine.onSceneLoaded([this] { newScene(); });
}

b2World& PhysicsWorld::box2d() {
    if (!world_) {
        world_ = std::make_unique<b2World>(b2Vec2(0, -kGravity));
        world_->SetContactListener(listener_.get());
    }
    return *world_;
}

b2Vec2 PhysicsWorld::toPlane(Vec3 world) const {
    return {route_.project(world), world.y};
}

Vec3 PhysicsWorld::directionAt(float distance, b2Vec2 v) const {
    return route_.tangent(distance) * v.x + Vec3{0, v.y, 0};
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::add(Collider& collider) {
    for (auto& r : shapes_)
        if (r->collider == &collider) return;
    auto r = std::make_unique<ShapeRecord>();
    r->serial = ++nextSerial_;
    r->collider = &collider;
    // Known once, so the step does not ask the type system every time.
    if (dynamic_cast<Track*>(&collider))
        r->kind = ShapeRecord::Kind::Track;
    else if (dynamic_cast<BoxCollider*>(&collider))
        r->kind = ShapeRecord::Kind::Box;
    else if (dynamic_cast<SphereCollider*>(&collider))
        r->kind = ShapeRecord::Kind::Ball;
    r->owner.object = &collider.object();
    r->owner.via = &collider;
    shapes_.push_back(std::move(r));
    dirty_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
    for (auto& r : shapes_) {
        if (r->collider != &collider) continue;
        destroyShape(*r);
        r->collider = nullptr;
        r->owner = {};
        dirty_ = true;
    }
}

void PhysicsWorld::add(RigidBody& body) {
    for (auto& r : bodies_)
        if (r->rb == &body) return;
    auto r = std::make_unique<BodyRecord>();
    r->rb = &body;
    bodies_.push_back(std::move(r));
    // Shapes already fixed on its object move with it from now on.
    for (auto& s : shapes_)
        if (s->collider && &s->collider->object() == &body.object() && s->built) destroyShape(*s);
    dirty_ = true;
}

void PhysicsWorld::remove(RigidBody& body) {
    for (auto& r : bodies_) {
        if (r->rb != &body) continue;
        destroyBody(*r);
        r->rb = nullptr;
        dirty_ = true;
    }
}

void PhysicsWorld::add(PhysicsVehicle& vehicle) {
    if (std::find(vehicles_.begin(), vehicles_.end(), &vehicle) == vehicles_.end())
        vehicles_.push_back(&vehicle);
}

void PhysicsWorld::remove(PhysicsVehicle& vehicle) {
    for (auto& v : vehicles_)
        if (v == &vehicle) {
            v->dropBodies(*this);
            v = nullptr;
            dirty_ = true;
        }
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::destroyShape(ShapeRecord& r) {
    if (r.fixture) {
        TS_ASSERT(world_);
        if (r.attached) {
            TS_ASSERT(r.attached->body && r.attached->fixtures > 0);
            r.attached->body->DestroyFixture(r.fixture);
            if (--r.attached->fixtures == 0) destroyBody(*r.attached);
        } else {
            world_->DestroyBody(r.body);
        }
    }
    r.fixture = nullptr;
    r.body = nullptr;
    r.attached = nullptr;
    r.built = false;
    dirty_ = true;
}

void PhysicsWorld::destroyBody(BodyRecord& r) {
    if (!r.body) return;
    TS_ASSERT(world_);
    // The shapes riding on it go with it and are made again at the next step.
    for (auto& s : shapes_)
        if (s->attached == &r) {
            s->fixture = nullptr;
            s->body = nullptr;
            s->attached = nullptr;
            s->built = false;
        }
    world_->DestroyBody(r.body);
    r.body = nullptr;
    r.fixtures = 0;
    dirty_ = true;
}

void PhysicsWorld::dropAllBodies() {
    for (auto& s : shapes_)
        if (s->built) destroyShape(*s);
    for (auto& b : bodies_) destroyBody(*b);
    for (std::size_t i = 0; i < vehicles_.size(); ++i)
        if (vehicles_[i]) vehicles_[i]->dropBodies(*this);
}

void PhysicsWorld::newScene() {
    dropAllBodies();
    world_.reset();
    listener_->clear();
    routeOwner_ = nullptr;
    routeSerial_ = 0;
    route_ = TrackPath();
    ++routeVersion_;
    dirty_ = true;
}

PhysicsWorld::BodyRecord* PhysicsWorld::bodyFor(const Collider& collider) {
    for (auto& b : bodies_)
        if (b->rb && &b->rb->object() == &collider.object() && b->rb->isActiveAndEnabled())
            return b.get();
    return nullptr;
}

void PhysicsWorld::buildBody(BodyRecord& r) {
    RigidBody& rb = *r.rb;
    const Transform& t = rb.transform();
    const Vec3 pos = t.position();
    b2BodyDef def;
    def.type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = finite(pos) ? toPlane(pos) : b2Vec2(0, 0);
    def.fixedRotation = rb.freezeRotation;
    const float s = def.position.x;
    const Vec3 tangent = route_.tangent(s);
    if (finite(rb.velocity)) def.linearVelocity = planeOf(rb.velocity, tangent);
    def.bullet = false;
    r.body = box2d().CreateBody(&def);
    r.relative = Quat::angleAxis(route_.headingDegrees(s), {0, 1, 0}).conjugate() * t.rotation();
    r.lastPosition = pos;
    r.lastVelocity = rb.velocity;
    r.fixtures = 0;
}

void PhysicsWorld::chooseRoute() {
    ShapeRecord* owner = nullptr;
    for (auto& s : shapes_)
        if (s->collider && dynamic_cast<Track*>(s->collider)) {
            owner = s.get();
            break;
        }
    const Track* track = owner ? static_cast<Track*>(owner->collider) : nullptr;
    const std::uint64_t serial = owner ? owner->serial : 0;
    if (serial == routeSerial_) return;
    // Every plane position is measured along the route: all bodies are made again on the new one.
    dropAllBodies();
    routeOwner_ = track;
    routeSerial_ = serial;
    route_ = track ? track->worldRoute() : TrackPath();
    ++routeVersion_;
}

void PhysicsWorld::build(ShapeRecord& r) {
    r.built = true;
    Collider& c = *r.collider;
    SceneObject& o = c.object();
    // A vehicle makes its own shapes.
    if (o.get<PhysicsVehicle>()) return;
    if (auto* track = dynamic_cast<Track*>(&c)) {
        buildTrack(r, *track);
        return;
    }
    const auto* box = dynamic_cast<const BoxCollider*>(&c);
    const auto* ball = dynamic_cast<const SphereCollider*>(&c);
    if (!box && !ball) return;

    const Transform& t = o.transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    if (!finite(pos) || !finite(c.center) || !finite(rot)) return;
    const Vec3 centreWorld = pos + rot.rotate(c.center);
    r.distance = route_.project(centreWorld);
    r.tangent = route_.tangent(r.distance);
    r.lastPosition = pos;
    r.lastRotation = rot;
    r.lastCenter = c.center;
    if (box) r.lastSize = box->size;
    if (ball) r.lastRadius = ball->radius;

    b2FixtureDef fd;
    fd.isSensor = c.trigger;
    fd.density = 1;
    fd.friction = 0.6f;
    if (const auto* opt = o.get<ColliderOptions>()) {
        fd.friction = std::isfinite(opt->friction) ? std::max(0.f, opt->friction) : 0.6f;
        fd.restitution =
            std::isfinite(opt->bounciness) ? std::clamp(opt->bounciness, 0.f, 1.f) : 0.f;
        r.owner.passThrough = opt->passThrough;
    }
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&r.owner);

    b2Vec2 origin;
    BodyRecord* body = bodyFor(c);
    if (body) {
        if (!body->body) buildBody(*body);
        origin = body->body->GetPosition();
    } else {
        origin = {r.distance, centreWorld.y};
    }
    const b2Vec2 centre = b2Vec2(r.distance, centreWorld.y) - origin;
    b2PolygonShape polygon;
    b2CircleShape circle;
    if (box) {
        boxInPlane(*box, rot, r.tangent, centre, polygon);
        fd.shape = &polygon;
    } else {
        circle.m_p = centre;
        circle.m_radius = radiusOf(ball->radius);
        fd.shape = &circle;
    }
    if (body) {
        r.body = body->body;
        r.attached = body;
        r.fixture = r.body->CreateFixture(&fd);
        ++body->fixtures;
        if (body->rb->mass > 0 && std::isfinite(body->rb->mass)) {
            b2MassData md;
            r.body->GetMassData(&md);
            if (md.mass > 0) {
                const float k = body->rb->mass / md.mass;
                md.mass *= k;
                md.I *= k;
                r.body->SetMassData(&md);
            }
        }
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = origin;
        r.body = box2d().CreateBody(&def);
        r.fixture = r.body->CreateFixture(&fd);
    }
}

void PhysicsWorld::buildTrack(ShapeRecord& r, Track& track) {
    const bool isRoute = &track == routeOwner_;
    const float base = track.transform().position().y;
    const TrackPath own = isRoute ? TrackPath() : track.worldRoute();
    std::vector<b2Vec2> pts;
    pts.reserve(track.profile.size());
    for (const TrackPoint& p : track.profile) {
        if (!std::isfinite(p.distance) || !std::isfinite(p.height) ||
            std::abs(p.distance) > kMaxCoordinate || std::abs(p.height) > kMaxCoordinate)
            continue;
        b2Vec2 v = isRoute ? b2Vec2(p.distance, base + p.height)
                           : toPlane(own.toWorld(p.distance, base + p.height));
        if (!pts.empty() && b2Distance(v, pts.back()) < kMinChainGap) continue;
        pts.push_back(v);
    }
    if (pts.size() < 2) {
        if (engine_)
            engine_->log().error(fmt::format(
                "Track {}: the profile needs at least two points 2 cm apart; it has no ground",
                track.object().path()));
        return;
    }
    // Box2D's chains collide on the right of the way they run: from the far end back to the
    // start, that is the upper side.
    std::reverse(pts.begin(), pts.end());
    const b2Vec2 before = pts.front() + b2Vec2(1, 0);
    const b2Vec2 after = pts.back() - b2Vec2(1, 0);
    b2ChainShape chain;
    chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), before, after);
    b2FixtureDef fd;
    fd.shape = &chain;
    fd.friction = std::isfinite(track.friction) ? std::max(0.f, track.friction) : 0.9f;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&r.owner);
    b2BodyDef def;
    def.type = b2_staticBody;
    r.body = box2d().CreateBody(&def);
    r.fixture = r.body->CreateFixture(&fd);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::flush() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(shapes_, [](const auto& r) { return r->collider == nullptr; });
    std::erase_if(bodies_, [](const auto& r) { return r->rb == nullptr; });
    std::erase(vehicles_, nullptr);
    chooseRoute();
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i]->collider && !shapes_[i]->built) build(*shapes_[i]);
}

void PhysicsWorld::syncShape(ShapeRecord& r) {
    using Kind = ShapeRecord::Kind;
    if (!r.fixture || r.attached || r.kind == Kind::Track || r.kind == Kind::Unknown) return;
    Collider& c = *r.collider;
    Vec3 pos;
    Quat rot;
    worldPose(c.object(), pos, rot);
    const auto* box = r.kind == Kind::Box ? static_cast<const BoxCollider*>(&c) : nullptr;
    const auto* ball = r.kind == Kind::Ball ? static_cast<const SphereCollider*>(&c) : nullptr;
    const bool moved = !near(pos, r.lastPosition) || !(c.center == r.lastCenter);
    const bool turned = !(rot == r.lastRotation);
    const bool resized =
        (box && !(box->size == r.lastSize)) || (ball && ball->radius != r.lastRadius);
    if (!moved && !turned && !resized) return;
    if (!finite(pos) || !finite(c.center) || !finite(rot)) return;
    const Vec3 centreWorld = pos + rot.rotate(c.center);
    const Vec3 lastCentre = r.lastPosition + r.lastRotation.rotate(r.lastCenter);
    r.lastPosition = pos;
    r.lastRotation = rot;
    r.lastCenter = c.center;
    // A ball spinning about its own centre (a coin) looks the same to the plane.
    if (ball && !moved && !resized && near(centreWorld, lastCentre)) return;
    if (!near(centreWorld, lastCentre)) {
        // Only a real move needs the route searched again.
        r.distance = route_.project(centreWorld);
        r.tangent = route_.tangent(r.distance);
    }
    const b2Vec2 origin(r.distance, centreWorld.y);
    bool reshaped = false;
    if (box) {
        r.lastSize = box->size;
        b2PolygonShape next;
        boxInPlane(*box, rot, r.tangent, {0, 0}, next);
        auto& now = *static_cast<b2PolygonShape*>(r.fixture->GetShape());
        reshaped = next.m_count != now.m_count;
        for (int i = 0; !reshaped && i < now.m_count; ++i)
            reshaped = b2DistanceSquared(next.m_vertices[i], now.m_vertices[i]) > 1e-8f;
        // Reshaped in place, so the contacts it has go on without a second report.
        if (reshaped) now = next;
    } else if (ball) {
        r.lastRadius = ball->radius;
        auto& now = *static_cast<b2CircleShape*>(r.fixture->GetShape());
        const float radius = radiusOf(ball->radius);
        reshaped = now.m_radius != radius;
        now.m_radius = radius;
    }
    if (reshaped || b2DistanceSquared(origin, r.body->GetPosition()) > 1e-10f)
        r.body->SetTransform(origin, 0);
}

void PhysicsWorld::syncBody(BodyRecord& r) {
    if (!r.body || !r.rb) return;
    const RigidBody& rb = *r.rb;
    const Vec3 pos = rb.transform().position();
    if (!near(pos, r.lastPosition) && finite(pos)) {
        r.body->SetTransform(toPlane(pos), r.body->GetAngle());
        r.body->SetAwake(true);
        r.lastPosition = pos;
    }
    if (!near(rb.velocity, r.lastVelocity) && finite(rb.velocity)) {
        r.body->SetLinearVelocity(planeOf(rb.velocity, route_.tangent(r.body->GetPosition().x)));
        r.body->SetAwake(true);
        r.lastVelocity = rb.velocity;
    }
    if (r.body->IsFixedRotation() != rb.freezeRotation) r.body->SetFixedRotation(rb.freezeRotation);
}

void PhysicsWorld::writeBack(BodyRecord& r) {
    if (!r.body || !r.rb || !r.body->IsAwake()) return;
    RigidBody& rb = *r.rb;
    const b2Vec2 p = r.body->GetPosition();
    const float pitch = -r.body->GetAngle() * kRadToDeg;
    Transform& t = rb.transform();
    const Vec3 pos = toWorld(p);
    t.setPosition(pos);
    t.setRotation(Quat::angleAxis(route_.headingDegrees(p.x), {0, 1, 0}) *
                  Quat::angleAxis(pitch, {1, 0, 0}) * r.relative);
    rb.velocity = directionAt(p.x, r.body->GetLinearVelocity());
    // Read back, so that rounding in the parents' transforms does not count as a move by code.
    r.lastPosition = t.position();
    r.lastVelocity = rb.velocity;
}

void PhysicsWorld::deliverContacts() {
    auto& pending = listener_->pending;
    for (const auto& p : pending) {
        ShapeOwner* r = p.receiver;
        if (!r->object || !p.other) continue;
        engine_->queueContact(p.kind, *r->object, *p.other, r->via, toWorld(p.point),
                              directionAt(p.point.x, p.normal));
    }
    pending.clear();
}

void PhysicsWorld::step(double dt) {
    flush();
    if (shapes_.empty() && bodies_.empty() && vehicles_.empty()) return;
    const float h = static_cast<float>(dt);
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i]->collider) syncShape(*shapes_[i]);
    for (std::size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
    for (std::size_t i = 0; i < vehicles_.size(); ++i)
        if (vehicles_[i]) vehicles_[i]->beforeStep(*this, h);
    box2d().Step(h, kVelocityIterations, kPositionIterations);
    if (engine_) deliverContacts();
    for (std::size_t i = 0; i < bodies_.size(); ++i) writeBack(*bodies_[i]);
    for (std::size_t i = 0; i < vehicles_.size(); ++i)
        if (vehicles_[i]) vehicles_[i]->afterStep(*this, h);
}

std::optional<PhysicsWorld::GroundHit> PhysicsWorld::groundBelow(float distance, float fromHeight,
                                                                 float depth) const {
    if (!world_ || !std::isfinite(distance) || !std::isfinite(fromHeight) || !(depth > 0))
        return std::nullopt;
    struct Ray : b2RayCastCallback {
        std::optional<GroundHit> hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            const ShapeOwner* o = ownerOf(f);
            if (f->IsSensor() || f->GetBody()->GetType() != b2_staticBody || (o && o->passThrough))
                return -1;
            hit = GroundHit{point, normal};
            return fraction;
        }
    } ray;
    world_->RayCast(&ray, {distance, fromHeight}, {distance, fromHeight - depth});
    return ray.hit;
}

}  // namespace ts
