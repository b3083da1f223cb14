#pragma once
// Routine: the return type of a timed routine (a C++20 coroutine) that a Behaviour
// hosts: `Routine Blink() { co_await WaitForSeconds(0.5f); ... }`. It starts when passed
// to Behaviour::StartRoutine, runs at once up to its first wait, and from then on is
// resumed by the world at the documented places of the frame. `co_await` of another
// Routine runs that one nested and continues when it ends. A Routine object owns its
// coroutine frame until StartRoutine (or the awaiting parent) takes it over.
// Control passes between a parent and its nested routine through the scheduler's resume
// loop rather than by symmetric transfer, so no tail calls are needed (the browser build
// runs where wasm tail calls do not exist).

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/CoroutineCompat.h"

namespace Engine {

class Behaviour;
struct RoutineState;

// Identifies one started routine; 0 = none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;          // shared by the whole nested chain
        coro::coroutine_handle<> continuation;  // the routine awaiting this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Nested: co_await child runs child now, continues when child ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// What a suspended routine waits for; kept in its RoutineState.
enum class RoutineWait : std::uint8_t { None, NextFrame, ScaledTime, RealTime, EndOfFrame, Until };

namespace detail {
// Records the wait in the routine's state; the scheduler resumes it when it holds.
void SetRoutineWait(Routine::Handle h, RoutineWait kind, double seconds, std::function<bool()>* predicate);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetRoutineWait(h, RoutineWait::NextFrame, 0.0, nullptr); }
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (never ends while the time scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetRoutineWait(h, RoutineWait::ScaledTime, seconds, nullptr); }
    void await_resume() const noexcept {}
};

// Waits `seconds` of real (unscaled) time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetRoutineWait(h, RoutineWait::RealTime, seconds, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes after rendering and the GUI pass of the current frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetRoutineWait(h, RoutineWait::EndOfFrame, 0.0, nullptr); }
    void await_resume() const noexcept {}
};

// Checked once per frame (from the next frame on) where timed waits are checked.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetRoutineWait(h, RoutineWait::Until, 0.0, &predicate); }
    void await_resume() const noexcept {}
};

}  // namespace Engine
