/*
 * Turns the steady clock's time since its epoch into fractional seconds.
 */
#include "engine/platform/Clock.h"

#include <chrono>

namespace Engine {

double Clock::Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
