#pragma once
// The clear-data confirmation of the settings: Yes wipes the player's progress (and the account's
// cloud copy when signed in), then says so; its OK starts the game again from the fresh record.
// Without the network Yes opens the no-internet notice instead. No closes it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace jambry {

class ClearAllDataController : public engine::Component {
public:
    engine::Ref<engine::GameObject> question;  // the question with Yes and No
    engine::Ref<engine::GameObject> done;      // "your data was cleared" with OK
    engine::Ref<engine::GameObject> waiting;   // shown while the cloud copy is deleted

    static engine::Template Template();

    void Start() override;
    void OnClickYes();
    void OnClickNo();
    // The OK of the done message: closes and loads the fresh player.
    void OnClickDone();

private:
    void Cleared();
    engine::Routine Close(bool restart);
    bool busy_ = false;
};

}  // namespace jambry
