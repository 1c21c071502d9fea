/*
 * Creates in code the objects of the two event maps and of the intro popup, and connects them to
 * their controllers. Attach builds both maps straight away with hidden panels. Rows, key boxes,
 * effects and the intro are templates, functions that build their objects only when a controller
 * instantiates them under a parent. Buttons reach their controllers through a Ref checked at the
 * tap. Object names and the order of list entries are part of the contract with the controllers.
 */
#include "rewards/events/EventMapBuilder.h"

#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/events/EventLevelBoxController.h"
#include "rewards/events/EventLevelBtnController.h"
#include "rewards/events/EventLevelSelectorController.h"
#include "rewards/events/EventRewardIntroController.h"

#include <string>

namespace jambry {
namespace {

using engine::GameObject;
using engine::UiBuild;
using engine::Vec2;

constexpr engine::Color kInk = Theme::kInk;  // dark text on the light frames, their title bands and the cakes

std::string L(const std::string& key, const char* fallback) { return engine::Localization::GetOr(key, fallback); }

// The listener keeps a Ref instead of a pointer, so a tap after the controller is destroyed does
// nothing. The handler can therefore take a plain reference and needs no null check.
template <class T, class F>
void OnClick(engine::Button* b, engine::Ref<T> ref, F f) {
    b->onClick.AddListener([ref, f] {
        if (auto* p = ref.get()) f(*p);
    });
}

engine::Template RowTemplate() {
    return [](GameObject* parent) {
        // The number comes from the children present before this one, so the first row in an empty
        // container is Row1.
        GameObject* row = GameObject::Create("Row" + std::to_string(parent->childCount() + 1), parent);
        // The row starts at the container's origin and Build moves it down. At 210 high and 227
        // apart, rows leave a gap of 17.
        engine::RectTransform::Place(row, {0, 0}, {1000, 210});
        for (int i = 0; i < 3; ++i) {
            // The three buttons sit at x -300, 0 and 300. Build finds them by the names Level1 to
            // Level3 and turns off those it does not need, so the locked cake and the number are
            // only starting values.
            auto* btn = UiBuild::AddButton(row, "Level" + std::to_string(i + 1), "level_cake_locked",
                                           {-300.0f + 300.0f * static_cast<float>(i), 0}, {190, 180}, "");
            GameObject* b = btn->gameObject();
            auto* level = b->AddComponent<EventLevelBtnController>();
            level->cakeBackground = btn->gameObject()->GetComponent<engine::Image>();
            level->levelIndex = UiBuild::AddText(b, "Number", "1", {0, -28}, {120, 60}, 44);
            level->levelIndex->color = kInk;
            auto* frame = UiBuild::AddImage(b, "Focus", "level_focus", {0, 0}, {220, 210});
            // The frame is larger than the button and lies over it. Taking no raycasts, it lets
            // taps through to the cake below; the key is treated the same way.
            frame->raycastTarget = false;
            level->focusFrame = frame->gameObject();
            auto* key = UiBuild::AddImage(b, "Key", "key_icon", {70, 60}, {64, 64});
            key->raycastTarget = false;
            level->key = key->gameObject();
            engine::Ref<EventLevelBtnController> ref(level);
            OnClick(btn, ref, [](EventLevelBtnController& l) { l.OnSelectLevel(); });
        }
        return row;
    };
}

// The box is made at the row's origin, and Build then moves it onto a free button's place. Its
// count text at -112 sits just under the image, whose lower edge is at -95.
engine::Template BoxTemplate() {
    return [](GameObject* parent) {
        auto* btn = UiBuild::AddButton(parent, "KeyBox", "key_box", {0, 0}, {200, 190}, "");
        GameObject* o = btn->gameObject();
        auto* box = o->AddComponent<EventLevelBoxController>();
        box->boxSkeleton = o->AddComponent<engine::SkeletonAnimation>("key_box");
        box->keyCountText = UiBuild::AddText(o, "Count", "0/0", {0, -112}, {180, 44}, 34);
        box->keyCountText->color = kInk;
        // A template inside a template: the sparkle is made only when the box asks for it, and it
        // does not block taps on the box.
        box->openBoxEffectTemplate = [](GameObject* p) {
            auto* img = UiBuild::AddImage(p, "OpenEffect", "hub_sparkle", {0, 0}, {260, 260});
            img->raycastTarget = false;
            return img->gameObject();
        };
        // This stores the function that builds the intro; no popup exists until the box
        // instantiates it.
        box->eventIntroTemplate = EventMapBuilder::IntroTemplate();
        engine::Ref<EventLevelBoxController> ref(box);
        OnClick(btn, ref, [](EventLevelBoxController& b) { b.OnClickBox(); });
        return o;
    };
}

// The root carries the controller and the animator and stays active; the visible parts go under
// Panel. That split lets the map register itself, run its routines and update while nothing is on
// screen.
void BuildMap(GameObject* overlay, int chapter) {
    GameObject* root = GameObject::Create(chapter == 51 ? "EventLevelSelector" : "EventLevelSelector2", overlay);
    engine::RectTransform::Stretch(root);
    root->AddComponent<engine::Animator>("Popup");
    auto* map = root->AddComponent<EventLevelSelectorController>();
    // Set after the component is added, which is early enough: Awake only registers the map, and
    // ForChapter and Reopen read the chapter later.
    map->eventResId = chapter;
    engine::Ref<EventLevelSelectorController> ref(map);
    GameObject* panel = GameObject::Create("Panel", root);
    engine::RectTransform::Stretch(panel);
    map->levelSelectPanel = panel;
    UiBuild::AddImage(panel, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    UiBuild::AddImage(panel, "Frame", "level_map_frame", {0, -60}, {1060, 1700})->raycastTarget = false;
    UiBuild::AddText(panel, "Title", chapter == 51 ? L("res_name_51", "BBQ Party") : L("res_name_52", "Italian Week"),
                     {0, 730}, {800, 90}, 52)
        ->color = kInk;
    OnClick(UiBuild::AddButton(panel, "CloseBtn", "btn_close", {460, 730}, {100, 100}, ""), ref,
            [](EventLevelSelectorController& m) { m.HidePanel(); });
    // The rows, in a clipped list.
    const Vec2 listSize{1000, 1000};
    GameObject* list = UiBuild::AddImage(panel, "List", "", {0, 140}, listSize)->gameObject();
    // Fully transparent, so the list area clips the rows while the map frame behind it stays
    // visible.
    list->GetComponent<engine::Image>()->color = {0, 0, 0, 0};
    list->AddComponent<engine::Mask>();
    GameObject* content = GameObject::Create("Content", list);
    // The first row's centre is at 500 - 120 = 380, so its upper edge at 485 is 15 below the top
    // of the list. Init records this position as the scroll origin, so moving it here needs no
    // change there.
    map->levelContainer = engine::RectTransform::Place(content, {0, listSize.y / 2 - 120}, {1000, 210});
    map->levelContainerTemplate = RowTemplate();
    map->keyBoxTemplate = BoxTemplate();
    // The detail area.
    GameObject* detail = UiBuild::AddImage(panel, "Detail", "level_detail_frame", {0, -560}, {1000, 300})->gameObject();
    // One mark for each of the three sub-levels, at x -380, -270 and -160. OnSelectLevel fills
    // them by index, so they must be added from left to right.
    for (int i = 0; i < 3; ++i) {
        auto* img = UiBuild::AddImage(detail, "SubLevel" + std::to_string(i + 1), "sublevel_todo",
                                      {-380.0f + 110.0f * static_cast<float>(i), 70}, {90, 90});
        img->raycastTarget = false;
        map->subLevelBtns.emplace_back(img);
    }
    // The sprites and the 0 here are placeholders until OnSelectLevel writes the chosen level's
    // values.
    map->objectiveIcon = UiBuild::AddImage(detail, "Objective", "goal_gold", {-400, -50}, {100, 100});
    map->objectiveText = UiBuild::AddText(detail, "ObjectiveText", "0", {-290, -50}, {120, 70}, 44);
    map->objectiveText->color = kInk;
    map->limitIcon = UiBuild::AddImage(detail, "Limit", "limit_time", {-160, -50}, {100, 100});
    map->conditionIcon = UiBuild::AddImage(detail, "Condition", "condition_no_burn", {-40, -50}, {100, 100});
    auto* play = UiBuild::AddButton(panel, "PlayBtn", "btn_green", {0, -820}, {400, 140}, L("hub_play", "Play"));
    map->playBtn = play->gameObject();
    OnClick(play, ref, [](EventLevelSelectorController& m) { m.OnClickPlay(); });
    // Play stays hidden until a level at state 0 is selected, so it cannot be tapped without a
    // selection.
    play->gameObject()->SetActive(false);
    // OnClickPlay makes this under the Play button and removes it after a second.
    map->tapParticle = [](GameObject* p) {
        auto* img = UiBuild::AddImage(p, "TapEffect", "hub_sparkle", {0, 0}, {200, 200});
        img->raycastTarget = false;
        return img->gameObject();
    };
    // Only the panel is turned off. An inactive root could not run the routine that reopens the
    // map after a level.
    panel->SetActive(false);
}

}  // namespace

// Call it once per hub: a second call would add another pair of maps, and ForChapter would return
// just one of each pair.
void EventMapBuilder::Attach(GameObject* overlay) {
    BuildMap(overlay, 51);
    BuildMap(overlay, 52);
}

// Each call returns a fresh template, and each use of it builds a separate popup with its own
// controller and cards.
engine::Template EventMapBuilder::IntroTemplate() {
    return [](GameObject* parent) {
        GameObject* o = GameObject::Create("EventIntro", parent);
        engine::RectTransform::Stretch(o);
        o->AddComponent<engine::Animator>("Popup");
        auto* intro = o->AddComponent<EventRewardIntroController>();
        engine::Ref<EventRewardIntroController> ref(intro);
        UiBuild::AddImage(o, "Shade", "popup_shade", {0, 0}, {1080, 1920});
        GameObject* frame = UiBuild::AddImage(o, "Frame", "popup_frame", {0, 0}, {860, 900})->gameObject();
        UiBuild::AddText(frame, "Title", L("event_intro_title", "Event restaurant"), {0, 360}, {700, 90}, 54)->color = kInk;
        intro->countDownText = UiBuild::AddText(frame, "CountDown", "", {0, 270}, {500, 60}, 40);
        intro->countDownText->color = kInk;
        // Six cards cover three layouts: the first alone in the centre, the next two as a pair at
        // -150 and 150, the last three in a row at -260, 0 and 260. The first and fifth share a
        // place and would overlap if shown together.
        const Vec2 places[6] = {{0, 40}, {-150, 40}, {150, 40}, {-260, 40}, {0, 40}, {260, 40}};
        for (const Vec2& at : places) {
            GameObject* card = UiBuild::AddImage(frame, "Reward", "booster_slot", at, {220, 240})->gameObject();
            UiBuild::AddImage(card, "Icon", "coin", {0, 30}, {130, 130})->raycastTarget = false;
            UiBuild::AddText(card, "Amount", "", {0, -80}, {210, 60}, 38)->color = kInk;
            // Cards start hidden and are kept in the order of the places, since they share one
            // name and can be told apart only by index.
            card->SetActive(false);
            intro->rewardElements.emplace_back(card);
        }
        OnClick(UiBuild::AddButton(frame, "PlayBtn", "btn_green", {0, -300}, {340, 120}, L("hub_play", "Play")), ref,
                [](EventRewardIntroController& i) { i.OnClickPlay(); });
        OnClick(UiBuild::AddButton(frame, "CloseBtn", "btn_close", {370, 390}, {100, 100}, ""), ref,
                [](EventRewardIntroController& i) { i.OnClickClose(); });
        return o;
    };
}

}  // namespace jambry
