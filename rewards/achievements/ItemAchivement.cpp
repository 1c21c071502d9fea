/*
 * Fills, sorts and pays out a single achievement row. The row stores no progress itself: its
 * methods find the record in AchivementController through the id parsed from the object's name. A
 * claim pays the rubies, raises the record's idDone, saves, refills and moves the row, and lastly
 * calls onClaimed. idDone counts the tiers claimed, and 3 means the achievement is finished.
 */
#include "rewards/achievements/ItemAchivement.h"

#include "core/AchivementController.h"
#include "core/DataController.h"
#include "core/GameData.h"
#include "core/PopupLinks.h"
#include "core/TextParse.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/RewardsUi.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace jambry {

// Text that does not start with a number leaves the value at 0, and numbers outside 0 to 26 are
// clamped, so a wrong name gives the id of another achievement and not an error: "31" becomes 26.
AchivementID ItemAchivement::Id() const {
    const std::string& name = gameObject()->name();
    int value = 0;
    std::from_chars(name.data(), name.data() + name.size(), value);
    return static_cast<AchivementID>(std::clamp(value, 0, 26));
}

void ItemAchivement::SetUpData() {
    auto* controller = AchivementController::Instance.get();
    if (!controller) return;
    const AchivementID id = Id();
    const AchivementData* record = controller->GetAchivementData(id);
    const AchivementDataDefault* definition = controller->GetAchivementDataDefault(id);
    // Target and Reward are indexed by tier below, so a definition with fewer than three entries
    // in either list is turned away before any text or sprite changes.
    if (!record || !definition || definition->Target.size() < 3 || definition->Reward.size() < 3) {
        engine::Log::Warning("Achievements: no definition for {}; its row stays empty", AchivementIDName(id));
        return;
    }
    const std::string member = AchivementIDName(id);
    // done may reach 3, which fits the four medal sprites, but the Target and Reward lists are
    // only sure to have three entries, so those are indexed by tier instead.
    const int done = std::clamp(record->idDone, 0, 3);
    const int tier = AchivementController::Tier(*record);
    const int target = definition->Target[static_cast<std::size_t>(tier)];
    const bool reached = record->CurrentValue >= target;
    if (auto* t = txtName.get()) t->text = engine::Localization::Get("achi_Name_" + member);
    if (auto* t = txtRuby.get()) t->text = std::to_string(definition->Reward[static_cast<std::size_t>(tier)]);
    if (auto* m = imgMedal.get()) m->sprite = sprMedals[static_cast<std::size_t>(done)];
    // With two tiers claimed, stars 0 and 1 are lit and star 2 keeps the background sprite.
    for (std::size_t i = 0; i < imgStars.size(); ++i)
        if (auto* s = imgStars[i].get()) s->sprite = static_cast<int>(i) < done ? sprStarEnable : sprStarBackGround;
    // The reward and the claim button disappear once all three tiers are claimed. The disabled
    // button depends on the target alone, so it gives way as soon as the target is reached.
    RewardsUi::Show(Reward, done < 3);
    RewardsUi::Show(BtnClaim, done < 3 && reached);
    RewardsUi::Show(BtnClaimDisable, !reached);
    if (done > 2 || reached) {
        if (auto* t = txtComplete.get()) t->text = RewardsUi::Loc("achi_complete", "Completed");
        if (auto* bar = progressBar.get()) bar->SetFillAmount(1);
    } else {
        if (auto* t = txtComplete.get()) t->text = fmt::format("{}/{}", record->CurrentValue, target);
        // The casts keep the fraction: 30 of 40 fills 0.75 of the bar, where integer division
        // would give 0.
        if (auto* bar = progressBar.get())
            bar->SetFillAmount(static_cast<float>(record->CurrentValue) / static_cast<float>(target));
    }
    if (auto* t = txtDes.get())
        t->text = TextParse::FormatIndexed(engine::Localization::Get("achi_Des_" + member), {std::to_string(target)});
}

// A row that is neither finished nor claimable is not moved. After a claim whose next tier is
// still unreached, the row therefore stays where it was and does not drop back down the list.
void ItemAchivement::ReSortItemAchivement() {
    auto* controller = AchivementController::Instance.get();
    if (!controller) return;
    const AchivementData* record = controller->GetAchivementData(Id());
    if (!record) return;
    if (record->idDone > 2)
        gameObject()->SetAsLastSibling();
    else if (record->CurrentValue >= controller->GetAchivementTarget(Id()))
        gameObject()->SetAsFirstSibling();
}

void ItemAchivement::OnBtnClaimClick() {
    auto* controller = AchivementController::Instance.get();
    auto* data = DataController::Instance.get();
    if (!controller || !data) return;
    AchivementData* record = controller->GetAchivementData(Id());
    // The record is checked again at each tap, whatever the buttons show. After a claim, another
    // tap pays only if the next tier's target has been reached too.
    if (!record || record->idDone > 2 || record->CurrentValue < controller->GetAchivementTarget(Id())) return;
    // Taken before idDone goes up, so the amount belongs to the tier being claimed. The sum below
    // is made in long long and capped at kMaxAmount, so a large balance cannot wrap round.
    const int reward = controller->GetAchivementReward(Id());
    if (PopupLinks::increaseGem)
        if (auto* from = imgRuby.get()) PopupLinks::increaseGem(from->transform().position(), reward);
    // The rubies and the tier they pay for go into one save, so a tier is never paid twice.
    data->SetRuby(static_cast<int>(std::min<long long>(static_cast<long long>(data->Ruby()) + reward, GameData::kMaxAmount)));
    record->idDone += 1;
    data->SaveData(false);
    if (PopupLinks::logResourceEarn)
        PopupLinks::logResourceEarn(data->GetMaxPassedLevelToInt(), "ruby", "achievement", reward);
    // The row is refilled from the raised idDone, and onClaimed comes last so that the badge is
    // refreshed after the claim has been counted.
    SetUpData();
    ReSortItemAchivement();
    if (onClaimed) onClaimed();
}

// Returns a builder, not an object: each call makes a complete row under the given parent with the
// component's references filled in. The object is called "Row" until the panel gives it its
// number, and Id would read that as 0, so nothing here may depend on the id.
engine::Template ItemAchivement::Template() {
    return [](engine::GameObject* parent) {
        using engine::UiBuild;
        auto* bg = UiBuild::AddImage(parent, "Row", "achi_row", {0, 0}, {880, 200});
        bg->raycastTarget = false;
        engine::GameObject* row = bg->gameObject();
        auto* item = row->AddComponent<ItemAchivement>();
        item->imgMedal = UiBuild::AddImage(row, "Medal", item->sprMedals[0], {-370, 20}, {110, 110});
        // The stars stand at x -410, -370 and -330, centred under the medal at -370.
        for (int i = 0; i < 3; ++i)
            item->imgStars.emplace_back(
                UiBuild::AddImage(row, fmt::format("Star{}", i + 1), item->sprStarBackGround, {-410.0f + 40.0f * i, -62}, {38, 38}));
        item->txtName = RewardsUi::Label(row, "Name", "", {-60, 60}, {480, 54}, 38);
        item->txtDes = RewardsUi::Label(row, "Description", "", {-60, 10}, {480, 44}, 28);
        UiBuild::AddImage(row, "ProgressFrame", "rewards_bar_frame", {-60, -50}, {472, 52})->raycastTarget = false;
        item->progressBar = UiBuild::AddImage(row, "Progress", "rewards_bar_fill", {-60, -50}, {460, 40});
        item->progressBar->raycastTarget = false;
        // A filled image shows a share of its sprite, so SetUpData passes a fraction from 0 to 1
        // and the width never changes, unlike the bar in RewardsUi.
        item->progressBar->type = engine::ImageType::Filled;
        item->progressBar->fillMethod = engine::FillMethod::Horizontal;
        item->txtComplete = RewardsUi::Label(row, "ProgressText", "", {-60, -50}, {460, 40}, 28);
        // This transparent holder groups the ruby icon and the amount, so SetUpData can hide both
        // by switching one object.
        auto* reward = UiBuild::AddImage(row, "Reward", "", {310, 50}, {200, 60});
        reward->color = engine::Color::Clear();
        item->Reward = reward->gameObject();
        item->imgRuby = UiBuild::AddImage(reward->gameObject(), "Ruby", "ruby", {-50, 0}, {56, 56})->gameObject();
        item->txtRuby = RewardsUi::Label(reward->gameObject(), "Amount", "0", {30, 0}, {110, 54}, 36);
        item->BtnClaim = RewardsUi::Button(row, "ClaimBtn", "btn_green", {310, -45}, {200, 86},
                                           RewardsUi::Loc("hub_claim", "Claim"),
                                           RewardsUi::Call(item, &ItemAchivement::OnBtnClaimClick), 34)
                             ->gameObject();
        // Has the same place and size as the claim button but no click handler; SetUpData chooses
        // which of the two is seen.
        auto* disabled = UiBuild::AddImage(row, "ClaimBtnDisable", "btn_locked", {310, -45}, {200, 86});
        UiBuild::AddText(disabled->gameObject(), "Label", RewardsUi::Loc("hub_claim", "Claim"), {0, 0}, {180, 70}, 34);
        item->BtnClaimDisable = disabled->gameObject();
        return row;
    };
}

}  // namespace jambry
