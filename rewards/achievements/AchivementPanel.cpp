/*
 * Builds and runs a scrolling popup of achievement rows. Build lays out the hidden frame and sets
 * the row template; OnShow creates the rows while there are none and refills them otherwise, then
 * lets them move themselves into order. A claim inside a row comes back through onClaimed to
 * refreshBadge. The shown_ flag pairs one push on the UI stack with one pop.
 */
#include "rewards/achievements/AchivementPanel.h"

#include "core/AchivementController.h"
#include "core/UIController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "rewards/RewardsUi.h"
#include "rewards/achievements/ItemAchivement.h"

namespace jambry {

void AchivementPanel::OnShow() {
    // A popup already open keeps its one stack entry.
    if (!shown_)
        if (auto* ui = UIController::Instance()) ui->SetUIAchivement(this);
    shown_ = true;
    ShowWithAppear();
    // If no controller exists at the first showing, the list stays empty and the next showing
    // tries to create the rows again.
    if (itemAchivements.empty())
        InitItemAchivement();
    else
        for (auto& row : itemAchivements)
            if (auto* r = row.get()) r->SetUpData();
    ReSortItemAchivement();
    if (refreshBadge) refreshBadge();
}

void AchivementPanel::OnHide() {
    // A second hide, such as another tap on the close button, stops here; otherwise it would pop
    // an entry that belongs to a different popup.
    if (!shown_) return;
    shown_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear();
}

void AchivementPanel::InitItemAchivement() {
    auto* controller = AchivementController::Instance.get();
    if (!controller || !pfEtemAchivement) return;
    const int count = controller->GetAchivementCount();
    engine::GameObject* content = Conten.get();
    engine::Ref<AchivementPanel> self(this);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* obj = engine::Instantiate(pfEtemAchivement, content);
        if (!obj) continue;
        // The name is the row's key, which ItemAchivement::Id parses back, so it has to be set
        // before SetUpData runs.
        obj->SetName(std::to_string(i));
        obj->transform().localScale = engine::Vec3::One();
        auto* row = obj->GetComponent<ItemAchivement>();
        if (!row) continue;
        row->onClaimed = [self] {
            if (auto* p = self.get(); p && p->refreshBadge) p->refreshBadge();
        };
        row->SetUpData();
        itemAchivements.emplace_back(row);
    }
    if (auto* rt = content ? content->GetComponent<engine::RectTransform>() : nullptr)
        rt->sizeDelta.y = kRowHeight * static_cast<float>(count);
}

// Claimable rows jump to the front one after another, so they end up in reverse: if rows 2 and 5
// are claimable, 5 shows above 2. Finished rows go to the end in turn and keep their order.
void AchivementPanel::ReSortItemAchivement() {
    for (auto& row : itemAchivements)
        if (auto* r = row.get()) r->ReSortItemAchivement();
}

AchivementPanel* AchivementPanel::Build(engine::GameObject* parent) {
    using engine::UiBuild;
    engine::GameObject* root = RewardsUi::Root(parent, "AchivementPanel");
    auto* panel = root->AddComponent<AchivementPanel>();
    panel->pfEtemAchivement = ItemAchivement::Template();
    engine::GameObject* frame = RewardsUi::Frame(root, {960, 1560}, "");
    RewardsUi::Label(frame, "Title", RewardsUi::Loc("achi_title", "Achievements"), {0, 700}, {760, 100}, 60);
    RewardsUi::Button(frame, "CloseBtn", "btn_close", {420, 710}, {100, 100}, "", RewardsUi::Call(panel, &AchivementPanel::OnHide));
    // The scroll view: rows in a column under its content, clipped to the view.
    auto* view = UiBuild::AddImage(frame, "Scroll", "", {0, -90}, {900, 1320});
    view->color = engine::Color::Clear();
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* content = engine::GameObject::Create("Conten", view->gameObject());
    auto* contentRt = engine::RectTransform::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {880, 0}, {0.5f, 1});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    // Rows are 200 high, so the gap is 10 and each row takes up kRowHeight, the figure
    // InitItemAchivement multiplies by the count to size the content. A new row height must be
    // changed here and in the row template together.
    column->spacing = kRowHeight - 200;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    scroll->content = contentRt;
    panel->Conten = content;
    root->SetActive(false);
    return panel;
}

}  // namespace jambry
