#pragma once
// The extra-job levels ("extrajob_data").
#include "core/ExtraJob.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct ExtraJobData {
    std::vector<ExtraJob> ExtraJobs;

    bool IsExtraJob(int chapter, int id) const {
        for (const auto& e : ExtraJobs)
            if (e.chapter == chapter && e.id == id) return true;
        return false;
    }
    // The level id of the chapter's first extra job; 100 when it has none.
    int GetExtraJobId(int chapter) const {
        for (const auto& e : ExtraJobs)
            if (e.chapter == chapter) return e.id;
        return 100;
    }
};
JAMBRY_JSON_RECORD(ExtraJobData, ExtraJobs)

}  // namespace jambry
