/*
 * Builds and runs the panel where the player picks a language from a scrolling grid of cards. The
 * lists languages_ and toggles share one index, and each card's object carries the language's
 * name, by which the current one is found. Opening remembers the language in use, ticks its card
 * and starts a scroll that Update carries on frame by frame. A tick switches the language at once,
 * but the hub is reloaded only on closing, and only if the language then differs from the one at
 * opening.
 */
#include "core/settings/LanguagesPanel.h"

#include "core/LoginController.h"
#include "core/SceneController.h"
#include "core/UIController.h"
#include "core/dialogs/DialogBuild.h"
#include "core/settings/SettingPanelController.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>
#include <cmath>

namespace jambry {

namespace {

using B = DialogBuild;
using engine::GameObject;

// A card is 280 high, so this leaves 30 between rows.
constexpr float kRow = 310;
constexpr int kPerRow = 4;

// The name of the localisation's current language in the list ("" when it is none of them).
std::string CurrentName(const std::vector<Languages::Language>& list) {
    const std::string file = engine::Localization::CurrentLanguage();
    for (const auto& l : list)
        if (l.file == file) return l.name;
    return {};
}

}  // namespace

// The cards are made from the languages found at this moment, one toggle per entry and in the same
// order; adding or skipping a card for only one of the lists would make a tap choose the wrong
// language.
LanguagesPanel* LanguagesPanel::Build(GameObject* parent, SettingPanelController* settings) {
    GameObject* host = GameObject::Create("LanguagesPanel", parent);
    engine::RectTransform::Stretch(host);
    auto* panel = host->AddComponent<LanguagesPanel>();
    panel->settingPanel = settings;
    panel->languages_ = Languages::Available();
    GameObject* root = B::Root(host, "Panel");
    panel->uiLanguagePanel = root;
    GameObject* frame = B::Frame(root, {940, 1200});
    B::Title(frame, {940, 1200}, B::Loc("settings_language"));
    B::Button(frame, "CloseBtn", "btn_close", {410, 530}, {100, 100}, "", B::Call(panel, &LanguagesPanel::OnHide));

    GameObject* list = GameObject::Create("List", frame);
    engine::RectTransform::Place(list, {0, -40}, {900, 960});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    list->AddComponent<engine::Mask>();
    // Fully transparent and as large as the list; it is created before the content, so the cards
    // lie over it.
    engine::UiBuild::AddImage(list, "Hit", "", {0, 0}, {900, 960})->color = {0, 0, 0, 0};
    // Rounds up to whole rows: 9 languages give (9 + 3) / 4 = 3 rows and a content height of 930.
    // An empty list still gets one row.
    const int rows = std::max(1, (static_cast<int>(panel->languages_.size()) + kPerRow - 1) / kPerRow);
    GameObject* content = GameObject::Create("Content", list);
    // Anchored and pivoted at its top edge, so rows have negative y inside it, and raising its own
    // y scrolls towards the later rows.
    auto* rect = engine::RectTransform::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {900, rows * kRow}, {0.5f, 1});
    scroll->content = rect;
    panel->ContentRect = rect;

    engine::Ref<LanguagesPanel> ref(panel);
    for (std::size_t i = 0; i < panel->languages_.size(); ++i) {
        const auto& l = panel->languages_[i];
        // The column centres are -337.5, -112.5, 112.5 and 337.5. Card 5, for example, is in the
        // second column of the second row, at x -112.5 and y -155 - 310 = -465.
        const float x = -337.5f + 225.0f * static_cast<float>(i % kPerRow);
        const float y = -kRow / 2 - kRow * static_cast<float>(i / kPerRow);
        auto* card = engine::UiBuild::AddImage(content, l.name, "language_card", {x, y}, {210, 280});
        auto* toggle = card->gameObject()->AddComponent<engine::Toggle>();
        auto* tick = engine::UiBuild::AddImage(card->gameObject(), "Tick", "icon_tick", {60, 100}, {70, 70});
        tick->raycastTarget = false;
        toggle->graphic = tick;
        toggle->SetIsOnWithoutNotify(false);
        B::Label(card->gameObject(), "Code", l.code, {0, 20}, {190, 90}, 56);
        B::Label(card->gameObject(), "Name", l.label, {0, -80}, {200, 60}, 30);
        // Copied into the callback by value, so each card keeps its own position after the loop
        // has moved on.
        const int position = static_cast<int>(i);
        toggle->onValueChanged.AddListener([ref, position](bool on) {
            if (auto* p = ref.get()) p->OnToggle(position, on);
        });
        panel->toggles.emplace_back(toggle);
    }
    root->SetActive(false);
    // Needs the finished toggles, since it searches them by name.
    panel->GetLanguageCode();
    return panel;
}

// Gives the content's y for a card: 0 for the first row, then the row number times 310 plus 140.
// Card 5 is in row 1 and gives 450.
int LanguagesPanel::ScrollTarget(int index) {
    if (index < kPerRow) return 0;
    return std::max(index / kPerRow, 1) * static_cast<int>(kRow) + 140;
}

// Points index at the current language's card without touching any toggle; index keeps its value
// when no card matches.
void LanguagesPanel::GetLanguageCode() {
    const std::string name = CurrentName(languages_);
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (auto* t = toggles[i].get(); t && t->gameObject()->name() == name) {
            index = static_cast<int>(i);
            return;
        }
}

void LanguagesPanel::OnShow(GameObject* /*parent*/) {
    if (auto* ui = UIController::Instance()) ui->SetUILanguage(this);
    // Must be read before any toggle changes, because OnHide compares against it.
    openedWith_ = engine::Localization::CurrentLanguage();
    const std::string name = CurrentName(languages_);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        auto* t = toggles[i].get();
        if (!t) continue;
        const bool match = t->gameObject()->name() == name;
        index = static_cast<int>(i);
        // This form may call OnToggle, where the off calls return at once and an on call chooses
        // the language that is already current.
        t->SetIsOn(match);
        if (match) break;
    }
    if (auto* p = uiLanguagePanel.get()) {
        p->SetActive(true);
        if (auto* a = p->GetComponent<engine::Animator>()) a->Play("Appear", -1, 0.0f);
    }
    targetScrollValue = ScrollTarget(index);
    // Despite its name, true means that a scroll is still under way; Update clears it on arrival.
    isScrolled = true;
}

void LanguagesPanel::OnToggle(int position, bool on) {
    if (position < 0 || position >= static_cast<int>(languages_.size())) return;
    if (!on) return;
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (auto* t = toggles[i].get(); t && static_cast<int>(i) != position) t->SetIsOnWithoutNotify(false);
    Languages::Choose(languages_[static_cast<std::size_t>(position)]);
    // Comes after the choice, so the settings panel updates with the new language already in
    // place.
    if (auto* s = settingPanel.get()) s->UpdateLanguage();
}

void LanguagesPanel::Update() {
    if (!isScrolled) return;
    auto* rect = ContentRect.get();
    if (!rect) {
        isScrolled = false;
        return;
    }
    targetScrollValue = ScrollTarget(index);
    const engine::Vec2 at = rect->anchoredPosition();
    const float d = static_cast<float>(targetScrollValue) - at.y;
    // Stopping within 20 units keeps the steps from swinging back and forth around the target.
    if (std::fabs(d) <= 20) {
        isScrolled = false;
        return;
    }
    // The speed is twice the remaining distance per second but at least 600: with 450 to go it is
    // 900, and from 300 down it stays at 600, so the end of the scroll does not crawl.
    const float step = (d > 0 ? 1.0f : -1.0f) * std::max(2 * std::fabs(d), 600.0f) * engine::Time::deltaTime();
    rect->SetAnchoredPosition({at.x, at.y + step});
}

void LanguagesPanel::OnHide() {
    auto* p = uiLanguagePanel.get();
    // A panel that is already hidden must not pop the stack again, as that would remove another
    // popup's entry.
    if (!p || !p->activeSelf()) return;
    if (auto* a = p->GetComponent<engine::Animator>()) a->Play("Disappear", -1, 0.0f);
    p->SetActive(false);
    isScrolled = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    // Every text of the hub is read again in the new language.
    if (engine::Localization::CurrentLanguage() != openedWith_)
        if (auto* scenes = SceneController::Instance()) {
            // Set before the load is requested, so the flag is already up when the new hub scene
            // is built. Trying another language and returning to the first one before closing
            // brings no reload.
            SettingPanelController::reopenAfterReload = true;
            scenes->LoadScene("MainMenu", false, false);
        }
}

}  // namespace jambry
