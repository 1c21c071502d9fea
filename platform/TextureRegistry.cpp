/*
 * Holds one world's run-time pictures in a name map and mirrors each into engine::RuntimePictures.
 * Add and Remove change both tables together, and the destructor takes the names still held out of
 * the engine's table.
 */
#include "platform/TextureRegistry.h"

#include "engine/Log.h"
#include "engine/render/RuntimePictures.h"
#include "engine/ui/Image.h"

#include <utility>

namespace platform {

TextureRegistry::~TextureRegistry() {
    for (const auto& [name, texture] : textures_) engine::RuntimePictures::Remove(name);
}

TextureRegistry& TextureRegistry::Current() { return engine::World::Current().Extension<TextureRegistry>(); }

std::shared_ptr<const Texture> TextureRegistry::Add(Texture texture) {
    if (texture.name.empty()) {
        engine::Log::Warning("A texture of {}x{} pixels without a name was not kept", texture.width, texture.height);
        return nullptr;
    }
    // Copied first because the next line moves the whole texture, its name included.
    std::string name = texture.name;
    auto kept = std::make_shared<const Texture>(std::move(texture));
    // The window draws the picture under the same name (sharing the pixels).
    engine::RuntimePictures::Set(name, kept->width, kept->height,
                                 std::shared_ptr<const std::vector<std::uint8_t>>(kept, &kept->pixels));
    // Replacing an entry drops only the map's share; a caller still holding the old pointer keeps
    // that picture alive.
    textures_[std::move(name)] = kept;
    return kept;
}

std::shared_ptr<const Texture> TextureRegistry::Find(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool TextureRegistry::Remove(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return false;
    // Runs before the erase, which would free the characters if name is a view of the map's own
    // key.
    engine::RuntimePictures::Remove(name);
    textures_.erase(it);
    return true;
}

void TextureRegistry::Show(engine::Image& image, Texture texture) {
    // A refused texture leaves the image's sprite as it was.
    if (auto kept = Add(std::move(texture))) image.sprite = kept->name;
}

}  // namespace platform
