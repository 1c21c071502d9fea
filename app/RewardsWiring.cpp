#include "app/RewardsWiring.h"

#include "rewards/achievements/AchivementLinks.h"

namespace jambry {

void RewardsWiring::Link() { AchivementLinks::Link(); }

}  // namespace jambry
