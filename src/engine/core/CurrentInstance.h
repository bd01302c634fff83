#pragma once

#include <cassert>

namespace engine {

/// Makes the newest living object of class `T` reachable as `T::Current()` (the world, its
/// systems, the assets): an object is current from its construction until its destruction,
/// and then the one made before it is current again. Tests nest them freely.
template <class T>
class CurrentInstance {
public:
    static T& Current() {
        assert(current && "none of this kind exists now");
        return *current;
    }
    static bool HasCurrent() { return current != nullptr; }

    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

protected:
    CurrentInstance() : previous(current) { current = static_cast<T*>(this); }
    ~CurrentInstance() { current = previous; }

private:
    static inline T* current = nullptr;
    T* previous;
};

}  // namespace engine
