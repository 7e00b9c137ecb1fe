/*
 * Moves coroutines forward one wait at a time. An awaiter records in the promise what the routine
 * waits for, and Tick later checks that record and resumes the coroutine once it is met. Awaited
 * routines form a chain through the child field; Tick goes down to the innermost one first, so a
 * parent continues only after its child is done.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine::detail {

namespace {
constexpr double kTimeSlack = 1e-6;  // absorbs float drift in summed frame times
}

Routine RoutinePromise::get_return_object() {
    return Routine(RoutineCoro::from_promise(*this));
}

double ScaledNow() {
    return Time::timeAsDouble();
}
double RealNow() {
    return Time::realtimeAsDouble();
}

void Suspend(RoutineCoro h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    p.suspendFrame = Time::frameCount();
}

bool RoutinePromise::ChildAwaiter::await_ready() {
    if (!child) return true;
    // The child runs at once, up to its first wait; if it ends there, the parent carries on
    // without suspending.
    bool finished = RunFirstPart(child);  // rethrows into the parent
    if (finished) {
        child.destroy();
        child = nullptr;
    }
    return finished;
}

void RoutinePromise::ChildAwaiter::await_suspend(RoutineCoro parent) {
    // Ownership passes to the parent's promise, whose destructor destroys the child along with the
    // parent.
    parent.promise().child = child;
    child = nullptr;
    Suspend(parent, WaitKind::Child);
}

void RoutinePromise::ChildAwaiter::await_resume() {}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine&& child) {
    return ChildAwaiter{child.Release()};
}

namespace {

void RethrowIfFailed(RoutineCoro h) {
    if (h.promise().error) {
        auto e = h.promise().error;
        h.promise().error = nullptr;
        std::rethrow_exception(e);
    }
}

bool Ready(RoutinePromise& p) {
    // A routine suspended in frame 10 is ready in frame 11 at the earliest, even when its wait
    // time is zero.
    if (Time::frameCount() <= p.suspendFrame && p.wait != WaitKind::Child) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::Frame:
            return true;
        case WaitKind::Scaled:
            return ScaledNow() + kTimeSlack >= p.until;
        case WaitKind::Realtime:
            return RealNow() + kTimeSlack >= p.until;
        case WaitKind::Until:
            return p.predicate && p.predicate();
        case WaitKind::Child:
            return false;
    }
    return false;
}

void Resume(RoutineCoro h) {
    auto& p = h.promise();
    // Cleared before resuming, because the coroutine may record its next wait while it runs.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    RethrowIfFailed(h);
}

}  // namespace

bool RunFirstPart(RoutineCoro h) {
    Resume(h);
    return h.done();
}

bool Tick(RoutineCoro h) {
    if (h.done()) return true;
    auto& p = h.promise();
    if (p.wait == WaitKind::Child) {
        // A child that fails takes its parent down with it, as a plain call would.
        bool childDone = Tick(p.child);
        if (!childDone) return false;
        p.child.destroy();
        p.child = nullptr;
        // The parent resumes in the same tick in which its child ends, so nesting costs no extra
        // frame.
        Resume(h);
        return h.done();
    }
    if (!Ready(p)) return false;
    Resume(h);
    return h.done();
}

}  // namespace engine::detail
