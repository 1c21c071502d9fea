#pragma once
// jambry-sdk-sample's process: options, the data folder, the back end (a given address, or one of
// its own on loopback), the SDK client, the demo scenes and the frame loop.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jambry::sample {

class SampleApp {
public:
    struct Options {
        bool headless = false;
        bool autoRun = false;
        bool help = false;
        std::optional<std::string> backendUrl;
        std::optional<std::filesystem::path> dataDir;
        std::optional<long long> frames;
    };

    // Nullopt (reason in error) for a bad command line.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    static int Main(int argc, char** argv);

    explicit SampleApp(Options options) : options_(std::move(options)) {}
    int Run();

private:
    Options options_;
};

}  // namespace jambry::sample
