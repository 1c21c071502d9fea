#pragma once
// A daily quest: an authored definition that also carries the player's progress while the game runs.
// It counts one message type of the bus; its progress lives in a ".quest" JSON file of its own in
// the persistent data folder ("GameEvent/Quests/<name>.quest", spaces in the name as "_").
#include "core/CookingMessageType.h"
#include "core/IMessageHandle.h"
#include "core/Message.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace jambry {

class Quest : public IMessageHandle {
public:
    static constexpr const char* kSaveFolder = "GameEvent/Quests";

    Quest() = default;
    ~Quest() override;

    int id = 0;
    int tier = 1;
    int coinReward = 0;
    int rewardThreshold = 0;
    int count = 0;
    int tmpCount = 0;
    bool isClaimed = false;
    bool isActivated = false;

    // Bus entry point: counts by the kind's own rule.
    void Handle(const Message& message) final { Count(message); }
    // 1 when other is null, else the order of the two ids.
    int CompareTo(const Quest* other) const;
    // Whether the quest may be chosen.
    virtual bool MeetUnlockRequirement() const = 0;

    // The name of the authored definition (distinct among the quests); names the file.
    const std::string& definitionName() const { return definitionName_; }
    void setDefinitionName(std::string name) { definitionName_ = std::move(name); }
    void setTexts(std::string nameKey, std::string defaultName, std::string descriptionKey,
                  std::string description);
    CookingMessageType messageType() const { return messageType_; }
    void setMessageType(CookingMessageType type) { messageType_ = type; }

    std::string Name() const;
    std::string Description() const;
    std::string Progress() const;
    bool IsCompleted() const { return count >= rewardThreshold; }

    // Subscribes on the bus for the message type once; UnRegister removes it.
    void Register();
    void UnRegister();
    bool registered() const { return registered_; }
    // isActivated set, file saved.
    void Active();
    // Unsubscribed, progress and flags cleared, file saved (tmpCount kept).
    void Deactive();
    // Progress and flags cleared, nothing saved, subscription kept.
    void Reset();

    // The quest's file; nullopt when the name is not a plain file name or no data folder is set.
    std::optional<std::filesystem::path> FilePath() const;
    // Whether the definition's name makes a plain file name (no folder parts).
    bool FilePathIsPlain() const;
    // Writes the whole record; false (logged) when it cannot. A file that already holds the record
    // is left as it is, and a blank record (count 0, neither drawn nor claimed) makes no file, as a
    // missing file loads as nothing changed.
    bool SaveToJson() const;
    // Takes count, isClaimed and isActivated from the file (count also into tmpCount); a missing
    // file changes nothing, an unreadable one is logged and moved aside.
    void LoadFromJson();

    // The record as written to the file: base fields then the kind's own field.
    nlohmann::ordered_json ToJson() const;

protected:
    virtual void Count(const Message& message) = 0;
    virtual void WriteOwnField(nlohmann::ordered_json& /*out*/) const {}
    // The first int of the message's data at index, or nullopt.
    static std::optional<int> IntAt(const Message& message, std::size_t index);

private:
    std::string definitionName_;
    std::string nameKey_;
    std::string defaultName_;
    std::string descriptionKey_;
    std::string description_;
    CookingMessageType messageType_{};
    bool registered_ = false;
};

}  // namespace jambry
