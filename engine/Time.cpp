/*
 * Static access to the frame clock of the current World, which is looked up anew on each call.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
double Time::time() { return World::Current().time().time; }
double Time::unscaledTime() { return World::Current().time().unscaledTime; }
float Time::timeScale() { return World::Current().time().timeScale; }
// A negative scale is stored as 0, so -1 pauses just as 0 does.
void Time::SetTimeScale(float s) { World::Current().time().timeScale = s < 0 ? 0 : s; }
long long Time::frameCount() { return World::Current().time().frameCount; }

}  // namespace engine
