/*
 * Turns skin definitions and saved skin records into two id lists, shows one of them as a grid of
 * entries and sells the selected skin. OnUpdateCustomerData builds both lists, so it has to run
 * before a tab is filled and again after a purchase. Fill creates the entries and selects the
 * first; a later tap on an entry comes back through OnClickUiItem, which sets currentCustomerId,
 * the id OnClickBuy then acts on. Price and looks come from the definition, ownership from the
 * saved record, and the two are matched by customer id.
 */
#include "shop/skins/CustomerPanel.h"

#include "core/Theme.h"
#include "core/DataController.h"
#include "engine/Animator.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "core/dialogs/DialogBuild.h"
#include "shop/offers/OfferLinks.h"
#include "shop/skins/CustomerUIItem.h"

#include <algorithm>

namespace jambry {

namespace {

// Returns null both when there is no data and when the id has no record, so callers treat either
// case as not owned.
const CustomerData* Saved(int id) {
    auto* data = Data();
    if (!data) return nullptr;
    for (const auto& c : data->gameData.customerDatas)
        if (c.customerId == id) return &c;
    return nullptr;
}
}  // namespace

// The result points into the data controller's own list: use it at once rather than keep it, since
// a change to that list could leave it dangling.
const CustomerScriptable* CustomerPanel::Definition(int id) {
    auto* data = Data();
    if (!data) return nullptr;
    for (const auto& def : data->customerScriptables)
        if (def.customerId == id) return &def;
    return nullptr;
}

void CustomerPanel::Start() {
    if (auto* data = Data()) {
        // The listener goes through a Ref and checks it, so a data change that arrives after the
        // panel is gone does nothing.
        engine::Ref<CustomerPanel> self(this);
        listenerId_ = data->onDataChange.Add([self] {
            if (auto* p = self.get()) p->UpdateRubyText();
        });
    }
    if (auto* a = backgroundAnim.get()) a->Play("Appear", -1, 0.0f);
    // The lists must exist before ShowCustomerShop, which only reads customerShop; the other way
    // round the first tab would open empty.
    OnUpdateCustomerData();
    ShowCustomerShop();
    UpdateRubyText();
}

void CustomerPanel::OnDestroy() {
    // An id of -1 means Start never registered a listener, so there is nothing to remove.
    if (auto* data = Data(); data && listenerId_ >= 0) data->onDataChange.Remove(listenerId_);
    listenerId_ = -1;
}

void CustomerPanel::OnUpdateCustomerData() {
    auto* data = Data();
    if (!data) return;
    customerShop.clear();
    // Skins with a cost of zero are not for sale and can appear only in the owned tab.
    for (const auto& def : data->customerScriptables)
        if (def.cost > 0) customerShop.push_back(def.customerId);
    auto owned = [](int id) {
        const CustomerData* c = Saved(id);
        return c && c->isUnlock;
    };
    // Skins still to be bought come first, and the stable sort keeps the definition order inside
    // each group: with 1 and 3 owned, 1, 2, 3, 4 becomes 2, 4, 1, 3.
    std::stable_sort(customerShop.begin(), customerShop.end(), [&](int a, int b) { return !owned(a) && owned(b); });

    customerUnlocked.clear();
    for (const auto& c : data->gameData.customerDatas)
        if (c.isUnlock) customerUnlocked.push_back(c.customerId);
    const auto& showOff = data->gameData.customerShowOff;
    // Higher ranks sort first: 3 for the skin just bought in this panel, 2 for skins on the
    // show-off list, 1 for other skins with a price, 0 for free ones and those without a
    // definition. Ties keep the order of the saved records.
    auto rank = [&](int id) {
        if (std::to_string(id) == justOpenedCustomerId) return 3;
        if (std::find(showOff.begin(), showOff.end(), id) != showOff.end()) return 2;
        const CustomerScriptable* def = Definition(id);
        return def && def->cost > 0 ? 1 : 0;
    };
    std::stable_sort(customerUnlocked.begin(), customerUnlocked.end(), [&](int a, int b) { return rank(a) > rank(b); });
}

void CustomerPanel::ShowCustomerShop() { Fill(customerShop, true); }
void CustomerPanel::ShowCustomerUnlocked() { Fill(customerUnlocked, false); }

// Rebuilds the list from scratch on each tab change, so the earlier selection is not carried over.
// The tabs are repainted even when there is no list object to fill.
void CustomerPanel::Fill(const std::vector<int>& ids, bool shopTab) {
    UpdateTopButton(shopTab ? 0 : 1);
    auto* list = content.get();
    if (!list) return;
    for (auto* child : list->children()) engine::Destroy(child);
    // The conditional yields a temporary, which the const reference keeps alive until the function
    // ends.
    const engine::Template& t = customerItemTemplate ? customerItemTemplate : CustomerUIItem::Template();
    CustomerUIItem* first = nullptr;
    for (int id : ids) {
        auto* obj = engine::Instantiate(t, list);
        auto* item = obj ? obj->GetComponent<CustomerUIItem>() : nullptr;
        if (!item) continue;
        item->InitItem(this, id);
        item->UpdateBgImage(false);
        // Ticks matter only where owned and unowned skins mix; in the other tab every entry is
        // owned.
        if (shopTab) item->UpdateTick(false);
        if (!first) first = item;
    }
    // Selecting waits until all entries exist, because OnClickUiItem repaints the background of
    // each one. An empty id list leaves first null.
    if (first) OnClickUiItem(first);
}

void CustomerPanel::OnClickUiItem(CustomerUIItem* item) {
    if (!item) return;
    const CustomerScriptable* def = Definition(item->customerId);
    if (!def) {
        // A saved skin without a definition: selectable, but nothing to show or sell.
        currentCustomerId = item->customerId;
        if (auto* b = btnBuy.get()) b->SetActive(false);
        return;
    }
    if (auto* preview = skeletonGraphic.get()) {
        auto& tr = preview->transform();
        // Only the height and scale are set per skin; x and z stay as the layout placed them.
        tr.localPosition = {tr.localPosition.x, def->yPos, tr.localPosition.z};
        tr.localScale = def->scale;
        if (auto* img = preview->GetComponent<engine::Image>()) img->sprite = def->customerSprite;
        if (auto* sk = preview->GetComponent<engine::SkeletonAnimation>()) {
            // The skeleton asset goes in before the animation, since "idle" is looked up in the
            // skeleton that is loaded.
            sk->SetSkeletonDataAsset(def->sk);
            sk->state().SetAnimation(0, "idle", true);
        }
    }
    currentCustomerId = item->customerId;
    // The buy button shows only while the skin is missing from customerUnlocked, so that list has
    // to be current whenever an entry is selected.
    if (auto* b = btnBuy.get())
        b->SetActive(std::find(customerUnlocked.begin(), customerUnlocked.end(), currentCustomerId) == customerUnlocked.end());
    if (auto* t = txtCost.get()) t->text = std::to_string(def->cost);
    // One pass both marks the tapped entry and clears the one marked before, so no previous
    // selection has to be remembered.
    if (auto* list = content.get())
        for (auto* child : list->children())
            if (auto* other = child->GetComponent<CustomerUIItem>()) other->UpdateBgImage(other == item);
}

void CustomerPanel::OnClickBuy() {
    auto* data = Data();
    if (!data) return;
    CustomerData* record = nullptr;
    for (auto& c : data->gameData.customerDatas)
        if (c.customerId == currentCustomerId) record = &c;
    // The purchase is stored in the saved record, so a skin without one cannot be bought.
    if (!record) return;
    const CustomerScriptable* def = Definition(currentCustomerId);
    // Having exactly the price is enough: 500 rubies buy a skin that costs 500, while 499 lead to
    // the ruby shop with nothing changed.
    if (!def || data->Ruby() < def->cost) {
        OnClickBtnShop();
        return;
    }
    auto& showOff = data->gameData.customerShowOff;
    showOff.insert(showOff.begin(), currentCustomerId);
    // Set before OnUpdateCustomerData below, whose ranking reads it to put this skin first in the
    // owned tab.
    justOpenedCustomerId = std::to_string(currentCustomerId);
    data->SetRuby(data->Ruby() - def->cost);
    record->isUnlock = true;
    // Saving comes after both the payment and the unlock, so the two are stored together.
    data->SaveData();
    // Only the id lists are rebuilt here. The entries on screen keep their places until a tab is
    // tapped, and just their ticks are refreshed below.
    OnUpdateCustomerData();
    if (auto* b = btnBuy.get()) b->SetActive(false);
    if (auto* list = content.get())
        for (auto* child : list->children())
            if (auto* item = child->GetComponent<CustomerUIItem>()) item->UpdateTick(false);
}

void CustomerPanel::OnClickBtnShop() { OfferLinks::OpenShopPanel(3); }

void CustomerPanel::ShowInfo() {
    auto* info = infoPanel.get();
    if (!info) return;
    info->SetActive(true);
    // Starts from nothing so that the tween has something to grow; z stays 1 because the popup is
    // flat.
    info->transform().localScale = {0, 0, 1};
    engine::Tweens::Scale(info, engine::Vec3{1, 1, 1}, 0.25f).SetEase(engine::Ease::OutBack);
}

void CustomerPanel::HideInfo() {
    auto* info = infoPanel.get();
    if (!info) return;
    // The object may be destroyed during the quarter second of the tween, so the callback checks a
    // Ref. Deactivating waits for the end, or the shrinking would not be seen.
    engine::Ref<engine::GameObject> ref(info);
    engine::Tweens::Scale(info, engine::Vec3{0, 0, 1}, 0.25f).SetEase(engine::Ease::InBack).OnComplete([ref] {
        if (auto* i = ref.get()) i->SetActive(false);
    });
}

void CustomerPanel::UpdateRubyText() {
    if (auto* t = txtGem.get())
        if (auto* data = Data()) t->text = std::to_string(data->Ruby());
}

void CustomerPanel::OnHide() {
    // A second tap while the disappear animation plays is ignored. The flag is not cleared again,
    // as the panel is destroyed after closing.
    if (closing_) return;
    closing_ = true;
    if (auto* a = backgroundAnim.get()) a->Play("Disappear", -1, 0.0f);
    HideAfterDisappear({.delay = 0.2f, .destroy = true});
}

void CustomerPanel::UpdateTopButton(int index) {
    // Index 0 is the shop tab and 1 the owned tab. With index 1, image 0 gets "skin_tab" and image
    // 1 gets "skin_tab_selected".
    for (std::size_t i = 0; i < topBtnImages.size(); ++i)
        if (auto* img = topBtnImages[i].get()) img->sprite = topBtnSprites[static_cast<int>(i) == index ? 1 : 0];
}

engine::Template CustomerPanel::Template() {
    return [](engine::GameObject* parent) {
        using B = DialogBuild;
        using engine::UiBuild;
        auto* root = B::Root(parent, "CustomerPanel");
        auto* panel = root->AddComponent<CustomerPanel>();
        panel->backgroundAnim = root->GetComponent<engine::Animator>();
        auto* frame = B::Frame(root, {1000, 1500});
        B::Title(frame, {1000, 1500}, B::Loc("skin_shop_title"));
        UiBuild::AddImage(frame, "RubyIcon", "ruby", {-420, 680}, {70, 70})->raycastTarget = false;
        panel->txtGem = B::Label(frame, "TxtGem", "", {-330, 680}, {140, 60}, 40);

        auto* shopTab = B::Button(frame, "ShopTab", "skin_tab", {-190, 560}, {360, 110}, B::Loc("skin_shop_tab"),
                                  B::Call(panel, &CustomerPanel::ShowCustomerShop), 40);
        auto* ownedTab = B::Button(frame, "OwnedTab", "skin_tab", {190, 560}, {360, 110}, B::Loc("skin_owned_tab"),
                                   B::Call(panel, &CustomerPanel::ShowCustomerUnlocked), 40);
        // The order must match the indexes Fill passes to UpdateTopButton: shop first, owned
        // second.
        panel->topBtnImages = {shopTab->GetComponent<engine::Image>(), ownedTab->GetComponent<engine::Image>()};
        // The tabs are light (the chosen one orange): their names in the theme's ink.
        for (auto* tab : {shopTab, ownedTab})
            if (auto* label = tab->gameObject()->Find("Label"))
                if (auto* text = label->GetComponent<engine::Text>()) text->color = Theme::kInk;

        auto* preview = UiBuild::AddImage(frame, "Preview", "", {0, 240}, {360, 420});
        preview->raycastTarget = false;
        // The image and the skeleton share one object because OnClickUiItem looks up both on
        // skeletonGraphic.
        preview->gameObject()->AddComponent<engine::SkeletonAnimation>("customer");
        panel->skeletonGraphic = preview->gameObject();

        auto* list = engine::GameObject::Create("Content", frame);
        engine::RectTransform::Place(list, {0, -250}, {900, 440});
        auto* grid = list->AddComponent<engine::GridLayoutGroup>();
        // Four cells fit across the 900 units: 4 * 200 + 3 * 20 = 860, while a fifth would need
        // 1080. Two rows take 420 of the 440 in height.
        grid->cellSize = {200, 200};
        grid->spacing = {20, 20};
        grid->childAlignment = engine::TextAnchor::UpperCenter;
        panel->content = list;

        auto* buy = B::Button(frame, "BtnBuy", "btn_green", {0, -590}, {380, 120}, "", B::Call(panel, &CustomerPanel::OnClickBuy));
        // The icon takes no raycasts, so a tap on it still reaches the buy button.
        UiBuild::AddImage(buy->gameObject(), "Ruby", "ruby", {-90, 0}, {64, 64})->raycastTarget = false;
        panel->txtCost = B::Label(buy->gameObject(), "TxtCost", "", {30, 0}, {160, 70}, 44);
        panel->txtCost->color = engine::Color::White();  // on the green button
        panel->btnBuy = buy->gameObject();

        auto* info = UiBuild::AddImage(frame, "InfoPanel", "popup_frame", {0, 0}, {820, 520});
        B::Label(info->gameObject(), "Text",
                 B::Loc("skin_shop_info"), {0, 60},
                 {740, 260}, 38);
        B::Button(info->gameObject(), "OkBtn", "btn_green", {0, -170}, {300, 110}, B::Loc("message_ok"),
                  B::Call(panel, &CustomerPanel::HideInfo));
        // Built hidden; ShowInfo activates it.
        info->gameObject()->SetActive(false);
        panel->infoPanel = info->gameObject();
        B::Button(frame, "InfoBtn", "btn_info", {-430, 560}, {80, 80}, "", B::Call(panel, &CustomerPanel::ShowInfo));
        B::Button(frame, "CloseBtn", "btn_close", {440, 700}, {90, 90}, "", B::Call(panel, &CustomerPanel::OnHide));
        return root;
    };
}

}  // namespace jambry
