/*
 * Builds a level's controls and popups in code and hands their parts to the controllers. Build
 * makes one canvas for the controls and a higher one for the popups, then fills them with hidden
 * pause, win and lose panels and the continue offer's router. The other popups are templates:
 * functions that build a fresh copy under a given parent at each call. Button handlers reach their
 * targets through engine::Ref, so a press after a target is gone does nothing. Build's order
 * matters, since the pause panel needs the shared buy template and the message panel.
 */
#include "kitchen/panels/LevelPanelsBuilder.h"

#include "core/DataController.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "core/ItemType.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kitchen/ComboTextController.h"
#include "kitchen/GameController.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/boosters/GamePlayItemBtn.h"
#include "kitchen/boosters/IceCreamItem.h"
#include "kitchen/boosters/PuddingItemController.h"
#include "kitchen/panels/BuyOrWatchAdsItemPanel.h"
#include "kitchen/panels/EndGameItemPanel.h"
#include "kitchen/panels/EventLosePanel.h"
#include "kitchen/panels/EventWinPanelController.h"
#include "kitchen/panels/FreeItemPanel.h"
#include "kitchen/panels/PausePanelController.h"
#include "kitchen/panels/UseItemPanel.h"
#include "kitchen/tutorials/ConditionViolatePanelController.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace jambry {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The popups' canvas, at 40, sorts above the controls at 30, so a popup's shade also covers the
// pause and booster buttons.
constexpr int kControlsOrder = 30;
constexpr engine::Color kInk = Theme::kInk;  // texts on the light frames and their title bands
constexpr int kPopupOrder = 40;

// The order must match ContinueItemTexts::spriteIndex: 0 for customers, 1 for seconds, 2 for the
// second chance. The video pictures below keep the same order.
const std::vector<std::string> kContinueSprites{"item_add_customers", "item_add_seconds", "item_second_chance"};
const std::vector<std::string> kContinueAdsSprites{"item_add_customers_ad", "item_add_seconds_ad",
                                                   "item_second_chance_ad"};
// Pudding sits at index 3 although the pause row leaves it out, which is why that row maps its
// fourth slot to index 4.
const std::vector<std::string> kBoosterSprites{"booster_anti_overcook", "booster_double_coin",
                                               "booster_instant_cook", "booster_pudding", "booster_auto_serve"};
const std::vector<std::string> kObjectiveSprites{"goal_gold", "goal_heart", "goal_dish"};
const std::vector<std::string> kConditionSprites{"condition_no_burn", "condition_no_toss", "condition_no_leave"};

// Positions count from the parent's centre with y upwards. On the 1080 by 1920 layout x runs from
// -540 to 540, so the pause button at 470, 110 wide, ends at 525. Pictures take no taps unless
// asked to, so that decoration doesn't block a button under it.
engine::Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                        bool raycast = false) {
    auto* obj = GameObject::Create(name, parent);
    engine::RectTransform::Place(obj, pos, size);
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* AddText(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                      int fontSize, engine::Color color = kInk) {
    auto* obj = GameObject::Create(name, parent);
    engine::RectTransform::Place(obj, pos, size);
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    // A text must not catch the tap meant for the button it lies on.
    label->raycastTarget = false;
    label->color = color;
    return label;
}

// A white text (on buttons and dark badges).
engine::Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                       int fontSize) {
    return AddText(parent, name, text, pos, size, fontSize, engine::Color::White());
}

// The text is looked up once, when the widget is built. Templates look it up again for each copy,
// while the panels made by Build keep what they got at level start.
std::string Loc(const char* key) { return engine::Localization::Get(key); }

engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                          const std::string& label, std::function<void()> onClick, int fontSize = 44) {
    // The picture has to accept raycasts, as it is the tap area of the button.
    auto* image = AddImage(parent, name, sprite, pos, size, true);
    // An empty label makes no child; such buttons have just their picture or get their own icon
    // and text from the caller. Otherwise the label is inset, for instance to 320 by 120 on a 340
    // by 130 button.
    if (!label.empty()) AddLabel(image->gameObject(), "Label", label, {0, 0}, {size.x - 20, size.y - 10}, fontSize);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// The root of a popup: full screen, with its animator and a shade that takes the taps below it.
GameObject* PopupRoot(GameObject* parent, const std::string& name) {
    auto* root = GameObject::Create(name, parent);
    engine::RectTransform::Stretch(root);
    // The controllers fetch this animator with GetComponent, so it has to sit on the same object
    // as they do or on the page they are given. FreeItemPanel plays its closing animation on it.
    root->AddComponent<engine::Animator>("level_popup");
    // Added before the frame so that it lies behind it. It takes raycasts, which keeps taps beside
    // the frame from reaching what is underneath.
    AddImage(root, "Shade", "popup_shade", {0, 0}, {1080, 1920}, true);
    return root;
}

// The frame itself takes no taps; its object is returned as the parent for the popup's contents.
GameObject* Frame(GameObject* root, const std::string& name, Vec2 size, const std::string& sprite = "popup_frame") {
    return AddImage(root, name, sprite, {0, 0}, size)->gameObject();
}

// Binds a method to a Ref instead of a raw pointer, since a button's handler can outlive its
// target. A pointer to a virtual method still calls the override, so a handler bound to
// LosePanelController::OnClickReplay runs EventLosePanel's version on an event level.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    engine::Ref<T> ref(target);
    return [ref, method] {
        if (auto* t = ref.get()) (t->*method)();
    };
}

// A count badge: a small disc with the count; the text's parent is the badge.
engine::Text* Badge(GameObject* parent, Vec2 pos) {
    auto* badge = AddImage(parent, "Badge", "badge", pos, {64, 64})->gameObject();
    // The zero is a placeholder until the owner of the returned text writes the real count.
    return AddLabel(badge, "Count", "0", {0, 0}, {60, 56}, 34);
}

engine::Template ComboTextTemplate() {
    return [](GameObject* parent) {
        auto* obj = GameObject::Create("FloatingGold", parent);
        engine::RectTransform::Place(obj, {0, 0}, {300, 80});
        auto* text = obj->AddComponent<engine::Text>();
        text->fontSize = 48;
        text->raycastTarget = false;
        // The controller and the text share one object, so destroying the copy removes both.
        obj->AddComponent<ComboTextController>()->comboText = text;
        return obj;
    };
}

// Makes the hidden booster icons and the hint hand. The icons are filed in boosterItems under
// their item id, so the game finds one by id and not by its place in the list. Pudding is absent
// because it has a button of its own in BuildControls.
void BuildTopBarBoosters(GameController& game, GameObject* worldCanvas) {
    const std::pair<ItemType, const char*> boosters[] = {{ItemType::Anti_OverCook, "booster_anti_overcook"},
                                                         {ItemType::Double_Coin, "booster_double_coin"},
                                                         {ItemType::Instant_Cook, "booster_instant_cook"},
                                                         {ItemType::AutoServe, "booster_auto_serve"}};
    for (const auto& [id, sprite] : boosters) {
        auto* icon = GameObject::Create(fmt::format("Booster{}", ItemId(id)), worldCanvas);
        engine::RectTransform::Place(icon, {0, 0}, {0.6f, 0.6f});
        // Sets the world position after Place has put the icon at the canvas centre; in the other
        // order Place would move it back. The four icons share this spot and start hidden. Their
        // size, 0.6, is in the world canvas's units, not in the popups' pixels.
        icon->transform().SetPosition({4.45f, 7.6f, 0});
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        icon->SetActive(false);
        game.boosterItems.push_back({ItemId(id), engine::Ref<GameObject>(icon)});
    }
    // The hand has no parent and is drawn by a SpriteRenderer, so it belongs to the world and not
    // to a canvas.
    auto* hand = GameObject::Create("HintHand");
    auto* r = hand->AddComponent<engine::SpriteRenderer>();
    r->sprite = "hint_hand";
    r->size = {0.9f, 0.9f};
    r->sortingOrder = 12;
    hand->SetActive(false);
    game.hand = hand;
}

// Builds the buttons that stay on screen during play. Pudding and ice cream stand on either side
// of the centre line, at x -90 and 90; each is 140 wide, which leaves 40 between them.
void BuildControls(GameController& game, GameObject* canvas, bool isTut, const engine::Template& buyItem) {
    engine::Ref<GameController> g(&game);
    AddButton(canvas, "PauseBtn", "btn_pause", {470, 700}, {110, 110}, "", [g] {
        if (auto* c = g.get()) c->OnClickPause();
    });

    auto* puddingBtn = AddButton(canvas, "PuddingBtn", "booster_pudding", {-90, -850}, {140, 140}, "", {});
    // The controller lives on the button's own object, so the button has to exist before its
    // handler can be bound.
    auto* pudding = puddingBtn->gameObject()->AddComponent<PuddingItemController>();
    puddingBtn->onClick.AddListener(Call(pudding, &PuddingItemController::OnClickPudding));
    pudding->itemQuantity = Badge(puddingBtn->gameObject(), {55, 55});
    pudding->plusSign = AddImage(puddingBtn->gameObject(), "Plus", "icon_plus", {55, -55}, {56, 56})->gameObject();
    pudding->buyItemTemplate = buyItem;
    pudding->overlayCanvas = canvas;

    // A plain picture with no Button and no raycast, unlike the pudding beside it.
    auto* iceObj = AddImage(canvas, "IceCream", "booster_ice_cream", {90, -850}, {140, 140})->gameObject();
    auto* ice = iceObj->AddComponent<IceCreamItem>();
    ice->itemQuantity = Badge(iceObj, {55, 55});
    ice->isTut = isTut;
    // The prop is a separate world sprite, built on demand and sized in world units, while the
    // picture above stays on the canvas.
    ice->iceCreamProp = [](GameObject* parent) {
        auto* obj = GameObject::Create("IceCreamProp", parent);
        auto* r = obj->AddComponent<engine::SpriteRenderer>();
        r->sprite = "booster_ice_cream";
        r->size = {0.6f, 0.6f};
        r->sortingOrder = 12;
        return obj;
    };
}

// Builds the pause page and the quit page under one root. The controller sits on that root, which
// stays active, so hiding either page doesn't switch the controller off. Each page has its own
// shade and animator, and the controller gets both animators to play them apart.
void BuildPausePanel(GameController& game, GameObject* canvas, const engine::Template& buyItem,
                     ItemMessagePanel* messages) {
    auto* root = GameObject::Create("PausePanel", canvas);
    engine::RectTransform::Stretch(root);
    auto* pause = root->AddComponent<PausePanelController>();
    pause->buyItemTemplate = buyItem;
    pause->popUpClip = "popup";

    auto* page = PopupRoot(root, "Pause");
    pause->pauseAnim = page->GetComponent<engine::Animator>();
    auto* frame = Frame(page, "Frame", {900, 1100});
    AddText(frame, "Title", Loc("pause_title"), {0, 450}, {800, 110}, 68);
    pause->message = AddText(frame, "Message", "", {0, 340}, {800, 80}, 48);
    AddText(frame, "BoostersCaption", Loc("pause_boosters"), {0, 230}, {800, 70}, 40);
    const ItemType row[] = {ItemType::Anti_OverCook, ItemType::Double_Coin, ItemType::Instant_Cook, ItemType::AutoServe};
    engine::Ref<PausePanelController> ref(pause);
    // The slots stand at x -300, -100, 100 and 300; at 180 wide they leave gaps of 20.
    for (int i = 0; i < 4; ++i) {
        const int id = ItemId(row[i]);
        // The slot's picture takes raycasts because the Button added at the end of this pass uses
        // it as its tap area. The icon, badge and marks on top take none, so a tap on them still
        // reaches the slot.
        auto* btnImage = AddImage(frame, fmt::format("Booster{}", i), "booster_slot", {-300.0f + 200.0f * i, 60}, {180, 180}, true);
        auto* obj = btnImage->gameObject();
        auto* item = obj->AddComponent<GamePlayItemBtn>();
        item->itemId = id;
        // Slots 0 to 2 use the sprite of the same index. Slot 3 is AutoServe, whose sprite has
        // index 4, so it skips the pudding's.
        item->boosterImage = AddImage(obj, "Icon", kBoosterSprites[i == 3 ? 4 : i], {0, 0}, {140, 140});
        // Index 0 is the grey picture and index 1 the coloured one.
        item->boostSprites = {kBoosterSprites[i == 3 ? 4 : i] + "_grey", kBoosterSprites[i == 3 ? 4 : i]};  // locked: its own picture in greys, under the lock
        item->itemCount = Badge(obj, {65, 65});
        item->plusIcon = AddImage(obj, "Plus", "icon_plus", {65, -65}, {56, 56})->gameObject();
        item->tick = AddImage(obj, "Tick", "icon_tick", {0, 0}, {100, 100})->gameObject();
        item->recommendTag = AddImage(obj, "Recommend", "tag_recommend", {0, 95}, {160, 44})->gameObject();
        item->lockObj = AddImage(obj, "Lock", "icon_lock", {0, 0}, {90, 90})->gameObject();
        // The caption's text hangs under an object of its own, and the item gets both: one to fill
        // and one to show or hide.
        auto* levelObj = GameObject::Create("LevelCaption", obj);
        engine::RectTransform::Place(levelObj, {0, -110}, {180, 40});
        item->levelUnlock = AddText(levelObj, "Text", "", {0, 0}, {180, 40}, 28);
        item->levelObj = levelObj;
        // The item reaches the pause panel through these callbacks and holds no pointer to it.
        // They capture a Ref, so a call after the panel is gone is dropped.
        item->addItem = [ref](int itemId) {
            if (auto* p = ref.get()) p->AddItem(itemId);
        };
        item->removeItem = [ref](int itemId) {
            if (auto* p = ref.get()) p->RemoveItem(itemId);
        };
        // This event passes no argument, so the id is captured for each slot; the two callbacks
        // above receive it from the item.
        item->onClickBuy.AddListener([ref, id] {
            if (auto* p = ref.get()) p->OnClickOpenBuyItemPanel(id);
        });
        item->showMessage = [message = engine::Ref<ItemMessagePanel>(messages)](const std::string& text) {
            if (auto* m = message.get()) m->Show(text);
        };
        obj->AddComponent<engine::Button>()->onClick.AddListener(Call(item, &GamePlayItemBtn::OnClick));
    }
    AddButton(frame, "ContinueBtn", "btn_green", {0, -230}, {520, 130}, Loc("pause_continue"),
              Call(pause, &PausePanelController::OnClickContinue));
    AddButton(frame, "ExitBtn", "btn_red", {0, -400}, {520, 130}, Loc("pause_exit"),
              Call(pause, &PausePanelController::OnClickExit));
    page->SetActive(false);
    pause->pausePanel = page;

    auto* quit = PopupRoot(root, "Quit");
    pause->quitAnim = quit->GetComponent<engine::Animator>();
    auto* qframe = Frame(quit, "Frame", {860, 700});
    AddText(qframe, "Title", Loc("quit_title"), {0, 230}, {780, 100}, 56);
    AddText(qframe, "Message", Loc("quit_message"), {0, 70}, {760, 180}, 40);
    AddButton(qframe, "QuitBtn", "btn_red", {-190, -200}, {340, 130}, Loc("quit_yes"),
              Call(pause, &PausePanelController::OnClickQuit));
    // Declining to quit runs the same handler as the pause page's continue button, so
    // OnClickContinue must cope with either page being open.
    AddButton(qframe, "ContinueBtn", "btn_green", {190, -200}, {340, 130}, Loc("quit_no"),
              Call(pause, &PausePanelController::OnClickContinue));
    quit->SetActive(false);
    pause->quitPanel = quit;
    game.pausePanel = pause;
}

// Fills the lists that EventLevelStrip::Build reads. Each pass adds one entry to every list, so
// index i means the same slot in all of them; a piece added to just some of the lists would shift
// the later slots.
void BuildStrip(EventLevelStrip& strip, GameObject* frame) {
    auto* row = GameObject::Create("LevelStrip", frame);
    engine::RectTransform::Place(row, {0, -60}, {800, 160});
    for (int i = 0; i < EventLevelStrip::Slots; ++i) {
        auto* slot = GameObject::Create(fmt::format("Slot{}", i), row);
        // Five slots at x -320, -160, 0, 160 and 320 fill the row's 800 units. The slot is the
        // direct parent of the icon, and EventLevelStrip::Build relies on that: it scales the
        // icon's parent to shrink the whole slot of the next level, frame and number included.
        engine::RectTransform::Place(slot, {-320.0f + 160.0f * i, 0}, {140, 140});
        // Placed first so that it lies behind the icon. At 150 against the icon's 120 it shows a
        // rim of 15 on each side.
        strip.focusFrames.emplace_back(AddImage(slot, "Focus", "event_slot_focus", {0, 0}, {150, 150})->gameObject());
        strip.focusFrames.back()->SetActive(false);
        strip.levelsIcon.emplace_back(AddImage(slot, "Icon", "event_slot_locked", {0, 0}, {120, 120}));
        strip.levelsText.emplace_back(AddText(slot, "Level", "", {0, 0}, {100, 60}, 40));
        strip.ticks.emplace_back(AddImage(slot, "Tick", "icon_tick", {40, -40}, {60, 60})->gameObject());
        strip.ticks.back()->SetActive(false);
    }
    // The order is fixed by EventLevelStrip::Build: 0 finished, 1 next to play, 2 locked.
    strip.levelIconSprites = {"event_slot_done", "event_slot_next", "event_slot_locked"};
}

// Builds the win popup for either kind of level. The controller's class is the one real choice;
// the parts both kinds share are set through the base pointer, and the rest depends on that class.
void BuildWinPanel(GameController& game, GameObject* canvas, bool isEvent) {
    auto* root = PopupRoot(canvas, isEvent ? "EventWinPanel" : "WinPanel");
    WinPanelController* win = isEvent ? root->AddComponent<EventWinPanelController>()
                                      : root->AddComponent<WinPanelController>();
    win->anim = root->GetComponent<engine::Animator>();
    auto* cards = GameObject::Create("Cards", root);
    engine::RectTransform::Place(cards, {0, 380}, {900, 500});
    AddImage(cards, "Ribbon", "win_ribbon", {0, 200}, {860, 180});
    AddLabel(cards, "Title", Loc(isEvent ? "event_win_title" : "win_title"), {0, 210}, {640, 110}, 64);
    // The default skeleton is also the current one at the start, so the controller has something
    // to play before it changes the current one.
    win->defaultSkeleton = cards->AddComponent<engine::SkeletonAnimation>("win_cards");
    win->skeletonAnimation = win->defaultSkeleton;
    win->confettiBlast = AddImage(root, "ConfettiBlast", "confetti", {0, 600}, {1000, 500})->gameObject();
    win->confettiDrop = AddImage(root, "ConfettiDrop", "confetti", {0, 200}, {1000, 500})->gameObject();

    auto* frame = Frame(root, "EndPanelFrame", {900, 760});
    win->endPanelFrame = frame;
    // The buttons' row: the continue button alone moves to (0, -10) of it.
    auto* buttons = GameObject::Create("Buttons", frame);
    engine::RectTransform::Place(buttons, {0, -270}, {860, 140});
    // An event win shows the strip in place of the rewards. Its gold and experience texts, piggy
    // bank, video button and pass icon are not built and those fields stay unset, so code shared
    // by both classes must check them.
    if (auto* e = dynamic_cast<EventWinPanelController*>(win)) {
        AddText(frame, "Caption", Loc("event_win_caption"), {0, 200}, {800, 100}, 48);
        BuildStrip(e->strip, frame);
    } else {
        // The reward cards: gold above, experience below; the reveal places the two texts.
        auto* rewards = GameObject::Create("Rewards", frame);
        engine::RectTransform::Place(rewards, {0, 80}, {700, 400});
        AddImage(rewards, "GoldCard", "card_gold", {-20, 88}, {560, 150});
        AddImage(rewards, "ExpCard", "card_exp", {-20, -90}, {560, 150});
        AddImage(rewards, "GoldIcon", "coin", {-200, 88}, {100, 100});
        AddImage(rewards, "ExpIcon", "icon_star", {-200, -90}, {100, 100});
        win->goldText = AddText(rewards, "GoldText", "0", {-22.6f, 85.6f}, {240, 90}, 60);
        win->expText = AddText(rewards, "ExpText", "0", {-19.2f, -90.6f}, {240, 90}, 60);
        // Hangs under the root and not the frame, so it can be shown while the frame is hidden.
        auto* piggy = GameObject::Create("PiggyBankPanel", root);
        engine::RectTransform::Place(piggy, {0, 0}, {700, 600});
        AddImage(piggy, "Pig", "piggy_bank", {0, 40}, {420, 380});
        win->pigAnim = piggy->AddComponent<engine::SkeletonAnimation>("piggy_bank");
        win->piggyGoldBonusTxt = AddLabel(piggy, "PiggyGold", "+0", {0, -230}, {400, 90}, 60);
        piggy->SetActive(false);
        win->piggyBankPanel = piggy;
        // Built without a label because the controller needs a reference to the text, which also
        // sits 50 to the right of the centre.
        auto* video = AddButton(buttons, "VideoRewardBtn", "btn_video", {-190, 0}, {340, 130}, "",
                                Call(win, &WinPanelController::OnClickShowRewardedVideo));
        win->x2CoinText = AddLabel(video->gameObject(), "Label", "+0", {50, 0}, {220, 100}, 44);
        win->videoRewardBtn = video->gameObject();
        auto* pass = AddImage(root, "EventPassIcon", "icon_season_pass", {380, 380}, {120, 120})->gameObject();
        auto* rotate = AddImage(pass, "Rotate", "icon_glow", {0, 0}, {150, 150})->gameObject();
        rotate->AddComponent<engine::Animator>("level_popup");
        pass->SetActive(false);
        win->eventPassIcon = pass;
        win->imgPassIconRotate = rotate;
    }
    // Beside the video button the two span -360 to -20 and 20 to 360. An event win has no video
    // button, so this one is centred.
    auto* cont = AddButton(buttons, "ContinueBtn", "btn_green", {isEvent ? 0.0f : 190.0f, 0}, {340, 130},
                           Loc("win_continue"), Call(win, &WinPanelController::OnClickContinue));
    win->continueBtn = cont->gameObject();
    win->comboTextTemplate = ComboTextTemplate();
    win->IncreaseGoldAudio = "coin";
    // Hidden last, when the parts are in place. The controller sits on this root, so the game
    // keeps a reference to reach it while it is inactive; the event version shows itself from
    // Init.
    root->SetActive(false);
    game.winPanel = win;
}

// Builds the lose popup on the same plan as the win popup: one base pointer, with the event class
// deciding what goes into the frame.
void BuildLosePanel(GameController& game, GameObject* canvas, bool isEvent) {
    auto* root = PopupRoot(canvas, isEvent ? "EventLosePanel" : "LosePanel");
    LosePanelController* lose = isEvent ? root->AddComponent<EventLosePanel>() : root->AddComponent<LosePanelController>();
    auto* mascot = GameObject::Create("Mascot", root);
    engine::RectTransform::Place(mascot, {0, 640}, {340, 340});
    AddImage(mascot, "Picture", "lose_mascot", {0, 0}, {320, 320});
    lose->defaultSkeleton = mascot->AddComponent<engine::SkeletonAnimation>("lose_mascot");
    lose->skeletonAnimation = lose->defaultSkeleton;

    auto* frame = Frame(root, "EndPanelFrame", {900, 900});
    // Moves the frame 60 down from where Frame put it. Its top edge is then at -60 + 450 = 390,
    // clear of the mascot, whose box starts at 640 - 170 = 470.
    engine::RectTransform::Place(frame, {0, -60}, {900, 900});
    lose->endPanelFrame = frame;
    AddText(frame, "Title", Loc(isEvent ? "event_lose_title" : "lose_title"), {0, 350}, {800, 110}, 64);
    // The event version shows the level strip instead of the reason for the loss, which fits its
    // Init: that one ignores the objective and condition arguments.
    if (auto* e = dynamic_cast<EventLosePanel*>(lose)) {
        BuildStrip(e->strip, frame);
        AddButton(frame, "ReplayBtn", "btn_green", {-190, -320}, {340, 130}, Loc("lose_replay"),
                  Call<LosePanelController>(lose, &LosePanelController::OnClickReplay));
        AddButton(frame, "UpgradeBtn", "btn_blue", {190, -320}, {340, 130}, Loc("lose_home"),
                  Call<LosePanelController>(lose, &LosePanelController::OnClickUpgrade));
    } else {
        AddText(frame, "Reason", Loc("lose_reason"), {0, 220}, {800, 80}, 42);
        // This sprite and the condition's are starting pictures; the two sprite lists below give
        // the controller the ones to choose from.
        lose->objectiveIcon = AddImage(frame, "ObjectiveIcon", "goal_gold", {-200, 60}, {130, 130});
        lose->objectiveProgressText = AddText(frame, "Progress", "", {-20, 60}, {260, 100}, 56);
        lose->conditionIcon = AddImage(frame, "ConditionIcon", "condition_no_burn", {220, 60}, {130, 130});
        AddImage(lose->conditionIcon->gameObject(), "Cross", "icon_cross", {40, -40}, {64, 64});
        lose->objectiveSprites = kObjectiveSprites;
        lose->conditionSprites = kConditionSprites;
        AddButton(frame, "ReplayBtn", "btn_green", {0, -130}, {520, 130}, Loc("lose_replay"),
                  Call<LosePanelController>(lose, &LosePanelController::OnClickReplay));
        // Use boosts and Upgrade lie on the same spot, so they are alternatives. The controller
        // gets both objects to switch between; with both visible, the later one would cover the
        // first.
        lose->btnUseBoosts = AddButton(frame, "UseBoostsBtn", "btn_blue", {0, -300}, {520, 130}, Loc("lose_use_boosts"),
                                       Call(lose, &LosePanelController::OnclickUseBoosts))
                                 ->gameObject();
        lose->btnUpgrade = AddButton(frame, "UpgradeBtn", "btn_blue", {0, -300}, {520, 130}, Loc("lose_upgrade"),
                                     Call<LosePanelController>(lose, &LosePanelController::OnClickUpgrade))
                               ->gameObject();
    }
    root->SetActive(false);
    game.losePanel = lose;
}

}  // namespace

engine::Template LevelPanelsBuilder::BuyItemTemplate() {
    // The function captures nothing, so it can be copied and called long after the builder has
    // returned. Each call builds a separate popup, and nothing is shared between copies.
    return [](GameObject* parent) {
        auto* root = PopupRoot(parent, "BuyItemPanel");
        auto* panel = root->AddComponent<GamePlayBuyItemPanelController>();
        panel->popUpClip = "popup";
        auto* frame = Frame(root, "Frame", {860, 900});
        panel->tittle = AddText(frame, "Title", "", {0, 410}, {760, 100}, 56);
        panel->itemIcon = AddImage(frame, "Icon", kBoosterSprites[0], {0, 130}, {220, 220});
        AddText(frame, "Amount", "x3", {150, 50}, {160, 80}, 52);
        // The player's rubies under the title band, clear of a long title.
        AddImage(frame, "RubyIcon", "ruby", {-320, 300}, {70, 70});
        panel->rubyText = AddText(frame, "Ruby", "0", {-220, 300}, {140, 70}, 40);
        panel->itemSprites = kBoosterSprites;
        // The price is a separate label next to the ruby, as its text is set by the panel and
        // isn't known here.
        auto* buy = AddButton(frame, "BuyBtn", "btn_green", {0, -150}, {460, 140}, "",
                              Call(panel, &GamePlayBuyItemPanelController::OnClickBuy));
        AddImage(buy->gameObject(), "RubyIcon", "ruby", {-80, 0}, {70, 70});
        panel->costText = AddLabel(buy->gameObject(), "Cost", "0", {40, 0}, {160, 90}, 52);
        AddButton(frame, "CloseBtn", "btn_close", {370, 400}, {100, 100}, "",
                  Call(panel, &GamePlayBuyItemPanelController::OnClickClose));
        return root;
    };
}

// Builds the regular offer as two boxes, one for the item and one for the video. The item box
// covers y -40 to 340 and the video box -460 to -80, inside a frame that reaches from -600 to 600.
engine::Template LevelPanelsBuilder::BuyOrWatchTemplate() {
    return [](GameObject* parent) {
        auto* root = PopupRoot(parent, "BuyOrWatchAdsItemPanel");
        auto* panel = root->AddComponent<BuyOrWatchAdsItemPanel>();
        panel->popUpClip = "popup";
        auto* frame = Frame(root, "Frame", {900, 1200});
        panel->titleText = AddText(frame, "Title", "", {0, 510}, {700, 100}, 44);
        AddImage(frame, "RubyIcon", "ruby", {-300, 400}, {70, 70});
        panel->rubyText = AddText(frame, "Ruby", "0", {-190, 400}, {160, 70}, 40);
        // The item choice.
        auto* item = AddImage(frame, "ItemChoice", "choice_frame", {0, 150}, {800, 380})->gameObject();
        panel->itemIcon = AddImage(item, "Icon", kContinueSprites[0], {-260, 40}, {200, 200});
        panel->itemQuantityText = AddText(item, "Quantity", "0", {-200, -40}, {100, 60}, 40);
        panel->descriptionText = AddText(item, "Description", "", {110, 60}, {500, 160}, 36);
        // Use and Buy share one place in the box, since an item in stock is used and a missing one
        // is bought. The panel holds both objects so that it can show the one that fits.
        panel->useItemBtn = AddButton(item, "UseBtn", "btn_green", {110, -110}, {400, 120}, Loc("offer_use"),
                                      Call(panel, &BuyOrWatchAdsItemPanel::UseItem))
                                ->gameObject();
        auto* buy = AddButton(item, "BuyBtn", "btn_green", {110, -110}, {400, 120}, "",
                              Call(panel, &BuyOrWatchAdsItemPanel::OnClickBuyAndUseItem));
        AddImage(buy->gameObject(), "RubyIcon", "ruby", {-70, 0}, {64, 64});
        // Taken from the panel's constant, so the price on the button follows ItemCost.
        AddLabel(buy->gameObject(), "Cost", std::to_string(BuyOrWatchAdsItemPanel::ItemCost), {40, 0}, {140, 90}, 48);
        panel->buyItemBtn = buy->gameObject();
        // The video choice.
        auto* video = AddImage(frame, "VideoChoice", "choice_frame", {0, -270}, {800, 380})->gameObject();
        panel->itemIconAds = AddImage(video, "Icon", kContinueAdsSprites[0], {-260, 40}, {200, 200});
        panel->descriptionAdsText = AddText(video, "Description", "", {110, 60}, {500, 160}, 36);
        panel->videoRewardBtn = AddButton(video, "VideoBtn", "btn_video", {110, -110}, {400, 120}, Loc("offer_watch"),
                                          Call(panel, &BuyOrWatchAdsItemPanel::OnClickWatchAds))
                                    ->gameObject();
        // Both lists run in the order of ContinueItemTexts::spriteIndex; the icons set above are
        // placeholders from slot 0.
        panel->itemSprites = kContinueSprites;
        panel->itemAdsSprites = kContinueAdsSprites;
        AddButton(frame, "CloseBtn", "btn_close", {390, 520}, {100, 100}, "",
                  Call(panel, &BuyOrWatchAdsItemPanel::OnClickClose));
        return root;
    };
}

engine::Template LevelPanelsBuilder::FreeItemTemplate() {
    return [](GameObject* parent) {
        auto* root = PopupRoot(parent, "FreeItemPanel");
        auto* panel = root->AddComponent<FreeItemPanel>();
        panel->popUpClip = "popup";
        auto* frame = Frame(root, "Frame", {860, 900});
        AddText(frame, "Title", Loc("free_item_title"), {0, 350}, {780, 100}, 60);
        panel->itemIcon = AddImage(frame, "Icon", kContinueSprites[0], {0, 140}, {220, 220});
        // A fixed text: it has to be changed together with FreeItemPanel::FreeAmount, which sets
        // how many are really given.
        AddText(frame, "Amount", "x3", {150, 60}, {160, 80}, 52);
        panel->description = AddText(frame, "Description", "", {0, -60}, {760, 140}, 38);
        panel->itemSprites = kContinueSprites;
        AddButton(frame, "ClaimBtn", "btn_green", {0, -300}, {460, 140}, Loc("free_item_claim"),
                  Call(panel, &FreeItemPanel::OnClickClaimFreeItem));
        // Created after the frame, so its shade lies over the claim button and takes the taps
        // there. While the explanation is up, its own button is the way on.
        auto* tut = GameObject::Create("TutPanel", root);
        engine::RectTransform::Stretch(tut);
        AddImage(tut, "Shade", "popup_shade", {0, 0}, {1080, 1920}, true);
        auto* bubble = AddImage(tut, "Bubble", "tut_bubble", {0, -80}, {860, 620})->gameObject();
        panel->txtTut = AddText(bubble, "Text", "", {0, 90}, {760, 300}, 42);
        AddButton(bubble, "OkBtn", "btn_green", {0, -210}, {420, 130}, Loc("free_item_use"),
                  Call(panel, &FreeItemPanel::OnclickTut));
        // Starts hidden; FreeItemPanel::Init shows it the first time the item's explanation is
        // due.
        tut->SetActive(false);
        panel->tutPanel = tut;
        return root;
    };
}

engine::Template LevelPanelsBuilder::UseItemTemplate() {
    return [](GameObject* parent) {
        auto* root = PopupRoot(parent, "UseItemPanel");
        auto* panel = root->AddComponent<UseItemPanel>();
        panel->popUpClip = "popup";
        auto* frame = Frame(root, "Frame", {860, 860});
        panel->tittle = AddText(frame, "Title", "", {0, 370}, {700, 100}, 44);
        // Slot 0 is a placeholder; the panel has the full list to pick the picture of the item it
        // was opened for.
        panel->itemIcon = AddImage(frame, "Icon", kContinueSprites[0], {0, 120}, {220, 220});
        panel->itemQuantity = AddText(frame, "Quantity", "0", {150, 40}, {140, 80}, 48);
        panel->itemName = AddText(frame, "ItemName", "", {0, -70}, {760, 90}, 44);
        panel->itemSprites = kContinueSprites;
        AddButton(frame, "UseBtn", "btn_green", {0, -270}, {460, 140}, Loc("offer_use"),
                  Call(panel, &UseItemPanel::OnClickUseItem));
        AddButton(frame, "CloseBtn", "btn_close", {370, 380}, {100, 100}, "", Call(panel, &UseItemPanel::OnClickClose));
        return root;
    };
}

engine::Template LevelPanelsBuilder::ConditionViolateTemplate() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("ConditionViolatePanel", parent);
        // Has a canvas of its own at 45, above the level's popups at 40. It doesn't use PopupRoot,
        // so it has no animator.
        root->AddComponent<engine::Canvas>()->sortingOrder = kPopupOrder + 5;
        engine::RectTransform::Stretch(root);
        auto* panel = root->AddComponent<ConditionViolatePanelController>();
        panel->popUpClip = "popup";
        // The shade is itself the button, so a tap nearly anywhere answers the message. The bubble
        // above takes no raycasts and lets taps through to it.
        AddButton(root, "Shade", "popup_shade", {0, 0}, {1080, 1920}, "", Call(panel, &ConditionViolatePanelController::OnClick));
        auto* mask = GameObject::Create("Mask", root);
        // The ring is a world sprite, so it can be placed over something in the kitchen. Its
        // order, 60, keeps it above this popup's canvas at 45.
        auto* ring = mask->AddComponent<engine::SpriteRenderer>();
        ring->sprite = "breach_ring";
        ring->size = {2.2f, 2.2f};
        ring->sortingOrder = 60;
        panel->mask = mask;
        auto* bubble = AddImage(root, "Bubble", "tut_bubble", {0, -520}, {860, 420})->gameObject();
        panel->tutorialMessage = AddText(bubble, "Text", Loc("violate_message"), {0, 60}, {760, 220}, 42);
        return root;
    };
}

engine::Template LevelPanelsBuilder::UpgradeMarkTemplate() {
    return [](GameObject* parent) {
        auto* obj = GameObject::Create("UpgradeMark", parent);
        // The offset is local, so the mark keeps its place relative to whatever object it is
        // attached to.
        obj->transform().localPosition = {0.35f, 0.45f, -0.2f};
        auto* r = obj->AddComponent<engine::SpriteRenderer>();
        r->sprite = "upgrade_mark";
        r->size = {0.5f, 0.5f};
        r->sortingOrder = 11;
        return obj;
    };
}

void LevelPanelsBuilder::Build(GameController& game, GameObject* worldCanvas, bool isEvent, bool isTut) {
    // Set only if the slot is empty, so an effect that is already there is kept.
    if (auto* dc = DataController::Instance.get(); dc && !dc->upgradeEffect) dc->upgradeEffect = UpgradeMarkTemplate();
    // Without a world canvas neither the booster icons nor the hint hand is made, and game.hand
    // stays as it was.
    if (worldCanvas) BuildTopBarBoosters(game, worldCanvas);

    auto* controls = GameObject::Create("LevelControls");
    controls->AddComponent<engine::Canvas>()->sortingOrder = kControlsOrder;
    engine::RectTransform::Stretch(controls);
    auto* popups = GameObject::Create("LevelPopups");
    popups->AddComponent<engine::Canvas>()->sortingOrder = kPopupOrder;
    engine::RectTransform::Stretch(popups);

    // One template serves the pudding button, the pause panel and the router, so they open the
    // same buy popup.
    const auto buyItem = BuyItemTemplate();
    BuildControls(game, controls, isTut, buyItem);
    // A locked booster's unlock message shows over the pause panel.
    auto* messages = ItemMessagePanel::Build(popups);
    BuildPausePanel(game, popups, buyItem, messages);
    BuildWinPanel(game, popups, isEvent);
    BuildLosePanel(game, popups, isEvent);

    auto* routerObj = GameObject::Create("EndGameItemPanel", popups);
    // The router's object has no picture and so takes no taps. It lies directly under the popups'
    // canvas because EndGameItemPanel opens its popups under its own parent.
    engine::RectTransform::Stretch(routerObj);
    auto* router = routerObj->AddComponent<EndGameItemPanel>();
    router->useItemTemplate = UseItemTemplate();
    router->buyOrWatchTemplate = BuyOrWatchTemplate();
    router->buyItemTemplate = buyItem;
    router->freeItemTemplate = FreeItemTemplate();
    game.itemPanel = router;
    // The message panel had to exist before the pause panel could refer to it, which put it below
    // the panels built afterwards; this lifts it above them.
    messages->gameObject()->SetAsLastSibling();
}

}  // namespace jambry
