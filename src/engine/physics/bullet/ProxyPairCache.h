#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine {

/// Bullet's hashed pair cache that also lists each proxy's partners, so that a proxy leaving
/// the broadphase (a body removed, or rebuilt) visits only its own pairs instead of every
/// pair in the world. The pairs go in the same order as Bullet's walk over all of them
/// would take them, so the pair array, the manifolds and hence the simulation are as
/// Bullet's own cache leaves them.
class ProxyPairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
    /// Cleans (drops the contact algorithm of) each pair of `proxy`, lowest pair index first.
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    /// Removes each pair of `proxy`, always the one at the lowest index first (as Bullet's walk does).
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    /// Pairs looked at by the two calls above so far, in this process: what a removal costs.
    static std::size_t PairsVisited();

private:
    /// The pairs of `proxy` as they lie in the pair array, lowest index first.
    std::vector<btBroadphasePair*> PairsOf(btBroadphaseProxy* proxy);
    void Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

    std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners;
};

}  // namespace engine
