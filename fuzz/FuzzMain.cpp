// One libFuzzer program per reader: JAMBRY_FUZZ_TARGET names the FuzzTargets entry it drives.
#include "fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto run = jambry::FuzzTargets::Find(JAMBRY_FUZZ_TARGET);
    run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
