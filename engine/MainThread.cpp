/*
 * Moves slow work off the main thread and brings its follow-up back. A job runs on one of a few
 * pool threads, then its continuation goes into a locked queue that the main thread empties with
 * Drain. The pool starts with the first job and, once stopped, starts again with the next. Waiting
 * for the pool covers the work and the posting of continuations, but not their execution.
 */
#include "engine/MainThread.h"

#include "engine/Log.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

struct MainQueue {
    std::mutex mu;
    std::vector<std::function<void()>> q;
    // Until BindToThisThread is called, the thread that first touches the queue counts as the main
    // one.
    std::thread::id mainId = std::this_thread::get_id();
};

MainQueue& Main() {
    static MainQueue m;
    return m;
}

class Pool {
public:
    ~Pool() { Stop(); }

    void Submit(std::function<void()> job) {
        std::unique_lock lock(mu_);
        if (workers_.empty()) StartLocked();
        jobs_.push_back(std::move(job));
        ++pending_;
        cv_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mu_);
        idle_.wait(lock, [&] { return pending_ == 0; });
    }

    void Stop() {
        {
            std::unique_lock lock(mu_);
            if (workers_.empty()) return;
            stopping_ = true;
            cv_.notify_all();
        }
        // Joined without the lock, which the workers need to take their remaining jobs and finish.
        for (auto& t : workers_) t.join();
        std::unique_lock lock(mu_);
        workers_.clear();
        stopping_ = false;
    }

private:
    void StartLocked() {
        // hardware_concurrency may be 0 when unknown: 0 gives 2 threads, 3 gives 3 and 16 gives 4.
        unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Loop(); });
    }

    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mu_);
                cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                // Stopping alone does not end a worker; it leaves only when the queue is empty, so
                // queued jobs still run.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error("Background job failed: {}", e.what());
            }
            std::unique_lock lock(mu_);
            if (--pending_ == 0) idle_.notify_all();
        }
    }

    std::mutex mu_;
    std::condition_variable cv_, idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    // Jobs queued or running. It is lowered after the job has run, so WaitIdle does not return
    // during one.
    int pending_ = 0;
    bool stopping_ = false;
};

Pool& Workers() {
    static Pool p;
    return p;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
    auto& m = Main();
    std::lock_guard lock(m.mu);
    m.q.push_back(std::move(fn));
}

int MainThread::Drain() {
    auto& m = Main();
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(m.mu);
        if (m.q.empty()) return 0;
        // Taking the whole batch lets callbacks run unlocked, so they may Post; what they add
        // waits for the next Drain.
        now.swap(m.q);
    }
    int n = 0;
    for (auto& fn : now) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("Main-thread continuation failed: {}", e.what());
        }
        ++n;
    }
    return n;
}

void MainThread::BindToThisThread() {
    auto& m = Main();
    std::lock_guard lock(m.mu);
    m.mainId = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    auto& m = Main();
    std::lock_guard lock(m.mu);
    return m.mainId == std::this_thread::get_id();
}

void Background::Run(std::function<void()> work, std::function<void()> then) {
    Workers().Submit([work = std::move(work), then = std::move(then)]() mutable {
        try {
            if (work) work();
        } catch (const std::exception& e) {
            Log::Error("Background work failed: {}", e.what());
        }
        // Posted even if work threw, so a continuation cannot take its running as a sign of
        // success.
        if (then) MainThread::Post(std::move(then));
    });
}

void Background::WaitIdle() { Workers().WaitIdle(); }

void Background::Shutdown() { Workers().Stop(); }

}  // namespace engine
