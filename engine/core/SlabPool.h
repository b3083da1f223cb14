#pragma once
// SlabPool: fixed-size blocks carved out of larger slabs. Fresh blocks are handed out in
// address order, freed ones are recycled last-in first-out. Engine objects of one type
// share one pool (SlabPoolFor<T>()), so objects made one after another sit next to each
// other and the per-frame lists walk memory in order instead of hopping over the heap.
// Slabs start small (a type with a handful of instances costs little) and double up to
// kMaxSlabBytes. A pool keeps its slabs for reuse until it is destroyed; the per-type
// pools live for the whole run. Single-threaded, like the rest of the world.
//
// Under AddressSanitizer, engine objects bypass the pools (kObjectSlabs is false) so the
// sanitizer keeps its redzones and quarantine for them; a pool used directly poisons its
// free blocks.

#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TREVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREVANE_ASAN 1
#endif
#endif

namespace Engine {

#if defined(TREVANE_ASAN)
inline constexpr bool kObjectSlabs = false;
#else
inline constexpr bool kObjectSlabs = true;
#endif

class SlabPool {
public:
    static constexpr std::size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr std::size_t kMaxSlabBytes = 256 * 1024;

    // blockSize is rounded up to a multiple of kAlign (and to at least one pointer).
    explicit SlabPool(std::size_t blockSize);
    ~SlabPool();
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    void* Allocate();
    // p must come from Allocate() of this pool and not be freed yet.
    void Free(void* p) noexcept;

    std::size_t BlockSize() const { return blockSize_; }
    std::size_t LiveBlocks() const { return live_; }
    std::size_t SlabCount() const { return slabs_.size(); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        void* memory;
        std::size_t bytes;
    };
    void Grow();

    std::size_t blockSize_;
    std::size_t nextSlabBlocks_ = 8;
    std::vector<Slab> slabs_;
    FreeBlock* free_ = nullptr;
    char* bump_ = nullptr;
    char* bumpEnd_ = nullptr;
    std::size_t live_ = 0;
};

// The pool for objects of exactly type T; made on first use and kept for the whole run
// (objects may be released late in shutdown, so it is never torn down).
template <class T>
SlabPool& SlabPoolFor() {
    static SlabPool* pool = new SlabPool(sizeof(T));
    return *pool;
}

// Class-scope allocation for engine object types: exactly-T objects come from T's pool,
// anything else (a larger subclass, an over-aligned type) from the global heap. The size
// the deleting destructor passes back picks the same route.
template <class T>
struct SlabAllocated {
    static void* Allocate(std::size_t size) {
        if (kObjectSlabs && size == sizeof(T)) return SlabPoolFor<T>().Allocate();
        return ::operator new(size);
    }
    static void Free(void* p, std::size_t size) noexcept {
        if (kObjectSlabs && size == sizeof(T))
            SlabPoolFor<T>().Free(p);
        else
            ::operator delete(p, size);
    }
};

}  // namespace Engine

// Declares the class-scope operators that route T through SlabAllocated<T>. Placement and
// aligned forms are declared too, because a class operator new hides the global ones.
#define TREVANE_SLAB_ALLOCATED(T)                                                                                  \
    static void* operator new(std::size_t size) { return ::Engine::SlabAllocated<T>::Allocate(size); }             \
    static void operator delete(void* p, std::size_t size) noexcept { ::Engine::SlabAllocated<T>::Free(p, size); } \
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }            \
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {                          \
        ::operator delete(p, size, a);                                                                             \
    }                                                                                                              \
    static void* operator new(std::size_t, void* where) noexcept { return where; }                                 \
    static void operator delete(void*, void*) noexcept {}
