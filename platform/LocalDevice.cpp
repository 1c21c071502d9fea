/*
 * Answers questions about the desktop machine and carries out the few actions the program asks of
 * it: opening links, quitting and counting vibrations. The device id is settled once, from memory,
 * then the id file, then fresh random bytes, and kept in memory from then on. Links pass one check
 * before they are recorded and perhaps handed to a separate process. One mutex guards both the
 * cached id and the link list, while the reachable flag and vibration count are atomics.
 */
#include "platform/LocalDevice.h"

#include "engine/Crypto.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <fstream>
#include <random>
#include <thread>

namespace platform {

namespace {

constexpr const char* kIdFile = "device_id";
constexpr size_t kIdBytes = 16;

// Writes the high half of each byte first, so the byte 0x4f becomes "4f". The unsigned loop
// variable matters: a negative char would index outside the digits.
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Accepts exactly what Hex makes from kIdBytes bytes: 32 digits, lower case only. An id edited to
// upper case counts as damaged.
bool IsIdText(std::string_view s) {
    return s.size() == kIdBytes * 2 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewId() {
    if (auto bytes = engine::Crypto::RandomBytes(kIdBytes)) return Hex(*bytes);
    // The id is no secret; without the secure generator any good randomness does.
    std::random_device rd;
    std::string bytes;
    for (size_t i = 0; i < kIdBytes; ++i) bytes.push_back(static_cast<char>(rd() & 0xff));
    return Hex(bytes);
}

std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string SchemeOf(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return scheme;
}

// Starts the desktop opener without waiting for it: a short-lived child forks the opener and exits,
// so the opener is never left as a zombie of ours.
void StartOpener(const std::string& url) {
    // A std::string and not a literal, because execvp takes an array of non-const char pointers
    // that ends in null.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        engine::Log::Error("Could not start the link opener");
        return;
    }
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv.data());
            // Reached only when execvp fails. _exit skips the exit handlers and stream buffers
            // copied from the parent, which would otherwise run or be flushed a second time.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // The child exits right after its fork, so this wait is short; it is repeated when a signal
    // interrupts it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

std::string ReadCpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) return Trimmed(line.substr(colon + 1));
        }
    }
    return {};
}

}  // namespace

LocalDevice::LocalDevice(std::filesystem::path dataFolder, bool openLinks)
    : folder_(std::move(dataFolder)), openLinks_(openLinks) {}

std::string LocalDevice::uniqueId() {
    // Held through the read and the write, so two threads asking first can't make two different
    // ids.
    std::lock_guard lock(mu_);
    if (!id_.empty()) return id_;
    if (folder_.empty()) {
        id_ = NewId();
        engine::Log::Warning("No data folder: the device id is kept for this run only");
        return id_;
    }
    auto path = folder_ / kIdFile;
    if (auto text = engine::Files::ReadAll(path)) {
        // Trimming lets a file that gained a trailing newline still pass the check.
        std::string id = Trimmed(*text);
        if (IsIdText(id)) {
            id_ = id;
            return id_;
        }
        engine::Log::Warning("The device id file is unreadable; it is kept aside and a new id is made");
        engine::Files::MoveAside(path);
    }
    id_ = NewId();
    // A failed write still leaves id_ set, so the id stays the same until the program ends.
    if (!engine::Files::WriteAtomic(path, id_)) engine::Log::Error("Could not keep the device id; it lasts for this run");
    return id_;
}

std::string LocalDevice::model() const {
    utsname u{};
    std::string os = uname(&u) == 0 ? std::string(u.sysname) : std::string("Unknown");
    return "Desktop " + os;
}

std::string LocalDevice::appVersion() const { return JAMBRY_VERSION; }

DeviceInfo LocalDevice::info() const {
    DeviceInfo d;
    d.deviceModel = model();
    d.deviceName = d.deviceModel;
    d.deviceType = "Desktop";
    utsname u{};
    if (uname(&u) == 0) {
        d.operatingSystemFamily = u.sysname;
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
    }
    d.processorType = ReadCpuModel();
    d.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for an unknown value, and the size then keeps its default. The product is
    // taken in long long and turned into megabytes: 4194304 pages of 4096 bytes give 16384.
    if (pages > 0 && pageSize > 0)
        d.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    return d;
}

bool LocalDevice::IsOpenableLink(std::string_view url) {
    if (url.empty() || url.size() > 8192) return false;
    if (std::any_of(url.begin(), url.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        }))
        return false;
    std::string scheme = SchemeOf(url);
    // The url is not empty here, so the offset is in range even when the scheme is empty. For
    // "mailto:a" the scheme has 6 characters and the rest is "a".
    auto rest = url.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool LocalDevice::OpenLink(std::string_view url) {
    if (!IsOpenableLink(url)) {
        // The scheme alone is logged; the rest of a refused text may be anything.
        std::string scheme = SchemeOf(url);
        engine::Log::Warning("Refused to open a link with scheme \"{}\": only http, https and mailto are opened",
                             scheme.empty() ? std::string("(none)") : scheme);
        return false;
    }
    std::string link(url);
    {
        // The lock covers only the list, so starting the opener doesn't hold up other callers.
        std::lock_guard lock(mu_);
        links_.push_back(link);
    }
    engine::Log::Info("Opening a {} link", SchemeOf(url));
    if (openLinks_) StartOpener(link);
    return true;
}

void LocalDevice::Quit() {
    if (engine::World::HasCurrent()) engine::World::Current().RequestQuit();
    else engine::Log::Warning("Quit asked with no engine world running");
}

void LocalDevice::Vibrate() { vibrations_.fetch_add(1); }

std::vector<std::string> LocalDevice::openedLinks() const {
    std::lock_guard lock(mu_);
    return links_;
}

}  // namespace platform
