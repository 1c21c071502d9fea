#pragma once
// The analytics service: named events with ordered parameters, user properties, the user id.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A parameter value: text, a 64-bit integer or a decimal.
struct AnalyticsValue {
    std::variant<std::string, std::int64_t, double> v;

    AnalyticsValue(const char* s) : v(std::string(s)) {}
    AnalyticsValue(std::string s) : v(std::move(s)) {}
    AnalyticsValue(std::string_view s) : v(std::string(s)) {}
    AnalyticsValue(int i) : v(static_cast<std::int64_t>(i)) {}
    AnalyticsValue(long i) : v(static_cast<std::int64_t>(i)) {}
    AnalyticsValue(long long i) : v(static_cast<std::int64_t>(i)) {}
    AnalyticsValue(double d) : v(d) {}
    AnalyticsValue(float d) : v(static_cast<double>(d)) {}
};

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

using AnalyticsParams = std::vector<AnalyticsParam>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(std::string_view name, const AnalyticsParams& params = {}) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetUserId(std::string_view id) = 0;
};

}  // namespace platform
