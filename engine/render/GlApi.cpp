/*
 * Defines one pointer for each entry of the header's tables, null at first, and fills them by name
 * through the caller's lookup.
 */
#include "engine/render/GlApi.h"

namespace Engine::gl {

#define TREVANE_GL_DEFINE(type, name) type name = nullptr;
TREVANE_GL_REQUIRED(TREVANE_GL_DEFINE)
TREVANE_GL_OPTIONAL(TREVANE_GL_DEFINE)
#undef TREVANE_GL_DEFINE

bool Load(void* (*getProcAddress)(const char*), const char** missing) {
#define TREVANE_GL_LOAD(type, name)                       \
    name = reinterpret_cast<type>(getProcAddress(#name)); \
    if (!name) {                                          \
        if (missing) *missing = #name;                    \
        return false;                                     \
    }
    // The first missing name ends the load, so the entries after it and the optional one keep
    // their former values.
    TREVANE_GL_REQUIRED(TREVANE_GL_LOAD)
#undef TREVANE_GL_LOAD
#define TREVANE_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(getProcAddress(#name));
    TREVANE_GL_OPTIONAL(TREVANE_GL_LOAD_OPTIONAL)
#undef TREVANE_GL_LOAD_OPTIONAL
    return true;
}

// Also false before Load has run, since the pointer starts out null.
bool HasTimerQueries() { return glGetQueryObjectui64v != nullptr; }

}  // namespace Engine::gl
