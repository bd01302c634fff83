/*
 * Mirrors Bullet's pair array in a map from each proxy to its partners. Adding and removing go
 * through the base class first, and the map follows only when the number of pairs has changed. The
 * two per-proxy calls look up their pairs through the map and sort them by place in the array, so
 * the map's own order doesn't matter.
 */
#include "engine/physics/bullet/ProxyPairCache.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {

std::size_t pairsVisited = 0;

}  // namespace

std::size_t ProxyPairCache::PairsVisited() { return pairsVisited; }

btBroadphasePair* ProxyPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // The base returns the existing pair for a duplicate, so only a grown count means a new one;
    // listing it again would leave a stale partner after removal.
    if (getNumOverlappingPairs() > before) {
        partners[proxy0].push_back(proxy1);
        partners[proxy1].push_back(proxy0);
    }
    return pair;
}

void* ProxyPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                            btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() < before) {
        Unlink(proxy0, proxy1);
        Unlink(proxy1, proxy0);
    }
    return userData;
}

// Filling the gap with the last partner avoids shifting the list. Empty lists are erased, so no
// key remains for a proxy without pairs.
void ProxyPairCache::Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) {
    auto at = partners.find(proxy);
    if (at == partners.end()) return;
    auto& list = at->second;
    if (auto it = std::find(list.begin(), list.end(), partner); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    if (list.empty()) partners.erase(at);
}

// The pointers lead into the pair array and hold only until a pair is added or removed.
std::vector<btBroadphasePair*> ProxyPairCache::PairsOf(btBroadphaseProxy* proxy) {
    std::vector<btBroadphasePair*> pairs;
    if (auto at = partners.find(proxy); at != partners.end())
        for (btBroadphaseProxy* partner : at->second)
            if (btBroadphasePair* pair = findPair(proxy, partner)) pairs.push_back(pair);
    // One array holds them all: by address is by index.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    const std::vector<btBroadphasePair*> pairs = PairsOf(proxy);
    pairsVisited += pairs.size();
    // Cleaning leaves the pairs in their places, so the pointers stay good throughout the loop.
    for (btBroadphasePair* pair : pairs) cleanOverlappingPair(*pair, dispatcher);
}

void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Bullet's walk removes the pair at the lowest index each time, and a removal moves the
    // array's last pair into the freed place: when that one is the proxy's too, it comes next.
    std::deque<int> indices;
    // Indices are kept instead of pointers because each removal rearranges the array.
    for (btBroadphasePair* pair : PairsOf(proxy)) indices.push_back(int(pair - getOverlappingPairArrayPtr()));
    pairsVisited += indices.size();
    while (!indices.empty()) {
        const int index = indices.front();
        indices.pop_front();
        const int last = getNumOverlappingPairs() - 1;
        // Must be worked out before the removal shrinks the array. With 10 pairs and indices 2, 5,
        // 9, removing 2 moves pair 9 into place 2, so the queue becomes 2, 5.
        const bool lastMoves = !indices.empty() && indices.back() == last;
        const btBroadphasePair& pair = getOverlappingPairArray()[index];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (lastMoves) {
            indices.pop_back();
            indices.push_front(index);
        }
    }
}

}  // namespace engine
