/*
 * Fetches a picture over HTTP and turns the reply into a texture or an error. Fetch does the
 * blocking work: download, sort the failures, decode, log. Get runs Fetch on the worker pool and
 * passes its result to the caller's callback on the main thread.
 */
#include "platform/ImageDownload.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/Http.h"
#include "platform/ImageCodec.h"

#include <memory>
#include <utility>

namespace platform {

ImageResult ImageDownload::Fetch(const std::string& url, std::string name, double timeoutSeconds) {
    HttpRequestData request = HttpRequestData::Get(url, {}, timeoutSeconds);
    // The transfer stops at the size DecodeImage would refuse anyway.
    request.maxBodyBytes = kMaxImageBytes;
    HttpResponse response = Http::Perform(request);
    ImageResult result;
    // Tested before error: a body over the limit also sets HttpError::Other and would otherwise be
    // reported as a plain Http failure.
    if (response.bodyTooLarge) {
        result = ImageResult::Fail(ImageError::TooLarge,
                                   fmt::format("the image download is over {} bytes", kMaxImageBytes));
    } else if (response.error != HttpError::None) {
        result = ImageResult::Fail(ImageError::Http, fmt::format("the download failed ({}): {}",
                                                                 HttpErrorName(response.error), response.errorMessage));
    } else if (!response.ok()) {
        result = ImageResult::Fail(ImageError::Http, fmt::format("the server answered with status {}", response.status));
    } else {
        result = DecodeImage(response.body, name.empty() ? LoggableUrl(url) : std::move(name));
    }
    if (!result.ok())
        engine::Log::Warning("Image {} refused: {}: {}", LoggableUrl(url), ImageErrorName(result.error),
                             result.errorMessage);
    return result;
}

void ImageDownload::Get(std::string url, std::function<void(ImageResult)> done, std::string name,
                        double timeoutSeconds) {
    // The slot both lambdas share: the worker fills it, and the completion, which runs afterwards,
    // moves it out.
    auto result = std::make_shared<ImageResult>();
    engine::Background::Run(
        [result, url = std::move(url), name = std::move(name), timeoutSeconds]() mutable {
            *result = Fetch(url, std::move(name), timeoutSeconds);
        },
        [result, done = std::move(done)] {
            if (done) done(std::move(*result));
        });
}

}  // namespace platform
