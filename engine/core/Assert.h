#pragma once
// TREVANE_ASSERT(condition, fix): the check for programmer errors -- a call that breaks its
// contract, never bad data, a missing file or a hostile save (those are logged and handled
// where they arise). When the condition is false it logs one error line with the file, the
// line, the condition and `fix`, which tells the caller how to mend the call; debug builds
// (without NDEBUG) then abort, so the fault stops where it was made. The expression is true
// when the condition held, so a Release build can step around the fault:
//
//   if (!TREVANE_ASSERT(hud == nullptr || object != nullptr,
//                       "publish an engine object (a component) that implements the interface"))
//       return;

namespace Engine {

// Logs the failure and aborts in debug builds; returns false in Release builds.
bool AssertFailed(const char* condition, const char* fix, const char* file, int line);

}  // namespace Engine

#define TREVANE_ASSERT(condition, fix) \
    (static_cast<bool>(condition) ? true : ::Engine::AssertFailed(#condition, fix, __FILE__, __LINE__))
