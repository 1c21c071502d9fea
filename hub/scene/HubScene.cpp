/*
 * Builds the hub in code and hands its parts to the menu controller. BuildHubScene makes the
 * canvas layers, then the HUD, the level map, the quit panel and the links other popups use.
 * Restaurant maps, level rows and most popups are stored as templates, closures that build their
 * tree later under a given parent. Positions come from the Scenes/MainMenu layout, with defaults
 * in the code. Creation order matters, as later siblings cover earlier ones. Tap handlers keep an
 * engine::Ref and test it, so a tap after its controller is gone does nothing.
 */
#include "core/Theme.h"
#include "hub/scene/HubScene.h"

#include "core/EnergyController.h"
#include "core/PopupLinks.h"
#include "core/RewardPanelController.h"
#include "core/SceneMusic.h"
#include "core/dialogs/InternetWaringPanel.h"
#include "core/scenes/HubCaption.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "hub/HubLinks.h"
#include "hub/HubProviders.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/LevelUpPanelController.h"
#include "hub/MainMenuController.h"
#include "hub/map/KeyBoxBtnController.h"
#include "hub/map/LevelBtnController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/tutorials/MysteryBoxTutorialPanel.h"
#include "hub/zones/AirPlaneAnimationController.h"
#include "hub/zones/CloudMovementController.h"
#include "hub/zones/RestaurantCollection.h"
#include "hub/zones/RestaurantUnlockPanel.h"

#include <string>

namespace jambry {

namespace {

using engine::GameObject;
using engine::UiBuild;
using engine::Vec2;

// A text of the localisation table, or the key's English fallback while it has none.
std::string L(const std::string& key, const char* fallback) { return engine::Localization::GetOr(key, fallback); }

// Reads a pair of numbers, or returns the whole fallback when the key is absent or its value has
// another shape. "gold": [90, 880] gives {90, 880}; "gold": [90] gives the fallback, never half of
// each.
Vec2 V(const engine::Json& j, const char* key, Vec2 fallback) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !j[key][0].is_number() ||
        !j[key][1].is_number())
        return fallback;
    return {j[key][0].get<float>(), j[key][1].get<float>()};
}

// Loads the layout on the first call and keeps it for the life of the process, so a changed layout
// shows only after a restart. Callers get a copy. A missing or unreadable layout becomes an empty
// object, which sends the later lookups to their defaults.
engine::Json Layout() {
    static const engine::Json layout = [] {
        auto text = engine::Assets::Text("Scenes/MainMenu");
        std::string error;
        // With no text there is nothing to parse, so error stays empty and the warning below has
        // blank brackets.
        auto parsed = text ? engine::JsonParse(*text, &error) : std::nullopt;
        if (!parsed || !parsed->is_object()) {
            engine::Log::Warning("Hub: Scenes/MainMenu is missing or unreadable ({}); default layout", error);
            return engine::Json::object();
        }
        return *parsed;
    }();
    return layout;
}

template <class F>
void OnClick(engine::Button* b, F f) {
    b->onClick.AddListener(std::move(f));
}

// A popup frame with its shade, title and an animator with Appear and Disappear, under root.
GameObject* PopupBody(GameObject* root, const std::string& title, Vec2 size) {
    // Fills the parent, so the shade and frame centre on the screen whatever position the root was
    // created with.
    engine::RectTransform::Stretch(root);
    root->AddComponent<engine::Animator>("Popup");
    UiBuild::AddImage(root, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    GameObject* frame = UiBuild::AddImage(root, "Frame", "popup_frame", {0, 0}, size)->gameObject();
    // The title's centre lies 90 below the frame's top edge: a height of 640 gives y 230. The lock
    // popups look this child up by the name "Title", so renaming it here breaks them.
    HubPopupBuild::Label(frame, "Title", title, {0, size.y / 2 - 90}, {size.x - 80, 100}, 56);
    return frame;
}

// ---------------------------------------------------------------- HUD

void BuildHud(GameObject* canvas, MainMenuController* menu, const engine::Json& hud) {
    // BuildHubScene finds this object by the name "Hud" to move the shop icon into it.
    GameObject* bar = GameObject::Create("Hud", canvas);
    engine::RectTransform::Stretch(bar);
    const Vec2 lv = V(hud, "level", {-455, 880});
    auto* levelIcon = UiBuild::AddImage(bar, "LevelIcon", "hud_level_star", lv, {120, 120});
    // Decorative pictures here turn raycasts off so that they don't take taps meant for what lies
    // around or under them.
    levelIcon->raycastTarget = false;
    menu->levelText = UiBuild::AddText(levelIcon->gameObject(), "Level", "1", {0, -4}, {100, 70}, 46);
    menu->levelText->color = Theme::kInk;  // on the yellow star
    const Vec2 xp = V(hud, "xpBar", {-250, 880});
    UiBuild::AddImage(bar, "XpFrame", "hud_bar_frame", xp, {280, 56})->raycastTarget = false;
    // Same centre as the frame but 16 smaller in both directions, which leaves an edge of 8 all
    // round.
    auto* fill = UiBuild::AddImage(bar, "XpBar", "hud_xp_fill", xp, {264, 40});
    fill->raycastTarget = false;
    // Filled horizontally, so progress is shown by changing the fill fraction and the picture is
    // not squeezed.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    menu->xpProgressBar = fill;
    menu->xpProgressText = UiBuild::AddText(bar, "XpText", "0/0", xp, {260, 50}, 32);
    const Vec2 gold = V(hud, "gold", {90, 880});
    // The frame is moved right so that the coin sits inside its left end: with gold.x at 90 it
    // spans 30 to 270 and the coin 45 to 135. The ruby counter below follows the same plan.
    UiBuild::AddImage(bar, "GoldFrame", "hud_bar_frame", {gold.x + 60, gold.y}, {240, 70})->raycastTarget = false;
    auto* coin = UiBuild::AddImage(bar, "CoinIcon", "coin", gold, {90, 90});
    coin->raycastTarget = false;
    menu->coinIcon = coin->gameObject();
    menu->goldText = UiBuild::AddText(bar, "GoldText", "0", {gold.x + 90, gold.y}, {170, 60}, 40);
    const Vec2 ruby = V(hud, "ruby", {380, 880});
    UiBuild::AddImage(bar, "RubyFrame", "hud_bar_frame", {ruby.x + 50, ruby.y}, {200, 70})->raycastTarget = false;
    auto* gem = UiBuild::AddImage(bar, "RubyIcon", "ruby", ruby, {84, 84});
    gem->raycastTarget = false;
    menu->rubyIcon = gem->gameObject();
    menu->rubyText = UiBuild::AddText(bar, "RubyText", "0", {ruby.x + 70, ruby.y}, {130, 60}, 40);

    // The lambdas below capture this Ref by value, since they run long after this function has
    // returned.
    engine::Ref<MainMenuController> ref(menu);
    auto* zoneBtn = UiBuild::AddButton(bar, "ZoneBtn", "hud_btn_zones", V(hud, "zoneBtn", {-420, -860}), {150, 150}, "");
    UiBuild::AddText(zoneBtn->gameObject(), "Label", L("hub_zones", "Islands"), {0, -84}, {200, 44}, 30)->color = Theme::kInk;
    OnClick(zoneBtn, [ref] {
        if (auto* m = ref.get()) m->OnClickZoneBtn();
    });
    // The two event-restaurant buttons, shown while their weekly window is open.
    const engine::Json ev = hud.is_object() && hud.contains("eventBtns") ? hud["eventBtns"] : engine::Json::array();
    // Slot 0 stands for chapter 51 and slot 1 for chapter 52; sprite, countdown field and tap
    // target all follow from i.
    for (int i = 0; i < 2; ++i) {
        // Default places go down the right edge, 640 and then 470; the layout can replace either
        // one alone.
        Vec2 at{430, 640.0f - 170.0f * static_cast<float>(i)};
        if (ev.is_array() && i < static_cast<int>(ev.size()) && ev[i].is_array() && ev[i].size() == 2)
            at = {ev[i][0].get<float>(), ev[i][1].get<float>()};
        auto* btn = UiBuild::AddButton(bar, i == 0 ? "EventBtn51" : "EventBtn52", i == 0 ? "hub_event_51" : "hub_event_52",
                                       at, {150, 150}, "");
        auto* countdown = UiBuild::AddText(btn->gameObject(), "CountDown", "", {0, -90}, {200, 44}, 30);
        // Puts a plate behind the countdown, which stands outside the button's picture, over
        // whatever the map shows there.
        HubCaption::Plate(countdown);
        (i == 0 ? menu->eventCountDown_1 : menu->eventCountDown_2) = countdown;
        const int chapter = 51 + i;
        OnClick(btn, [ref, chapter] {
            if (auto* m = ref.get()) m->OnClickOpenEventLevelPanel(chapter);
        });
        // Hidden until the event opens. The buttons join eventBtns in chapter order, so index 0 is
        // chapter 51.
        btn->gameObject()->SetActive(false);
        menu->eventBtns.emplace_back(btn->gameObject());
    }
}

// ---------------------------------------------------------------- restaurant maps

engine::Template ZoneTemplate(const engine::Json& zone, const engine::Json& mapLayout, int zoneIndex) {
    // Both JSON values are captured by copy, because the template runs after BuildHubScene's local
    // layout is gone.
    return [zone, mapLayout, zoneIndex](GameObject* parent) {
        // A zone without a name is called after its index, such as "Zone2".
        GameObject* root = GameObject::Create(zone.value("name", "Zone" + std::to_string(zoneIndex)), parent);
        engine::RectTransform::Place(root, V(mapLayout, "position", {0, -40}), V(mapLayout, "size", {1080, 1440}));
        auto* collection = root->AddComponent<RestaurantCollection>();
        auto* scroll = root->AddComponent<engine::ScrollRect>();
        // The map moves sideways only; its content is exactly as high as the view.
        scroll->vertical = false;
        root->AddComponent<engine::Mask>();
        // Covers the whole view but stays invisible, as its alpha is zero. Created before the
        // content, it lies under the map and its buttons.
        UiBuild::AddImage(root, "Hit", "", {0, 0}, V(mapLayout, "size", {1080, 1440}))->color = {0, 0, 0, 0};
        const float width = mapLayout.value("contentWidth", 3000.0f);
        const Vec2 size = V(mapLayout, "size", {1080, 1440});
        GameObject* content = GameObject::Create("Content", root);
        // Starts the map near its left end: 3000 wide content in a 1080 wide view can shift 960
        // either way, and 925 is just short of that. The offset is fixed, so it needs a new value
        // if contentWidth changes much.
        auto* contentRect = engine::RectTransform::Place(content, {925, 0}, {width, size.y});
        UiBuild::AddImage(content, "Background", zone.value("background", "map_zone_0"), {0, 0}, {width, size.y})
            ->raycastTarget = false;
        scroll->content = contentRect;
        collection->resBackground = scroll;
        engine::Ref<RestaurantCollection> ref(collection);
        if (zone.contains("restaurants") && zone["restaurants"].is_array()) {
            for (const auto& r : zone["restaurants"]) {
                // An entry without an integer id is skipped, since the id names the button and
                // picks its sprite and text; one without a position is kept and lands in the
                // middle of the map.
                if (!r.is_object() || !r.contains("id") || !r["id"].is_number_integer()) continue;
                const int id = r["id"].get<int>();
                auto* btn = UiBuild::AddButton(content, "Restaurant" + std::to_string(id), RestaurantUnlockPanel::RestaurantSprite(id),
                                               V(r, "position", {0, 0}), {300, 210}, "");
                auto* res = btn->gameObject()->AddComponent<RestaurantButton>();
                res->resIndex = id;
                // The building's picture goes in first and the name plate second; code that uses
                // resElements by index depends on this order.
                res->resElements.emplace_back(btn->gameObject()->GetComponent<engine::Image>());
                auto* label = UiBuild::AddImage(btn->gameObject(), "NamePlate", "hub_name_plate", {0, -120}, {300, 60});
                label->raycastTarget = false;
                res->resElements.emplace_back(label);
                // The key is built from the id, such as "res_name_3"; a restaurant missing from
                // the table shows the plain word "Restaurant".
                UiBuild::AddText(label->gameObject(), "Name", L("res_name_" + std::to_string(id), "Restaurant"), {0, 0},
                                 {290, 50}, 28);
                auto* lock = UiBuild::AddImage(btn->gameObject(), "Lock", "icon_lock", {0, 10}, {90, 90});
                lock->raycastTarget = false;
                res->lockIcon = lock->gameObject();
                // A Ref to this one button, made anew in each pass, so a tap reaches the
                // restaurant it belongs to.
                engine::Ref<RestaurantButton> rb(res);
                OnClick(btn, [rb] {
                    if (auto* b = rb.get()) b->OnClick();
                });
                collection->restaurantButtons.emplace_back(res);
            }
        }
        // The key's presence alone decides whether the button exists; a value that is not a pair
        // still builds it, at the default place. A zone without the key has no way onward from its
        // map.
        if (zone.contains("switchZone")) {
            auto* sw = UiBuild::AddButton(content, "SwitchZoneBtn", "hub_switch_zone", V(zone, "switchZone", {-675, 640}),
                                          {240, 170}, "");
            // On a plate, as the restaurants' names: the map under it changes from zone to zone.
            UiBuild::AddImage(sw->gameObject(), "Plate", "hub_name_plate", {0, -100}, {280, 54})->raycastTarget = false;
            UiBuild::AddText(sw->gameObject(), "Label", L("hub_next_zone", "Next island"), {0, -100}, {270, 50}, 30);
            OnClick(sw, [ref] {
                if (auto* c = ref.get()) c->OnClickSwitchZone();
            });
            collection->switchZoneBtn = sw->gameObject();
        }
        // The Christmas decoration: a snow cap on every restaurant, snowy trees in place of the
        // green ones and flakes over the map; shown only while the Christmas window is open.
        for (const auto& b : collection->restaurantButtons) {
            // A child of the restaurant's button, so it moves and hides with it; y 92 puts it
            // along the top edge of the 210 high picture.
            auto* cap = UiBuild::AddImage(b->gameObject(), "SnowCap", "hub_snow_cap", {0, 92}, {280, 70});
            cap->raycastTarget = false;
            cap->gameObject()->SetActive(false);
            collection->listSnows.emplace_back(cap->gameObject());
        }
        // Each place gets a green tree and a snowy one in the same spot. They go into separate
        // lists, so showing one list and hiding the other swaps them.
        const Vec2 trees[3] = {{-320, -420}, {-300, 180}, {-1080, 60}};
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            auto* tree = UiBuild::AddImage(content, "Tree" + n, "hub_tree", trees[i], {150, 200});
            tree->raycastTarget = false;
            collection->hidingNoelItems.emplace_back(tree->gameObject());
            auto* snowy = UiBuild::AddImage(content, "SnowTree" + n, "hub_tree_snow", trees[i], {150, 200});
            snowy->raycastTarget = false;
            snowy->gameObject()->SetActive(false);
            collection->listSnows.emplace_back(snowy->gameObject());
        }
        for (int i = 0; i < 8; ++i) {
            // Spreads eight flakes over the map: x runs from -1300 to 1290 in steps of 370, while
            // y repeats 620, 450, 280 and 110.
            const float x = -1300.0f + 370.0f * static_cast<float>(i), y = 620.0f - 170.0f * static_cast<float>(i % 4);
            auto* flake = UiBuild::AddImage(content, "Snow" + std::to_string(i + 1), "hub_snow_flake", {x, y}, {70, 70});
            flake->raycastTarget = false;
            flake->gameObject()->SetActive(false);
            collection->listSnows.emplace_back(flake->gameObject());
        }
        // Must come after the caps, trees and flakes are in their lists; anything added later
        // would keep its starting state.
        collection->ShowChristmasDecoration();
        // Decorations: clouds drifting over the map, the airplane at its far end.
        for (int i = 0; i < 3; ++i) {
            // The clouds stand on a falling diagonal, at {-1200, 560}, {-200, 300} and {800, 40}.
            auto* cloud = UiBuild::AddImage(content, "Cloud" + std::to_string(i + 1), "hub_cloud",
                                            {-1200.0f + 1000.0f * static_cast<float>(i), 560.0f - 260.0f * static_cast<float>(i)},
                                            {260, 120});
            cloud->raycastTarget = false;
            // Different speeds, 0.25, 0.35 and 0.45, keep the clouds from moving as one block.
            cloud->gameObject()->AddComponent<CloudMovementController>()->speed = 0.25f + 0.1f * static_cast<float>(i);
        }
        auto* plane = UiBuild::AddImage(content, "Airplane", "hub_airplane", {1000, 380}, {300, 160});
        plane->raycastTarget = false;
        auto* airplane = plane->gameObject()->AddComponent<AirPlaneAnimationController>();
        airplane->skeletonAnimation = plane->gameObject()->AddComponent<engine::SkeletonAnimation>("airplane");
        engine::Ref<AirPlaneAnimationController> planeRef(airplane);
        // Passes the map's scroll position to the airplane, which is part of the content and has
        // no other word of the scrolling here.
        scroll->onValueChanged.AddListener([planeRef](Vec2 v) {
            if (auto* a = planeRef.get()) a->OnScrollValueChange(v);
        });
        // The key banner: keys granted / keys the next restaurant needs; moved onto that restaurant.
        GameObject* banner = UiBuild::AddImage(content, "KeyBanner", "hub_key_banner", {0, 0}, {170, 64})->gameObject();
        banner->GetComponent<engine::Image>()->raycastTarget = false;
        // The count is a child of the banner, so moving the banner onto a restaurant takes the
        // text along.
        collection->keyBanner = UiBuild::AddText(banner, "Count", "0/0", {18, 0}, {130, 54}, 32);
        // Captures the zone's index to choose its own text, such as "hub_zone_intro_1"; a zone
        // without one falls back to the common sentence.
        collection->zoneIntroductionTemplate = [zoneIndex](GameObject* p) {
            GameObject* o = GameObject::Create("ZoneIntroduction", p);
            GameObject* frame = PopupBody(o, L("hub_zone_intro_title", "A new island!"), {860, 520});
            HubPopupBuild::Label(frame, "Text", L("hub_zone_intro_" + std::to_string(zoneIndex), "New restaurants to open."),
                             {0, -20}, {760, 200}, 40);
            return o;
        };
        collection->zoneTutorialTemplate = [](GameObject* p) {
            GameObject* o = GameObject::Create("ZoneTutorial", p);
            engine::RectTransform::Stretch(o);
            UiBuild::AddImage(o, "Shade", "popup_shade", {0, 0}, {1080, 1920});
            UiBuild::AddText(o, "Text", L("hub_zone_tutorial", "A new island is open!"), {0, 300}, {900, 120}, 52);
            UiBuild::AddButton(o, "GoBtn", "btn_green", {0, 0}, {360, 130}, L("hub_go", "Go"));
            return o;
        };
        return root;
    };
}

// ---------------------------------------------------------------- level map

engine::Template KeyBoxTemplate() {
    // Builds the box with its counter and gives it the templates for what it opens or throws: the
    // flying key, the effects, the key panel and the tutorial. None of those exist until the
    // controller runs them.
    return [](GameObject* parent) {
        auto* btn = UiBuild::AddButton(parent, "KeyBox", "key_box", {0, 0}, {200, 190}, "");
        GameObject* obj = btn->gameObject();
        auto* box = obj->AddComponent<KeyBoxBtnController>();
        box->boxSkeleton = obj->AddComponent<engine::SkeletonAnimation>("key_box");
        // The key is a child with its own skeleton, so it can be animated apart from the box
        // although both use the "key_box" data.
        GameObject* emblem = UiBuild::AddImage(obj, "KeyEmblem", "key_icon", {0, 30}, {80, 80})->gameObject();
        emblem->GetComponent<engine::Image>()->raycastTarget = false;
        box->keySkeleton = emblem->AddComponent<engine::SkeletonAnimation>("key_box");
        box->keyCountText = UiBuild::AddText(obj, "Count", "0/0", {0, -112}, {180, 44}, 34);
        box->keyCountText->color = Theme::kInk;  // on the map
        box->keyPropTemplate = [](GameObject* p) {
            auto* img = UiBuild::AddImage(p, "FlyingKey", "key_icon", {0, 0}, {80, 80});
            img->raycastTarget = false;
            img->gameObject()->AddComponent<engine::SkeletonAnimation>("key_box");
            return img->gameObject();
        };
        box->finishLevelEffectTemplate = [](GameObject* p) {
            auto* img = UiBuild::AddImage(p, "FinishEffect", "hub_sparkle", {0, 0}, {220, 220});
            img->raycastTarget = false;
            return img->gameObject();
        };
        // Copies the template assigned just above, so it has to stay after that assignment or it
        // would copy an empty one.
        box->openBoxEffectTemplate = box->finishLevelEffectTemplate;
        box->keyPanelTemplate = [](GameObject* p) {
            GameObject* o = GameObject::Create("KeyPanel", p);
            auto* panel = o->AddComponent<KeyPanelController>();
            GameObject* frame = PopupBody(o, L("hub_key_box", "Key box"), {820, 640});
            UiBuild::AddImage(frame, "Key", "key_icon", {0, 80}, {140, 140})->raycastTarget = false;
            panel->keyCount = HubPopupBuild::Label(frame, "Count", "0/0", {0, -40}, {400, 80}, 56);
            HubPopupBuild::Label(frame, "Hint", L("hub_key_box_hint", "Collect every key to open the box."), {0, -130},
                             {740, 80}, 32);
            // Points at the panel made in this run of the template, so an old panel's button can't
            // act on a newer one.
            engine::Ref<KeyPanelController> ref(panel);
            OnClick(UiBuild::AddButton(frame, "ContinueBtn", "btn_green", {0, -240}, {340, 120}, L("hub_continue", "Continue")),
                    [ref] {
                        if (auto* k = ref.get()) k->OnClickContinue();
                    });
            return o;
        };
        box->mysteryBoxTutorialTemplate = MysteryBoxTutorialPanel::Template();
        engine::Ref<KeyBoxBtnController> ref(box);
        OnClick(btn, [ref] {
            if (auto* b = ref.get()) b->OnClickBox();
        });
        return obj;
    };
}

engine::Template LevelRowTemplate(const std::vector<Vec2>& slots) {
    // Keeps its own copy of the slots; the vector in BuildLevelMap is gone by the time rows are
    // built.
    return [slots](GameObject* parent) {
        GameObject* row = GameObject::Create("Row", parent);
        // Anchored to the top centre of its parent, so a row's offset is measured down from the
        // start of the list. The height equals RowSpacing, which lets rows meet without a gap.
        engine::RectTransform::Place(row, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, LevelSelectorController::RowSpacing});
        auto* container = row->AddComponent<LevelBtnContainer>();
        // The container gets the same slots the buttons are placed by, so both agree on where a
        // place in the row is.
        container->slotPositions = slots;
        container->keyBoxTemplate = KeyBoxTemplate();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // The number in the name counts within the row, so "Level1" occurs in each row; the
            // level shown is set through levelIndex.
            auto* btn = UiBuild::AddButton(row, "Level" + std::to_string(i + 1), "level_cake_locked", slots[i], {190, 180}, "");
            GameObject* b = btn->gameObject();
            auto* level = b->AddComponent<LevelBtnController>();
            level->cakeBackground = b->GetComponent<engine::Image>();
            level->levelIndex = UiBuild::AddText(b, "Number", "1", {0, -28}, {120, 60}, 44);
            level->levelIndex->color = Theme::kInk;  // on the cake
            auto* frame = UiBuild::AddImage(b, "Focus", "level_focus", {0, 0}, {220, 210});
            frame->raycastTarget = false;
            level->focusFrame = frame->gameObject();
            // Places the three stars at x -55, 0 and 55. Each earned star is a child of its empty
            // slot, and both lists are filled in step, so stars[s] always belongs to
            // starsBackground[s].
            for (int s = 0; s < 3; ++s) {
                auto* slot = UiBuild::AddImage(b, "StarSlot" + std::to_string(s), "level_star_locked",
                                               {-55.0f + 55.0f * static_cast<float>(s), -78}, {50, 50});
                slot->raycastTarget = false;
                level->starsBackground.emplace_back(slot);
                auto* star = UiBuild::AddImage(slot->gameObject(), "Star", "level_star", {0, 0}, {44, 44});
                star->raycastTarget = false;
                level->stars.emplace_back(star->gameObject());
            }
            auto* key = UiBuild::AddImage(b, "Key", "key_icon", {70, 60}, {64, 64});
            key->raycastTarget = false;
            level->key = key->gameObject();
            level->keySkeletonAnimation = key->gameObject()->AddComponent<engine::SkeletonAnimation>("key_box");
            auto* extra = UiBuild::AddImage(b, "ExtraJob", "level_extra_job", {-70, 60}, {64, 64});
            extra->raycastTarget = false;
            level->extraJobslevel = extra->gameObject();
            // Off from the start; the selector's data decides which level carries the extra job.
            extra->gameObject()->SetActive(false);
            engine::Ref<LevelBtnController> ref(level);
            OnClick(btn, [ref] {
                if (auto* l = ref.get()) l->OnSelectLevel();
            });
            // Keeps the buttons in slot order, so an index in levelBtns is also an index in
            // slotPositions.
            container->levelBtns.emplace_back(level);
        }
        return row;
    };
}

LevelSelectorController* BuildLevelMap(GameObject* canvas, MainMenuController* menu, const engine::Json& lm,
                                       GameObject*& panelOut) {
    // Builds the level list, the detail of the chosen level and the play button under one panel,
    // and fills the selector's fields with them. The rows themselves come later from
    // levelContainerTemplate.
    GameObject* panel = GameObject::Create("LevelMapPanel", canvas);
    engine::RectTransform::Stretch(panel);
    UiBuild::AddImage(panel, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    UiBuild::AddImage(panel, "Frame", "level_map_frame", {0, -60}, {1060, 1700})->raycastTarget = false;
    auto* selector = panel->AddComponent<LevelSelectorController>();
    // The selector sits on the very panel it shows and hides, so hiding the panel also makes the
    // selector's object inactive.
    selector->levelSelectPanel = panel;
    auto* title = HubPopupBuild::Label(panel, "Title", "", {0, 730}, {800, 90}, 52);
    (void)title;
    engine::Ref<LevelSelectorController> ref(selector);
    OnClick(UiBuild::AddButton(panel, "CloseBtn", "btn_close", {460, 730}, {100, 100}, ""), [ref] {
        if (auto* s = ref.get()) s->HidePanel();
    });
    // Leads to the extra job, or to the next key to earn.
    OnClick(UiBuild::AddButton(panel, "FindBtn", "hub_find", {-440, 730}, {110, 110}, ""), [ref] {
        if (auto* s = ref.get()) s->OnFindExtraJob();
    });

    const Vec2 listAt = V(lm, "list", {0, 180});
    const Vec2 listSize = V(lm, "listSize", {1000, 900});
    GameObject* list = GameObject::Create("List", panel);
    engine::RectTransform::Place(list, listAt, listSize);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    // The list moves up and down only; a row is as wide as the default list.
    scroll->horizontal = false;
    list->AddComponent<engine::Mask>();
    UiBuild::AddImage(list, "Hit", "", {0, 0}, listSize)->color = {0, 0, 0, 0};
    GameObject* content = GameObject::Create("Levels", list);
    // Anchor and pivot are both at the top centre, so a greater height makes the content grow
    // downwards while the first row keeps its place.
    auto* contentRect = engine::RectTransform::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {listSize.x, listSize.y}, {0.5f, 1});
    scroll->content = contentRect;
    // The selector gets the scrolled content and not the list, because rows put into the list
    // itself would not scroll.
    selector->levelContainer = contentRect;
    std::vector<Vec2> slots;
    if (lm.is_object() && lm.contains("slots") && lm["slots"].is_array())
        for (const auto& s : lm["slots"])
            if (s.is_array() && s.size() == 2) slots.push_back({s[0].get<float>(), s[1].get<float>()});
    // A row has exactly three places, so any other count drops the whole list for the default:
    // with one malformed entry out of three, the two good ones are not used either.
    if (slots.size() != 3) slots = {{-300, 0}, {0, 0}, {300, 0}};
    selector->levelContainerTemplate = LevelRowTemplate(slots);

    // The detail of the selected level.
    GameObject* detail = GameObject::Create("Detail", panel);
    engine::RectTransform::Place(detail, V(lm, "detail", {0, -560}), {1000, 380});
    UiBuild::AddImage(detail, "Frame", "level_detail_frame", {0, 0}, {1000, 380})->raycastTarget = false;
    // Three stage pictures at x -380, -270 and -160. Unlike a level button, each has a single
    // star, and subLevelBtns keeps them from left to right.
    for (int i = 0; i < 3; ++i) {
        auto* img = UiBuild::AddImage(detail, "SubLevel" + std::to_string(i + 1), "sublevel_todo",
                                      {-380.0f + 110.0f * static_cast<float>(i), 120}, {90, 90});
        img->raycastTarget = false;
        auto* sub = img->gameObject()->AddComponent<SubLevelBtnController>();
        sub->level = img;
        auto* star = UiBuild::AddImage(img->gameObject(), "Star", "level_star", {0, 0}, {60, 60});
        star->raycastTarget = false;
        sub->stars.emplace_back(star->gameObject());
        auto* key = UiBuild::AddImage(img->gameObject(), "Key", "key_icon", {32, 32}, {44, 44});
        key->raycastTarget = false;
        sub->key = key->gameObject();
        selector->subLevelBtns.emplace_back(sub);
    }
    // Stands to the right of the three stage pictures, in the same line.
    auto* keyObj = UiBuild::AddImage(detail, "NextKey", "key_icon", {-60, 120}, {70, 70});
    keyObj->raycastTarget = false;
    selector->keyobj = keyObj->gameObject();
    // Groups the goal, limit, condition and experience so that switching this one object shows or
    // hides them together, while the stages and tickets above stay.
    GameObject* block = GameObject::Create("DetailLevel", detail);
    engine::RectTransform::Place(block, {0, -20}, {1000, 140});
    selector->detailLevel = block;
    selector->objectiveIcon = UiBuild::AddImage(block, "Objective", "goal_gold", {-430, 0}, {100, 100});
    selector->objectiveText = UiBuild::AddText(block, "ObjectiveText", "0", {-325, 0}, {110, 70}, 44);
    selector->objectiveText->color = Theme::kInk;  // the level's numbers on the light panel
    selector->limitIcon = UiBuild::AddImage(block, "Limit", "limit_time", {-215, 0}, {100, 100});
    selector->limitText = UiBuild::AddText(block, "LimitText", "", {-110, 0}, {110, 70}, 44);
    selector->limitText->color = Theme::kInk;
    selector->conditionIcon = UiBuild::AddImage(block, "Condition", "condition_no_burn", {0, 0}, {100, 100});
    UiBuild::AddImage(block, "ExpIcon", "hud_level_star", {120, 0}, {80, 80})->raycastTarget = false;
    selector->expText = UiBuild::AddText(block, "ExpText", "0", {220, 0}, {120, 70}, 44);
    selector->expText->color = Theme::kInk;
    auto* t1 = UiBuild::AddImage(detail, "Ticket1", "ticket_1", {330, 120}, {90, 70});
    t1->raycastTarget = false;
    selector->ticket1 = t1->gameObject();
    auto* t2 = UiBuild::AddImage(detail, "Ticket2", "ticket_2", {430, 120}, {90, 70});
    t2->raycastTarget = false;
    selector->ticket2 = t2->gameObject();
    auto* extra = UiBuild::AddImage(detail, "ExtraJob", "level_extra_job", {420, -20}, {90, 90});
    extra->raycastTarget = false;
    selector->extraJob = extra->gameObject();
    // Lies in the detail beside the block, not inside it, so the text can show while the numbers
    // are hidden.
    selector->notify = UiBuild::AddText(detail, "Done", L("hub_level_done", "Level complete!"), {0, -140}, {600, 80}, 44)
                           ->gameObject();
    // A child of the panel and not of the detail, so it stays when the detail is switched, and the
    // layout places it separately.
    auto* play = UiBuild::AddButton(panel, "PlayBtn", "btn_green", V(lm, "play", {0, -820}), {400, 140},
                                    L("hub_play", "Play"), 56);
    OnClick(play, [ref] {
        if (auto* s = ref.get()) s->NewOnClickPlay();
    });
    selector->playBtn = play->gameObject();
    selector->tapParticle = [](GameObject* p) {
        auto* img = UiBuild::AddImage(p, "TapEffect", "hub_sparkle", {0, 0}, {200, 200});
        img->raycastTarget = false;
        return img->gameObject();
    };
    // Closed at first, and switched off only now that all children are in place.
    panel->SetActive(false);
    menu->levelSelectorController = selector;
    // The scene needs the panel as well as the selector, for the parts it hands to BuildHubPanels.
    panelOut = panel;
    return selector;
}

// ---------------------------------------------------------------- popups

void BuildPopupTemplates(MainMenuController* menu) {
    // Stores templates and builds nothing yet; a fresh popup, with its own controller and Ref,
    // appears each time one runs.
    menu->levelUpPanelTemplate = [](GameObject* p) {
        GameObject* o = GameObject::Create("LevelUpPanel", p);
        auto* panel = o->AddComponent<LevelUpPanelController>();
        GameObject* frame = PopupBody(o, L("hub_level_up", "Level up!"), {820, 760});
        UiBuild::AddImage(frame, "Star", "hud_level_star", {0, 110}, {220, 220})->raycastTarget = false;
        // Placed over the star created just before it, so the level number reads as part of the
        // picture.
        panel->levelText = HubPopupBuild::Label(frame, "Level", "1", {0, 105}, {160, 100}, 72);
        UiBuild::AddImage(frame, "Ruby", "ruby", {-60, -90}, {90, 90})->raycastTarget = false;
        // The "3" and the "1" above are only starting texts; the controller holds both labels to
        // write the real values.
        panel->rewardText = HubPopupBuild::Label(frame, "Reward", "3", {50, -90}, {120, 80}, 56);
        panel->tapEffect = [](GameObject* p) {
            auto* img = UiBuild::AddImage(p, "TapEffect", "hub_sparkle", {0, 0}, {260, 260});
            img->raycastTarget = false;
            return img->gameObject();
        };
        engine::Ref<LevelUpPanelController> ref(panel);
        OnClick(UiBuild::AddButton(frame, "ClaimBtn", "btn_green", {0, -260}, {340, 120}, L("hub_claim", "Claim")), [ref] {
            if (auto* l = ref.get()) l->OnClickClaim();
        });
        return o;
    };
    // Makes two templates from one layout; soon leaves out the Find button, as a restaurant that
    // is not there yet has nothing to look for. The closure keeps just the pointer to name, so
    // pass a string literal or other text that lives as long as the template.
    auto lockPopup = [](const char* name, bool soon) {
        return [name, soon](GameObject* p) {
            GameObject* o = GameObject::Create(name, p);
            auto* panel = o->AddComponent<RestaurantUnlockPanel>();
            GameObject* frame = PopupBody(o, "", {860, 820});
            // PopupBody returns the frame and not the title, so the title is looked up by name and
            // then used for the restaurant's name. It was created empty for that reason.
            panel->resName = frame->Find("Title")->GetComponent<engine::Text>();
            // Starts with the coming-soon picture, which therefore stands until the controller
            // sets another.
            panel->resImage = UiBuild::AddImage(frame, "Picture", "restaurant_coming_soon", {0, 90}, {420, 300});
            panel->resImage->raycastTarget = false;
            panel->unlockCondition = HubPopupBuild::Label(frame, "Condition", "", {0, -120}, {760, 80}, 40);
            engine::Ref<RestaurantUnlockPanel> ref(panel);
            OnClick(UiBuild::AddButton(frame, "CloseBtn", "btn_close", {370, 350}, {90, 90}, ""), [ref] {
                if (auto* r = ref.get()) r->OnClickClose();
            });
            if (!soon)
                OnClick(UiBuild::AddButton(frame, "FindBtn", "btn_green", {0, -290}, {340, 120}, L("hub_find", "Find")), [ref] {
                    if (auto* r = ref.get()) r->OnClickFind();
                });
            return o;
        };
    };
    menu->restaurantUnlockTemplate = lockPopup("RestaurantUnlockPanel", false);
    menu->restaurantCommingSoonTemplate = lockPopup("RestaurantComingSoonPanel", true);
    // The open and the locked zone popup share one controller class and differ in text and main
    // button: this one goes to the new island, the next one leads to the keys still needed.
    menu->nextZonePanelTemplate = [](GameObject* p) {
        GameObject* o = GameObject::Create("NextZonePanel", p);
        auto* panel = o->AddComponent<ZoneUnlockPanelController>();
        GameObject* frame = PopupBody(o, L("hub_next_zone", "Next island"), {820, 640});
        HubPopupBuild::Label(frame, "Text", L("hub_next_zone_open", "A new island is open."), {0, 20}, {740, 120}, 40);
        engine::Ref<ZoneUnlockPanelController> ref(panel);
        OnClick(UiBuild::AddButton(frame, "GoBtn", "btn_green", {0, -220}, {340, 120}, L("hub_go", "Go")), [ref] {
            if (auto* z = ref.get()) z->OnClickGo();
        });
        OnClick(UiBuild::AddButton(frame, "CloseBtn", "btn_close", {350, 260}, {90, 90}, ""), [ref] {
            if (auto* z = ref.get()) z->OnClickClose();
        });
        return o;
    };
    menu->unlockZonePanelTemplate = [](GameObject* p) {
        GameObject* o = GameObject::Create("LockedZonePanel", p);
        auto* panel = o->AddComponent<ZoneUnlockPanelController>();
        GameObject* frame = PopupBody(o, L("hub_zone_locked", "Island locked"), {820, 640});
        HubPopupBuild::Label(frame, "Text", L("hub_zone_locked_text", "Collect more keys to sail on."), {0, 20}, {740, 120}, 40);
        // Only OnClickFind and OnClickClose are wired here; OnClickGo stays out of reach while the
        // zone is locked.
        engine::Ref<ZoneUnlockPanelController> ref(panel);
        OnClick(UiBuild::AddButton(frame, "FindBtn", "btn_green", {0, -220}, {340, 120}, L("hub_find", "Find")), [ref] {
            if (auto* z = ref.get()) z->OnClickFind();
        });
        OnClick(UiBuild::AddButton(frame, "CloseBtn", "btn_close", {350, 260}, {90, 90}, ""), [ref] {
            if (auto* z = ref.get()) z->OnClickClose();
        });
        return o;
    };
    // A bare picture without a controller; whoever runs the template has to remove it again.
    menu->unlockRestaurantTemplate = [](GameObject* p) {
        auto* img = UiBuild::AddImage(p, "UnlockEffect", "hub_sparkle", {0, 0}, {320, 320});
        img->raycastTarget = false;
        return img->gameObject();
    };
    menu->restaurantTutorialTemplate = [](GameObject* p) {
        GameObject* o = GameObject::Create("RestaurantTutorial", p);
        engine::RectTransform::Stretch(o);
        // Created first so that it dims the hub but lies under the text and the hand.
        UiBuild::AddImage(o, "Shade", "popup_shade", {0, 0}, {1080, 1920});
        UiBuild::AddText(o, "Text", L("hub_tut_restaurant", "Tap the restaurant to see its levels."), {0, 300}, {900, 120}, 46);
        // The place is fixed in code while restaurants come from the layout, so moving restaurant
        // 1 there means changing these numbers too.
        UiBuild::AddButton(o, "Hand", "hub_hand", {120, -580}, {200, 200}, "");  // over restaurant 1
        return o;
    };
    menu->iceCreamTruckTutTemplate = [](GameObject* p) {
        GameObject* o = GameObject::Create("IceCreamTruckTutorial", p);
        engine::RectTransform::Stretch(o);
        UiBuild::AddImage(o, "Shade", "popup_shade", {0, 0}, {1080, 1920});
        UiBuild::AddText(o, "Text", L("hub_tut_ice_cream", "The ice-cream truck is here! Tap it."), {0, 300}, {900, 120}, 46);
        // As with the restaurant hint, this place does not follow the layout and must be kept in
        // line with the truck by hand.
        UiBuild::AddButton(o, "Hand", "hub_hand", {0, -420}, {200, 200}, "");  // over the truck
        return o;
    };
    // These templates differ only in their sprite, one for each kind of reward that flies to its
    // counter.
    menu->coinProp = FlyingIconTemplate("coin");
    menu->gemProp = FlyingIconTemplate("ruby");
    menu->xpProp = FlyingIconTemplate("hud_level_star");
    menu->itemProp = FlyingIconTemplate("icon_item");
    menu->ticket1Prop = FlyingIconTemplate("ticket_1");
    menu->ticket2Prop = FlyingIconTemplate("ticket_2");
    menu->ticket3Prop = FlyingIconTemplate("ticket_3");
    menu->evPassProp = FlyingIconTemplate("icon_season_pass");
}

QuitPanelController* BuildQuitPanel(GameObject* overlay) {
    GameObject* o = GameObject::Create("QuitPanel", overlay);
    engine::RectTransform::Stretch(o);
    // The controller sits on the outer object, which stays active; only the body is switched off,
    // so the closed panel can still be reached and opened.
    auto* quit = o->AddComponent<QuitPanelController>();
    GameObject* body = GameObject::Create("Panel", o);
    GameObject* frame = PopupBody(body, L("hub_quit_title", "Leave the game?"), {820, 560});
    engine::Ref<QuitPanelController> ref(quit);
    OnClick(UiBuild::AddButton(frame, "QuitBtn", "btn_red", {-190, -160}, {320, 120}, L("hub_quit", "Quit")), [ref] {
        if (auto* q = ref.get()) q->OnClickQuit();
    });
    OnClick(UiBuild::AddButton(frame, "StayBtn", "btn_green", {190, -160}, {320, 120}, L("hub_stay", "Stay")), [ref] {
        // Staying takes the same path as any other way of hiding the panel, so the closing is
        // handled in one place.
        if (auto* q = ref.get()) q->OnHide();
    });
    quit->backdround = body;  // its shade dims the hub behind the frame
    // PopupBody added this animator to the body, so the lookup has to come after that call.
    quit->anim = body->GetComponent<engine::Animator>();
    body->SetActive(false);
    return quit;
}

}  // namespace

void BuildHubScene(engine::Scene&) {
    // Runs before anything is built, so the panels below register into empty links and nothing of
    // an earlier hub is left in them.
    HubLinks::Clear();
    const engine::Json layout = Layout();
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<engine::Canvas>();
    canvasObj->AddComponent<SceneMusic>()->clip = "music_menu";
    engine::RectTransform::Stretch(canvasObj);
    UiBuild::AddImage(canvasObj, "Background", layout.value("background", "bg_main_menu"), {0, 0}, {1080, 1920})
        ->raycastTarget = false;
    // Added before its parts exist and filled step by step below, so its fields are not complete
    // until this function ends.
    auto* menu = canvasObj->AddComponent<MainMenuController>();
    // The first layer after the background, so the restaurant maps lie under the HUD and all the
    // popups.
    GameObject* zoneCanvas = GameObject::Create("ZoneCanvas", canvasObj);
    engine::RectTransform::Stretch(zoneCanvas);
    menu->zoneCanvas = zoneCanvas;
    const engine::Json hud = layout.value("hud", engine::Json::object());
    const engine::Json mapLayout = layout.value("map", engine::Json::object());
    const engine::Json zones = layout.value("zones", engine::Json::array());
    // Adds exactly ZoneCount entries whatever the layout holds, so the index stays the zone's
    // number. With maps for zones 0 and 2 only, entry 1 is an empty template and zone 2 keeps its
    // index.
    for (int z = 0; z < MainMenuController::ZoneCount; ++z) {
        if (zones.is_array() && z < static_cast<int>(zones.size()) && zones[z].is_object())
            menu->restaurantCollections.push_back(ZoneTemplate(zones[z], mapLayout, z));
        else
            menu->restaurantCollections.emplace_back();  // no map for this zone
    }
    BuildHud(canvasObj, menu, hud);
    BuildHubEnergyBar(canvasObj);
    // The shared builder has already placed the bar, so it is found by name and moved to the hub's
    // own spot; if it is not there, nothing happens.
    if (auto* bar = canvasObj->Find("EnergyBar"))
        if (auto* rt = bar->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(V(hud, "energy", {-300, 770}));
    GameObject* levelPanel = nullptr;
    LevelSelectorController* selector = BuildLevelMap(canvasObj, menu, layout.value("levelMap", engine::Json::object()), levelPanel);
    // Comes after the level map and before the overlay, so panels put here cover the map but stay
    // under the popups.
    GameObject* cameraCanvas = GameObject::Create("CanvasCamera", canvasObj);
    engine::RectTransform::Stretch(cameraCanvas);
    menu->cameraCanvas = cameraCanvas;
    GameObject* overlay = GameObject::Create("Overlay", canvasObj);
    engine::RectTransform::Stretch(overlay);
    menu->overlayCanvas = overlay;
    // Must run before the lookup below, which expects to find "ShopIcon" under the overlay.
    menu->UiRewardPanel = BuildHubRewardPopup(overlay);
    if (auto* shop = overlay->Find("ShopIcon")) {
        // A button of the HUD: under the level map and the popups, which cover it while open.
        if (auto* hudObj = canvasObj->Find("Hud")) shop->SetParent(hudObj);
        menu->shopIcon = shop;
        // The hub's shop button opens the shop on its packages tab.
        if (auto* img = shop->GetComponent<engine::Image>()) img->raycastTarget = true;
        shop->AddComponent<engine::Button>()->onClick.AddListener([] { HubProviders::OpenShop(1); });
    }
    // Built under the overlay after the reward popup, so the quit question covers it.
    menu->uiQuitPanel = BuildQuitPanel(overlay);
    // Asks for the current menu when the callback runs, since the hub may have been rebuilt in the
    // meantime.
    menu->internetNoti = InternetWaringPanel::Template([] {
        if (auto* m = MainMenuController::Instance()) m->ReloadMenu();
    });
    BuildPopupTemplates(menu);
    // PopupLinks are global and outlast this scene, so the handlers look up the menu at each call
    // instead of capturing it; with no hub open they do nothing.
    PopupLinks::increaseCoin = [](engine::Vec3 at, int total) {
        if (auto* m = MainMenuController::Instance()) m->IncreaseCoin(at, total);
    };
    PopupLinks::increaseGem = [](engine::Vec3 at, int total) {
        if (auto* m = MainMenuController::Instance()) m->IncreaseGem(at, total);
    };
    // Returns null when there is no hub, so callers have to test the result before building under
    // it.
    PopupLinks::hubOverlayCanvas = [] {
        auto* m = MainMenuController::Instance();
        return m ? m->overlayCanvas.get() : nullptr;
    };
    // Fill all the fields before BuildHubPanels, which gets nothing but this struct to find the
    // canvases, the menu and the level map.
    HubSceneParts parts;
    parts.canvas = canvasObj;
    parts.overlayCanvas = overlay;
    parts.cameraCanvas = cameraCanvas;
    parts.menu = menu;
    parts.levelSelector = selector;
    parts.levelMapPanel = levelPanel;
    BuildHubPanels(parts);
    // Gacha and shop are optional and come last, when the canvases and panels they attach to
    // exist. A missing gacha is passed over quietly, while a missing shop is reported.
    if (HubProviders::buildGacha) HubProviders::buildGacha(cameraCanvas, overlay);
    if (HubProviders::buildShop) HubProviders::buildShop(parts);
    else HubProviders::Absent("shop");
}

}  // namespace jambry
