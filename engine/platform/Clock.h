#pragma once
// Clock: the platform's monotonic clock, for the windowed loop that feeds real frame
// times to App::Step. Headless runs never read it.

namespace Engine {

class Clock {
public:
    static double Seconds();  // monotonic, arbitrary origin
};

}  // namespace Engine
