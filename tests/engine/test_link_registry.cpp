// Links enter the registry when they are constructed; the registry lists those nothing set, by the
// scene whose building sets them.
#include "engine/Link.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::Contains;
using testing::Not;

struct Links {
    inline static engine::Link<int(int)> atWiring{"Links::atWiring", "test"};
    inline static engine::Link<void()> inHub{"Links::inHub", "test", "Hub"};
};

TEST(LinkRegistry, ListsEachLinkUntilItIsSetAndAgainOnceCleared) {
    EXPECT_THAT(engine::LinkRegistry::Unset(), Contains("test: Links::atWiring"));
    EXPECT_THAT(engine::LinkRegistry::Unset(), Not(Contains("test: Links::inHub")));
    EXPECT_THAT(engine::LinkRegistry::Unset("Hub"), Contains("test: Links::inHub"));

    Links::atWiring = [](int x) { return x + 1; };
    Links::inHub = [] {};
    EXPECT_THAT(engine::LinkRegistry::Unset(), Not(Contains("test: Links::atWiring")));
    EXPECT_THAT(engine::LinkRegistry::Unset("Hub"), Not(Contains("test: Links::inHub")));
    EXPECT_EQ(Links::atWiring(2), 3);
    std::function<int(int)> kept = Links::atWiring.function();

    Links::atWiring = {};
    Links::inHub = nullptr;
    EXPECT_THAT(engine::LinkRegistry::Unset(), Contains("test: Links::atWiring"));
    EXPECT_THAT(engine::LinkRegistry::Unset("Hub"), Contains("test: Links::inHub"));
    EXPECT_EQ(kept(2), 3);  // a copy taken out outlives the link's clearing
}

}  // namespace
