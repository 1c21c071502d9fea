/*
 * Turns the customer look table into CustomerScriptable values. The JSON is read into private
 * record types that carry the defaults, then each record is checked, deduplicated by id and copied
 * across in file order; customerTemplate stays unset here.
 */
#include "core/CustomerDefinitions.h"

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <set>

namespace jambry {
namespace {

struct LookRecord {
    int customerId = 0;
    std::string customerName;
    std::string customerSprite;
    std::string sk = "customer";
    int cost = 0;
    float yPos = 0;
    std::vector<float> scale{1, 1, 1};
};

struct LookFile {
    std::vector<LookRecord> customers;
};

JAMBRY_JSON_RECORD(LookRecord, customerId, customerName, customerSprite, sk, cost, yPos, scale)
JAMBRY_JSON_RECORD(LookFile, customers)

}  // namespace

std::vector<CustomerScriptable> CustomerDefinitions::Load() {
    std::vector<CustomerScriptable> out;
    auto text = engine::Assets::Text("Customers/customers");
    LookFile file;
    if (!text || !engine::FromJsonText(*text, file)) {
        engine::Log::Error("Customer looks: Customers/customers is missing or not a JSON object");
        return out;
    }
    std::set<int> seen;
    for (const auto& r : file.customers) {
        // The insert runs only for a positive id, and its second is false for an id already seen,
        // so the first entry with an id wins.
        if (r.customerId <= 0 || !seen.insert(r.customerId).second) {
            engine::Log::Warning("Customer looks: look {} skipped (id not positive or repeated)", r.customerId);
            continue;
        }
        CustomerScriptable look;
        look.customerId = r.customerId;
        look.customerName = r.customerName;
        look.customerSprite = r.customerSprite;
        look.sk = r.sk.empty() ? "customer" : r.sk;
        look.cost = r.cost;
        look.yPos = r.yPos;
        // Fewer than two numbers leave the scale at one on every axis; two numbers such as [2, 3]
        // give {2, 3, 1}.
        if (r.scale.size() >= 2) look.scale = {r.scale[0], r.scale[1], r.scale.size() > 2 ? r.scale[2] : 1.0f};
        out.push_back(std::move(look));
    }
    return out;
}

}  // namespace jambry
