/*
 * Hands out equal-sized blocks, taking from the free list first and otherwise advancing bump_
 * through the newest slab. Grow adds a slab when bump_ reaches bumpEnd_. A free block stores the
 * list link in its own memory, so it is unpoisoned before the link is read and poisoned after it
 * is written.
 */
#include "engine/core/SlabPool.h"

#include <algorithm>

#if defined(TREVANE_ASAN)
#include <sanitizer/asan_interface.h>
#define TREVANE_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define TREVANE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define TREVANE_POISON(p, n) ((void)(p), (void)(n))
#define TREVANE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine {

SlabPool::SlabPool(std::size_t blockSize) {
    // With 16-byte alignment, a request for 40 gives 48 and a request for 1 gives 16.
    std::size_t b = std::max(blockSize, sizeof(FreeBlock));
    blockSize_ = (b + kAlign - 1) / kAlign * kAlign;
}

SlabPool::~SlabPool() {
    for (const Slab& s : slabs_) {
        TREVANE_UNPOISON(s.memory, s.bytes);
        ::operator delete(s.memory);
    }
}

void SlabPool::Grow() {
    // For 48-byte blocks the cap is 5461; blocks larger than kMaxSlabBytes get one slab each.
    const std::size_t cap = std::max<std::size_t>(1, kMaxSlabBytes / blockSize_);
    const std::size_t blocks = std::min(nextSlabBlocks_, cap);
    nextSlabBlocks_ = std::min(nextSlabBlocks_ * 2, cap);
    const std::size_t bytes = blocks * blockSize_;
    slabs_.reserve(slabs_.size() + 1);  // so a failed push cannot leak the slab
    char* slab = static_cast<char*>(::operator new(bytes));
    slabs_.push_back(Slab{slab, bytes});
    bump_ = slab;
    bumpEnd_ = slab + bytes;
    TREVANE_POISON(slab, bytes);
}

void* SlabPool::Allocate() {
    void* p;
    if (free_) {
        TREVANE_UNPOISON(free_, blockSize_);
        p = free_;
        free_ = free_->next;
    } else {
        if (bump_ == bumpEnd_) Grow();
        p = bump_;
        bump_ += blockSize_;
        TREVANE_UNPOISON(p, blockSize_);
    }
    ++live_;
    return p;
}

void SlabPool::Free(void* p) noexcept {
    if (!p) return;
    auto* b = static_cast<FreeBlock*>(p);
    b->next = free_;
    free_ = b;
    --live_;
    TREVANE_POISON(p, blockSize_);
}

}  // namespace Engine
