/*
 * Hooks a log-writing handler onto the static events of AdInhouseController when the component
 * starts, with ads written as JSON text. The ids that Add returns are kept in members, and the
 * destructor hands them back to Remove so that the subscriptions end with the component.
 */
#include "sdk/inhouse/VarkelAdsEventController.h"

#include "engine/Log.h"
#include "sdk/inhouse/AdInhouseController.h"

namespace jambry {

void VarkelAdsEventController::Start() {
    using C = AdInhouseController;
    // The handlers capture nothing, so they use only the event's arguments and never this
    // component.
    click_ = C::OnAdClickEvent.Add([](const VarkelAdsData& d) { engine::Log::Info("Click Ad: {}", engine::ToJsonText(d)); });
    opened_ = C::OnAdOpenedEvent.Add([](const VarkelAdsData& d) { engine::Log::Info("Opened Ad: {}", engine::ToJsonText(d)); });
    close_ = C::OnAdCloseEvent.Add([](const VarkelAdsData& d) { engine::Log::Info("Close Ad: {}", engine::ToJsonText(d)); });
    loadFail_ = C::OnAdLoadFailEvent.Add([](const std::string& error) { engine::Log::Error("{}", error); });
    openFail_ = C::OnAdOpenFailEvent.Add([](const VarkelAdsData& d, const std::string& error) {
        engine::Log::Error("Open Ad {} fail: {}", d.fileName, error);
    });
}

VarkelAdsEventController::~VarkelAdsEventController() {
    using C = AdInhouseController;
    // An id still at zero means Start did not subscribe.
    if (click_) C::OnAdClickEvent.Remove(click_);
    if (opened_) C::OnAdOpenedEvent.Remove(opened_);
    if (close_) C::OnAdCloseEvent.Remove(close_);
    if (loadFail_) C::OnAdLoadFailEvent.Remove(loadFail_);
    if (openFail_) C::OnAdOpenFailEvent.Remove(openFail_);
}

}  // namespace jambry
