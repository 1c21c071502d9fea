#pragma once
// Frame time. The clock is injected: the app or a test passes each frame's step to World::Frame.

namespace engine {

class Time {
public:
    static float deltaTime();          // scaled
    static float unscaledDeltaTime();
    static double time();               // scaled seconds since start
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float s);  // 0 is the global pause
    static long long frameCount();
    static float fixedDeltaTime() { return 0.02f; }
    static int targetFrameRate() { return 60; }
};

}  // namespace engine
