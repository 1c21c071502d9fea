#pragma once
// A fresh set of platform services on a temporary data folder, with an engine world to step.
#include "engine/MainThread.h"
#include "platform/LocalDevice.h"
#include "platform/Services.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace platformtest {

class PlatformTest : public testsupport::EngineTest {
protected:
    PlatformTest() {
        engine::MainThread::BindToThisThread();
        platform::Services::Reset();
        auto d = std::make_unique<platform::LocalDevice>(data.path());
        device = d.get();
        platform::Services::SetDevice(std::move(d));
    }
    ~PlatformTest() override {
        engine::Background::WaitIdle();
        platform::Services::Reset();
    }

    // Steps frames until done() holds or about 20 s of real time have passed; true when it held.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000; ++i) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    platform::LocalDevice* device = nullptr;
};

}  // namespace platformtest
