#pragma once
// The pictures made at run time (downloads, decoded files), by name, for the current world. An
// engine::Image whose sprite is a registered name shows that texture; the window back end looks
// the name up here. Main thread only; the textures go with their world.
#include "engine/World.h"
#include "platform/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Image;
}

namespace platform {

class TextureRegistry : public engine::WorldExtension {
public:
    explicit TextureRegistry(engine::World&) {}
    ~TextureRegistry() override;
    static TextureRegistry& Current();  // of engine::World::Current()

    // Keeps the texture under its name, replacing one of the same name. A texture without a name
    // is refused (nullptr and a warning).
    std::shared_ptr<const Texture> Add(Texture texture);
    std::shared_ptr<const Texture> Find(std::string_view name) const;
    bool Remove(std::string_view name);
    std::size_t size() const { return textures_.size(); }

    // Adds the texture and points the image's sprite at it.
    void Show(engine::Image& image, Texture texture);

private:
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
};

}  // namespace platform
