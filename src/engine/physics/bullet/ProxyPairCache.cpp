#include "engine/physics/bullet/ProxyPairCache.h"

#include <algorithm>

namespace engine {

namespace {

std::size_t pairsVisited = 0;

}  // namespace

std::size_t ProxyPairCache::PairsVisited() { return pairsVisited; }

btBroadphasePair* ProxyPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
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

std::vector<btBroadphasePair*> ProxyPairCache::PairsOf(btBroadphaseProxy* proxy) {
    std::vector<btBroadphasePair*> pairs;
    if (auto at = partners.find(proxy); at != partners.end())
        for (btBroadphaseProxy* partner : at->second)
            if (btBroadphasePair* pair = findPair(proxy, partner)) pairs.push_back(pair);
    pairsVisited += pairs.size();
    // One array holds them all: by address is by index.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (btBroadphasePair* pair : PairsOf(proxy)) cleanOverlappingPair(*pair, dispatcher);
}

void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // A removal moves the last pair into the freed place, so the lowest is looked up afresh each time.
    for (std::vector<btBroadphasePair*> pairs = PairsOf(proxy); !pairs.empty(); pairs = PairsOf(proxy))
        removeOverlappingPair(pairs.front()->m_pProxy0, pairs.front()->m_pProxy1, dispatcher);
}

}  // namespace engine
