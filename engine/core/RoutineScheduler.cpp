/*
 * Owns the started routines and steps them: Start runs one up to its first wait, and ResumeTimed
 * and ResumeEndOfFrame later resume those whose wait holds. Kill destroys the coroutine frame but
 * leaves the list entry. Compact removes such entries once iterating_ is back to 0, so indexes
 * used by a running pass stay valid.
 */
#include "engine/core/RoutineScheduler.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine r) {
    if (!r.Valid()) return {};
    auto st = std::make_unique<RoutineState>();
    st->id = ++nextId_;
    st->host = &host;
    st->top = r.Release();
    st->top.promise().state = st.get();
    st->leaf = st->top;
    RoutineState& ref = *st;
    ++host.routineCount_;
    list_.push_back(std::move(st));
    // Copied before Resume, which may run the routine to its end and free the state.
    RoutineHandle h{ref.id};
    Resume(ref);
    return h;
}

void RoutineScheduler::Resume(RoutineState& st) {
    st.wait = RoutineWait::None;
    st.running = true;
    ++iterating_;  // keeps list_ entries in place while user code runs
    // leaf is the innermost routine. When it awaits a child, next becomes the child; when the
    // child ends, next becomes the parent, so the loop below serves both directions.
    st.leaf.resume();
    // Nested starts and ends hand over here instead of by tail call.
    while (st.next) std::exchange(st.next, {}).resume();
    --iterating_;
    st.running = false;
    if (st.finished || st.dead) {
        st.dead = false;  // let Kill run the teardown now that the frame is suspended
        Kill(st);
    }
    if (iterating_ == 0 && dirty_) Compact();
}

// A routine that stops itself is just marked here, since a frame that is executing must not be
// destroyed.
void RoutineScheduler::Kill(RoutineState& st) {
    if (st.dead) return;
    st.dead = true;
    if (st.running) return;  // torn down by Resume once it suspends
    if (st.top) {
        st.top.destroy();  // also destroys nested children held in its frame
        st.top = {};
    }
    if (st.host) {
        --st.host->routineCount_;
        st.host = nullptr;
    }
    dirty_ = true;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!h) return;
    for (auto& st : list_)
        if (st->id == h.id) Kill(*st);
    if (iterating_ == 0 && dirty_) Compact();
}

void RoutineScheduler::StopAll(Behaviour& host) {
    for (auto& st : list_)
        if (st->host == &host) Kill(*st);
    if (iterating_ == 0 && dirty_) Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& st : list_) {
        st->running = false;
        Kill(*st);
    }
    list_.clear();
    dirty_ = false;
}

// Keeps the order: from A, dead, C the entry C moves to index 1 and the list shrinks to 2.
void RoutineScheduler::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list_.size(); ++r) {
        RoutineState& st = *list_[r];
        bool remove = st.dead && !st.running && !st.top;
        if (!remove) {
            if (w != r) list_[w] = std::move(list_[r]);
            ++w;
        }
    }
    list_.resize(w);
    dirty_ = false;
}

bool RoutineScheduler::Due(const RoutineState& st) const {
    const World* w = World::Current();
    if (!w) return false;
    const Time::State& t = w->time;
    // A wait set in frame 10 is checked from frame 11 on, so even WaitForSeconds(0) lasts until
    // the next frame.
    if (t.frameCount <= st.frame) return false;
    switch (st.wait) {
        case RoutineWait::NextFrame: return true;
        case RoutineWait::ScaledTime: return t.gameTime + 1e-6 >= st.until;
        case RoutineWait::RealTime: return t.unscaledTime + 1e-6 >= st.until;
        case RoutineWait::Until: return st.predicate && (*st.predicate)();
        default: return false;
    }
}

void RoutineScheduler::ResumeTimed() {
    ++iterating_;
    // n is fixed up front: a routine started during the pass has already run to its first wait and
    // is left for the next pass.
    for (std::size_t i = 0, n = list_.size(); i < n; ++i) {
        RoutineState& st = *list_[i];
        if (st.dead || st.running || st.wait == RoutineWait::None || st.wait == RoutineWait::EndOfFrame) continue;
        // An inactive game object ends the routine for good instead of pausing it.
        if (!st.host || !st.host->GetGameObject().ActiveInHierarchy()) {
            Kill(st);
            continue;
        }
        if (Due(st)) Resume(st);
    }
    --iterating_;
    if (iterating_ == 0 && dirty_) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++iterating_;
    for (std::size_t i = 0, n = list_.size(); i < n; ++i) {
        RoutineState& st = *list_[i];
        if (st.dead || st.running || st.wait != RoutineWait::EndOfFrame) continue;
        if (!st.host || !st.host->GetGameObject().ActiveInHierarchy()) {
            Kill(st);
            continue;
        }
        // Needs no Due test: a routine that waits for the end of the frame again has had its turn
        // and resumes at the next call.
        Resume(st);
    }
    --iterating_;
    if (iterating_ == 0 && dirty_) Compact();
}

std::size_t RoutineScheduler::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& st : list_) n += st->dead ? 0 : 1;
    return n;
}

}  // namespace Engine
