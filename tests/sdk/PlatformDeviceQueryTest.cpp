// The login record's device fields come from the platform's device service.
#include "platform/Device.h"
#include "platform/Services.h"
#include "sdk/wire/PlatformDeviceQuery.h"

#include <gtest/gtest.h>

namespace jambry {
namespace {

// The answers differ from field to field, so a value copied into the wrong field shows. Only
// model() and info().deviceModel agree, so the check on deviceModel holds whichever of the two is
// read.
class FakeDevice : public platform::IDevice {
public:
    std::string uniqueId() override { return "0a1b2c"; }
    std::string model() const override { return "Bench"; }
    std::string appVersion() const override { return "3.1.4"; }
    platform::DeviceInfo info() const override {
        platform::DeviceInfo i;
        i.deviceName = "kitchen-pc";
        i.deviceModel = "Bench";
        i.deviceType = "Desktop";
        i.operatingSystemFamily = "Linux";
        i.processorType = "x86_64";
        i.processorCount = 8;
        i.systemMemorySize = 16000;
        return i;
    }
    bool isReachable() const override { return true; }
    void SetReachable(bool) override {}
    bool OpenLink(std::string_view) override { return false; }
    void Quit() override {}
    void Vibrate() override {}
};

TEST(PlatformDeviceQuery, FillsTheLoginRecord) {
    // The device and the query are both global to the process. They must be in place before the
    // record is built, and they are taken away again so that later tests do not meet them.
    platform::Services::SetDevice(std::make_unique<FakeDevice>());
    LoginInfo::SetDeviceQuery(PlatformDeviceQuery::Make("com.brenmo.game"));
    // The constructor does the reading: it trims " app " to "app", takes 1 as the os and asks the
    // query for the device fields, so the expectations below hold after the query is gone.
    LoginInfo info(" app ", 1);
    LoginInfo::SetDeviceQuery({});
    platform::Services::SetDevice(nullptr);

    EXPECT_EQ(info.appId, "app");
    EXPECT_EQ(info.deviceId, "0a1b2c");
    EXPECT_EQ(info.version, "3.1.4");
    EXPECT_EQ(info.os, 1);
    EXPECT_EQ(info.pkName, "com.brenmo.game");
    EXPECT_EQ(info.deviceName, "kitchen-pc");
    EXPECT_EQ(info.deviceModel, "Bench");
    EXPECT_EQ(info.deviceType, "Desktop");
    EXPECT_EQ(info.operatingSystemFamily, "Linux");
    EXPECT_EQ(info.processorType, "x86_64");
    EXPECT_EQ(info.processorCount, 8);
    EXPECT_EQ(info.systemMemorySize, 16000);
    EXPECT_TRUE(info.IsValid());
}

}  // namespace
}  // namespace jambry
