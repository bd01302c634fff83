#include <gtest/gtest.h>
#include "rx/Rx.h"
TEST(Smoke, Builds) { rx::Subject<int> s; int got = 0; s.Subscribe([&](int v){ got = v; }); s.OnNext(3); EXPECT_EQ(got, 3); }
