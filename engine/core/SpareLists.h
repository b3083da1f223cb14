#pragma once
// SpareLists<T>: emptied std::vector<T> buffers of destroyed objects, handed to the next
// object that needs a list of that kind, so spawning and destroying in steady state
// allocates no list storage. At most kMax lists wait; main thread only, like the objects.
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class SpareLists {
public:
    static constexpr std::size_t kMax = 256;

    // Empties list and keeps its storage for later (when there is room and storage).
    static void Give(std::vector<T>& list) {
        list.clear();
        if (gone_ || list.capacity() == 0) return;
        Bin& bin = Get();
        if (bin.lists.size() < kMax) bin.lists.push_back(std::move(list));
    }

    // Empties list and gives it room for n, from a spare one when list has too little.
    static void Prepare(std::vector<T>& list, std::size_t n) {
        list.clear();
        if (n == 0 || list.capacity() >= n) return;
        if (!gone_) {
            std::vector<std::vector<T>>& spare = Get().lists;
            for (std::size_t i = spare.size(); i-- > 0;)
                if (spare[i].capacity() >= n) {
                    list.swap(spare[i]);
                    if (i + 1 != spare.size()) spare[i].swap(spare.back());
                    spare.pop_back();
                    return;
                }
        }
        list.reserve(n);
    }

private:
    struct Bin {
        std::vector<std::vector<T>> lists;
        ~Bin() { gone_ = true; }
    };
    static Bin& Get() {
        static Bin bin;
        return bin;
    }
    static inline bool gone_ = false;  // trivially destructible: readable while statics go
};

}  // namespace Engine
