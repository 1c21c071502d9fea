/*
 * Reads typed values out of bus messages and marks a trigger as done. The three readers share
 * ValueAt, which checks that the payload exists and is long enough before it asks for the type, so
 * a mismatch gives an empty result, not an exception.
 */
#include "kitchen/tutorials/TutorialTrigger.h"

#include "core/UIController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <string>
#include <variant>

namespace jambry {
namespace {

// The returned pointer aims into the message's own payload, so use it only while that data lives.
template <class T>
const T* ValueAt(const Message& message, std::size_t i) {
    if (!message.data || message.data->size() <= i) return nullptr;
    return std::get_if<T>(&(*message.data)[i]);
}

}  // namespace

std::optional<int> TutorialTrigger::IntAt(const Message& message, std::size_t i) {
    if (const auto* v = ValueAt<int>(message, i)) return *v;
    return std::nullopt;
}

std::optional<engine::Vec3> TutorialTrigger::PositionAt(const Message& message, std::size_t i) {
    if (const auto* v = ValueAt<engine::Vec3>(message, i)) return *v;
    return std::nullopt;
}

engine::Object* TutorialTrigger::ObjectAt(const Message& message, std::size_t i) {
    const auto* v = ValueAt<engine::Ref<engine::Object>>(message, i);
    return v ? v->get() : nullptr;
}

void TutorialTrigger::Complete() {
    isCompleted = true;
    UnRegister();
}

void TutorialTrigger::LockBack() {
    if (auto* ui = UIController::Instance()) ui->SetCanBack(false);
}

void TutorialTrigger::Log(const char* event, int code) {
    // The code becomes the parameter's name: code 2 sends "2" with value 1.
    platform::Services::analytics().LogEvent(event, {{std::to_string(code), 1}});
}

}  // namespace jambry
