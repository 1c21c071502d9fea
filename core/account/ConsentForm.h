#pragma once
// The consent stand-in's form in the window, over every scene: accept, decline, or manage the two
// purposes (personalised ads, analytics) and save that choice. It destroys itself once answered.
#include "core/account/ConsentAnswer.h"
#include "engine/Component.h"

#include <functional>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace jambry {

class ConsentForm : public engine::Component {
public:
    using Answered = std::function<void(ConsentAnswer answer, bool personalisedAds, bool analytics)>;

    // Builds the form on its own top canvas.
    static ConsentForm* Open(Answered answered);
    static ConsentForm* Current() { return current_; }

    void OnClickAccept();
    void OnClickDecline();
    void OnClickManage();
    void OnClickToggleAds();
    void OnClickToggleAnalytics();
    void OnClickSave();

    bool managing() const;
    bool ads = false, analytics = false;

    void OnDestroy() override;

private:
    void Answer(ConsentAnswer a, bool personalisedAds, bool analyticsOn);
    void ShowToggles();

    inline static ConsentForm* current_ = nullptr;
    Answered answered_;
    engine::GameObject* main_ = nullptr;
    engine::GameObject* manage_ = nullptr;
    engine::Text* adsLabel_ = nullptr;
    engine::Text* analyticsLabel_ = nullptr;
    bool done_ = false;
};

}  // namespace jambry
