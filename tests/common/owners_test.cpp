// The move-only owner and the scope guard: every handle is released exactly
// once, whatever happens to its owner.
#include <gtest/gtest.h>

#include <vector>

#include "win32/ScopeExit.h"
#include "win32/UniqueResource.h"

namespace {

std::vector<int> gClosed;

struct CountingTraits {
  using Type = int;
  static Type Invalid() noexcept { return -1; }
  static void Close(Type value) noexcept { gClosed.push_back(value); }
};
using Owner = korvane::UniqueResource<CountingTraits>;

class UniqueResourceTest : public ::testing::Test {
 protected:
  void SetUp() override { gClosed.clear(); }
};

TEST_F(UniqueResourceTest, ClosesOnceThroughMovesAndResets) {
  {
    Owner a(7);
    Owner b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), 7);
    Owner c(8);
    c = std::move(b);  // closes 8, takes 7
    EXPECT_EQ(gClosed, std::vector<int>{8});
    c = std::move(c);  // self-move keeps the handle
    EXPECT_EQ(c.get(), 7);
    c.reset(9);  // closes 7
    EXPECT_EQ(gClosed, (std::vector<int>{8, 7}));
  }
  EXPECT_EQ(gClosed, (std::vector<int>{8, 7, 9}));
}

TEST_F(UniqueResourceTest, ReleaseAndPutHandOverOwnership) {
  Owner a(3);
  EXPECT_EQ(a.release(), 3);
  EXPECT_FALSE(a);
  Owner b(4);
  *b.put() = 5;  // 4 is closed before the slot is lent out
  EXPECT_EQ(gClosed, std::vector<int>{4});
  EXPECT_EQ(b.get(), 5);
  Owner none;
  none.reset();  // nothing owned, nothing closed
  EXPECT_EQ(gClosed, std::vector<int>{4});
}

TEST(ScopeExitTest, RunsOnEveryWayOutUnlessDismissed) {
  int runs = 0;
  {
    korvane::ScopeExit guard([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);
  try {
    korvane::ScopeExit guard([&] { ++runs; });
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(runs, 2);
  {
    korvane::ScopeExit guard([&] { ++runs; });
    guard.Dismiss();
  }
  EXPECT_EQ(runs, 2);
}

}  // namespace
