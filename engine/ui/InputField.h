#pragma once
// A one-line text input: a tap focuses it; while focused it takes the text typed each frame
// (Input::inputString) and Backspace removes the last character. characterLimit (0: none) caps
// the length in characters. The shown text is the typed text, or the placeholder while empty.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class Text;

class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick() override { ActivateInputField(); }
    void OnEnable() override { Refresh(); }
    void OnDisable() override { DeactivateInputField(); }
    void Update() override;

    // Code points of s (bytes that start no character are not counted).
    static int Length(const std::string& s);

private:
    void Refresh();
    std::string text_;
};

}  // namespace engine
