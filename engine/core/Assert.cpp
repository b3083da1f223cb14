/*
 * Builds one message from the failed check, logs it, and aborts unless NDEBUG is defined.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

bool AssertFailed(const char* condition, const char* fix, const char* file, int line) {
    const std::string message =
        std::string(file) + ":" + std::to_string(line) + ": '" + condition + "' does not hold. Fix the call: " + fix;
    Log::Error(message);
#ifndef NDEBUG
    std::fputs((message + "\n").c_str(), stderr);  // a captured log would hide it otherwise
    std::abort();
#endif
    // Reached only with NDEBUG; it becomes the macro's value, so the caller can branch on it.
    return false;
}

}  // namespace Engine
