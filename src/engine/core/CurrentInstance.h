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
        return static_cast<T&>(*current);
    }
    static bool HasCurrent() { return current != nullptr; }

    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

protected:
    // The base is kept, not a T*: while this constructor runs the T does not exist yet.
    CurrentInstance() : previous(current) { current = this; }
    ~CurrentInstance() { current = previous; }

private:
    static inline CurrentInstance* current = nullptr;
    CurrentInstance* previous;
};

}  // namespace engine
