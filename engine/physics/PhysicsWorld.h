#pragma once
// The trigger system of the current world: keeps the live colliders, finds the touching
// pairs after each fixed step and delivers OnTriggerEnter / OnTriggerExit (rules in
// Collider.h). It is made on first use and lives as long as its World.
//
// Broad phase: colliders without a body are kept sorted along the axis on which they spread
// most (sort and sweep; the order barely changes from step to step, so keeping it is close
// to linear). Each body collider then looks up only the few whose bounds meet its sweep.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of the current World, made (and hooked after each fixed step) if needed.
    static PhysicsWorld& Get();
    // The physics of the current World if it has been made, else nullptr.
    static PhysicsWorld* Find() { return current_; }

    // One detection pass; the world calls it after every fixed step.
    void Step();

    int colliderCount() const { return liveCount_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // Narrow-phase tests run in the last step (for benchmarks and tests of the broad phase).
    int lastPairTests() const { return pairTests_; }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Contact {
        Ref<Collider> a, b;
        bool toldA = false, toldB = false;  // each side has been given the enter
        std::uint64_t stamp = 0;            // last step in which they still touched
    };
    struct Event {
        std::uint64_t key;
        float time;
        bool overlapAtEnd;
        Ref<Collider> a, b;  // a callback may destroy anything, even load a scene
    };

    void Register(Collider& c);
    void Unregister(Collider& c, bool silent);
    void OnBodyChanged(Rigidbody& body, bool leaving);
    static Rigidbody* FindBody(const Collider& c, const Rigidbody* exclude);
    static std::uint64_t Key(const Collider& a, const Collider& b);
    static bool Live(const Collider* c);

    void RefreshShapes();
    void UpdateOrder();
    void UpdateMembers();
    void FindContacts();
    void Query(Collider& mover);
    void TestPair(Collider& mover, Collider& other);
    void DeliverEnter(const Event& e);
    void DeliverExit(std::uint64_t key);
    // Calls the hook on the receiver's object (and its body's object) while both are live;
    // when the other side is the one leaving, only the receiver has to be.
    static void Tell(const Ref<Collider>& receiver, const Ref<Collider>& other, bool enter,
                     bool otherLeaving);

    static inline PhysicsWorld* current_ = nullptr;

    std::vector<Collider*> slots_;  // registered colliders; nullptr in free slots
    std::vector<int> freeSlots_;
    std::vector<int> movers_;  // slots of colliders with a body, this step
    std::vector<int> order_;   // slots of the others, sorted by bounds along axis_
    int axis_ = 2;
    float widest_ = 0;  // largest extent along axis_ among the sorted ones
    int liveCount_ = 0;
    std::uint32_t nextSerial_ = 1;
    std::uint64_t stamp_ = 0;
    std::unordered_map<std::uint64_t, Contact> contacts_;
    std::vector<Event> enters_;
    std::vector<std::uint64_t> exits_;
    int pairTests_ = 0;
    bool staticsMoved_ = false;       // the sorted list needs sorting again
    bool membershipChanged_ = false;  // colliders came, went or changed body
    bool stepping_ = false;
};

}  // namespace engine
