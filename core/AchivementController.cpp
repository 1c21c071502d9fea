/*
 * Turns game events into counters in the player's record and compares them with configured
 * definitions of three tiers each. The event handlers pick an achievement id and pass through
 * AddAchivementProgress, which finds or appends the record in DataController's gameData.
 * Definitions stay in this component and are matched to records by id text. LoadDefaultAchievement
 * fills them, so it has to run before targets, rewards or default records are asked for. Without a
 * live DataController no counter moves.
 */
#include "core/AchivementController.h"

#include "core/ConfigSource.h"
#include "core/SingletonSlot.h"
#include "core/DataController.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <set>

namespace jambry {

void AchivementController::Awake() { SingletonSlot::Claim(Instance, this, SingletonSlot::Duplicate::DestroyObject); }

void AchivementController::LoadDefaultAchievement() {
    // The lambda is the check on loaded data: it returns a message for the first problem it finds,
    // or nullopt to accept.
    achivementDataDefaults = ConfigSource::Load<AchivementDataDefaults>(
        "achivement_datas", "achivement", [](const AchivementDataDefaults& d) -> std::optional<std::string> {
            std::set<std::string> ids;
            for (const auto& a : d.Achivement) {
                if (a.id.empty()) return std::string("an achievement has no id");
                // Lookups stop at the first definition with a matching id, so a second one with
                // the same id could never be reached.
                if (!ids.insert(a.id).second) return "achievement " + a.id + " is listed twice";
                // Tier yields indexes 0 to 2, so three entries are the minimum. Longer lists pass,
                // but the entries after the third are neither checked nor used.
                if (a.Target.size() < 3 || a.Reward.size() < 3)
                    return "achievement " + a.id + " needs three targets and three rewards";
                for (int i = 0; i < 3; ++i) {
                    // A new record starts at 0, so a target of 0 would be claimable before the
                    // player did anything. A reward of 0 is accepted.
                    if (a.Target[static_cast<std::size_t>(i)] < 1)
                        return "achievement " + a.id + " has a target below 1";
                    if (a.Reward[static_cast<std::size_t>(i)] < 0)
                        return "achievement " + a.id + " has a negative reward";
                }
            }
            return std::nullopt;
        });
}

AchivementDatas AchivementController::GetDefaultAchievement() const {
    AchivementDatas list;
    list.ListAchivementData.reserve(achivementDataDefaults.Achivement.size());
    for (const auto& d : achivementDataDefaults.Achivement) list.ListAchivementData.emplace_back(d.id);
    return list;
}

AchivementDatas AchivementController::DefaultAchievements() {
    if (auto* a = Instance.get()) return a->GetDefaultAchievement();
    return {};
}

// Counts the saved records, which can differ in number from the definitions.
int AchivementController::GetAchivementCount() const {
    auto* dc = DataController::Instance.get();
    return dc ? static_cast<int>(dc->gameData.achivementDatas.ListAchivementData.size()) : 0;
}

AchivementData* AchivementController::GetAchivementData(AchivementID id) {
    auto* dc = DataController::Instance.get();
    if (!dc) return nullptr;
    auto& list = dc->gameData.achivementDatas.ListAchivementData;
    std::string name = AchivementIDName(id);
    for (auto& a : list)
        if (a.id == name) return &a;
    // Appending may move the list's storage, so a pointer from an earlier call must not be kept
    // across a call that might add a record.
    list.emplace_back(name);
    return &list.back();
}

const AchivementDataDefault* AchivementController::GetAchivementDataDefault(AchivementID id) const {
    std::string name = AchivementIDName(id);
    for (const auto& d : achivementDataDefaults.Achivement)
        if (d.id == name) return &d;
    return nullptr;
}

void AchivementController::AddAchivementProgress(AchivementID id, int count) {
    auto* a = GetAchivementData(id);
    if (!a) return;
    // Only this id treats 0 as a reset; for the others, adding 0 changes nothing.
    if (id == AchivementID::Achivement_2 && count == 0) {
        a->CurrentValue = 0;
        return;
    }
    // The sum is formed in 64 bits and then bounded, so a counter at 2147483647 stays there on
    // another 1 instead of overflowing.
    long long v = static_cast<long long>(a->CurrentValue) + count;
    a->CurrentValue = static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// OldGold follows the total down as well as up, so gold regained after spending counts again. From
// 500, a call with 650 adds 150, one with 600 adds nothing, and one with 700 adds 100. With no
// stored preference the whole first total counts.
void AchivementController::OnEarnCoin(int amount) {
    int old = engine::PlayerPrefs::GetInt("OldGold", 0);
    long long rise = amount > old ? static_cast<long long>(amount) - old : 0;
    engine::PlayerPrefs::SetInt("OldGold", amount);
    AddAchivementProgress(AchivementID::Achivement_16,
                          static_cast<int>(std::min<long long>(rise, std::numeric_limits<int>::max())));
}

// idDone reaches 3 when all tiers are claimed; the bound then keeps the last target and reward on
// show and the index inside the lists.
int AchivementController::Tier(const AchivementData& record) { return std::clamp(record.idDone, 0, 2); }

int AchivementController::GetCurrentAchivementValue(AchivementID id) {
    auto* a = GetAchivementData(id);
    return a ? a->CurrentValue : 0;
}

// Not a pure read: GetAchivementData appends a missing record even when the id has no definition
// and the answer is 0.
int AchivementController::GetAchivementTarget(AchivementID id) {
    auto* a = GetAchivementData(id);
    const auto* d = GetAchivementDataDefault(id);
    if (!a || !d || d->Target.size() < 3) return 0;
    return d->Target[static_cast<std::size_t>(Tier(*a))];
}

int AchivementController::GetAchivementReward(AchivementID id) {
    auto* a = GetAchivementData(id);
    const auto* d = GetAchivementDataDefault(id);
    if (!a || !d || d->Reward.size() < 3) return 0;
    return d->Reward[static_cast<std::size_t>(Tier(*a))];
}

bool AchivementController::CheckAchivementNotification() {
    auto* dc = DataController::Instance.get();
    if (!dc) return false;
    // Reads the list directly, so checking for the badge adds no records.
    const auto& list = dc->gameData.achivementDatas.ListAchivementData;
    const std::size_t n = std::min(list.size(), achivementDataDefaults.Achivement.size());
    for (std::size_t i = 0; i < n; ++i) {
        const AchivementData& record = list[i];
        // Tier would bound a finished record to 2, and its last target, already met, would keep
        // the badge lit for good.
        if (record.idDone > 2) continue;
        for (const auto& d : achivementDataDefaults.Achivement)
            if (d.id == record.id && d.Target.size() >= 3 && record.CurrentValue >= d.Target[static_cast<std::size_t>(Tier(record))])
                return true;
    }
    return false;
}

std::optional<AchivementID> AchivementController::DishAchivement(int foodId) {
    struct Row {
        AchivementID id;
        std::initializer_list<int> foods;
    };
    // An initializer_list does not own its elements; because the table is static, the arrays
    // behind the lists live as long as it does. No food appears in two rows, so row order does not
    // affect the result.
    static const Row rows[] = {
        {AchivementID::Achivement_1, {1100, 1105, 1115, 1130, 1165}},
        {AchivementID::Achivement_3, {1000}},
        {AchivementID::Achivement_4, {2106, 2113, 2114, 2121}},
        {AchivementID::Achivement_5, {2000}},
        {AchivementID::Achivement_6, {2231, 2263}},
        {AchivementID::Achivement_7, {2300}},
        {AchivementID::Achivement_8, {3100, 3111, 3112, 3125, 3126}},
        {AchivementID::Achivement_9, {3216, 3233, 3251}},
        {AchivementID::Achivement_10, {3000, 3300}},
    };
    for (const auto& row : rows)
        if (std::find(row.foods.begin(), row.foods.end(), foodId) != row.foods.end()) return row.id;
    return std::nullopt;
}

// Food 1105, for example, adds one to Achivement_1 and one to Achivement_26. A food in none of the
// rows adds to neither.
void AchivementController::OnServeFood(int foodId) {
    auto id = DishAchivement(foodId);
    if (!id) return;
    AddAchivementProgress(*id, 1);
    AddAchivementProgress(AchivementID::Achivement_26, 1);
}

void AchivementController::OnCustomerServed() { AddAchivementProgress(AchivementID::Achivement_15, 1); }

void AchivementController::OnWinUseItems(const std::vector<int>& itemIds) {
    struct Row {
        int item;
        AchivementID id;
    };
    static const Row rows[] = {{100000, AchivementID::Achivement_12}, {110000, AchivementID::Achivement_13},
                               {120000, AchivementID::Achivement_14}, {100100, AchivementID::Achivement_20},
                               {100200, AchivementID::Achivement_21}};
    // Looping over the rows and not the items means a repeated item counts once: {100000, 100000,
    // 100200} adds one to Achivement_12 and one to Achivement_21.
    for (const auto& row : rows)
        if (std::find(itemIds.begin(), itemIds.end(), row.item) != itemIds.end()) AddAchivementProgress(row.id, 1);
}

void AchivementController::OnCollectLike() { AddAchivementProgress(AchivementID::Achivement_22, 1); }

void AchivementController::OnDoCombo(int combo) {
    // Matches are exact, so a call with 5 adds nothing to the records for 3 and 4.
    switch (combo) {
        case 3: AddAchivementProgress(AchivementID::Achivement_17, 1); break;
        case 4: AddAchivementProgress(AchivementID::Achivement_18, 1); break;
        case 5: AddAchivementProgress(AchivementID::Achivement_19, 1); break;
        default: break;
    }
}

void AchivementController::CheckAchivementWinAllChapter(int ResID) {
    if (ResID < 1 || ResID > 4) return;
    auto* dc = DataController::Instance.get();
    // Restaurants 1 to 4 map to the enum's numeric values 22 to 25, so reordering AchivementID
    // would send this progress to other records.
    auto* record = GetAchivementData(static_cast<AchivementID>(ResID + 21));
    if (!dc || !record || record->idDone > 2) return;
    const RestaurantData* restaurant = dc->GetRestaurantById(ResID);
    // Calling back() on an empty list is undefined, so a restaurant without entries ends here.
    if (!restaurant || restaurant->levelProgressLock.empty()) return;
    // The last entry is taken as the restaurant's number of levels, and levels are numbered from
    // 1.
    const int count = restaurant->levelProgressLock.back();
    for (int level = 1; level <= count; ++level)
        if (dc->GetLevelState(ResID, level) < record->CurrentValue + 1) return;
    // The counter is also the bar for the next round: at 1, every level must stand at 2 or more.
    // Counting raises it to 2, so a repeated call adds nothing until every level has reached 3.
    AddAchivementProgress(static_cast<AchivementID>(ResID + 21), 1);
}

}  // namespace jambry
