#pragma once
// The transaction overlay every money purchase shows: "Processing" from the tap on a store button
// until the store answers; on success a short confirmation that takes no taps and goes after 2 s;
// on a failure the reason in plain words, which stays up until a double tap or 7 s of game time; a
// purchase the store has not settled yet says so. One overlay lives for the whole run. The button
// that started the purchase stays held while the overlay shows (its confirmation included), so a
// second tap on it in that time buys nothing.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "platform/Store.h"

#include <optional>
#include <string>

namespace engine {
class Text;
}

namespace jambry {

class IAPTransactionStatus : public engine::Component {
public:
    static constexpr int kSortingOrder = 29000;  // above the game's popups, below the store's card
    static constexpr engine::Color kInk{0.15f, 0.2f, 0.3f, 1};
    static constexpr double kConfirmationSeconds = 2;

    // The live overlay, made (and kept across scenes) at the first use.
    static IAPTransactionStatus* Instance();
    static IAPTransactionStatus* instance() { return instance_.get(); }

    engine::Ref<engine::Text> transactionStatus;  // headline
    engine::Ref<engine::Text> buyStatus;          // detail
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> shade;  // takes the taps while the store works and on a failure
    bool autoClose = false;  // a failure message is up
    double confirmedAt = -1; // when the success confirmation (or the pending note) went up
    double timeStamp = 0;
    double clickTimeStamp = -1;

    // hold: the hold of the tapped buy button, kept until the overlay goes.
    void OpenTransactionOverlay(engine::Button::Hold hold = {});
    // reason is read only on a failure with a product.
    void ShowStatus(bool isSuccess, const std::string& productId, platform::PurchaseFailureReason reason);
    // Paid, but the grant waits for the store (delivered at the next start or by the store's listener).
    void ShowPending();
    // The player's words for a failure.
    static std::string ReasonText(platform::PurchaseFailureReason reason);
    bool shown() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Hide();
    engine::Button::Hold hold_;
    void ShowNote(const char* title, const char* detail);
    inline static engine::Ref<IAPTransactionStatus> instance_;
};

}  // namespace jambry
