/*
 * Builds rigid bodies in place within blocks: the place freed last is reused first, then the
 * newest block is filled, and a full one is followed by another. Blocks never move, so bodies keep
 * their addresses.
 */
#include "engine/physics/bullet/RigidBodyPool.h"

#include <new>

namespace engine {

RigidBodyPool::Body RigidBodyPool::Make(const btRigidBody::btRigidBodyConstructionInfo& info) {
    Place* place = nullptr;
    if (!freed.empty()) {
        place = freed.back();
        freed.pop_back();
    } else {
        if (usedInLast == BlockSize) {
            blocks.push_back(std::make_unique<Place[]>(BlockSize));
            usedInLast = 0;
        }
        place = &blocks.back()[usedInLast++];
    }
    return Body(::new (static_cast<void*>(place->bytes)) btRigidBody(info), Release{this});
}

void RigidBodyPool::Release::operator()(btRigidBody* body) const {
    body->~btRigidBody();
    // The body starts at the first byte of its Place, so its address is the place's too.
    pool->freed.push_back(reinterpret_cast<Place*>(body));
}

}  // namespace engine
