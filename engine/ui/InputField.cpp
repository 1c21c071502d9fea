/*
 * Edits a line of UTF-8 text for the single field that holds focus. Update builds a candidate from
 * the current text, Backspace and the typed input, and SetText filters and caps it, stores it,
 * refreshes the visuals and then notifies. Edits step over whole characters, so none is cut in the
 * middle.
 */
#include "engine/ui/InputField.h"

#include "engine/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The one focused field of the world.
Ref<InputField>& Focused() {
    static Ref<InputField> focused;
    return focused;
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

int InputField::Length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!Continuation(c)) ++n;
    return n;
}

bool InputField::isFocused() const { return Focused().get() == this; }

void InputField::ActivateInputField() {
    if (IsInteractable()) Focused() = this;
}

void InputField::DeactivateInputField() {
    // Checked first so that disabling one field does not take the focus from another.
    if (isFocused()) Focused() = nullptr;
}

void InputField::SetText(const std::string& value) {
    std::string capped;
    int count = 0;
    for (std::size_t i = 0; i < value.size();) {
        std::size_t len = 1;
        while (i + len < value.size() && Continuation(static_cast<unsigned char>(value[i + len]))) ++len;
        // Tested before the character is appended, so a limit of 3 keeps exactly three; control
        // characters dropped below do not count.
        if (characterLimit > 0 && count >= characterLimit) break;
        unsigned char c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c != 0x7F) {  // no control characters in a one-line field
            capped.append(value, i, len);
            ++count;
        }
        i += len;
    }
    // Unchanged text ends here, with no event.
    if (capped == text_) return;
    text_ = std::move(capped);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Update() {
    if (!isFocused()) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string next = text_;
    if (Input::GetKeyDown(Key::Backspace) && !next.empty()) {
        // Steps back to the character's first byte: for C3 A9 the erase starts at C3 and removes
        // both.
        std::size_t end = next.size() - 1;
        while (end > 0 && Continuation(static_cast<unsigned char>(next[end]))) --end;
        next.erase(end);
    }
    next += Input::inputString();
    if (next != text_) SetText(next);
}

void InputField::Refresh() {
    if (auto* t = textComponent.get()) t->text = text_;
    if (auto* p = placeholder.get()) p->gameObject()->SetActive(text_.empty());
}

}  // namespace engine
