/*
 * Shows the player's saved avatar on an image and forwards presses on it to the openSettings
 * callback. Start only binds the image; the file is read when LoadProfilePicture is called.
 */
#include "hub/popups/ProfilePicController.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/ImageCodec.h"
#include "platform/TextureRegistry.h"

namespace jambry {

void ProfilePicController::Start() {
    if (!profilePic) profilePic = gameObject()->GetComponent<engine::Image>();
}

bool ProfilePicController::LoadProfilePicture() {
    auto* image = profilePic.get();
    // Lets the load work before Start has bound profilePic.
    if (!image) image = gameObject()->GetComponent<engine::Image>();
    if (!image) return false;
    const auto path = engine::Files::DataPath() / "profile_pic.png";
    auto bytes = engine::Files::ReadAll(path, platform::kMaxImageBytes);
    // A failed read becomes a failed decode result, so both cases share the branch below that logs
    // and sets the default picture.
    platform::ImageResult result = bytes ? platform::DecodeImage(*bytes, "profile_pic")
                                         : platform::ImageResult::Fail(platform::ImageError::NotAnImage, "unreadable file");
    if (!result.ok()) {
        engine::Log::Warning("Avatar: {}; the default picture shows", result.errorMessage);
        image->sprite = kDefaultPicture;
        return false;
    }
    platform::TextureRegistry::Current().Show(*image, std::move(*result.texture));
    return true;
}

void ProfilePicController::OnClickAvt() {
    if (openSettings)
        openSettings();
    else
        engine::Log::Info("Avatar: no settings panel to open");
}

}  // namespace jambry
