#pragma once
// The music a screen plays while it is shown (the start screen's and the hub's theme): started
// through the sound service when the screen starts, so the music switch applies, and left running
// when the clip is already playing (going back and forth between screens does not restart it).
#include "engine/Component.h"

#include <string>

namespace jambry {

class SceneMusic : public engine::Component {
public:
    std::string clip;
    bool loop = true;

    void Start() override;
};

}  // namespace jambry
