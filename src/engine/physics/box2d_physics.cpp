// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The playing plane's physics on Box2D.
//
// Bodies and links live in reserve-once tables addressed by generation-checked ids. Two
// bodies collide only while an enabled link joins them: a contact filter asks the link
// table, and a contact listener turns the response off or sets the restitution per pair and
// stamps the pair's links as touched. Nothing is created or destroyed inside the solver's
// callbacks. Damping, bullets and the NaN guard are described in docs/physics.md.
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/internal/backend.h"
#include "engine/physics/link_table.h"
#include "engine/physics/plane.h"
#include "engine/physics/shape_file.h"
#include "platform/log.h"

namespace engine {
namespace {

using physics::Finite;
using physics::Link;
using physics::LinkTable;
using physics::ShapeSet;
using physics::Usable;

/// A body whose linear share b is 0 cannot be pushed: its mass is multiplied by this, while
/// its turning inertia stays as it was, so a hit can still turn it.
constexpr float kLockedMassFactor = 1e6f;
/// A moving body is a bullet in a step where it would travel more than this share of its
/// narrowest width.
constexpr float kBulletShare = 0.05f;
/// A damped body slower than this (metres per second: 0.02 units per second) is at rest, so
/// that it comes to a stop (and may sleep) instead of creeping forever.
constexpr float kRestSpeed = 0.02f * physics::kMetresPerUnit;
constexpr float kRestTurnSpeed = 0.001f;  // radians per second

struct Body {
    b2Body* body = nullptr;
    uint32_t generation = 0;
    bool alive = false;
    bool enabled = false;  ///< as the game asked; a static body without links stays out of the solver
    bool isStatic = false;
    float a = 0, b = 1, c = 0, d = 1;  ///< damping as given
    float narrowest = 0;               ///< metres
    b2MassData naturalMass{};          ///< from the shapes, before any lock
    b2Vec2 heldAt{};                   ///< where a body that cannot be pushed stood before the step
    // Values that are not numbers are kept here, never given to the solver.
    bool locationNaN = false, velocityNaN = false, turnNaN = false;
    float nanX = 0, nanZ = 0, nanVx = 0, nanVz = 0, nanTurn = 0;
};

class Box2DPhysics final : public PhysicsBackend, b2ContactFilter, b2ContactListener {
public:
    Box2DPhysics() {
        bodies_.reserve(1024);
        freeBodies_.reserve(1024);
        NewWorld();
    }

    void Reset() override {
        links_.Clear();
        freeBodies_.clear();
        for (int slot = static_cast<int>(bodies_.size()) - 1; slot >= 0; --slot) {
            Body& body = bodies_[slot];
            if (body.alive) body.generation = (body.generation + 1) & physics::kGenerationMask;
            body = Body{.generation = body.generation};
            freeBodies_.push_back(slot);
        }
        NewWorld();
    }

    void RebuildWorld(const int* first, int count) override {
        std::unique_ptr<b2World> old = std::move(world_);
        NewWorld();
        std::vector<bool> done(bodies_.size(), false);
        for (int i = 0; i < count; ++i) {
            if (FindBody(first[i]) == nullptr) continue;
            const int slot = physics::IdSlot(first[i]);
            if (done[size_t(slot)]) continue;
            done[size_t(slot)] = true;
            MoveToWorld(bodies_[size_t(slot)]);
        }
        for (size_t slot = 0; slot < bodies_.size(); ++slot)
            if (!done[slot] && bodies_[slot].alive && bodies_[slot].body != nullptr) MoveToWorld(bodies_[slot]);
        contactsDirty_ = true;
        // The old world goes with its bodies.
    }

    int CreateBody(const std::string& path, float mass) override {
        ShapeSet shapes;
        bool isStatic = false;
        std::string error;
        if (!physics::LoadShapeFile(path, &shapes, &isStatic, &error))
            platform::LogWarning("Shape file %s: %s; the body has no shape", path.c_str(), error.c_str());

        int slot = TakeBodySlot();
        if (slot < 0) {
            platform::LogWarning("Physics: too many bodies");
            return -1;
        }
        Body& record = bodies_[slot];
        record.alive = true;
        record.isStatic = isStatic;
        record.narrowest = shapes.NarrowestWidth() * physics::kMetresPerUnit;

        b2BodyDef def;
        def.type = isStatic ? b2_staticBody : b2_dynamicBody;
        def.enabled = false;
        def.userData.pointer = static_cast<uintptr_t>(slot) + 1;
        record.body = world_->CreateBody(&def);

        float area = shapes.Area() * physics::kMetresPerUnit * physics::kMetresPerUnit;
        float density = 1;
        if (!isStatic && !shapes.Empty()) {
            if (Finite(mass) && mass > 0 && area > 0) {
                density = mass / area;
            } else {
                platform::LogWarning("Shape file %s: mass %g is not above 0; using 1", path.c_str(), mass);
                density = area > 0 ? 1 / area : 1;
            }
        }
        b2FixtureDef fixture;
        fixture.density = density;
        fixture.friction = shapes.friction;
        fixture.restitution = 0;
        fixture.restitutionThreshold = 0;
        for (const physics::ShapeCircle& c : shapes.circles) {
            b2CircleShape circle;
            circle.m_p = physics::ToSolver(c.x, c.z);
            circle.m_radius = c.radius * physics::kMetresPerUnit;
            fixture.shape = &circle;
            record.body->CreateFixture(&fixture);
        }
        for (const physics::ShapePolygon& p : shapes.polygons) {
            b2Vec2 corners[physics::ShapePolygon::kMaxCorners];
            for (int i = 0; i < p.count; ++i) corners[i] = physics::ToSolver(p.x[i], p.z[i]);
            b2PolygonShape polygon;
            polygon.Set(corners, p.count);
            fixture.shape = &polygon;
            record.body->CreateFixture(&fixture);
        }
        record.body->GetMassData(&record.naturalMass);
        return physics::MakeId(slot, record.generation);
    }

    void DestroyBody(int id) override {
        Body* body = FindBody(id);
        if (!body) return;
        int slot = physics::IdSlot(id);
        links_.DestroyAllOf(slot, [&](int other) { SyncEnabled(other); });
        world_->DestroyBody(body->body);
        uint32_t generation = (body->generation + 1) & physics::kGenerationMask;
        *body = Body{.generation = generation};
        freeBodies_.push_back(slot);
    }

    void SetEnabled(int id, bool enabled) override {
        Body* body = FindBody(id);
        if (!body || body->enabled == enabled) return;
        body->enabled = enabled;
        SyncEnabled(physics::IdSlot(id));
    }

    void SetLocation(int id, float x, float z, bool resetContacts) override {
        Body* body = FindBody(id);
        if (!body) return;
        if (!Usable(x) || !Usable(z)) {
            body->locationNaN = true;
            body->nanX = x;
            body->nanZ = z;
            return;
        }
        body->locationNaN = false;
        b2Vec2 to = physics::ToSolver(x, z);
        b2Body* b = body->body;
        if (to == b->GetPosition()) return;  // nothing moved, so no old place to forget
        b->SetTransform(to, b->GetAngle());
        if (resetContacts) ForgetContactImpulses(b);
    }

    void GetLocation(int id, float* x, float* z) const override {
        const Body* body = FindBody(id);
        if (!body) {
            *x = *z = 0;
        } else if (body->locationNaN) {
            *x = body->nanX;
            *z = body->nanZ;
        } else {
            b2Vec2 p = body->body->GetPosition();
            *x = physics::ToWorld(p.x);
            *z = physics::ToWorld(p.y);
        }
    }

    void SetVelocity(int id, float vx, float vz) override {
        Body* body = FindBody(id);
        if (!body) return;
        if (!Usable(vx) || !Usable(vz)) {
            body->velocityNaN = true;
            body->nanVx = vx;
            body->nanVz = vz;
            return;
        }
        body->velocityNaN = false;
        body->body->SetLinearVelocity(physics::ToSolver(vx, vz));
    }

    void GetVelocity(int id, float* vx, float* vz) const override {
        const Body* body = FindBody(id);
        if (!body) {
            *vx = *vz = 0;
        } else if (body->velocityNaN) {
            *vx = body->nanVx;
            *vz = body->nanVz;
        } else {
            b2Vec2 v = body->body->GetLinearVelocity();
            *vx = physics::ToWorld(v.x);
            *vz = physics::ToWorld(v.y);
        }
    }

    void SetTurn(int id, float degrees) override {
        Body* body = FindBody(id);
        if (!body) return;
        if (!Usable(degrees)) {
            body->turnNaN = true;
            body->nanTurn = degrees;
            return;
        }
        body->turnNaN = false;
        float angle = physics::TurnToAngle(degrees);
        b2Body* b = body->body;
        if (angle != b->GetAngle()) b->SetTransform(b->GetPosition(), angle);
    }

    float GetTurn(int id) const override {
        const Body* body = FindBody(id);
        if (!body) return 0;
        if (body->turnNaN) return body->nanTurn;
        return physics::AngleToTurn(body->body->GetAngle());
    }

    void ResetMotion(int id) override {
        Body* body = FindBody(id);
        if (!body) return;
        b2Body* b = body->body;
        body->velocityNaN = false;
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0);
        // The game applies no forces; the contacts go with the proxies and come back fresh.
        if (b->IsEnabled()) {
            b->SetEnabled(false);
            b->SetEnabled(true);
            contactsDirty_ = true;
        }
    }

    void SetDamping(int id, float a, float b, float c, float d) override {
        Body* body = FindBody(id);
        if (!body) return;
        auto pick = [](float value, float old, float low, float high) {
            return Finite(value) ? std::clamp(value, low, high) : old;
        };
        body->a = pick(a, body->a, 0, 1e6f);
        body->b = pick(b, body->b, 0, 1);
        body->c = pick(c, body->c, 0, 1e6f);
        body->d = pick(d, body->d, 0, 1);
        if (body->isStatic) return;
        body->body->SetLinearDamping(body->a);
        body->body->SetAngularDamping(body->c);
        ApplyLocks(*body);
    }

    int CreateLink(int idA, int idB) override {
        if (idA == idB || !FindBody(idA) || !FindBody(idB)) return -1;
        int a = physics::IdSlot(idA), b = physics::IdSlot(idB);
        int id = links_.Create(a, b);
        if (id < 0) {
            platform::LogWarning("Physics: too many links");
            return -1;
        }
        SyncEnabled(a);
        SyncEnabled(b);
        RefilterPair(a, b);
        return id;
    }

    void DestroyLink(int id) override {
        Link* link = links_.Find(id);
        if (!link) return;
        int a = link->body[0], b = link->body[1];
        links_.Destroy(id);
        RefilterPair(a, b);
        SyncEnabled(a);
        SyncEnabled(b);
    }

    void SetLinkEnabled(int id, bool enabled) override {
        Link* link = links_.Find(id);
        if (!link || link->enabled == enabled) return;
        link->enabled = enabled;
        RefilterPair(link->body[0], link->body[1]);
    }

    void SetLinkRestitution(int id, float restitution) override {
        Link* link = links_.Find(id);
        if (link && Finite(restitution)) link->restitution = std::max(restitution, 0.0f);
    }

    void SetLinkFeedback(int id, bool enabled) override {
        if (Link* link = links_.Find(id)) link->feedback = enabled;
    }

    void SetLinkResponse(int id, bool enabled) override {
        Link* link = links_.Find(id);
        if (!link || link->response == enabled) return;
        link->response = enabled;
        RefilterPair(link->body[0], link->body[1]);
    }

    int LinkFeedback(int id) const override {
        const Link* link = links_.Find(id);
        return link && link->feedback && links_.Touched(*link) ? 1 : 0;
    }

    void ClearFeedback() override { links_.ClearTouches(); }

    void SetAccuracy(float accuracy) override {
        if (!Finite(accuracy) || accuracy <= 0) return;
        velocityIterations_ = std::clamp(static_cast<int>(std::lround(1.6f * accuracy)), 1, 64);
        positionIterations_ = std::clamp(static_cast<int>(std::lround(0.6f * accuracy)), 1, 32);
    }

    void Step(float seconds) override {
        if (!Finite(seconds) || seconds <= 0) return;
        if (contactsDirty_) {
            // Pairs whose link changed since the last step meet now, not a step late. The
            // world is ours and not stepping, so asking its contact manager is safe.
            const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
            contactsDirty_ = false;
        }
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
            Body& body = bodies_[b->GetUserData().pointer - 1];
            if (b->IsAwake()) {
                if (body.b != 1 || body.a > 0) {
                    b2Vec2 v = body.b * b->GetLinearVelocity();
                    b->SetLinearVelocity(v.LengthSquared() < kRestSpeed * kRestSpeed ? b2Vec2_zero : v);
                }
                if (body.d != 1 || body.c > 0) {
                    float w = body.d * b->GetAngularVelocity();
                    b->SetAngularVelocity(std::fabs(w) < kRestTurnSpeed ? 0 : w);
                }
            }
            body.heldAt = b->GetPosition();
            float travel = b->GetLinearVelocity().Length() * seconds;
            b->SetBullet(body.narrowest > 0 && travel > kBulletShare * body.narrowest);
        }
        world_->Step(seconds, velocityIterations_, positionIterations_);
        // A body that cannot be pushed is heavy enough to barely move; here it does not move.
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
            Body& body = bodies_[b->GetUserData().pointer - 1];
            if (body.b == 0 && b->GetPosition() != body.heldAt) b->SetTransform(body.heldAt, b->GetAngle());
        }
        for (Body& body : bodies_) {
            // A body set moving at a speed that is not a number has no place either; the
            // solver keeps its last valid state meanwhile.
            if (body.alive && body.velocityNaN && body.enabled) {
                body.locationNaN = true;
                body.nanX = body.nanZ = std::numeric_limits<float>::quiet_NaN();
            }
        }
    }

private:
    // ---- The solver's callbacks: they read and stamp links, nothing else. -------------
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        int a = SlotOf(fixtureA), b = SlotOf(fixtureB);
        return links_.AnyOfPair(a, b, [](Link& link) { return link.enabled; });
    }

    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        int a = SlotOf(contact->GetFixtureA()), b = SlotOf(contact->GetFixtureB());
        bool linked = false, respond = false;
        float restitution = 0;
        links_.AnyOfPair(a, b, [&](Link& link) {
            if (!link.enabled) return false;
            linked = true;
            links_.MarkTouched(link);
            if (link.response && !respond) {
                respond = true;
                restitution = link.restitution;
            }
            return false;
        });
        if (!linked || !respond) {
            contact->SetEnabled(false);
            return;
        }
        if (!DeepestOfItsPair(contact)) {
            contact->SetEnabled(false);
            return;
        }
        contact->SetRestitution(restitution);
        contact->SetRestitutionThreshold(0);
    }

    // How deep the two pieces of a contact lie in each other now (negative: overlapping), from
    // their present places rather than the contact's last update, which for a sibling not yet
    // updated in this step would still be the step before. Above 0: apart.
    static float Depth(b2Contact* contact) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        const b2Transform& xa = fa->GetBody()->GetTransform();
        const b2Transform& xb = fb->GetBody()->GetTransform();
        const b2Shape::Type ta = fa->GetType(), tb = fb->GetType();
        b2Manifold m;
        m.pointCount = 0;
        b2Transform first = xa, second = xb;
        float ra = fa->GetShape()->m_radius, rb = fb->GetShape()->m_radius;
        if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
            b2CollidePolygonAndCircle(&m, static_cast<b2PolygonShape*>(fa->GetShape()), xa,
                                      static_cast<b2CircleShape*>(fb->GetShape()), xb);
        } else if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon) {
            b2CollidePolygonAndCircle(&m, static_cast<b2PolygonShape*>(fb->GetShape()), xb,
                                      static_cast<b2CircleShape*>(fa->GetShape()), xa);
            std::swap(first, second);
            std::swap(ra, rb);
        } else if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
            b2CollideCircles(&m, static_cast<b2CircleShape*>(fa->GetShape()), xa,
                             static_cast<b2CircleShape*>(fb->GetShape()), xb);
        } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
            b2CollidePolygons(&m, static_cast<b2PolygonShape*>(fa->GetShape()), xa,
                              static_cast<b2PolygonShape*>(fb->GetShape()), xb);
        } else {
            m = *contact->GetManifold();
        }
        if (m.pointCount == 0) return 1;
        b2WorldManifold world;
        world.Initialize(&m, first, ra, second, rb);
        float deepest = world.separations[0];
        for (int i = 1; i < m.pointCount; ++i) deepest = std::min(deepest, world.separations[i]);
        return deepest;
    }

    // A body that meets another through several of its convex pieces at once (the facets of a
    // bat's curve, the triangles of a wall) would be bounced once by each, and two bounces off
    // faces turned a little apart throw a ball well off the angle of the surface. Only the piece
    // it sinks deepest into answers, as one smooth surface would; the others still count as
    // touched.
    static bool DeepestOfItsPair(b2Contact* contact) {
        b2Body* body = contact->GetFixtureA()->GetBody();
        b2Body* other = contact->GetFixtureB()->GetBody();
        if (body->GetFixtureList() && !body->GetFixtureList()->GetNext() && other->GetFixtureList() &&
            !other->GetFixtureList()->GetNext())
            return true;
        const float depth = Depth(contact);
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            b2Contact* sibling = edge->contact;
            if (sibling == contact || edge->other != other) continue;
            if (Depth(sibling) < depth - 1e-6f) return false;
        }
        return true;
    }

    static int SlotOf(b2Fixture* fixture) { return static_cast<int>(fixture->GetBody()->GetUserData().pointer) - 1; }

    /// The body again in the present world, as it stood in the old one.
    void MoveToWorld(Body& record) {
        b2Body* o = record.body;
        b2BodyDef def;
        def.type = o->GetType();
        def.position = o->GetPosition();
        def.angle = o->GetAngle();
        def.linearVelocity = o->GetLinearVelocity();
        def.angularVelocity = o->GetAngularVelocity();
        def.linearDamping = o->GetLinearDamping();
        def.angularDamping = o->GetAngularDamping();
        def.allowSleep = o->IsSleepingAllowed();
        def.awake = true;  // no body sleeps on into the new world: sleeping is history too
        def.fixedRotation = o->IsFixedRotation();
        def.bullet = o->IsBullet();
        def.enabled = o->IsEnabled();
        def.userData = o->GetUserData();
        def.gravityScale = o->GetGravityScale();
        b2Body* n = world_->CreateBody(&def);
        // The fixture list runs newest first: made again oldest first.
        b2Fixture* fixtures[64];
        int count = 0;
        for (b2Fixture* f = o->GetFixtureList(); f != nullptr && count < 64; f = f->GetNext()) fixtures[count++] = f;
        for (int i = count - 1; i >= 0; --i) {
            b2Fixture* f = fixtures[i];
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.userData = f->GetUserData();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            n->CreateFixture(&fd);
        }
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            o->GetMassData(&mass);
            n->SetMassData(&mass);
        }
        record.body = n;
    }

    // ---- Tables --------------------------------------------------------------------------
    void NewWorld() {
        world_ = std::make_unique<b2World>(b2Vec2_zero);
        world_->SetContactFilter(this);
        world_->SetContactListener(this);
        contactsDirty_ = false;
    }

    int TakeBodySlot() {
        int slot;
        if (!freeBodies_.empty()) {
            slot = freeBodies_.back();
            freeBodies_.pop_back();
        } else {
            if (bodies_.size() > physics::kSlotMask) return -1;
            slot = static_cast<int>(bodies_.size());
            bodies_.emplace_back();
        }
        links_.AddBodySlot(slot);
        return slot;
    }

    Body* FindBody(int id) {
        if (id < 0) return nullptr;
        int slot = physics::IdSlot(id);
        if (slot >= static_cast<int>(bodies_.size())) return nullptr;
        Body& body = bodies_[slot];
        if (!body.alive || body.generation != physics::IdGeneration(id)) return nullptr;
        return &body;
    }
    const Body* FindBody(int id) const { return const_cast<Box2DPhysics*>(this)->FindBody(id); }

    /// A static body with no links can meet nothing, so it stays out of the broad phase
    /// (the terrain under the whole field would otherwise pair with every body).
    void SyncEnabled(int slot) {
        Body& body = bodies_[slot];
        if (!body.alive) return;
        bool want = body.enabled && (!body.isStatic || links_.CountOf(slot) > 0);
        if (body.body->IsEnabled() == want) return;
        body.body->SetEnabled(want);
        if (want) contactsDirty_ = true;
    }

    /// b = 0: the body cannot be pushed; d = 0: it cannot be turned.
    void ApplyLocks(Body& body) {
        b2Body* b = body.body;
        bool lockTurn = body.d == 0;
        if (b->IsFixedRotation() != lockTurn) b->SetFixedRotation(lockTurn);  // resets the mass
        b2MassData mass = body.naturalMass;
        if (body.b == 0) {
            float centre = b2Dot(mass.center, mass.center);
            float ownInertia = mass.I - mass.mass * centre;
            mass.mass *= kLockedMassFactor;
            mass.I = ownInertia + mass.mass * centre;
        }
        b->SetMassData(&mass);
    }

    /// After a link of the pair changed: the pair's contact is filtered again (so a link
    /// made on overlapping shapes takes effect, and a dropped one ends a touching contact),
    /// and new pairs are looked for before the next step.
    void RefilterPair(int a, int b) {
        Body& first = bodies_[a];
        Body& second = bodies_[b];
        if (!first.alive || !second.alive) return;
        // Touch the body with fewer fixtures, preferring a moving one.
        b2Body* touch = first.body;
        if (first.isStatic != second.isStatic) {
            touch = first.isStatic ? second.body : first.body;
        } else if (FixtureCount(second.body) < FixtureCount(first.body)) {
            touch = second.body;
        }
        for (b2Fixture* f = touch->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        if (first.body->GetType() == b2_dynamicBody) first.body->SetAwake(true);
        if (second.body->GetType() == b2_dynamicBody) second.body->SetAwake(true);
        contactsDirty_ = true;
    }

    static int FixtureCount(b2Body* body) {
        int n = 0;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
        return n;
    }

    /// The body was moved: its contacts start without the impulses of its old place.
    static void ForgetContactImpulses(b2Body* body) {
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            b2Manifold* manifold = edge->contact->GetManifold();
            for (int i = 0; i < manifold->pointCount; ++i) {
                manifold->points[i].normalImpulse = 0;
                manifold->points[i].tangentImpulse = 0;
            }
        }
    }

    std::unique_ptr<b2World> world_;
    std::vector<Body> bodies_;
    std::vector<int> freeBodies_;
    LinkTable links_;
    bool contactsDirty_ = false;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
};

}  // namespace

std::unique_ptr<PhysicsBackend> CreateBox2DPhysics() { return std::make_unique<Box2DPhysics>(); }

}  // namespace engine
