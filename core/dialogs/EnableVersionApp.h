#pragma once
// The version label: "Ver " and the app version, followed by the player's paying type once the data
// service is up; it also hands the player class to analytics as "paying_type".
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace jambry {

class EnableVersionApp : public engine::Component {
public:
    engine::Ref<engine::Text> txtVersion;

    void Start() override;

private:
    engine::Routine Show();
};

}  // namespace jambry
