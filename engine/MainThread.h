#pragma once
// Continuations onto the main thread, and a small worker pool for HTTP and file work.
#include <functional>

namespace engine {

class MainThread {
public:
    // Queues fn to run on the main thread at the start of the next frame. Callable from any thread.
    static void Post(std::function<void()> fn);
    // Runs everything queued so far (the frame loop calls this). Returns how many ran.
    static int Drain();
    // Marks the calling thread as the main thread (the app and test fixtures do).
    static void BindToThisThread();
    static bool IsMainThread();
};

class Background {
public:
    // Runs work on the worker pool, then posts then() back to the main thread.
    static void Run(std::function<void()> work, std::function<void()> then = {});
    // Waits until every job handed over so far has finished its work (tests, quit).
    static void WaitIdle();
    // Stops the workers after the queued jobs (app exit). Run() afterwards starts them again.
    static void Shutdown();
};

}  // namespace engine
