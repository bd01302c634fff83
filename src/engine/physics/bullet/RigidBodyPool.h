#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

/// Room for Bullet's rigid bodies, side by side in blocks in the order they are made (a freed
/// place is taken again first). Bullet walks every body of the world several times a step,
/// mostly to skip the sleeping ones: with the bodies next to each other those walks read
/// memory in order instead of all over the heap. The pool must outlive its bodies.
class RigidBodyPool {
public:
    struct Release {
        RigidBodyPool* pool = nullptr;
        void operator()(btRigidBody* body) const;
    };
    using Body = std::unique_ptr<btRigidBody, Release>;

    RigidBodyPool() = default;
    RigidBodyPool(const RigidBodyPool&) = delete;
    RigidBodyPool& operator=(const RigidBodyPool&) = delete;

    /// A new body made from `info`, in the first free place.
    Body Make(const btRigidBody::btRigidBodyConstructionInfo& info);

private:
    struct alignas(btRigidBody) Place {
        unsigned char bytes[sizeof(btRigidBody)];
    };
    static constexpr std::size_t BlockSize = 256;

    std::vector<std::unique_ptr<Place[]>> blocks;
    std::size_t usedInLast = BlockSize;
    std::vector<Place*> freed;
};

}  // namespace engine
