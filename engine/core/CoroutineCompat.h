#pragma once
// The one place that includes the coroutine header. Toolchains with a finished
// <coroutine> use it; older libc++ (the browser build) only has the experimental one.
// Everything else names coroutine types through Engine::coro.

#if __has_include(<coroutine>) && !defined(TREVANE_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace Engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::coro
#else
#include <experimental/coroutine>
namespace Engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::coro
#endif
