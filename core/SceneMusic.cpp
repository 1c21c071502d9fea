/*
 * Asks the shared audio service for the clip on start, unless its music source is already playing
 * it.
 */
#include "core/SceneMusic.h"

#include "core/AudioController.h"

namespace jambry {

void SceneMusic::Start() {
    auto* audio = AudioController::instance();
    if (!audio || clip.empty()) return;
    auto* player = audio->musicSource.get();
    if (player && player->clip == clip && player->isPlaying()) return;
    audio->PlayMusic(clip, loop);
}

}  // namespace jambry
