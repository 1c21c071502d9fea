#pragma once
// The tracking bridge: a persistent component that listens to every mediation callback of every ad
// kind and writes the SDK's ad lifecycle event ("ads_tracking") for it.
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/AdNetwork.h"

#include <string>
#include <utility>
#include <vector>

namespace jambry {

enum class AdType : int;

class VarkelMaxTracking : public engine::Component {
public:
    inline static engine::Ref<VarkelMaxTracking> instance;

    // Creates the persistent object "VarkelMaxTracking" once (a second call does nothing).
    static void Initialize();
    // The load request of a unit ("load"); nothing in the game calls it.
    static void LoadAd(AdType adType, const std::string& adUnitId);

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::pair<platform::AdKind, std::vector<int>>> subscriptions_;
};

}  // namespace jambry
