#pragma once
// A scripted game event: a definition that listens on the message bus for one message type and
// reacts when its moment has come. Once it has done its work it is completed for good: its id is
// kept in the save's completedTutorials and it no longer listens. Concrete events implement
// Reset, Handle and LoadFromJson.
#include "core/CookingMessageType.h"
#include "core/IMessageHandle.h"
#include "core/Message.h"

#include <string>

namespace jambry {

class GameEvent : public IMessageHandle {
public:
    int id = 0;
    CookingMessageType messageType = CookingMessageType::OnGameStart;
    bool isCompleted = false;
    std::string name;  // the definition's name; the legacy completion file is named after it

    GameEvent() = default;
    GameEvent(int id_, CookingMessageType type, std::string name_, bool completed = false)
        : id(id_), messageType(type), isCompleted(completed), name(std::move(name_)) {}
    ~GameEvent() override = default;

    // Subscribes to messageType.
    void Register();
    // SaveToJson, then unsubscribes from messageType.
    void UnRegister();
    // When completed and the save doesn't hold id yet: appends id and saves the game.
    void SaveToJson();
    // 1 when other is absent, else the comparison of the ids.
    virtual int CompareTo(const GameEvent* other) const;

    // Clears isCompleted.
    virtual void Reset() = 0;
    void Handle(const Message& message) override = 0;
    // Sets the completion from the save (LoadCompletion), or does nothing for events that keep none.
    virtual void LoadFromJson() = 0;

    // "<data folder>/GameEvent/Tutorials/<name>.gev"; empty when name can't be a file name.
    std::string LegacyFilePath() const;

protected:
    // The completion lookup: the save's list, else the legacy file (an unreadable file counts as
    // missing). A completed legacy file adds id to the list (saved with the next save).
    void LoadCompletion();
};

}  // namespace jambry
