#pragma once
// A tap on the shared reward popup's claim button, whichever of its two is shown (the wide one,
// or the one beside the doubling video), through the real hit test.
#include "core/RewardPanelController.h"
#include "tests/support/Taps.h"

#include <gtest/gtest.h>

namespace testsupport {

inline const engine::GameObject* ShownClaimButton(const jambry::RewardPanelController* popup) {
    if (!popup) return nullptr;
    const engine::GameObject* wide = popup->claimBtn.get();
    if (wide && wide->activeInHierarchy()) return wide;
    return popup->claim1Btn.get();
}

inline ::testing::AssertionResult TapClaim(const jambry::RewardPanelController* popup) {
    if (!popup) return ::testing::AssertionFailure() << "no reward popup";
    return TapOn(ShownClaimButton(popup));
}

}  // namespace testsupport
