/*
 * Sells the products of a catalogue and keeps the transactions in a list that is written to a JSON
 * file as it changes. The constructor loads earlier transactions. Purchase checks a request, then
 * either passes it straight to Settle or parks it as a question that Answer later passes there.
 * Settle records and saves a paid or pending transaction before it calls back. Advance turns
 * pending records into completed ones as the clock moves, and ConfirmDelivered turns completed
 * ones into delivered ones. Completed records are what Restore hands to the unclaimed listener, so
 * a receipt can come up again until it is confirmed.
 */
#include "platform/LocalStore.h"

#include "engine/Crypto.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace platform {

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    // Reached for a number outside the enum. Since the switch has no default, compilers can warn
    // about a new enumerator that has no name here.
    return "Unknown";
}

// The match is exact, case included: "Approve" gives nullopt.
std::optional<StoreAnswer> ParseStoreAnswer(const std::string& word) {
    if (word == "approve") return StoreAnswer::Approve;
    if (word == "cancel") return StoreAnswer::Cancel;
    if (word == "fail") return StoreAnswer::Fail;
    if (word == "pending") return StoreAnswer::Pending;
    if (word == "ask") return StoreAnswer::Ask;
    return std::nullopt;
}

namespace {

std::optional<engine::Json> ParseArray(const std::string& json, const char* key) {
    auto parsed = engine::JsonParse(json);
    if (!parsed || !parsed->is_object() || !parsed->contains(key) || !(*parsed)[key].is_array()) {
        engine::Log::Error("Store catalogue: not a JSON object with the array \"{}\"", key);
        return std::nullopt;
    }
    // The parsed document is local and ends here, so the array is moved out rather than copied.
    return std::move((*parsed)[key]);
}

// A missing key and a value that is not a string both give "", so callers have one case to test.
template <class J>
std::string Text(const J& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->template get<std::string>() : std::string();
}

// A price written as a JSON string gives nullopt, as do negative and infinite numbers. Zero is
// accepted.
std::optional<double> Price(const engine::Json& j) {
    auto it = j.find("price");
    if (it == j.end() || !it->is_number()) return std::nullopt;
    double p = it->get<double>();
    if (!std::isfinite(p) || p < 0) return std::nullopt;
    return p;
}

// Two decimals in any case: 5 gives "$5.00" and 4.999 is rounded to "$5.00" too.
std::string PriceText(double price) { return fmt::format("${:.2f}", price); }

}  // namespace

std::vector<StoreProduct> LocalStore::ParseCatalogue(const std::string& json) {
    std::vector<StoreProduct> out;
    auto items = ParseArray(json, "products");
    if (!items) return out;
    for (const auto& j : *items) {
        if (!j.is_object()) continue;
        StoreProduct p{Text(j, "id"), Text(j, "title"), Text(j, "description"), {}, Text(j, "type")};
        auto price = Price(j);
        if (p.id.empty() || !price) {
            engine::Log::Warning("Store catalogue: product \"{}\" refused (no id or a price that is not a number)", p.id);
            continue;
        }
        p.priceText = PriceText(*price);
        // Without a type the product counts as consumable, so Owns is false for it and it can be
        // bought again and again.
        if (p.type.empty()) p.type = "consumable";
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<StoreProduct> LocalStore::CatalogueFromPacks(const std::string& json) {
    std::vector<StoreProduct> out;
    auto items = ParseArray(json, "packs");
    if (!items) return out;
    for (const auto& j : *items) {
        if (!j.is_object()) continue;
        std::string id = Text(j, "id");
        auto price = Price(j);
        if (id.empty() || !price) {
            engine::Log::Warning("Store catalogue: pack \"{}\" refused (no id or a price that is not a number)", id);
            continue;
        }
        // The name is what follows the last dot: "game.pack.coins" gives "coins", and an id
        // without a dot is used whole. It serves as title and description, and the name "removead"
        // makes the product one that is sold once.
        auto dot = id.find_last_of('.');
        std::string name = dot == std::string::npos ? id : id.substr(dot + 1);
        bool removeAds = name == "removead";
        out.push_back({id, name, name, PriceText(*price), removeAds ? "non_consumable" : "consumable"});
    }
    return out;
}

LocalStore::LocalStore(std::filesystem::path dataFolder, std::vector<StoreProduct> catalogue, StoreAnswer answer,
                       double initDelaySeconds, double pendingSeconds)
    : path_(std::move(dataFolder) / kReceiptsFile), catalogue_(std::move(catalogue)), answer_(answer),
      initDelay_(initDelaySeconds), pendingSeconds_(pendingSeconds) {
    // Load uses path_ and pendingSeconds_, so it has to run after both are set.
    Load();
}

// The pointer leads into catalogue_, which is filled at construction and not changed by purchases.
const StoreProduct* LocalStore::FindProduct(const std::string& id) const {
    for (const auto& p : catalogue_)
        if (p.id == id) return &p;
    return nullptr;
}

// The checks run from the store's state to the product's, and the first that fails decides the
// reason. They come before onFail is moved away, because the fail helper refers to it.
void LocalStore::Purchase(const std::string& productId, Completed onComplete, Failed onFail, Pending onPending) {
    auto fail = [&](PurchaseFailureReason r) {
        engine::Log::Info("Store: purchase of {} failed: {} ({})", productId, PurchaseFailureReasonName(r),
                          static_cast<int>(r));
        if (onFail) onFail(productId, r);
    };
    if (!IsInitialized()) return fail(PurchaseFailureReason::PurchasingUnavailable);
    if (!FindProduct(productId)) return fail(PurchaseFailureReason::ProductUnavailable);
    for (const auto& r : records_)
        if (r.productId == productId && r.state == State::Pending)
            return fail(PurchaseFailureReason::ExistingPurchasePending);
    // There is one slot for a question, so an open one blocks purchases of every product, not just
    // its own.
    if (asking_) return fail(PurchaseFailureReason::ExistingPurchasePending);
    // Owns also counts pending records. Checking it after the loop above makes a pending
    // non-consumable report ExistingPurchasePending instead of DuplicateTransaction.
    if (Owns(productId)) return fail(PurchaseFailureReason::DuplicateTransaction);
    if (answer_ == StoreAnswer::Ask) {
        // Stored before onQuestion runs, so that the handler finds HasQuestion true and may answer
        // at once.
        asking_ = Question{productId, std::move(onComplete), std::move(onFail), std::move(onPending)};
        if (onQuestion)
            if (const auto* product = FindProduct(productId)) onQuestion(*product);
        return;
    }
    Settle(productId, answer_, std::move(onComplete), std::move(onFail), std::move(onPending));
}

// The shared empty string lets this return a reference without a question. A reference to a real
// question's product ends when Answer takes the question.
const std::string& LocalStore::QuestionProduct() const {
    static const std::string none;
    return asking_ ? asking_->productId : none;
}

void LocalStore::Answer(StoreAnswer answer) {
    if (!asking_ || answer == StoreAnswer::Ask) return;
    // The question is taken out and the slot emptied before Settle runs the callbacks; otherwise a
    // callback that starts another purchase would be refused because of this one.
    Question q = std::move(*asking_);
    asking_.reset();
    Settle(q.productId, answer, std::move(q.onComplete), std::move(q.onFail), std::move(q.onPending));
}

void LocalStore::Settle(const std::string& productId, StoreAnswer answer, Completed onComplete, Failed onFail,
                        Pending onPending) {
    if (answer == StoreAnswer::Cancel || answer == StoreAnswer::Fail) {
        auto r = answer == StoreAnswer::Cancel ? PurchaseFailureReason::UserCancelled
                                               : PurchaseFailureReason::PaymentDeclined;
        engine::Log::Info("Store: purchase of {} failed: {} ({})", productId, PurchaseFailureReasonName(r),
                          static_cast<int>(r));
        if (onFail) onFail(productId, r);
        return;
    }
    // With the clock at 10 and a wait of 5 seconds, a pending record is due at 15. A completed
    // record carries the time too, but Advance looks at it for pending ones only.
    Record rec{NewReceipt(), productId,
               answer == StoreAnswer::Pending ? State::Pending : State::Completed, clock_ + pendingSeconds_};
    records_.push_back(rec);
    if (!Save()) {
        // Not recorded means not charged: nothing may be granted for it.
        records_.pop_back();
        if (onFail) onFail(productId, PurchaseFailureReason::Unknown);
        return;
    }
    engine::Log::Info("Store: purchase of {} {} (receipt {})", productId,
                      rec.state == State::Pending ? "pending" : "completed", rec.receiptId);
    // The record is already in the list and the file, so onComplete may call ConfirmDelivered with
    // this receipt. The local copy is used because a callback can change records_.
    if (rec.state == State::Completed && onComplete) onComplete({rec.receiptId, rec.productId});
    if (rec.state == State::Pending && onPending) onPending(productId);
}

// The listener can be called before this returns, so whatever it needs must be ready beforehand.
void LocalStore::SetUnclaimedListener(Completed listener) {
    unclaimed_ = std::move(listener);
    Restore();
}

void LocalStore::Restore() {
    if (!unclaimed_) return;
    // Owed returns a copy, so the listener may confirm receipts or start purchases while the loop
    // runs.
    for (const auto& t : Owed()) unclaimed_(t);
}

// Pending and already delivered receipts give false as well as unknown ones, so a repeated
// confirmation is not accepted twice.
bool LocalStore::ConfirmDelivered(const std::string& receiptId) {
    Record* r = Find(receiptId);
    if (!r || r->state != State::Completed) return false;
    r->state = State::Delivered;
    return Save();
}

std::vector<StoreTransaction> LocalStore::Owed() const {
    std::vector<StoreTransaction> out;
    for (const auto& r : records_)
        if (r.state == State::Completed) out.push_back({r.receiptId, r.productId});
    return out;
}

void LocalStore::Advance(double seconds) {
    // Written this way round, the test turns away NaN along with zero and negative steps; NaN
    // would spoil the clock for good.
    if (!(seconds > 0)) return;
    clock_ += seconds;
    // The finished transactions are collected first and announced after the loop and the save,
    // because a listener that starts a purchase can reallocate records_.
    std::vector<StoreTransaction> done;
    for (auto& r : records_)
        if (r.state == State::Pending && r.dueAt <= clock_) {
            r.state = State::Completed;
            done.push_back({r.receiptId, r.productId});
        }
    if (done.empty() || !Save()) return;
    if (unclaimed_)
        for (const auto& t : done) unclaimed_(t);
}

LocalStore::Record* LocalStore::Find(const std::string& receiptId) {
    for (auto& r : records_)
        if (r.receiptId == receiptId) return &r;
    return nullptr;
}

// A record in any state counts, so a pending purchase already blocks a second one. Consumables and
// products absent from the catalogue are never owned.
bool LocalStore::Owns(const std::string& productId) const {
    const auto* product = FindProduct(productId);
    if (!product || product->type != "non_consumable") return false;
    for (const auto& r : records_)
        if (r.productId == productId) return true;
    return false;
}

// The counter orders the receipts; the random tail keeps an id unique even when the receipts
// file (and with it the counter) was lost and the counter starts over.
std::string LocalStore::NewReceipt() {
    // Four random bytes become eight hex digits: counter 12 with the bytes 0a ff 03 7e gives
    // "LS-00000012-0aff037e". If no random bytes come, the steady clock's count is the tail.
    std::string tail;
    if (auto bytes = engine::Crypto::RandomBytes(4))
        for (unsigned char c : *bytes) tail += fmt::format("{:02x}", c);
    else
        tail = fmt::format("{:x}", std::chrono::steady_clock::now().time_since_epoch().count());
    return fmt::format("LS-{:08d}-{}", next_++, tail);
}

void LocalStore::Load() {
    auto text = engine::Files::ReadAll(path_);
    if (!text) return;
    auto parsed = engine::JsonParse(*text);
    if (!parsed || !parsed->is_object() || !parsed->contains("transactions") || !(*parsed)["transactions"].is_array()) {
        engine::Log::Error("Store: {} is unreadable; it is set aside and the store starts empty", path_.string());
        // Moved away so that the next Save does not write over it.
        engine::Files::MoveAside(path_);
        return;
    }
    const engine::Json& doc = *parsed;
    if (auto n = doc.find("next"); n != doc.end() && n->is_number_integer()) next_ = n->get<long long>();
    for (const auto& j : doc.at("transactions")) {
        if (!j.is_object()) continue;
        Record r{Text(j, "receipt"), Text(j, "product")};
        std::string state = Text(j, "state");
        if (r.receiptId.empty() || r.productId.empty()) continue;
        if (state == "delivered") r.state = State::Delivered;
        else if (state == "completed") r.state = State::Completed;
        else r.state = State::Pending;  // a pending one is due again after the usual wait
        // The clock is still 0 while loading, so this is the full wait counted from the start.
        // Save does not keep the due time.
        r.dueAt = pendingSeconds_;
        records_.push_back(std::move(r));
    }
    // Keeps the counter above the number of records when "next" is missing or too low: with 3
    // records and a "next" of 2 it becomes 4.
    if (next_ <= static_cast<long long>(records_.size())) next_ = static_cast<long long>(records_.size()) + 1;
}

// Writes the whole list each time, through an atomic write. Callers use the result to decide
// whether a change may be announced.
bool LocalStore::Save() const {
    // The file's keys are in alphabetical order.
    engine::Json list = engine::Json::array();
    for (const auto& r : records_) {
        const char* state = r.state == State::Delivered ? "delivered" : r.state == State::Completed ? "completed" : "pending";
        list.push_back({{"product", r.productId}, {"receipt", r.receiptId}, {"state", state}});
    }
    engine::Json doc{{"next", next_}, {"transactions", std::move(list)}};
    if (engine::Files::WriteAtomic(path_, doc.dump(1))) return true;
    engine::Log::Error("Store: could not write {}", path_.string());
    return false;
}

}  // namespace platform
