// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Bodies and body-to-body links over the physics backend, and the fixed-step clock.
//
// The physics knows only the playing plane: x, z and the turn about y. The core keeps each
// body's y and all three Euler angles itself, for the meshes the body carries.
#include <cmath>
#include <vector>

#include "engine/internal/core_state.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace core = engine::core;
using engine::BodyObject;
using engine::LinkObject;
using engine::WorldState;

namespace {

BodyObject* Body(iHandle h) { return core::Live(core::Get().world.bodies, h); }
// A handle carries a slot and that slot's generation. Destroying a link moves the generation on,
// so an old handle yields null even after its slot is taken again. Slot 0 never holds a link,
// which makes handle 0 invalid.
LinkObject* Link(iHandle h) {
    std::vector<LinkObject>& links = core::Get().world.links;
    const size_t slot = engine::LinkSlot(h);
    if (slot == 0 || slot >= links.size()) return nullptr;
    LinkObject& l = links[slot];
    return l.alive && l.generation == engine::LinkGeneration(h) ? &l : nullptr;
}
/// A live body that the physics knows.
BodyObject* Physical(iHandle h) {
    BodyObject* b = Body(h);
    return b && b->resource >= 0 ? b : nullptr;
}
// A link can be live without a counterpart in the physics (see iBodyBodyCreate); the setters below
// then do nothing.
LinkObject* PhysicalLink(iHandle h) {
    LinkObject* l = Link(h);
    return l && l->resource >= 0 ? l : nullptr;
}

/// The turn about y in a turn order: the angle whose axis letter is the first 'y'.
float TurnAboutY(const engine::Euler& e) {
    // With the order "xyz" the answer is `b`; with "yxy" it is `a`, and the second y is not
    // counted. An order without a y gives 0.
    const float angles[3] = {e.a, e.b, e.c};
    for (int i = 0; i < 3; ++i)
        if (e.order[i] == 'y') return angles[i];
    return 0;
}

// Copies a body's place and turn from the physics into `bodyPoses`, which is indexed by the body's
// handle. The height comes from the core, as the physics has none.
void RefreshPose(iHandle h) {
    core::Core& c = core::Get();
    BodyObject* b = Physical(h);
    if (!b || size_t(h) >= c.world.bodyPoses.size()) return;
    WorldState::BodyPose& pose = c.world.bodyPoses[size_t(h)];
    float x = 0, z = 0;
    c.physics->GetLocation(b->resource, &x, &z);
    pose.location = TVec3{x, b->y, z};
    pose.turn = c.physics->GetTurn(b->resource);
}

// Frees a slot and puts it at the head of the free list. `l` must point into `world.links`, since
// the slot number is worked out from its address.
void DestroyLinkObject(LinkObject* l) {
    core::Core& c = core::Get();
    if (l->resource >= 0) c.physics->DestroyLink(l->resource);
    // Taken before the slot is cleared, and masked so that it wraps to 0 within the bits a handle
    // has for it.
    const uint32_t generation = (l->generation + 1) & engine::kLinkGenerationMask;
    *l = LinkObject{};
    l->generation = generation;
    l->nextFree = c.world.freeLinks;
    c.world.freeLinks = uint32_t(l - c.world.links.data());
}

/// A dead slot again, or a new one; 0 when every handle's slot is taken.
iHandle StoreLink(WorldState& world, LinkObject link) {
    link.alive = true;
    // 0 ends the free list, which works because slot 0 is never handed out.
    if (world.freeLinks != 0) {
        const uint32_t slot = world.freeLinks;
        LinkObject& reused = world.links[slot];
        // The list's next entry must be read before the slot is overwritten below.
        world.freeLinks = reused.nextFree;
        link.generation = reused.generation;
        reused = link;
        return iHandle((link.generation << engine::kLinkSlotBits) | slot);
    }
    // The next new slot would be `size()`, so the last one that fits in a handle is
    // `kLinkSlotMask` itself.
    if (world.links.size() > engine::kLinkSlotMask) {
        platform::LogWarning("body link: too many links");
        return 0;
    }
    // May move the whole vector: no LinkObject pointer may be kept across this call.
    world.links.push_back(link);
    return iHandle(world.links.size() - 1);
}

}  // namespace

namespace engine::core {

// Time that passed before this call is never stepped: the count starts from now with nothing owed.
void ResetPhysicsClock() {
    Core& c = Get();
    c.lastMainCounter = platform::PerformanceCounter();
    c.stepAccumulator = 0;
}

// Turns elapsed time into whole steps of fixed length and carries the remainder over. With a step
// of 0.25 s and 0.875 s elapsed, three steps run and 0.125 s stays owed, provided the limit per
// pass allows three.
void StepPhysics() {
    Core& c = Get();
    const int64_t now = platform::PerformanceCounter();
    const double elapsed = Seconds(c.lastMainCounter, now);
    // Moved on in every pass, also one that is forced or takes no step, so that its time is not
    // counted again in the next.
    c.lastMainCounter = now;
    // Contacts are reported for the steps of this pass only.
    c.physics->ClearFeedback();
    const double step = c.world.simulationStep;
    const int32_t forced = c.forcedSteps;
    // A forced count holds for one pass; -1 gives the next one back to the clock.
    c.forcedSteps = -1;
    c.lastMainSteps = 0;
    if (step <= 0) {
        c.stepAccumulator = 0;
        return;
    }
    if (forced >= 0) {
        // A replay: the steps its game took, the clock's owed time left as it was.
        for (int32_t i = 0; i < forced; ++i) c.physics->Step(float(step));
        c.physicsSteps += forced;
        c.lastMainSteps = forced;
        return;
    }
    // A counter that went backwards adds nothing.
    if (elapsed > 0) c.stepAccumulator += elapsed;
    int steps = 0;
    // The limit keeps a long stall from being caught up in one pass, which would make that pass
    // long as well.
    while (c.stepAccumulator >= step && steps < kMaxStepsPerMain) {
        c.physics->Step(float(step));
        c.stepAccumulator -= step;
        ++steps;
    }
    c.physicsSteps += steps;
    c.lastMainSteps = steps;
    if (c.stepAccumulator >= step) c.stepAccumulator = 0;  // too far behind: drop the rest
}

// StepPhysics leaves the poses alone, so they show the state before the steps until this runs.
void RefreshBodyPoses() {
    Core& c = Get();
    for (size_t h = 1; h < c.world.bodies.size(); ++h)
        if (c.world.bodies[h].alive) RefreshPose(iHandle(h));
}

}  // namespace engine::core

// ---- Bodies -----------------------------------------------------------------------------

iHandle iBodySGCreate(const char* path, float mass) {
    if (!core::CanCreate("body")) return 0;
    core::Core& c = core::Get();
    BodyObject body;
    body.resource = c.physics->CreateBody(core::Resolve(path), mass);
    // A new body takes no part in the physics until iBodyEnable.
    if (body.resource >= 0) c.physics->SetEnabled(body.resource, false);
    // The body is stored, and gets a handle, even when the physics could not create it; calls that
    // need the physics then ignore it.
    iHandle h = core::Append(c.world.bodies, body);
    // Must precede RefreshPose, which skips a handle beyond the end of the poses.
    c.world.bodyPoses.resize(c.world.bodies.size());
    RefreshPose(h);
    return h;
}

void iBodyDestroy(iHandle body) {
    BodyObject* b = Body(body);
    if (!b) return;
    core::Core& c = core::Get();
    // Links die with either of their bodies.
    for (size_t i = 1; i < c.world.links.size(); ++i) {
        // Done before the body goes, so the physics drops each link while both its bodies still
        // exist.
        LinkObject& l = c.world.links[i];
        if (l.alive && (l.a == body || l.b == body)) DestroyLinkObject(&l);
    }
    if (b->resource >= 0) c.physics->DestroyBody(b->resource);
    *b = BodyObject{};
    c.world.bodyPoses[size_t(body)] = WorldState::BodyPose{};
}

void iBodyEnable(iHandle body) {
    if (BodyObject* b = Physical(body)) {
        b->enabled = true;
        core::Get().physics->SetEnabled(b->resource, true);
    }
}

void iBodyDisable(iHandle body) {
    if (BodyObject* b = Physical(body)) {
        b->enabled = false;
        core::Get().physics->SetEnabled(b->resource, false);
    }
}

// A body that is dead or unknown to the physics reads as the origin.
void iBodyLocation(iHandle body, TVec3* out) {
    if (!out) return;
    BodyObject* b = Physical(body);
    if (!b) {
        *out = TVec3{0, 0, 0};
        return;
    }
    float x = 0, z = 0;
    core::Get().physics->GetLocation(b->resource, &x, &z);
    *out = TVec3{x, b->y, z};
}

void iBodyLocationSet(iHandle body, const TVec3& location, iBool reset) {
    BodyObject* b = Physical(body);
    if (!b) return;
    b->y = location.y;
    core::Get().physics->SetLocation(b->resource, location.x, location.z, reset != 0);
    // Readers of the poses see the new place at once, without waiting for RefreshBodyPoses.
    RefreshPose(body);
}

// The y part is always 0: the physics moves bodies only within the plane.
void iBodyVelocity(iHandle body, TVec3* out) {
    if (!out) return;
    BodyObject* b = Physical(body);
    if (!b) {
        *out = TVec3{0, 0, 0};
        return;
    }
    float vx = 0, vz = 0;
    core::Get().physics->GetVelocity(b->resource, &vx, &vz);
    *out = TVec3{vx, 0, vz};
}

void iBodyVelocitySet(iHandle body, const TVec3& velocity) {
    if (BodyObject* b = Physical(body)) core::Get().physics->SetVelocity(b->resource, velocity.x, velocity.z);
}

// The core keeps all three angles; the physics is told only the turn about y.
void iBodyEulerOrientationSet(iHandle body, float a, float b, float c, const char* order, iBool reset) {
    BodyObject* o = Physical(body);
    if (!o) return;
    core::SetEuler(&o->euler, a, b, c, order);
    core::Get().physics->SetTurn(o->resource, TurnAboutY(o->euler));
    RefreshPose(body);
}

void iBodyPhysicsReset(iHandle body) {
    if (BodyObject* b = Physical(body)) core::Get().physics->ResetMotion(b->resource);
}

void iBodyDampingSet(iHandle body, float a, float b, float c, float d) {
    if (BodyObject* o = Physical(body)) core::Get().physics->SetDamping(o->resource, a, b, c, d);
}

// ---- Links ------------------------------------------------------------------------------

iHandle iBodyBodyCreate(iHandle a, iHandle b) {
    if (!core::CanCreate("body link")) return 0;
    core::Core& c = core::Get();
    LinkObject link;
    link.a = a;
    link.b = b;
    BodyObject* ba = Physical(a);
    BodyObject* bb = Physical(b);
    // A body cannot be linked to itself. A refused pair still gets a live handle, only without a
    // physics link, and must be destroyed like any other.
    if (ba && bb && a != b)
        link.resource = c.physics->CreateLink(ba->resource, bb->resource);
    else
        platform::LogWarning("body link %d-%d: not two live bodies", a, b);
    const iHandle handle = StoreLink(c.world, link);
    // With no slot left nobody would hold the physics link, so it is given back here.
    if (handle == 0 && link.resource >= 0) c.physics->DestroyLink(link.resource);
    return handle;
}

void iBodyBodyDestroy(iHandle link) {
    // Looked up with Link, not PhysicalLink, so that a link without a physics part gives its slot
    // back too.
    if (LinkObject* l = Link(link)) DestroyLinkObject(l);
}

void iBodyBodyEnable(iHandle link, iBool enable) {
    if (LinkObject* l = PhysicalLink(link)) core::Get().physics->SetLinkEnabled(l->resource, enable != 0);
}

void iBodyBodyRestitutionSet(iHandle link, float restitution) {
    if (LinkObject* l = PhysicalLink(link)) core::Get().physics->SetLinkRestitution(l->resource, restitution);
}

/// Contact reports are on when any of the three switches is.
void iBodyBodyFeedbackEnable(iHandle link, iBool a, iBool b, iBool c) {
    if (LinkObject* l = PhysicalLink(link))
        core::Get().physics->SetLinkFeedback(l->resource, a != 0 || b != 0 || c != 0);
}

void iBodyBodyCollisionResponseEnable(iHandle link, iBool enable) {
    if (LinkObject* l = PhysicalLink(link)) core::Get().physics->SetLinkResponse(l->resource, enable != 0);
}

// Covers the steps of the latest StepPhysics pass, which clears the reports before it steps. A
// link without a physics part answers 0.
int32_t iBodyBodyFeedback(iHandle link, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g,
                          int32_t h) {
    LinkObject* l = PhysicalLink(link);
    return l ? core::Get().physics->LinkFeedback(l->resource) : 0;
}

int32_t iPhysicsStepsLast() { return engine::core::Get().lastMainSteps; }

// 0 is a real request, a pass without any step; a negative count withdraws a request not yet used.
void iPhysicsStepsForce(int32_t steps) { engine::core::Get().forcedSteps = steps < 0 ? -1 : steps; }

// Passes on the physics ids in the caller's order, leaving out handles without a physics body. A
// count of 0 or less still asks for a rebuild, with an empty list.
void iPhysicsRebuild(const iHandle* first, int32_t count) {
    core::Core& c = core::Get();
    if (!c.physics) return;
    std::vector<int> ids;
    ids.reserve(size_t(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i)
        if (BodyObject* b = Physical(first[i])) ids.push_back(b->resource);
    c.physics->RebuildWorld(ids.data(), int(ids.size()));
}
