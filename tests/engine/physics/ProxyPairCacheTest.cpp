#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/bullet/ProxyPairCache.h"

namespace engine {
namespace {

// One broadphase over Bullet's own hashed cache, one over ours, fed the same boxes.
struct Broadphases {
    ProxyPairCache ours;
    btDbvtBroadphase stock;
    btDbvtBroadphase listed{&ours};
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> proxies;  // stock, listed

    void Add(const btVector3& min, const btVector3& max) {
        auto make = [&](btDbvtBroadphase& broadphase) {
            return broadphase.createProxy(min, max, SPHERE_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr);
        };
        proxies.emplace_back(make(stock), make(listed));
    }
    void Remove(std::size_t index) {
        auto [a, b] = proxies[index];
        stock.getOverlappingPairCache()->cleanProxyFromPairs(a, nullptr);
        stock.destroyProxy(a, nullptr);
        ours.cleanProxyFromPairs(b, nullptr);
        listed.destroyProxy(b, nullptr);
        proxies.erase(proxies.begin() + long(index));
    }
    // The pairs in array order, by the proxies' numbers.
    static std::vector<std::pair<int, int>> Pairs(btOverlappingPairCache& cache) {
        std::vector<std::pair<int, int>> pairs;
        for (int i = 0; i < cache.getNumOverlappingPairs(); ++i) {
            const btBroadphasePair& pair = cache.getOverlappingPairArray()[i];
            pairs.emplace_back(pair.m_pProxy0->getUid(), pair.m_pProxy1->getUid());
        }
        return pairs;
    }
};

TEST(ProxyPairCacheTest, RemovalsLeaveThePairsInBulletsOrderAndVisitOnlyTheProxysOwn) {
    Broadphases broadphases;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0, 20);
    // Crowded boxes: each overlaps several others.
    for (int i = 0; i < 400; ++i) {
        const btVector3 min(at(random), 0, at(random));
        broadphases.Add(min, min + btVector3(1.5f, 1, 1.5f));
    }
    // A wide one over many of them, as the ground under the items.
    broadphases.Add(btVector3(-1, -1, -1), btVector3(21, 0.5f, 21));
    ASSERT_GT(broadphases.stock.getOverlappingPairCache()->getNumOverlappingPairs(), 1000);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const std::size_t index = std::uniform_int_distribution<std::size_t>(0, broadphases.proxies.size() - 1)(random);
        const std::size_t before = ProxyPairCache::PairsVisited();
        const int pairsBefore = broadphases.ours.getNumOverlappingPairs();
        broadphases.Remove(index);
        const auto removed = std::size_t(pairsBefore - broadphases.ours.getNumOverlappingPairs());
        // Each of its pairs once to clean it, once to remove it.
        EXPECT_EQ(ProxyPairCache::PairsVisited() - before, 2 * removed);
        ASSERT_EQ(Broadphases::Pairs(broadphases.ours), Broadphases::Pairs(*broadphases.stock.getOverlappingPairCache()));
    }
    // The wide one last: it had a pair with nearly every box.
    broadphases.Remove(broadphases.proxies.size() - 1);
    EXPECT_EQ(Broadphases::Pairs(broadphases.ours), Broadphases::Pairs(*broadphases.stock.getOverlappingPairCache()));
}

}  // namespace
}  // namespace engine
