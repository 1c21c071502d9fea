/*
 * Makes the back button, when one is set, load the demo's main scene.
 */
#include "sample/BackController.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace jambry::sample {

void BackController::Start() {
    if (btnBack) btnBack->onClick.AddListener([] { engine::SceneManager::LoadScene("MainSampleScene"); });
}

}  // namespace jambry::sample
