/*
 * Builds a bicycle as three Box2D bodies, a frame and two wheels, held together by two sprung
 * wheel joints whose motors pedal and brake. The constructor needs the frame first, since wheels
 * and joints are placed through its transform. After that, callers set motor speeds and torques
 * and read ground contact, slip and balance back from the bodies. Contacts are told apart by the
 * ShapeOwner records that the shapes point to, which live inside this object.
 */
#include "engine/kit/BicycleRig.h"

#include <cmath>
#include <numbers>

#include "engine/core/Angles.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {
namespace {

constexpr float kHeadRadius = 0.13f;

// The fixture keeps a bare pointer, so `owner` must outlive it; that is why callers pass entries
// of owners_. The mask leaves out the vehicle category, so the bicycle's overlapping parts never
// collide with each other or with other vehicles.
void asVehiclePart(b2FixtureDef& fd, const ShapeOwner& owner) {
    fd.filter.categoryBits = PhysicsWorld::kVehicleCategory;
    fd.filter.maskBits = static_cast<std::uint16_t>(0xFFFF & ~PhysicsWorld::kVehicleCategory);
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
}

float boxArea(float hx, float hy) {
    return 4 * hx * hy;
}

}  // namespace

BicycleRig::BicycleRig(b2World& world, const BicycleTuning& t, const ShapeOwner& owner,
                       b2Vec2 origin, float angle)
    : world_(world), radius_(t.wheelRadius), halfBase_(t.wheelBase / 2) {
    // Same order as owners_: index 0 serves both the frame and rider boxes, 1 the rear wheel, 2
    // the front wheel, 3 the head.
    const Part parts[] = {kFrame, kRearWheel, kFrontWheel, kHead};
    for (std::size_t i = 0; i < owners_.size(); ++i) {
        owners_[i] = owner;
        owners_[i].vehiclePart = true;
        owners_[i].part = parts[i];
    }
    const float r = radius_;

    b2BodyDef fdef;
    fdef.type = b2_dynamicBody;
    fdef.position = origin;
    fdef.angle = angle;
    fdef.angularDamping = t.angularDamping;
    frame_ = world_.CreateBody(&fdef);

    // The frame between the hubs, a little above them.
    {
        const float hx = halfBase_ * 0.9f, hy = 0.1f;
        b2PolygonShape box;
        box.SetAsBox(hx, hy, {0, r + 0.2f}, 0);
        b2FixtureDef fd;
        fd.shape = &box;
        // Mass over area makes the box weigh frameMass whatever its size: 14 kg over 0.189 m² is a
        // density of about 74.
        fd.density = t.frameMass / boxArea(hx, hy);
        fd.friction = 0.4f;
        asVehiclePart(fd, owners_[0]);
        frame_->CreateFixture(&fd);
    }
    // The rider from the saddle to the shoulders, sitting a little behind the middle.
    {
        // With the defaults the box runs from 0.64 to 1.29 m, right under the head. The 0.1 floor
        // below keeps its half height positive when the head sits low.
        const float bottom = r + 0.3f, top = t.headHeight - 2 * kHeadRadius;
        const float hx = 0.15f, hy = std::max(0.1f, (top - bottom) / 2);
        b2PolygonShape box;
        box.SetAsBox(hx, hy, {-0.1f * t.wheelBase, bottom + hy}, 0);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = t.riderMass / boxArea(hx, hy);
        fd.friction = 0.4f;
        asVehiclePart(fd, owners_[0]);
        frame_->CreateFixture(&fd);
    }
    {
        b2CircleShape head;
        head.m_p.Set(-0.05f * t.wheelBase, t.headHeight - kHeadRadius);
        head.m_radius = kHeadRadius;
        b2FixtureDef fd;
        fd.shape = &head;
        // Almost weightless, so the head senses contact without shifting the centre of mass.
        fd.density = 0.01f;
        fd.friction = 0.4f;
        asVehiclePart(fd, owners_[3]);
        head_ = frame_->CreateFixture(&fd);
    }

    rear_ = makeWheel(frame_->GetWorldPoint({-halfBase_, r}), owners_[1]);
    front_ = makeWheel(frame_->GetWorldPoint({halfBase_, r}), owners_[2]);
    for (b2Body* w : {rear_, front_}) {
        b2Fixture* f = w->GetFixtureList();
        b2MassData md;
        w->GetMassData(&md);
        // Wheels are made with density 1, so the default one weighs about 0.36 kg and k is about
        // 6.9. Scaling mass and inertia alike keeps the inertia of a solid disc.
        const float k = t.wheelMass / md.mass;
        md.mass *= k;
        md.I *= k;
        w->SetMassData(&md);
        f->SetFriction(t.tyreGrip);
    }
    // Each wheel carries half of the frame and rider.
    const float sprung = (t.frameMass + t.riderMass) / 2;
    rearJoint_ = mount(rear_, sprung, t);
    frontJoint_ = mount(front_, sprung, t);
}

// Ending contacts may still look up the shapes' owners; owners_ is destroyed only after this body
// has run.
BicycleRig::~BicycleRig() {
    // Joints go with their bodies.
    world_.DestroyBody(rear_);
    world_.DestroyBody(front_);
    world_.DestroyBody(frame_);
}

b2Body* BicycleRig::makeWheel(b2Vec2 centre, const ShapeOwner& owner) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = centre;
    def.angle = frame_->GetAngle();
    b2Body* w = world_.CreateBody(&def);
    b2CircleShape c;
    c.m_radius = radius_;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.density = 1;
    fd.restitution = 0.05f;
    asVehiclePart(fd, owner);
    w->CreateFixture(&fd);
    return w;
}

b2WheelJoint* BicycleRig::mount(b2Body* wheel, float sprungMass, const BicycleTuning& t) {
    b2WheelJointDef jd;
    // The axis is the frame's own up direction, so the suspension tilts with the bicycle.
    jd.Initialize(frame_, wheel, wheel->GetPosition(), frame_->GetWorldVector({0, 1}));
    const float omega = 2 * kPi * t.suspensionFrequency;
    // Spring formulas k = mω² and c = 2mζω: the default 38 kg at 4 Hz gives about 24000 N/m, and
    // the damping follows the ratio.
    jd.stiffness = sprungMass * omega * omega;
    jd.damping = 2 * sprungMass * t.suspensionDamping * omega;
    jd.enableLimit = true;
    // Translation is positive when the wheel moves up towards the frame, so by default it can drop
    // 0.12 m and rise 0.06 m.
    jd.lowerTranslation = -t.suspensionTravel;
    jd.upperTranslation = t.suspensionTravel / 2;
    jd.enableMotor = true;
    // Zero torque leaves the wheel free until driveWheels sets some.
    jd.maxMotorTorque = 0;
    jd.motorSpeed = 0;
    return static_cast<b2WheelJoint*>(world_.CreateJoint(&jd));
}

void BicycleRig::placeAt(b2Vec2 origin, float angle) {
    // The frame moves first, because the hub positions below are read through its new transform.
    frame_->SetTransform(origin, angle);
    rear_->SetTransform(frame_->GetWorldPoint({-halfBase_, radius_}), angle);
    front_->SetTransform(frame_->GetWorldPoint({halfBase_, radius_}), angle);
    for (b2Body* b : {frame_, rear_, front_}) {
        b->SetLinearVelocity({0, 0});
        b->SetAngularVelocity(0);
        b->SetAwake(true);
    }
}

void BicycleRig::driveWheels(float wheelSpeed, float rearTorque, float frontSpeed,
                             float frontTorque) {
    rearJoint_->SetMotorSpeed(wheelSpeed);
    rearJoint_->SetMaxMotorTorque(std::max(0.f, rearTorque));
    frontJoint_->SetMotorSpeed(frontSpeed);
    frontJoint_->SetMaxMotorTorque(std::max(0.f, frontTorque));
    // A sleeping bicycle would not answer its motors; without torque it may stay asleep.
    if (rearTorque > 0 || frontTorque > 0) frame_->SetAwake(true);
}

void BicycleRig::turnFrame(float torque) {
    // Zero is skipped because applying it would wake the frame on each call.
    if (torque != 0) frame_->ApplyTorque(torque, true);
}

bool BicycleRig::touchesGround(const b2Body& body, const b2Fixture* only) {
    for (const b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap, so real touching has to be
        // checked.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const b2Fixture* mine =
            c->GetFixtureA()->GetBody() == &body ? c->GetFixtureA() : c->GetFixtureB();
        const b2Fixture* other = mine == c->GetFixtureA() ? c->GetFixtureB() : c->GetFixtureA();
        if (only && mine != only) continue;
        if (mine->IsSensor() || other->IsSensor()) continue;
        const auto* o = reinterpret_cast<const ShapeOwner*>(
            const_cast<b2Fixture*>(other)->GetUserData().pointer);
        // A shape without an owner record counts as solid ground.
        if (o && (o->vehiclePart || o->passThrough)) continue;
        return true;
    }
    return false;
}

bool BicycleRig::wheelDown(bool front) const {
    return touchesGround(wheel(front), nullptr);
}

bool BicycleRig::headDown() const {
    return touchesGround(*frame_, head_);
}

float BicycleRig::balancePitch() const {
    // Angle from the vertical of the line from rear hub to the frame body's centre of mass, wheels
    // left out. The defaults give atan2(0.44, 0.55), about 0.68 rad or 39 degrees.
    const b2Vec2 c = frame_->GetLocalCenter();
    return std::atan2(c.x + halfBase_, c.y - radius_);
}

float BicycleRig::slip(bool front) const {
    const b2Body& w = wheel(front);
    const float along = b2Dot(w.GetLinearVelocity(), frame_->GetWorldVector({1, 0}));
    // Rolling towards +x spins the wheel negatively, so the terms cancel: 3.4 m/s at -10 rad/s
    // with radius 0.34 gives 0.
    return std::abs(along + w.GetAngularVelocity() * radius_);
}

}  // namespace ts
