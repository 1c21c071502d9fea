#pragma once
// Reads of the per-level arrays of the configuration (counts, work times, prices, values...).
// The index is clamped into the array; an empty array reads as zero and logs an error naming
// the array and its owner, so bad configuration never reads outside an array.
#include "engine/Log.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace jambry {

class LevelArray {
public:
    template <class T>
    static T At(const std::vector<T>& values, int index, std::string_view array, int ownerId) {
        if (values.empty()) {
            engine::Log::Error("{} of {} is empty; reading 0", array, ownerId);
            return T{};
        }
        int last = static_cast<int>(values.size()) - 1;
        return values[static_cast<size_t>(std::clamp(index, 0, last))];
    }
};

}  // namespace jambry
