#include "rewards/quests/CommonQuest.h"

namespace jambry {

void CommonQuest::Count(const Message& /*message*/) { count += 1; }

}  // namespace jambry
