// The camera glide allocates nothing per frame, across the travel, the pause at the end and
// the restart. Counts allocations through a replaced operator new that only counts while a
// probe is armed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "content/PathGlideCamera.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace ContentTest {
namespace {

TEST(GlideAllocation, FramesOfTheGlideAllocateNothing) {
    Engine::App app;
    auto* glide = Engine::GameObject::Create("Camera")->AddComponent<Trevane::Content::PathGlideCamera>();
    glide->speed = 20.0f;
    glide->endPause = 0.5f;
    glide->SetPath({{0, 0, 0}, {0, 0, 19.5f}, {19.5f, 0, 19.5f}, {19.5f, 0, 39.0f}});
    g_allocations = 0;
    g_counting = true;
    bool restarted = false;
    for (int frame = 0; frame < 600; ++frame) {
        const bool wasAtEnd = glide->AtEnd();
        glide->Advance(1.0f / 60.0f);
        restarted = restarted || (wasAtEnd && !glide->AtEnd());
    }
    g_counting = false;
    EXPECT_TRUE(restarted);
    EXPECT_EQ(g_allocations, 0);
}

}  // namespace
}  // namespace ContentTest
