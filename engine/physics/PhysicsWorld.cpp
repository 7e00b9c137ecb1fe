/*
 * Finds which colliders touch in a step and tells the two sides when a contact starts and ends.
 * Step runs its stages in a fixed order: fresh shapes and sweeps, then the sorted list of
 * colliders without a body, then the pair search, which reads both and fills enters_ and exits_,
 * and last the callbacks. Contacts stay in contacts_ between steps under a key built from the two
 * serials, and stamp_ marks those seen again. Callbacks may register, disable or destroy
 * colliders, so the delivery code looks contacts up again and checks Live before it goes on.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

bool Finite(const physics::Shape& s) {
    return std::isfinite(s.centre.x) && std::isfinite(s.centre.y) && std::isfinite(s.centre.z) &&
           std::isfinite(s.half.x) && std::isfinite(s.half.y) && std::isfinite(s.half.z) &&
           std::isfinite(s.radius);
}

// Bounds that meet nothing and sort last: for a collider whose pose is broken.
constexpr physics::Aabb kNowhere{{INFINITY, INFINITY, INFINITY}, {INFINITY, INFINITY, INFINITY}};

}  // namespace

PhysicsWorld::PhysicsWorld() {
    current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A collider may outlive this object; a slot left in it would index the list of the next
    // physics world.
    for (Collider* c : slots_)
        if (c) c->slot_ = -1;
    if (current_ == this) current_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (current_) return *current_;
    // The world's system list owns it, so it goes with the world.
    auto physics = std::make_shared<PhysicsWorld>();
    World::Current().AddSystem(FramePhase::AfterFixedStep, [physics] { physics->Step(); });
    return *physics;
}

std::uint64_t PhysicsWorld::Key(const Collider& a, const Collider& b) {
    // The smaller serial goes in the high half, so serials 7 and 3 give 3 * 2^32 + 7 whichever
    // comes first.
    std::uint64_t x = a.serial_, y = b.serial_;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

bool PhysicsWorld::Live(const Collider* c) {
    return c && c->slot_ >= 0 && !c->IsDestroying();
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c, const Rigidbody* exclude) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(comp.get());
            // The first match is the nearest body, since the walk starts at the collider's own
            // object. The excluded body is passed over whatever its enabled flag says at that
            // moment.
            if (body && body != exclude && body->enabled() && !body->IsDestroying()) return body;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- registry

void PhysicsWorld::Register(Collider& c) {
    if (c.slot_ >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[static_cast<size_t>(slot)] = &c;
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.push_back(&c);
    }
    c.slot_ = slot;
    c.serial_ = nextSerial_++;  // a collider enabled again is a new party to every contact
    c.body_ = FindBody(c, nullptr);
    c.hasPrevious_ = false;
    c.sorted_ = false;
    c.shapeDirty_ = true;
    c.chainLength_ = 0;
    membershipChanged_ = true;
    ++liveCount_;
}

void PhysicsWorld::Unregister(Collider& c, bool silent) {
    if (c.slot_ < 0) return;
    slots_[static_cast<size_t>(c.slot_)] = nullptr;
    freeSlots_.push_back(c.slot_);
    // Taken out at once, because the slot can be handed to another collider before the next step,
    // and order_ would then name the wrong one.
    if (c.sorted_) {
        auto it = std::find(order_.begin(), order_.end(), c.slot_);
        if (it != order_.end()) order_.erase(it);
        c.sorted_ = false;
    }
    c.slot_ = -1;
    c.body_.reset();
    c.hasPrevious_ = false;
    --liveCount_;

    // Its contacts end; the other sides that knew of them hear of the exit now.
    Ref<Collider> leaving(&c);
    // Collected first and told after the loop: a callback may change contacts_, which could break
    // the iterator.
    std::vector<std::pair<Ref<Collider>, bool>> told;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& k = it->second;
        if (k.a.get() == &c || k.b.get() == &c) {
            bool isA = k.a.get() == &c;
            told.emplace_back(isA ? k.b : k.a, isA ? k.toldB : k.toldA);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    if (silent) return;
    for (auto& [other, knew] : told)
        if (knew) Tell(other, leaving, false, true);
}

void PhysicsWorld::OnBodyChanged(Rigidbody& body, bool leaving) {
    for (Collider* c : slots_) {
        if (!c || !c->transform().IsChildOf(body.transform())) continue;
        Rigidbody* now = FindBody(*c, leaving ? &body : nullptr);
        if (now != c->body_.get()) {
            c->body_ = now;
            membershipChanged_ = true;
            c->hasPrevious_ = false;  // never sweep across a change of body
        }
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Step() {
    if (stepping_) return;  // a callback that runs a frame must not nest a step
    stepping_ = true;
    ++stamp_;
    pairTests_ = 0;
    RefreshShapes();
    UpdateOrder();
    FindContacts();

    std::stable_sort(enters_.begin(), enters_.end(), [](const Event& x, const Event& y) {
        return x.time < y.time || (x.time == y.time && x.key < y.key);
    });
    for (const Event& e : enters_) DeliverEnter(e);
    // These go behind the exits the pair search has already queued. If the enter was not
    // delivered, DeliverExit finds no contact and does nothing.
    for (const Event& e : enters_)
        if (!e.overlapAtEnd) exits_.push_back(e.key);  // passed right through in this step
    for (std::uint64_t key : exits_) DeliverExit(key);
    enters_.clear();
    exits_.clear();
    stepping_ = false;
}

void PhysicsWorld::RefreshShapes() {
    movers_.clear();
    staticsMoved_ = false;
    for (Collider* c : slots_) {
        if (!Live(c)) continue;
        Rigidbody* body = c->body_.get();
        if (c->PoseChanged()) {
            c->shape_ = c->WorldShape();
            if (!body) {
                c->aabb_ = c->shape_.bounds();
                staticsMoved_ = true;
            }
        }
        if (!Finite(c->shape_)) {
            if (!c->reportedBroken_)
                Log("Collider " + c->name() + ": its pose is not finite; it touches nothing");
            c->reportedBroken_ = true;
            c->aabb_ = kNowhere;
            c->motion_ = {};
            c->hasPrevious_ = false;
            continue;
        }
        c->reportedBroken_ = false;
        if (!body) {
            c->motion_ = {};
            c->hasPrevious_ = false;
            continue;
        }
        Vector3 motion;
        if (c->hasPrevious_ && !body->teleported_) {
            motion = c->shape_.centre - c->previousCentre_;
            // With the default limit of 20, a move of 25 leaves no sweep, and the collider is
            // tested at its new place.
            if (motion.Magnitude() > body->maxSweepDistance_) motion = {};
        }
        c->motion_ = motion;
        c->previousCentre_ = c->shape_.centre;
        c->hasPrevious_ = true;
        physics::Aabb end = c->shape_.bounds();
        // The bounds cover the shape at its end and the same shape moved back to its start: a box
        // from 8 to 10 with motion 5 gives 3 to 10.
        c->aabb_ = physics::Aabb::Union(end, end.Translated(-motion));
        movers_.push_back(c->slot_);
    }
    // Cleared in a second pass because colliders can share a body: clearing it above would let the
    // second one sweep across the jump.
    for (int s : movers_) {
        Collider* c = slots_[static_cast<size_t>(s)];
        if (Rigidbody* body = c->body_.get()) body->teleported_ = false;
    }
}

void PhysicsWorld::UpdateMembers() {
    // Drop colliders that gained a body, add new ones without. (Ones being destroyed stay
    // until they unregister; the pair test skips them.)
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [&](int s) {
                                    Collider* c = slots_[static_cast<size_t>(s)];
                                    if (c && !c->body_) return false;
                                    if (c) c->sorted_ = false;
                                    staticsMoved_ = true;
                                    return true;
                                }),
                 order_.end());
    for (Collider* c : slots_) {
        if (Live(c) && !c->body_ && !c->sorted_) {
            // It may have been a body collider until now; its bounds must be its own.
            c->aabb_ = Finite(c->shape_) ? c->shape_.bounds() : kNowhere;
            c->sorted_ = true;
            order_.push_back(c->slot_);
            staticsMoved_ = true;
        }
    }
    membershipChanged_ = false;
}

void PhysicsWorld::UpdateOrder() {
    if (membershipChanged_) UpdateMembers();
    // With no change in the list or its bounds, the order and widest_ from an earlier step still
    // hold.
    if (order_.empty() || !staticsMoved_) return;

    // Sort along the axis of widest spread; the road runs mostly one way.
    Vector3 lo = slots_[static_cast<size_t>(order_[0])]->shape_.centre, hi = lo;
    for (int s : order_) {
        Vector3 p = slots_[static_cast<size_t>(s)]->shape_.centre;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Vector3 spread = hi - lo;
    // On a tie x goes before y, and y before z. A spread of 250 in x and 200 in z names x, but
    // with axis_ at z the switch below needs more than 300.
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    auto minOf = [&](int s) { return AxisOf(slots_[static_cast<size_t>(s)]->aabb_.min, axis_); };
    // Switch axes only on a clear win, so the kept order stays useful.
    if (axis != axis_ && AxisOf(spread, axis) > 1.5f * AxisOf(spread, axis_)) {
        axis_ = axis;
        std::sort(order_.begin(), order_.end(), [&](int x, int y) { return minOf(x) < minOf(y); });
    } else {
        // Insertion sort: nearly sorted already, so close to linear.
        for (size_t i = 1; i < order_.size(); ++i) {
            int s = order_[i];
            float m = minOf(s);
            size_t j = i;
            while (j > 0 && minOf(order_[j - 1]) > m) {
                order_[j] = order_[j - 1];
                --j;
            }
            order_[j] = s;
        }
    }
    widest_ = 0;
    for (int s : order_) {
        const physics::Aabb& b = slots_[static_cast<size_t>(s)]->aabb_;
        // Bounds at kNowhere give infinity minus infinity, a NaN; std::max then returns its first
        // argument, so widest_ stays as it was.
        widest_ = std::max(widest_, AxisOf(b.max, axis_) - AxisOf(b.min, axis_));
    }
}

void PhysicsWorld::FindContacts() {
    for (size_t i = 0; i < movers_.size(); ++i) {
        Collider& m = *slots_[static_cast<size_t>(movers_[i])];
        Query(m);
        for (size_t j = i + 1; j < movers_.size(); ++j) {
            Collider& o = *slots_[static_cast<size_t>(movers_[j])];
            if (o.body_.get() != m.body_.get() && m.aabb_.Overlaps(o.aabb_)) TestPair(m, o);
        }
    }
    // What TestPair did not stamp no longer counts as touching. That includes a pair whose last
    // trigger flag was switched off, as TestPair returns before the stamp.
    for (auto& [key, k] : contacts_)
        if (k.stamp != stamp_ && Live(k.a.get()) && Live(k.b.get())) exits_.push_back(key);
}

void PhysicsWorld::Query(Collider& mover) {
    float qmin = AxisOf(mover.aabb_.min, axis_), qmax = AxisOf(mover.aabb_.max, axis_);
    // First sorted collider that starts beyond the query; walk back while one could reach it.
    auto end = std::upper_bound(order_.begin(), order_.end(), qmax, [&](float v, int s) {
        return v < AxisOf(slots_[static_cast<size_t>(s)]->aabb_.min, axis_);
    });
    for (auto it = end; it != order_.begin();) {
        --it;
        Collider& o = *slots_[static_cast<size_t>(*it)];
        // The list is sorted by minimum, so nothing further back can reach the query either. With
        // a query from 10 to 14 and widest_ 3, the walk stops below 7: a collider starting at 6
        // ends at 9 or before.
        if (AxisOf(o.aabb_.min, axis_) < qmin - widest_) break;
        if (mover.aabb_.Overlaps(o.aabb_)) TestPair(mover, o);
    }
}

void PhysicsWorld::TestPair(Collider& mover, Collider& other) {
    // The mover needs no Live check here: RefreshShapes made it in this step, and no callback has
    // run since.
    if ((!mover.isTrigger_ && !other.isTrigger_) || !Live(&other)) return;
    ++pairTests_;
    // The relative motion is what counts: a mover going 3 and another going 1 the same way make a
    // sweep of 2 against a resting shape.
    physics::SweepResult r = physics::Sweep(mover.shape_, mover.motion_ - other.motion_, other.shape_);
    if (!r.hit) return;
    std::uint64_t key = Key(mover, other);
    auto it = contacts_.find(key);
    if (it != contacts_.end()) {
        it->second.stamp = stamp_;
        // The contact is an old one, yet the two have parted by the end of the step, so just the
        // exit is due.
        if (!r.overlapAtEnd) exits_.push_back(key);
        return;
    }
    enters_.push_back({key, r.time, r.overlapAtEnd, Ref<Collider>(&mover), Ref<Collider>(&other)});
}

// ---------------------------------------------------------------- delivery

void PhysicsWorld::DeliverEnter(const Event& e) {
    if (!Live(e.a.get()) || !Live(e.b.get()) || contacts_.count(e.key)) return;
    // This reference must not be used after the first Tell: a callback may erase the entry behind
    // it.
    Contact& k = contacts_[e.key];
    k.a = e.a;
    k.b = e.b;
    k.stamp = stamp_;
    // Set before the call: if the callback disables the other collider, Unregister sees toldA and
    // gives this side its exit, while toldB is still false and the other side hears nothing.
    k.toldA = true;
    Tell(e.a, e.b, true, false);
    // The first side may have stopped either collider; then the second hears nothing.
    auto it = contacts_.find(e.key);
    if (it == contacts_.end() || !Live(e.a.get()) || !Live(e.b.get())) return;
    it->second.toldB = true;
    Tell(e.b, e.a, true, false);
}

void PhysicsWorld::DeliverExit(std::uint64_t key) {
    auto it = contacts_.find(key);
    // The key can be stale: its enter was dropped, or an earlier callback unregistered a collider
    // and took the contact out.
    if (it == contacts_.end()) return;
    Contact k = it->second;
    if (!Live(k.a.get()) || !Live(k.b.get())) return;  // the one stopping reports it then
    contacts_.erase(it);
    if (k.toldA) Tell(k.a, k.b, false, false);
    if (k.toldB && Live(k.a.get()) && Live(k.b.get())) Tell(k.b, k.a, false, false);
}

void PhysicsWorld::Tell(const Ref<Collider>& receiver, const Ref<Collider>& other, bool enter,
                        bool otherLeaving) {
    // Asked again before each component, since the one before may have disabled or destroyed
    // either collider. A side that is leaving has given up its slot, so it only has to exist.
    auto live = [&] {
        return Live(receiver.get()) && (otherLeaving ? other.get() != nullptr : Live(other.get()));
    };
    if (!live()) return;
    Ref<GameObject> objects[2] = {Ref<GameObject>(&receiver->gameObject()), nullptr};
    if (Rigidbody* body = receiver->attachedRigidbody(); body && &body->gameObject() != objects[0].get())
        objects[1] = Ref<GameObject>(&body->gameObject());
    for (auto& object : objects) {
        // By index and with the size read anew, because a callback may add components and an
        // iterator might not survive that.
        for (size_t i = 0; object && i < object->components().size(); ++i) {
            if (!live()) return;
            Component* c = object->components()[i].get();
            if (!c->enabled() || !c->awoken_ || c->IsDestroying() || !object->activeInHierarchy()) continue;
            try {
                if (enter)
                    c->OnTriggerEnter(*other);
                else
                    c->OnTriggerExit(*other);
            } catch (const std::exception& ex) {
                Log(object->name() + ": " + ex.what());
            }
        }
    }
}

}  // namespace engine
