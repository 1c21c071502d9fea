/*
 * Fills the goals card from the current level, then runs a timed routine that sends icon copies
 * flying and hands over to play. Start resolves the texts and keeps the chosen sprite names, which
 * the routine reads after its first wait to dress the copies. At the handover a flag is raised
 * before the start message goes out, so a listener asking whether the card still shows gets "no".
 * The copies are built under the canvas, not under the card, so hiding the card does not take them
 * away in mid-flight.
 */
#include "kitchen/GoalsTarget.h"

#include "core/MessageManager.h"
#include "core/TextParse.h"
#include "core/UIController.h"
#include "engine/Localization.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "kitchen/CodeTable.h"
#include "kitchen/CurrentLevel.h"
#include "kitchen/GameController.h"

namespace jambry {

namespace {

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Gives an empty string when the table yields no key for the code.
std::string Localised(const std::vector<std::string>& keys, int code, const char* what) {
    auto* key = CodeTable::At(keys, code, what);
    return key ? engine::Localization::Get(*key) : std::string();
}

// Shows a rule's icon and text, both taken from its own code (hides both for code 0 or below); the
// text fills "{0}" with amount. The sprite shown, or "".
std::string ShowRule(engine::Image* icon, engine::Text* text, const std::vector<std::string>& sprites, int code,
                     const std::vector<std::string>& terms, const std::string& amount, const char* what) {
    // Codes count from 1 and the tables from 0, so code 1 reads the first entry; 0 or below means
    // the level has no such rule.
    const bool shown = code >= 1;
    Show(icon, shown);
    Show(text, shown);
    if (!shown) return {};
    if (text) text->text = TextParse::FormatIndexed(Localised(terms, code, what), {amount});
    auto* sprite = CodeTable::At(sprites, code, what);
    if (!sprite) return {};
    if (icon) icon->sprite = *sprite;
    return *sprite;
}

}  // namespace

void GoalsTarget::Start() {
    levelData = CurrentLevel::Get();
    // The routine can be started this early because it needs the sprite names only after its first
    // wait, when the rest of Start has filled them.
    StartRoutine(CanBackBasePanel());
    const int goal = levelData.ObjectiveType();
    if (auto* s = CodeTable::At(objectiveSprites, goal, "goal sprites")) {
        objectiveSprite_ = *s;
        if (auto* icon = objectiveIcon.get()) icon->sprite = *s;
    }
    if (auto* t = objectiveText.get()) t->text = std::to_string(levelData.Objective());
    if (auto* t = goalText.get()) t->text = Localised(goalterms, goal, "goal texts");

    // Each rule's text is its own code's, the limit's with its number.
    const int condition = levelData.ConditionType();
    if (condition < 1)
        if (auto* icon = conditionIcon.get()) icon->SetEnabled(false);
    conditionSprite_ = ShowRule(conditionIcon.get(), conditionText.get(), conditionSprites, condition, conditionTerms, {},
                                "condition");
    const int limit = levelData.LimitType();
    limitSprite_ = ShowRule(limitIcon.get(), limitText.get(), limitSprites, limit, limitTerms,
                            std::to_string(levelData.Limit()), "limit");
    anim = GetComponent<engine::Animator>();
}

engine::Routine GoalsTarget::CanBackBasePanel() {
    // Kept as a Ref and asked again after the wait, since the controller may be gone a second
    // later.
    engine::Ref<GameController> game(engine::FindObjectOfType<GameController>());
    if (auto* g = game.get()) g->isShowAds = true;
    if (auto* ui = UIController::Instance()) ui->SetCanBack(false);
    co_await engine::WaitForSeconds(1.0f);

    if (auto* g = game.get()) g->isShowAds = false;
    auto* g = game.get();
    auto iconOf = [](engine::Component* c) { return c ? c->gameObject() : nullptr; };
    // Without a controller or a bar icon the target is null, and StartMove then ends the flight
    // where it began.
    engine::GameObject* copy = StartMove(objectiveTemplate, iconOf(objectiveIcon.get()), g ? g->objectiveIcon.get() : nullptr);
    if (copy && !objectiveSprite_.empty())
        if (auto* img = copy->GetComponent<engine::Image>()) img->sprite = objectiveSprite_;
    // The same test as ShowRule's, so a copy flies only for a rule that the card shows.
    if (levelData.LimitType() > 0) {
        copy = StartMove(limitTemplate, iconOf(limitIcon.get()), g ? g->limitIcon.get() : nullptr);
        if (copy && !limitSprite_.empty())
            if (auto* img = copy->GetComponent<engine::Image>()) img->sprite = limitSprite_;
    }
    if (levelData.ConditionType() > 0) {
        copy = StartMove(conditionTemplate, iconOf(conditionIcon.get()), g ? g->conditionIcon.get() : nullptr);
        if (copy && !conditionSprite_.empty())
            if (auto* img = copy->GetComponent<engine::Image>()) img->sprite = conditionSprite_;
    }
    // With the default durations a flight takes 2 + 1.2 + 0.8 + 0.83 = 4.83 s, so play starts
    // about 1.6 s before the icons land.
    co_await engine::WaitForSeconds(3.2f);

    if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
    handedOver_ = true;
    if (auto* bus = MessageManager::instance())
        bus->SendMessage(Message(CookingMessageType::OnGameStart,
                                 {levelData.ObjectiveType(), levelData.LimitType(), levelData.ConditionType(),
                                  levelData.chapter, levelData.id}));
    gameObject()->SetActive(false);
}

bool GoalsTarget::Showing() {
    auto* card = engine::FindObjectOfType<GoalsTarget>();
    return card && !card->handedOver_;
}

engine::GameObject* GoalsTarget::StartMove(const engine::Template& t, engine::GameObject* start,
                                           engine::GameObject* end) {
    if (!t) return nullptr;
    engine::GameObject* canvas = engine::GameObject::FindByName("Canvas");
    engine::GameObject* copy = engine::Instantiate(t, canvas);
    if (!copy) return nullptr;
    // The template's own scale has to be read before it is zeroed: the copy grows from nothing to
    // 0.8 of it.
    const engine::Vec3 s = copy->transform().localScale;
    copy->transform().localScale = engine::Vec3::Zero();
    const engine::Vec3 from = start ? start->transform().position() : copy->transform().position();
    copy->transform().SetPosition(from);
    const engine::Vec3 to = end ? end->transform().position() : from;

    // The random direction is stretched to length 1, so the midpoint lies half a unit from the
    // start whichever way it points. A vector too short to divide by becomes zero, and the
    // midpoint is then the start itself.
    engine::Vec2 d = engine::Random::insideUnitCircle();
    const float len = d.Length();
    d = len > 0.00001f ? d * (1.0f / len) : engine::Vec2{};
    const engine::Vec3 mid = from + engine::Vec3{d.x, d.y, 0} * 0.5f;

    // The callback runs seconds later, when the copy may already be destroyed, so it holds a Ref
    // and checks it instead of keeping the raw pointer.
    engine::Ref<engine::GameObject> ref(copy);
    auto seq = engine::Tweens::Sequence();
    // Appended steps run one after another, while the joined punch starts together with the move
    // to the midpoint.
    seq.Append(engine::Tweens::Scale(copy, s * 0.8f, scaleDuration).SetEase(engine::Ease::OutBounce))
        .AppendInterval(1.2f)
        .Append(engine::Tweens::Move(copy, mid, 0.8f).SetEase(engine::Ease::OutSine))
        .Join(engine::Tweens::PunchScale(copy, s * (1.01f * 0.8f), 0.1f, 20, 0.01f).SetEase(engine::Ease::InOutElastic))
        .Append(engine::Tweens::Move(copy, to, moveDuration).SetEase(engine::Ease::InOutSine))
        .SetTarget(copy)
        .SetUpdate(true)
        .OnComplete([ref] {
            if (auto* c = ref.get()) {
                c->SetAsFirstSibling();
                if (auto* first = c->GetChild(0)) first->SetActive(false);
            }
        });
    return copy;
}

}  // namespace jambry
