#pragma once
// The integer-coded message bus: a persistent component with one instance.
// A message goes to the subscribers of its type from the last registered to the first, the list
// being read again at each step, so a handler may unsubscribe itself while handling, and one that
// subscribes during a delivery of its type hears only the next message.
#include "core/CookingMessageType.h"
#include "core/IMessageHandle.h"
#include "core/Message.h"
#include "engine/Component.h"

#include <map>
#include <memory>
#include <vector>

namespace jambry {

class MessageManager : public engine::Component {
public:
    // The one bus; null before the first bus component woke or after it was destroyed.
    static MessageManager* instance();

    void AddSubcriber(CookingMessageType type, IMessageHandle* handler);
    void RemoveSubcriber(CookingMessageType type, IMessageHandle* handler);
    void SendMessage(const Message& message);

    void Awake() override;

private:
    struct Entry {
        IMessageHandle* handler = nullptr;
        std::weak_ptr<const IMessageHandle*> alive;
        IMessageHandle* get() const { return alive.expired() ? nullptr : handler; }
    };
    using List = std::vector<Entry>;

    std::map<CookingMessageType, List> subcribers;
    int delivering_ = 0;  // depth of nested deliveries
};

}  // namespace jambry
