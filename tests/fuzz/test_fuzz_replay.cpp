// The committed inputs of the fuzz targets: each seed (fuzz/corpus/<target>/) and each input that
// once crashed a reader (fuzz/regressions/<target>/) goes through the target's entry point, so
// every build replays them, not only the fuzzing one.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using jambry::FuzzTargets;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each folder under fuzz/corpus and fuzz/regressions names a target that exists.
TEST(FuzzReplay, EveryInputFolderNamesATargetAndEveryTargetHasSeeds) {
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path root = fs::path(JAMBRY_FUZZ_DIR) / kind;
        if (!fs::exists(root)) continue;
        for (const auto& folder : fs::directory_iterator(root))
            EXPECT_NE(FuzzTargets::Find(folder.path().filename().string()), nullptr) << folder.path();
    }
    for (const auto& t : FuzzTargets::All()) {
        const fs::path seeds = fs::path(JAMBRY_FUZZ_DIR) / "corpus" / t.name;
        EXPECT_TRUE(fs::exists(seeds) && !fs::is_empty(seeds)) << t.name << " has no seeds";
    }
}

TEST(FuzzReplay, SeedsAndRegressionInputsRunThroughTheirTargets) {
    int inputs = 0;
    for (const auto& t : FuzzTargets::All()) {
        for (const char* kind : {"corpus", "regressions"}) {
            const fs::path folder = fs::path(JAMBRY_FUZZ_DIR) / kind / t.name;
            if (!fs::exists(folder)) continue;
            std::set<fs::path> files;  // a fixed order
            for (const auto& e : fs::directory_iterator(folder))
                if (e.is_regular_file()) files.insert(e.path());
            for (const auto& f : files) {
                SCOPED_TRACE(f.string());
                std::fprintf(stderr, "%s\n", f.c_str());  // the input a crash came from
                t.run(ReadBytes(f));  // a failure aborts with the input's name in the trace
                ++inputs;
            }
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
