#pragma once
// The SDK library's own version: four dot-separated numbers (major, minor, build, revision).
#include <string>

namespace jambry {

class VarkelVersion {
public:
    static constexpr const char* kSdk = "1.2.3.9";
    static std::string Sdk() { return kSdk; }
};

}  // namespace jambry
