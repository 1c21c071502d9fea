/*
 * Builds the season pass interface in code and wires each button to its controller. Attach runs
 * first: it creates the hub buttons, fills the controller's references and hands it the panel and
 * invitation templates. A template is a function that builds its objects under a given parent when
 * it is called, so the panel, its tiles and the gold pass offer cost nothing until then. The panel
 * template passes on the tile and gold pass templates in the same way. Parts that depend on
 * progress or purchase are mostly built hidden, and the controllers find them through the
 * references set here.
 */
#include "rewards/pass/EventPassBuilder.h"

#include "core/scenes/HubCaption.h"
#include "core/Theme.h"
#include "core/scenes/HubButtonSlots.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/pass/EventPassClaims.h"
#include "rewards/pass/EventPassController.h"
#include "rewards/pass/EventPassPanelController.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/ItemEventPassController.h"

#include <string>

namespace jambry {
namespace {

using engine::GameObject;
using engine::UiBuild;
using engine::Vec2;

constexpr engine::Color kInk = Theme::kInk;  // dark text on the light frames

// Called while a template runs, so the text is looked up anew for each panel that is built and not
// once when the template is made.
std::string L(const std::string& key, const char* fallback) { return engine::Localization::GetOr(key, fallback); }

// The listener holds a Ref instead of a bare pointer and asks it again at each click, so a click
// that comes after the component is gone does nothing. The handler gets a reference and needs no
// null check of its own.
template <class T, class F>
void OnClick(engine::Button* b, engine::Ref<T> ref, F f) {
    b->onClick.AddListener([ref, f] {
        if (auto* p = ref.get()) f(*p);
    });
}

// The common base of the pass panel and the gold pass offer. Callers fetch the frame again by its
// name "Frame", so that name must stay. Positions inside the frame count from its centre: a frame
// 900 high puts the title at 900 / 2 - 80 = 370, one 1760 high at 800.
GameObject* Popup(GameObject* parent, const char* name, const std::string& title, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    engine::RectTransform::Stretch(o);
    o->AddComponent<engine::Animator>("Popup");
    UiBuild::AddImage(o, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    GameObject* frame = UiBuild::AddImage(o, "Frame", "popup_frame", {0, 0}, size)->gameObject();
    UiBuild::AddText(frame, "Title", title, {0, size.y / 2 - 80}, {size.x - 200, 90}, 54)->color = kInk;
    return o;
}

}  // namespace

// The controller is created before the buttons because their click handlers need a Ref to it. Both
// buttons leave here inactive, so neither shows until other code turns it on.
EventPassController* EventPassBuilder::Attach(GameObject* hud, GameObject* overlay) {
    GameObject* root = GameObject::Create("EventPass", hud);
    engine::RectTransform::Stretch(root);
    auto* pass = root->AddComponent<EventPassController>();
    engine::Ref<EventPassController> ref(pass);
    auto* btn = UiBuild::AddButton(root, "EventPassBtn", "icon_season_pass", HubButtonSlots::kEventPass, {150, 150}, "");
    pass->epCountdown = UiBuild::AddText(btn->gameObject(), "CountDown", "", {0, -92}, {220, 44}, 30);
    HubCaption::Plate(pass->epCountdown.get());
    auto* dot = UiBuild::AddImage(btn->gameObject(), "Noti", "pass_red_dot", {56, 56}, {44, 44});
    // The dot lies over the button's corner: it spans 34 to 78 on both axes, while the button
    // reaches to 75. Without this it would take the taps that land there.
    dot->raycastTarget = false;
    pass->noti = dot->gameObject();
    dot->gameObject()->SetActive(false);
    OnClick(btn, ref, [](EventPassController& c) { c.OnClickOpenPanel(); });
    pass->epBtn = btn->gameObject();
    btn->gameObject()->SetActive(false);
    // Its place must match the FocusFrame of InvitationTemplate, which is also centred on (0,
    // 200). The frame is 300 wide and the button 220, which leaves a margin of 40 on each side.
    // Move one and the other has to follow.
    auto* btn0 = UiBuild::AddButton(root, "EventPassBtn0", "icon_season_pass", {0, 200}, {220, 220}, "");
    pass->epCountdownFirstTime = UiBuild::AddText(btn0->gameObject(), "CountDown", "", {0, -130}, {260, 50}, 34);
    pass->epBtn0 = btn0->gameObject();
    // The invitation's pass button, which its pointer frames, takes the tap as the pointer's hand does.
    OnClick(btn0, ref, [](EventPassController& c) { c.OnInvitationTapped(); });
    btn0->gameObject()->SetActive(false);
    // Without an overlay the panels open under the HUD object itself, so container is null only if
    // hud is.
    pass->container = overlay ? overlay : hud;
    // Only the functions are stored here; no panel object exists yet.
    pass->epPanelTemplates = PanelTemplate();
    pass->tutOpenTemplate0 = InvitationTemplate();
    return pass;
}

// The overlay darkens the screen and points at the hub's invitation button, which Attach builds
// separately under the HUD. The frame ignores taps so that it does not cover that button with a
// dead area.
engine::Template EventPassBuilder::InvitationTemplate() {
    return [](GameObject* parent) {
        GameObject* o = GameObject::Create("EventPassTutorial", parent);
        engine::RectTransform::Stretch(o);
        UiBuild::AddImage(o, "Mask", "popup_shade", {0, 0}, {1080, 1920});
        UiBuild::AddImage(o, "FocusFrame", "level_focus", {0, 200}, {300, 300})->raycastTarget = false;
        UiBuild::AddText(o, "Text", L("pass_invite", "The season pass is here: win levels for rewards!"), {0, 560},
                         {900, 160}, 48);
        // The hand spans x 10 to 210 and y -60 to 140, so it overlaps the lower right corner of
        // the pass button, which reaches x 110 and starts at y 90.
        UiBuild::AddButton(o, "OpenBtn", "hub_hand", {110, 40}, {200, 200}, "");
        return o;
    };
}

// Each call builds one tile and takes its index from the number of children the parent already
// has. Tiles must therefore be built in order under a parent that holds nothing else; a stray
// child would shift the numbers and could turn the wrong tile into the chest.
engine::Template EventPassBuilder::TileTemplate() {
    return [](GameObject* parent) {
        // Read before Create, which adds the new tile to the same parent and would make the count
        // one too high.
        const int index = static_cast<int>(parent->childCount());
        GameObject* o = GameObject::Create("PassTile" + std::to_string(index + 1), parent);
        // The second tile sits at the centre of the content: index 0 lands at -TileStep, index 1
        // at 0 and index 2 at +TileStep. The strip's scroll limits in PanelTemplate count from
        // this layout.
        engine::RectTransform::Place(o, {EventPassProgress::TileStep * static_cast<float>(index - 1), 0}, {280, 900});
        auto* tile = o->AddComponent<ItemEventPassController>();
        // A tile shows either a tier's tracks or the final chest (ItemEventPassController::SetupData),
        // so it is built with only the part it shows: 31 tiles are built at each opening.
        const bool chestTile = index >= EventPassProgress::ChestIndex;
        engine::Ref<ItemEventPassController> ref(tile);
        // The references of the part that is not built stay unset, so code that works on a tile
        // must know which kind it has or test them first.
        if (!chestTile) {
            // Tier number.
            GameObject* level = UiBuild::AddImage(o, "Level", "pass_tier_badge", {0, 390}, {120, 100})->gameObject();
            tile->goLevel = level;
            tile->txtLevel = UiBuild::AddText(level, "Number", "1", {0, 0}, {110, 80}, 48);
            // Free track.
            GameObject* free = UiBuild::AddImage(o, "Free", "pass_tile_free", {0, 170}, {260, 300})->gameObject();
            tile->goItemFree = free;
            tile->imgFreeItem = UiBuild::AddImage(free, "Icon", "coin", {0, 40}, {130, 130});
            // The list holds the same image as imgFreeItem, not a second one, so a change made
            // through either shows in both.
            tile->itemFreeImgs.emplace_back(tile->imgFreeItem);
            tile->txtFreeItem = UiBuild::AddText(free, "Amount", "", {0, -50}, {240, 60}, 40);
            tile->txtFreeItem->color = kInk;
            auto* claimFree = UiBuild::AddButton(free, "ClaimBtn", "btn_green", {0, -115}, {200, 70}, L("hub_claim", "Claim"), 34);
            tile->btnClaimFreeReward = claimFree;
            OnClick(claimFree, ref, [](ItemEventPassController& t) { t.BTN_Claim_Free_Reward(); });
            tile->claimFreeRewardImg = UiBuild::AddImage(free, "Claimed", "icon_tick", {80, 100}, {80, 80})->gameObject();
            // Gold track.
            auto* vipArea = UiBuild::AddButton(o, "Gold", "pass_tile_gold", {0, -200}, {260, 360}, "");
            GameObject* vip = vipArea->gameObject();
            tile->goItemVip = vip;
            OnClick(vipArea, ref, [](ItemEventPassController& t) { t.BTN_SetACtiveToolTips(); });
            // Slot 0 is one large place in the middle, slots 1 to 3 form a triangle of small ones.
            // They overlap: slot 0 spans x -75 to 75 and slot 1 spans -125 to -15. All four are
            // left active here, so whoever fills the tile has to hide those it does not use.
            const Vec2 slots[4] = {{0, 60}, {-70, 90}, {70, 90}, {0, -10}};
            for (int i = 0; i < 4; ++i) {
                tile->bgImgVipitem.emplace_back(UiBuild::AddImage(vip, "Bg" + std::to_string(i), "booster_slot", slots[i],
                                                                  i == 0 ? Vec2{150, 150} : Vec2{110, 110})
                                                    ->gameObject());
                auto* icon = UiBuild::AddImage(vip, "Icon" + std::to_string(i), "ruby", slots[i], i == 0 ? Vec2{120, 120} : Vec2{90, 90});
                icon->raycastTarget = false;
                // Both lists get the same icons in the same order, so index i means the same slot
                // in imgVipItem, itemVipImgs and bgImgVipitem.
                tile->imgVipItem.emplace_back(icon);
                tile->itemVipImgs.emplace_back(icon);
            }
            tile->txtVipItem = UiBuild::AddText(vip, "Amount", "", {0, -60}, {240, 60}, 40);
            tile->txtVipItem->color = kInk;
            auto* claimVip = UiBuild::AddButton(vip, "ClaimBtn", "btn_green", {0, -135}, {200, 70}, L("hub_claim", "Claim"), 34);
            tile->btnClaimVipReward = claimVip;
            OnClick(claimVip, ref, [](ItemEventPassController& t) { t.BTN_Claim_Vip_Reward(); });
            tile->claimVipRewardImg = UiBuild::AddImage(vip, "Claimed", "icon_tick", {80, 130}, {80, 80})->gameObject();
            // Lock 0 covers the full 260 by 360 gold area and lock 1 is a small icon near its
            // upper right corner. Both let taps through, so a locked tile can still open its
            // tooltip.
            for (int i = 0; i < 2; ++i) {
                auto* lock = UiBuild::AddImage(vip, "Lock" + std::to_string(i), i == 0 ? "pass_gold_lock" : "icon_lock",
                                               i == 0 ? Vec2{0, 0} : Vec2{90, 140}, i == 0 ? Vec2{260, 360} : Vec2{70, 70});
                lock->raycastTarget = false;
                tile->goLockedVip.emplace_back(lock->gameObject()->AddComponent<engine::Animator>("PassLock"));
                // The purchase is read once, while the tile is built. A tile that exists when the
                // gold pass is bought keeps its locks until other code hides them.
                lock->gameObject()->SetActive(!EventPassClaims::GoldPassBought());
            }
            GameObject* tip = UiBuild::AddImage(o, "ToolTip", "pass_tooltip", {0, -420}, {300, 150})->gameObject();
            tip->AddComponent<ToolTipForEventPass>();
            // Both messages share one spot and are left active, so one must be hidden before the
            // tooltip is shown or the texts overlap.
            tile->tipNotPurchased = UiBuild::AddText(tip, "NotBought", L("pass_tip_buy", "Get the gold pass to claim"), {0, 0}, {280, 130}, 28)->gameObject();
            tile->tipNotPurchased->GetComponent<engine::Text>()->color = kInk;
            tile->tipNotUnlocked = UiBuild::AddText(tip, "NotReached", L("pass_tip_reach", "Reach this tier to claim"), {0, 0}, {280, 130}, 28)->gameObject();
            tile->tipNotUnlocked->GetComponent<engine::Text>()->color = kInk;
            tile->goToolTip = tip;
            tip->SetActive(false);
            // The lock over the tier being worked on.
            GameObject* lock = UiBuild::AddImage(o, "LockReward", "pass_current_frame", {0, 0}, {290, 920})->gameObject();
            // At 290 by 920 the frame covers the entire tile, including its claim buttons, and
            // would take their taps if it were a target.
            lock->GetComponent<engine::Image>()->raycastTarget = false;
            lock->AddComponent<engine::Animator>("PassLock");
            tile->goLockReward = lock;
            lock->SetActive(false);
        } else {
            // The final chest.
            GameObject* chest = UiBuild::AddImage(o, "Chest", "pass_chest", {0, 60}, {260, 260})->gameObject();
            tile->goFruitChess = chest;
            UiBuild::AddText(chest, "Label", L("pass_chest", "50-400 rubies"), {0, -170}, {280, 60}, 32)->color = kInk;
            auto* claimChest = UiBuild::AddButton(chest, "ClaimBtn", "btn_green", {0, -250}, {220, 80}, L("hub_claim", "Claim"), 36);
            tile->btnClaimFruitChess = claimChest;
            OnClick(claimChest, ref, [](ItemEventPassController& t) { t.BTN_Claim_Fruit_Chess_Reward(); });
            auto* buy = UiBuild::AddButton(chest, "GoldPassBtn", "btn_blue", {0, -350}, {240, 90}, L("pass_gold", "Gold pass"), 36);
            tile->btnBuyGoldPass = buy;
            OnClick(buy, ref, [](ItemEventPassController& t) { t.BTN_OpenGoldPackPanel(); });
            // The chest starts hidden, and with it the claim and gold pass buttons, which are its
            // children.
            chest->SetActive(false);
        }
        return o;
    };
}

// The offer is a popup of its own with its own controller; the purchase starts in OnClickBuy and
// not in the button wiring here.
engine::Template EventPassBuilder::GoldPassTemplate() {
    return [](GameObject* parent) {
        GameObject* o = Popup(parent, "GoldPassPanel", L("pass_gold_title", "Gold pass"), {860, 900});
        auto* gold = o->AddComponent<GoldPassPanelController>();
        engine::Ref<GoldPassPanelController> ref(gold);
        GameObject* frame = o->Find("Frame");
        UiBuild::AddImage(frame, "Banner", "pass_gold_banner", {0, 140}, {600, 300})->raycastTarget = false;
        UiBuild::AddText(frame, "Text", L("pass_gold_text", "Open the gold track: every gold reward and the ruby chest."),
                         {0, -90}, {760, 140}, 38)
            ->color = kInk;
        auto* buy = UiBuild::AddButton(frame, "BuyBtn", "btn_green", {0, -300}, {380, 130}, L("pass_gold_buy", "Buy"));
        gold->buyBtn = buy;
        OnClick(buy, ref, [](GoldPassPanelController& g) { g.OnClickBuy(); });
        OnClick(UiBuild::AddButton(frame, "CloseBtn", "btn_close", {370, 390}, {100, 100}, ""), ref,
                [](GoldPassPanelController& g) { g.OnClickClosePanel(); });
        return o;
    };
}

// Builds the panel from back to front: the popup frame with its contents, then the info layer,
// then the two tutorial steps. The last three hang on the popup root beside the frame, so they can
// cover everything in it.
engine::Template EventPassBuilder::PanelTemplate() {
    return [](GameObject* parent) {
        GameObject* o = Popup(parent, "EventPassPanel", L("pass_title", "Season pass"), {1060, 1760});
        auto* panel = o->AddComponent<EventPassPanelController>();
        engine::Ref<EventPassPanelController> ref(panel);
        GameObject* frame = o->Find("Frame");
        panel->countDownText = UiBuild::AddText(frame, "CountDown", "", {0, 720}, {600, 50}, 36);
        panel->countDownText->color = kInk;  // on the title band
        OnClick(UiBuild::AddButton(frame, "CloseBtn", "btn_close", {460, 800}, {100, 100}, ""), ref,
                [](EventPassPanelController& p) { p.OnHide(); });
        OnClick(UiBuild::AddButton(frame, "InfoBtn", "pass_info", {-460, 800}, {90, 90}, ""), ref,
                [](EventPassPanelController& p) { p.BTN_Click_OpenInfoLayer(); });
        // Mascot and progress area.
        GameObject* mascot = UiBuild::AddImage(frame, "Tolbin", "pass_mascot", {-380, 520}, {220, 260})->gameObject();
        panel->skeTolbin = mascot->AddComponent<engine::SkeletonAnimation>("PassMascot");
        GameObject* badge = UiBuild::AddImage(frame, "TierBadge", "pass_tier_badge", {-180, 560}, {120, 100})->gameObject();
        panel->txtLevelReward = UiBuild::AddText(badge, "Number", "1", {0, 0}, {110, 80}, 48);
        UiBuild::AddImage(frame, "BarFrame", "hud_bar_frame", {160, 560}, {520, 70})->raycastTarget = false;
        // The fill is 500 by 50 inside a frame of 520 by 70, which leaves a border of 10 all
        // round. As a horizontally filled image it shows progress by how much of it is drawn, so
        // its size stays fixed.
        auto* bar = UiBuild::AddImage(frame, "Bar", "hud_xp_fill", {160, 560}, {500, 50});
        bar->raycastTarget = false;
        bar->type = engine::ImageType::Filled;
        bar->fillMethod = engine::FillMethod::Horizontal;
        panel->prgImg = bar;
        panel->txtFill = UiBuild::AddText(frame, "Fill", "0/0", {160, 560}, {500, 50}, 34);
        // Track labels and the strip.
        UiBuild::AddText(frame, "FreeLabel", L("pass_free", "Free"), {-470, 220}, {120, 50}, 32)->color = kInk;
        UiBuild::AddText(frame, "GoldLabel", L("pass_gold", "Gold pass"), {-470, -160}, {120, 90}, 30)->color = kInk;
        // The strip is a window of 900 by 940 whose own image is fully transparent. Its mask cuts
        // off the tiles that are scrolled outside it.
        GameObject* view = UiBuild::AddImage(frame, "Strip", "", {30, 30}, {900, 940})->gameObject();
        view->GetComponent<engine::Image>()->color = {0, 0, 0, 0};
        view->AddComponent<engine::Mask>();
        // The content is only as large as one tile and does not grow with the number of tiles.
        // They are placed relative to it, so moving it moves them all together.
        GameObject* content = GameObject::Create("Content", view);
        panel->tfContent = engine::RectTransform::Place(content, {0, 0}, {280, 900});
        panel->pfEventPassItem = TileTemplate();
        // Moves the content right by three tiles and stops at 0, the start of the strip. From -2 *
        // TileStep the sum would be +TileStep, so it is cut to 0 instead of showing a gap before
        // the first tile.
        OnClick(UiBuild::AddButton(frame, "PrevBtn", "pass_arrow_left", {-470, 30}, {80, 120}, ""), ref,
                [](EventPassPanelController& p) {
                    if (auto* c = p.tfContent.get())
                        c->SetAnchoredPosition({std::min(c->anchoredPosition().x + 3 * EventPassProgress::TileStep, 0.0f), 0});
                });
        // The mirror of the previous button: three tiles to the left, with StripEnd as the lowest
        // position. A press at the end leaves the strip where it is.
        OnClick(UiBuild::AddButton(frame, "NextBtn", "pass_arrow_right", {490, 30}, {80, 120}, ""), ref,
                [](EventPassPanelController& p) {
                    if (auto* c = p.tfContent.get())
                        c->SetAnchoredPosition(
                            {std::max(c->anchoredPosition().x - 3 * EventPassProgress::TileStep, EventPassProgress::StripEnd), 0});
                });
        // Gold pass entry and GO.
        auto* gold = UiBuild::AddButton(frame, "OpenGoldPassBtn", "btn_blue", {-220, -700}, {380, 120}, L("pass_gold", "Gold pass"));
        panel->btnOpenGoldPassPanel = gold;
        OnClick(gold, ref, [](EventPassPanelController& p) { p.BTN_Click_OpenGoldPass(); });
        // Takes the same place as the gold pass button, so only one of the two should be visible.
        // The button is the one that starts active, whether or not the pass is bought.
        auto* opened = UiBuild::AddText(frame, "GoldPassOpened", L("pass_gold_opened", "Gold pass active"), {-220, -700}, {380, 80}, 40);
        opened->color = kInk;
        opened->gameObject()->SetActive(false);
        panel->txtOpenedGoldPassPanel = opened;
        OnClick(UiBuild::AddButton(frame, "GoBtn", "btn_green", {250, -700}, {340, 120}, L("hub_go", "Go")), ref,
                [](EventPassPanelController& p) { p.BTN_Click_GO(); });
        panel->goldPassPackTemplates = GoldPassTemplate();
        // Info layer.
        GameObject* info = UiBuild::AddImage(o, "InfoLayer", "popup_frame", {0, 0}, {900, 900})->gameObject();
        UiBuild::AddText(info, "Text", L("pass_info_text", "Win levels to earn 3 points each. Reach a tier to claim its free reward; the gold pass opens the gold rewards and the ruby chest."),
                         {0, 60}, {800, 500}, 38)
            ->color = kInk;
        OnClick(UiBuild::AddButton(info, "CloseBtn", "btn_green", {0, -330}, {300, 110}, L("hub_continue", "Continue")), ref,
                [](EventPassPanelController& p) { p.BTN_Click_CloseInfoLayer(); });
        panel->infoLayer = info;
        info->SetActive(false);
        // The two tutorial steps.
        for (int step = 0; step < 2; ++step) {
            GameObject* t = GameObject::Create(step == 0 ? "FirstTut0" : "FirstTut1", o);
            engine::RectTransform::Stretch(t);
            // An explanation: a tap anywhere goes on, as its Continue button does.
            auto* shade = UiBuild::AddImage(t, "Shade", "popup_shade", {0, 0}, {1080, 1920})->gameObject()->AddComponent<engine::Button>();
            UiBuild::AddText(t, "Text",
                             step == 0 ? L("pass_tut_0", "Every won level fills the bar. Full bar: a new tier!")
                                       : L("pass_tut_1", "Claim each tier's reward here."),
                             {0, 200}, {900, 200}, 46)
                ->raycastTarget = false;
            auto* ok = UiBuild::AddButton(t, "OkBtn", "btn_green", {0, -100}, {300, 120}, L("hub_continue", "Continue"));
            // Both buttons get the same handler. The step is settled here while building, so the
            // handlers need not ask which step is showing.
            for (auto* b : {ok, shade}) {
                if (step == 0) OnClick(b, ref, [](EventPassPanelController& p) { p.BTN_Click_FirstTut0_DONE(); });
                else OnClick(b, ref, [](EventPassPanelController& p) { p.BTN_Click_FirstTut1_DONE(); });
            }
            (step == 0 ? panel->firstplayTutTemplate0 : panel->firstplayTutTemplate1) = t;
            t->SetActive(false);
        }
        return o;
    };
}

}  // namespace jambry
