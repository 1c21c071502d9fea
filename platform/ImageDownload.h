#pragma once
// Downloads a picture: a plain GET on the worker pool, decoded there (ImageCodec.h), handed to the
// main thread as a Texture or a clear error.
//
//     platform::ImageDownload::Get(url, [img = engine::Ref<engine::Image>(image)](platform::ImageResult r) {
//         if (r.ok() && img) platform::TextureRegistry::Current().Show(*img, std::move(*r.texture));
//     });
//
// A body over kMaxImageBytes stops the transfer and fails with ImageError::TooLarge, like a
// picture over kMaxImageSide. A failure is logged with the address without its query string.
#include "platform/Texture.h"

#include <functional>
#include <string>

namespace platform {

class ImageDownload {
public:
    // name: the texture's name; empty: the address without its query string.
    static void Get(std::string url, std::function<void(ImageResult)> done, std::string name = {},
                    double timeoutSeconds = 30.0);
    // Blocking form of the same (worker-thread code).
    static ImageResult Fetch(const std::string& url, std::string name = {}, double timeoutSeconds = 30.0);
};

}  // namespace platform
