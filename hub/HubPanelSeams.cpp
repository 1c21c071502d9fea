/*
 * Passes the panels' shop and experience requests to whichever callbacks are set; without one,
 * just OpenShop leaves a log line.
 */
#include "hub/HubPanelSeams.h"

#include "engine/Log.h"

namespace jambry {

void HubPanelSeams::OpenShop(int tab) {
    if (openShopPanel) return openShopPanel(tab);
    engine::Log::Info("Hub: no shop to open on tab {}", tab);
}

void HubPanelSeams::IncreaseExp(engine::Vec3 from, int amount) {
    if (increaseExp) increaseExp(from, amount);
}

}  // namespace jambry
