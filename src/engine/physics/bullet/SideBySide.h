#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Under AddressSanitizer each object gets a heap block of its own, so that a use after its
// end is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define HOLE_SIDE_BY_SIDE_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOLE_SIDE_BY_SIDE_ON_HEAP 1
#endif
#endif

namespace engine {

/// Storage for the objects of one type, side by side in blocks in the order they are made (a
/// freed place is taken again first): for the links that each step walks in creation order,
/// so that the walk reads memory in order instead of all over the heap. A class uses it from
/// its own operator new and delete. One per type and process, on the engine's one thread;
/// it is never torn down, so objects may outlive static destruction.
template <class T>
class SideBySide {
public:
    static void* Take() {
#ifdef HOLE_SIDE_BY_SIDE_ON_HEAP
        return ::operator new(sizeof(T), std::align_val_t(alignof(T)));
#else
        Store& store = Instance();
        if (!store.freed.empty()) {
            void* place = store.freed.back();
            store.freed.pop_back();
            return place;
        }
        if (store.usedInLast == BlockSize) {
            store.blocks.push_back(std::make_unique<Place[]>(BlockSize));
            store.usedInLast = 0;
        }
        return &store.blocks.back()[store.usedInLast++];
#endif
    }
    static void Give(void* place) {
#ifdef HOLE_SIDE_BY_SIDE_ON_HEAP
        ::operator delete(place, std::align_val_t(alignof(T)));
#else
        Instance().freed.push_back(place);
#endif
    }

private:
    struct alignas(T) Place {
        unsigned char bytes[sizeof(T)];
    };
    static constexpr std::size_t BlockSize = 256;
    struct Store {
        std::vector<std::unique_ptr<Place[]>> blocks;
        std::size_t usedInLast = BlockSize;
        std::vector<void*> freed;
    };
    static Store& Instance() {
        static Store& store = *new Store;
        return store;
    }
};

/// Ends an object made by MakeSideBySide.
template <class T>
struct SideBySideDelete {
    void operator()(T* object) const {
        object->~T();
        SideBySide<T>::Give(object);
    }
};
template <class T>
using SideBySidePtr = std::unique_ptr<T, SideBySideDelete<T>>;

/// A new T in SideBySide<T>: for a type whose operator new is not ours (Bullet's bodies,
/// which its world walks every step).
template <class T, class... Args>
SideBySidePtr<T> MakeSideBySide(Args&&... args) {
    return SideBySidePtr<T>(::new (SideBySide<T>::Take()) T(std::forward<Args>(args)...));
}

/// The operator new and delete of a class whose objects live in SideBySide (those of a
/// derived class, of another size, on the heap).
#define HOLE_SIDE_BY_SIDE(Type)                                                                \
    static void* operator new(std::size_t size) {                                              \
        return size == sizeof(Type) ? ::engine::SideBySide<Type>::Take() : ::operator new(size); \
    }                                                                                          \
    static void operator delete(void* place, std::size_t size) {                               \
        if (size == sizeof(Type))                                                              \
            ::engine::SideBySide<Type>::Give(place);                                           \
        else                                                                                   \
            ::operator delete(place);                                                          \
    }

}  // namespace engine
