#include "core/AchivementController.h"

#include "core/ConfigSource.h"
#include "core/SingletonSlot.h"
#include "core/DataController.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <limits>
#include <set>

namespace jambry {

void AchivementController::Awake() { SingletonSlot::Claim(Instance, this, SingletonSlot::Duplicate::DestroyObject); }

void AchivementController::LoadDefaultAchievement() {
    achivementDataDefaults = ConfigSource::Load<AchivementDataDefaults>(
        "achivement_datas", "achivement", [](const AchivementDataDefaults& d) -> std::optional<std::string> {
            std::set<std::string> ids;
            for (const auto& a : d.Achivement) {
                if (a.id.empty()) return std::string("an achievement has no id");
                if (!ids.insert(a.id).second) return "achievement " + a.id + " is listed twice";
                if (a.Target.size() < 3 || a.Reward.size() < 3)
                    return "achievement " + a.id + " needs three targets and three rewards";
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
    if (id == AchivementID::Achivement_2 && count == 0) {
        a->CurrentValue = 0;
        return;
    }
    long long v = static_cast<long long>(a->CurrentValue) + count;
    a->CurrentValue = static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void AchivementController::OnEarnCoin(int amount) {
    int old = engine::PlayerPrefs::GetInt("OldGold", 0);
    long long rise = amount > old ? static_cast<long long>(amount) - old : 0;
    engine::PlayerPrefs::SetInt("OldGold", amount);
    AddAchivementProgress(AchivementID::Achivement_16,
                          static_cast<int>(std::min<long long>(rise, std::numeric_limits<int>::max())));
}

}  // namespace jambry
