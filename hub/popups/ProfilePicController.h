#pragma once
// The player's avatar: the picture the cloud sign-in saved as "profile_pic.png" in the data folder,
// decoded with the size-limited image loader; any error shows the default picture.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

#include <functional>
#include <string>

namespace jambry {

class ProfilePicController : public engine::Component {
public:
    static constexpr const char* kDefaultPicture = "avatar_default";
    engine::Ref<engine::Image> profilePic;
    std::function<void()> openSettings;

    void Start() override;
    // Reads and shows the avatar file; false (default picture shown) when it is missing or no picture.
    bool LoadProfilePicture();
    void OnClickAvt();
};

}  // namespace jambry
