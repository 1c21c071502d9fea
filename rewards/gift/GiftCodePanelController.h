#pragma once
// The gift-code popup: the player types a code, the gift-code service checks it, and the gift
// comes through the shared reward popup. Each failure shows its message and counts; closing the
// fifth failure closes the popup. The code is trimmed, a blank one never goes out, and a request
// without an answer fails after 15 s of real time.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace jambry {

class GiftCodePanelController : public UIView {
public:
    static constexpr int MaxCodeLength = 32;
    static constexpr float TimeoutSeconds = 15;
    static constexpr int MaxFailures = 5;

    using Callback = std::function<void(const std::string&)>;
    // The gift-code service: answers once, with the gift (GiftPack JSON) or a failure message.
    // Set by the app over the service SDK; while unset every claim fails at once.
    inline static engine::Link<void(const std::string& code, Callback onSuccess, Callback onFail)> redeemGiftCode{"GiftCodePanelController::redeemGiftCode", "rewards"};

    int checkCount = 0;
    engine::Ref<engine::InputField> giftCodeIf;
    engine::Ref<engine::Text> logTxt;
    engine::Ref<engine::GameObject> enterCodeLayer;
    engine::Ref<engine::GameObject> failLayer;
    engine::Ref<engine::GameObject> processingLayer;
    engine::Ref<engine::GameObject> closeBtn;

    void Awake() override;
    void OnClickClaim();
    void OnCheckSuccess(const std::string& giftPack);
    void OnCheckFail(const std::string& log);
    void OnClickCloseFailLayer();
    void OnHide() override;
    bool waiting() const { return waiting_ != 0; }

    // The code as it goes out: without surrounding blanks.
    static std::string Trim(const std::string& code);
    static engine::Template Template();

private:
    engine::Routine TimeOut(int request);
    bool pushed_ = false;
    bool closing_ = false;
    int waiting_ = 0;  // the request being waited for (0: none)
    int requests_ = 0;
};

}  // namespace jambry
