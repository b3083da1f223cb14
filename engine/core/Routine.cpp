#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace Engine {

// A nested routine that ends hands control back to its parent through the resume loop.
void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (!p.state) return;
    if (p.continuation) {
        p.state->leaf = p.continuation;
        p.state->next = p.continuation;
        return;
    }
    p.state->finished = true;
}

void Routine::promise_type::unhandled_exception() { Log::Error("Routine stopped by an exception"); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// The parent suspends; the resume loop starts the child at once, in the same frame step.
// Without a state (never started through a behaviour) nothing resumes either.
void Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = h_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (!child.state) return;
    child.state->leaf = h_;
    child.state->next = h_;
}

namespace detail {

void SetRoutineWait(Routine::Handle h, RoutineWait kind, double seconds, std::function<bool()>* predicate) {
    RoutineState* st = h.promise().state;
    if (!st) return;  // not started through a behaviour: it simply stays suspended
    World* w = World::Current();
    st->leaf = h;
    st->wait = kind;
    st->predicate = predicate;
    st->frame = w ? w->time.frameCount : 0;
    double base = 0.0;
    if (w) base = kind == RoutineWait::RealTime ? w->time.unscaledTime : w->time.gameTime;
    st->until = base + seconds;
}

}  // namespace detail
}  // namespace Engine
