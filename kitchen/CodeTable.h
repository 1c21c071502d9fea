#pragma once
// Arrays of the level scene indexed by a level rule code (sprites and texts of goal, limit and
// condition codes, index code - 1). A code without an entry (0 "none", or anything outside the
// array) gives nothing and one warning line, never a read outside the array.
#include "engine/Log.h"

#include <string_view>
#include <vector>

namespace jambry {

class CodeTable {
public:
    template <class T>
    static const T* At(const std::vector<T>& values, int code, std::string_view what) {
        if (code < 1 || code > static_cast<int>(values.size())) {
            engine::Log::Warning("{}: no entry for code {} ({} entries)", what, code, values.size());
            return nullptr;
        }
        return &values[static_cast<size_t>(code - 1)];
    }
};

}  // namespace jambry
