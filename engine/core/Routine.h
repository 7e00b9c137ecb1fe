#pragma once
// Routines: C++20 coroutines resumed once per frame, after Update.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.2f);   // scaled time; 0 still waits one frame
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return done; });
//       co_await OtherRoutine();                 // runs it to its end first
//   }
//   component.StartCoroutine(Blink());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Routine;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

enum class WaitKind { None, Frame, Scaled, Realtime, Until, Child };

struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double until = 0;                 // target time for Scaled / Realtime
    std::uint64_t suspendFrame = 0;   // never resumed in the frame it suspended
    std::function<bool()> predicate;  // for Until
    RoutineCoro child;                // for Child; owned here
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct ChildAwaiter {
        RoutineCoro child;
        bool await_ready();
        void await_suspend(RoutineCoro parent);
        void await_resume();
    };
    ChildAwaiter await_transform(Routine&& child);
    template <class A>
    A&& await_transform(A&& awaitable) {
        return static_cast<A&&>(awaitable);
    }
    ~RoutinePromise() {
        if (child) child.destroy();
    }
};

void Suspend(RoutineCoro h, WaitKind kind);
double ScaledNow();
double RealNow();

// Resumes h (or its innermost child) if its wait is over. Returns true when h has finished.
// An exception from the routine is rethrown.
bool Tick(RoutineCoro h);
// Runs the first part of a routine; returns true when it already finished. Rethrows.
bool RunFirstPart(RoutineCoro h);

}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;
    Routine() = default;
    explicit Routine(detail::RoutineCoro h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    detail::RoutineCoro Release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }
    detail::RoutineCoro h_;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::Suspend(h, detail::WaitKind::Frame); }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const {
        h.promise().until = detail::ScaledNow() + seconds;
        detail::Suspend(h, detail::WaitKind::Scaled);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const {
        h.promise().until = detail::RealNow() + seconds;
        detail::Suspend(h, detail::WaitKind::Realtime);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame; a predicate already true at the co_await continues at once.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(detail::RoutineCoro h) {
        h.promise().predicate = std::move(predicate);
        detail::Suspend(h, detail::WaitKind::Until);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> p) : WaitUntil([q = std::move(p)] { return !q(); }) {}
};

}  // namespace engine
