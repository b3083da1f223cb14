#pragma once
// RoutineScheduler: the world's started routines and what each waits for. Resumes them
// at two places of the frame: after Update (next frame, scaled/real waits, WaitUntil)
// and at the end of the frame. A routine stops when it ends, when stopped, or when its
// host behaviour is destroyed or its object deactivated; a routine that stops itself
// while running is torn down as soon as it suspends.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

struct RoutineState {
    std::uint64_t id = 0;
    Behaviour* host = nullptr;
    Routine::Handle top;
    coro::coroutine_handle<> leaf;
    coro::coroutine_handle<> next;  // to resume at once: a nested start or a nested end
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    std::int64_t frame = 0;
    std::function<bool()>* predicate = nullptr;  // lives in the suspended frame
    bool running = false;
    bool finished = false;  // ran to its end
    bool dead = false;      // frame destroyed; entry awaits removal
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& host, Routine r);
    void Stop(RoutineHandle h);
    void StopAll(Behaviour& host);
    void StopEverything();

    // Frame stages.
    void ResumeTimed();
    void ResumeEndOfFrame();

    std::size_t ActiveCount() const;

private:
    void Resume(RoutineState& st);
    void Kill(RoutineState& st);
    void Compact();
    bool Due(const RoutineState& st) const;

    std::vector<std::unique_ptr<RoutineState>> list_;
    std::uint64_t nextId_ = 0;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
