#pragma once
// Achievement ids; the saved and configured id of a record is the member's name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jambry {

enum class AchivementID : std::int32_t {
    Achivement_1 = 0, Achivement_2, Achivement_3, Achivement_4, Achivement_5, Achivement_6,
    Achivement_7, Achivement_8, Achivement_9, Achivement_10, Achivement_11, Achivement_12,
    Achivement_13, Achivement_14, Achivement_15, Achivement_16, Achivement_17, Achivement_18,
    Achivement_19, Achivement_20, Achivement_21, Achivement_22, Achivement_23, Achivement_24,
    Achivement_25, Achivement_26,
    Achivement_0 = 26,
};

// "Achivement_1" for Achivement_1 (value 0), ..., "Achivement_0" for value 26.
inline std::string AchivementIDName(AchivementID id) {
    int v = static_cast<int>(id);
    int n = v == 26 ? 0 : v + 1;
    return "Achivement_" + std::to_string(n);
}

}  // namespace jambry
