#pragma once
// The store stand-in: a catalogue read from JSON, purchases answered by a fixed answer (the
// headless "--store approve|cancel|fail|pending" setting; the window's store card answers through
// Answer()), and every transaction recorded in "store_receipts.json" in the data folder, so a
// completed purchase stays owed across restarts until the game confirms its grant.
#include "platform/Store.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class StoreAnswer { Approve, Cancel, Fail, Pending, Ask };
// nullopt for an unknown word.
std::optional<StoreAnswer> ParseStoreAnswer(const std::string& word);

class LocalStore : public IStore {
public:
    static constexpr const char* kReceiptsFile = "store_receipts.json";

    // The catalogue document: {"products":[{"id","title","description","price","type"}]}; entries
    // without an id or with a price that is not a number are left out with one log line.
    static std::vector<StoreProduct> ParseCatalogue(const std::string& json);
    // A catalogue made from a pack table ({"packs":[{"id","price",...}]}): titles from the id.
    static std::vector<StoreProduct> CatalogueFromPacks(const std::string& json);

    LocalStore(std::filesystem::path dataFolder, std::vector<StoreProduct> catalogue, StoreAnswer answer,
               double initDelaySeconds = 0, double pendingSeconds = 5);

    bool IsInitialized() const override { return clock_ >= initDelay_; }
    const std::vector<StoreProduct>& Products() const override { return catalogue_; }
    const StoreProduct* FindProduct(const std::string& id) const override;
    void Purchase(const std::string& productId, Completed onComplete, Failed onFail, Pending onPending = {}) override;
    void SetUnclaimedListener(Completed listener) override;
    bool ConfirmDelivered(const std::string& receiptId) override;
    std::vector<StoreTransaction> Owed() const override;
    void Restore() override;
    void Advance(double seconds) override;
    bool Owns(const std::string& productId) const override;

    // With the answer Ask: the purchase waiting for the person's choice, and the choice.
    bool HasQuestion() const { return asking_.has_value(); }
    const std::string& QuestionProduct() const;
    void Answer(StoreAnswer answer);
    void SetAnswer(StoreAnswer answer) { answer_ = answer; }
    // Runs when a purchase starts waiting for the person's choice (the window shows its card).
    std::function<void(const StoreProduct&)> onQuestion;

private:
    enum class State { Pending, Completed, Delivered };
    struct Record {
        std::string receiptId;
        std::string productId;
        State state = State::Pending;
        double dueAt = 0;  // store clock, pending ones
    };
    struct Question {
        std::string productId;
        Completed onComplete;
        Failed onFail;
        Pending onPending;
    };

    void Settle(const std::string& productId, StoreAnswer answer, Completed onComplete, Failed onFail,
                Pending onPending);
    Record* Find(const std::string& receiptId);
    std::string NewReceipt();
    void Load();
    bool Save() const;

    std::filesystem::path path_;
    std::vector<StoreProduct> catalogue_;
    StoreAnswer answer_;
    double initDelay_;
    double pendingSeconds_;
    double clock_ = 0;
    long long next_ = 1;
    std::vector<Record> records_;
    Completed unclaimed_;
    std::optional<Question> asking_;
};

}  // namespace platform
