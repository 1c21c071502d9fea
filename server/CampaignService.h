#pragma once
// The cross-promotion campaign server of the back-end stand-in: the campaign list for an app key,
// the campaigns' media files, and the show and tap-through reports. Campaigns come from
// DATA/campaigns/campaigns.json ("{base}" in it stands for the server's own address) with their
// media in DATA/campaigns/media/; without that file one demo campaign with generated pictures is
// served. Thread-safe.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace jambry::backend {

class CampaignService {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    // The latest maxKeptReports reports are kept (the oldest half goes when full).
    CampaignService(std::optional<std::filesystem::path> dataDir, std::string appKey, std::size_t maxKeptReports = 10000);

    // GET /api/camp/get?appId=KEY&os=N: 403 for another key.
    Reply List(const std::string& appId, const std::string& baseUrl) const;
    // GET /camp/media/NAME: a plain file name only.
    Reply Media(const std::string& name) const;
    // POST /api/camp/update with one JSON report.
    Reply Report(const std::string& body);
    // The latest reports received (their JSON text).
    std::vector<std::string> Reports() const;

    static std::string DemoCampaigns(const std::string& baseUrl);
    // The demo campaign's video: a short generated clip in the house-ad clip format (VideoClip.h).
    static std::string DemoVideo();
    // A generated PNG of the demo campaign, by its file name.
    static std::optional<std::string> DemoPicture(const std::string& name);

private:
    std::optional<std::filesystem::path> dataDir_;
    std::string appKey_;
    std::size_t maxKeptReports_;
    mutable std::mutex mutex_;
    std::vector<std::string> reports_;
};

}  // namespace jambry::backend
