/*
 * Drives a family's popup from opening to close. Start renews the deadline, registers the popup
 * and fills the layout with cards picked by their bought flags; Update then counts down and closes
 * the popup when the deadline passes. OnHide is the other way out, taken by the close button and
 * by a card after its purchase, and it also wakes the hub menu and the family's icon. The flags
 * are read once in Start, so the choice of cards stays the same while the popup is open.
 */
#include "shop/seasonal/SeasonalPackPanelController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/PlayerClassifyController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Time.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "core/dialogs/DialogBuild.h"
#include "shop/offers/OfferLinks.h"
#include "shop/seasonal/SeasonalPack.h"
#include "shop/seasonal/SeasonalPackController.h"

namespace jambry {

std::vector<int> SeasonalPackPanelController::CardsShown(const std::array<int, 4>& bought) {
    std::vector<int> cards;
    // Slot 1: card 1, else card 3; slot 2: card 2, else card 4.
    for (int first : {1, 2}) {
        // Flags count from 0, so first - 1 is the card itself and first + 1 is the card two
        // further on. With only card 1 bought the result is 3, 2; with cards 1, 2 and 3 bought it
        // is just 4; with all four it is empty.
        if (bought[static_cast<std::size_t>(first - 1)] != 1) cards.push_back(first);
        else if (bought[static_cast<std::size_t>(first + 1)] != 1) cards.push_back(first + 2);
    }
    return cards;
}

void SeasonalPackPanelController::Start() {
    if (!family) return;
    if (auto* pc = PlayerClassifyController::Instance.get()) {
        const EventSetting& s = family->Setting(pc->eventData);
        timeStart = SeasonalPackController::ParseBound(s.timeStart, family->classPrefix, "start");
        timeEnd = SeasonalPackController::ParseBound(s.timeEnd, family->classPrefix, "end");
    }
    idPack = SeasonalPackController::BoughtFlags(*family);
    const double now = SeasonalPackController::NowLocal();
    // packTimeStamp starts at 0, which Update would take for a passed deadline and close the
    // popup, so it must be set before the first Update.
    packTimeStamp = SeasonalPackController::RefreshDeadline(*family, now);
    if (auto* a = GetComponent<engine::Animator>()) a->Play("Appear", -1, 0.0f);
    // The label's visibility follows the end of the event window, although the time it shows runs
    // to the deadline.
    if (auto* t = countDownText.get())
        t->gameObject()->SetActive(DataController::ConvertToUnixTime(timeEnd) - now > 0);
    if (auto* ui = UIController::Instance()) {
        (ui->*family->registerPopup)(this);
        Pushed(family->popupType);
    }
    engine::Ref<SeasonalPackPanelController> self(this);
    for (int card : CardsShown(idPack)) {
        // Cards are numbered from 1 and templates from 0. A template set for the card wins over
        // the one built in code.
        const engine::Template& own = salePacks[static_cast<std::size_t>(card - 1)];
        auto* copy = engine::Instantiate(own ? own : SeasonalPack::Template(*family, card), layout.get());
        // Without this link a card could still grant its purchase but not close the popup.
        if (auto* c = copy ? copy->GetComponentInChildren<SeasonalPack>() : nullptr) c->panel = self;
    }
}

void SeasonalPackPanelController::Update() {
    // A close already under way is left to finish, so the passed deadline doesn't start another on
    // each frame.
    if (!family || closing()) return;
    const double remaining = packTimeStamp - SeasonalPackController::NowLocal();
    if (remaining <= 0) {
        // The deadline passed while it was open: it closes itself, without the rest of a close.
        BeginClose(HideSteps{.delay = 0.3f, .destroy = true});
        return;
    }
    const float now = static_cast<float>(engine::Time::time());
    // The deadline is tested on every update, but the text is rewritten only about once a second.
    if (now - timeStamp > 1.0f) {
        timeStamp = now;
        if (auto* t = countDownText.get()) t->text = SeasonalPackController::CountdownText(remaining);
    }
}

void SeasonalPackPanelController::OnHide() {
    // When BeginClose refuses, the menu and the icon aren't told a second time.
    if (!BeginClose(HideSteps{.delay = 0.3f, .destroy = true})) return;
    auto* levels = LevelDataController::instance.get();
    if (levels && levels->lastestPassedLevel) OfferLinks::DisplayMenuPanel();
    // If the last card was just bought, this check hides the hub icon.
    if (family)
        if (auto* icon = SeasonalPackController::Find(family->holiday)) icon->CheckBuyPack();
}

engine::Template SeasonalPackPanelController::Template(const SeasonalFamily& family) {
    const SeasonalFamily* f = &family;
    return [f](engine::GameObject* parent) {
        using B = DialogBuild;
        auto* root = B::Root(parent, std::string(f->classPrefix) + "PackPanel");
        auto* panel = root->AddComponent<SeasonalPackPanelController>();
        // Start does nothing without a family, which would leave the popup empty and unregistered.
        panel->family = f;
        auto* frame = B::Frame(root, {1000, 1100});
        B::Title(frame, {1000, 1100}, B::Loc(std::string("season_title_") + f->code));
        panel->countDownText = B::Label(frame, "CountDown", "", {0, 340}, {500, 60}, 40);
        auto* cards = engine::GameObject::Create("Layout", frame);
        engine::RectTransform::Place(cards, {0, -40}, {900, 660});
        // Two 400-wide cards and the gap of 40 take 840 of the layout's 900, and a single card is
        // centred.
        auto* row = cards->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 40;
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        panel->layout = cards;
        B::Button(frame, "CloseBtn", "btn_close", {440, 490}, {90, 90}, "", B::Call(panel, &SeasonalPackPanelController::OnHide));
        return root;
    };
}

}  // namespace jambry
