#include "core/MessageManager.h"

#include "engine/GameObject.h"

#include <algorithm>


namespace jambry {

namespace {
engine::Ref<MessageManager> g_instance;
}

MessageManager* MessageManager::instance() { return g_instance.get(); }

void MessageManager::Awake() {
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    g_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MessageManager::AddSubcriber(CookingMessageType type, IMessageHandle* handler) {
    if (!handler) return;
    List& list = subcribers[type];
    // Entries of handlers that died without unsubscribing are dropped here, but never while a
    // delivery is walking the list by position.
    if (delivering_ == 0)
        std::erase_if(list, [](const Entry& e) { return e.get() == nullptr; });
    for (const Entry& e : list)
        if (e.get() == handler) return;
    list.push_back(Entry{handler, handler->handleToken()});
}

void MessageManager::RemoveSubcriber(CookingMessageType type, IMessageHandle* handler) {
    auto it = subcribers.find(type);
    if (it == subcribers.end() || !handler) return;
    List& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e)
        if (e->get() == handler) {
            list.erase(e);
            return;
        }
}

void MessageManager::SendMessage(const Message& message) {
    auto it = subcribers.find(message.type);
    if (it == subcribers.end()) return;
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(delivering_);
    const auto n = static_cast<long>(it->second.size());
    // When a handler removes others, later positions shift; no handler hears one message twice.
    std::vector<const IMessageHandle*> heard;
    heard.reserve(static_cast<size_t>(n));
    for (long i = n - 1; i >= 0; --i) {
        // The list may have changed under the previous handler: read it again.
        auto again = subcribers.find(message.type);
        if (again == subcribers.end()) break;
        const List& list = again->second;
        if (i >= static_cast<long>(list.size())) continue;  // others were removed past this position
        IMessageHandle* h = list[static_cast<size_t>(i)].get();
        if (!h || std::find(heard.begin(), heard.end(), h) != heard.end()) continue;
        heard.push_back(h);
        h->Handle(message);
    }
}

}  // namespace jambry
