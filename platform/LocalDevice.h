#pragma once
// The desktop device. The unique id is 16 secure random bytes as 32 lower-case hex digits, made on
// first use and kept in the file "device_id" of the data folder (without a folder it lives only in
// memory). Links that pass the scheme check are recorded and, when opening is on, handed to
// "xdg-open" as one argument (fork/execvp, no shell).
#include "platform/Device.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class LocalDevice : public IDevice {
public:
    // openLinks false (headless, tests): accepted links are only recorded.
    explicit LocalDevice(std::filesystem::path dataFolder, bool openLinks = false);

    std::string uniqueId() override;
    std::string model() const override;
    std::string appVersion() const override;
    DeviceInfo info() const override;
    bool isReachable() const override { return reachable_.load(); }
    void SetReachable(bool reachable) override { reachable_.store(reachable); }
    bool OpenLink(std::string_view url) override;
    void Quit() override;
    void Vibrate() override;

    // True for an address OpenLink accepts: scheme http or https followed by "://" and a host, or
    // mailto followed by an address; no spaces or control characters.
    static bool IsOpenableLink(std::string_view url);

    std::vector<std::string> openedLinks() const;
    int vibrationCount() const { return vibrations_.load(); }
    void SetOpenLinks(bool open) { openLinks_ = open; }

private:
    std::filesystem::path folder_;
    bool openLinks_;
    std::atomic<bool> reachable_{true};
    std::atomic<int> vibrations_{0};
    mutable std::mutex mu_;
    std::string id_;
    std::vector<std::string> links_;
};

}  // namespace platform
