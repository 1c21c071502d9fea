#pragma once
// One island of the carousel: posed along the carousel by its position (nearer the centre, larger),
// showing the key count towards its threshold or the "unlocked" text, in an open or locked look.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace jambry {

struct Context;

class IslandElement : public engine::Component {
public:
    engine::Ref<engine::Text> keyCount;
    engine::Ref<engine::Image> islandImage;
    std::vector<std::string> islandMats;  // [0] open look, [1] locked look
    int unlockKeyThreshold = 0;
    // The island has a built zone behind it; one without shows "coming soon" and is never entered.
    bool hasContent = true;
    int totalKeyGranted = 0;
    int Index = -1;
    std::shared_ptr<Context> context;
    float currentPosition = 0;

    void SetupContext(std::shared_ptr<Context> c) { context = std::move(c); }
    void SetVisible(bool visible) { gameObject()->SetActive(visible); }
    bool IsVisible() const { return gameObject()->activeSelf(); }
    void UpdatePosition(float position);
    void OnClick();
    // The key label and look for a key count.
    void ShowKeys(int keys);

    void Start() override;
    void OnEnable() override { UpdatePosition(currentPosition); }

private:
    engine::Routine StartSteps();
};

}  // namespace jambry
