#pragma once
// The hub's progress notice of one quest: its title and description, and its bar running from
// the progress already announced to the progress counted since, with a tick once it is complete.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class Quest;

class QuestFloatUpNotification : public engine::Component {
public:
    engine::Ref<engine::Text> tittle, description, progressText;
    float originProgressWidth = 520;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Image> tickImage;
    // The notice's panel (shown while a notice runs).
    engine::Ref<engine::GameObject> panel;

    // Shows the notice of quest (its run lasts about 1.5 s); the caller keeps quest alive meanwhile.
    void Init(Quest* quest);
    void HideFloatNotification();

    // The notice under parent, hidden.
    static QuestFloatUpNotification* Build(engine::GameObject* parent);

private:
    engine::Routine Run(int tmpCount, int count, int threshold);
    float Width(int value, int threshold) const;
};

}  // namespace jambry
