#pragma once
// Logs the configuration's environment and the login, and reads the SDK settings asset.
#include "engine/Component.h"

#include <cstdint>

namespace jambry::sample {

class TestSetting : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetAdjust() {}

private:
    std::uint64_t configId_ = 0, loginId_ = 0;
};

}  // namespace jambry::sample
