#pragma once
// Scene: a loaded scene as seen by game code. Value type; `handle` identifies the load
// (two loads of the same build index are different scenes).

#include <string>

namespace Engine {

struct Scene {
    int handle = 0;       // 0 = no scene (templates)
    int buildIndex = -1;  // -1 for scenes outside the build list
    std::string name;

    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

}  // namespace Engine
