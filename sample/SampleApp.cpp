/*
 * Runs the demo as a process: it parses the options, prepares a data folder, a back end and a
 * renderer, creates the SDK client, loads the main scene and steps the world frame by frame. Main
 * turns a bad command line into exit code 2 and leaves the rest to Run. Run builds things in the
 * order they depend on each other and takes them down roughly in reverse. With --auto a
 * SampleScript drives the scenes, and its finished and failed flags decide the exit code.
 */
#include "sample/SampleApp.h"

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlBackend.h"
#include "platform/ImageCodec.h"
#include "platform/Services.h"
#include "sample/SampleScenes.h"
#include "sample/SampleScript.h"
#include "sdk/DomainHelper.h"
#include "sdk/Utils.h"
#include "sdk/VarkelCore.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/wire/PlatformDeviceQuery.h"
#include "server/Backend.h"
#include "server/CampaignService.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

namespace jambry::sample {

namespace {

// The simulated seconds each frame advances, the same for a window and for headless runs, whatever
// the real pace of the loop.
constexpr double kFrameStep = 1.0 / 60.0;
constexpr const char* kPackage = "com.example.jambry.sdksample";

// What the sample's own back end serves: a house campaign with its media, a leaderboard, ranking
// events and a gift code.
backend::BackendCatalog DemoCatalog() {
    backend::BackendCatalog c;
    // The file names match those Run passes to AddMedia, which supplies the bytes behind these
    // paths.
    c.campaigns = {{"demo-campaign",
                    {{1, "/media/sample_icon.png", "sample_icon.png", "https://example.com/jambry"},
                     {4, "/media/sample_picture.png", "sample_picture.png", "https://example.com/jambry"},
                     {6, "/media/sample_video.jvf", "sample_video.jvf", "https://example.com/jambry"}}}};
    c.adSources = {{"4", 0}, {"6", 0}};
    backend::RankingEventSpec progress;
    // SampleScript looks for this id and for timeline-1 in the log, so a change to either has to
    // be made there as well.
    progress.id = "64acb5dec17ff6e545ff099b";
    progress.rankingType = 2;
    progress.triggerPoint = "level7";
    progress.eventName = "Sprint";
    progress.rewards = {{"1|3", "gold"}};
    backend::RankingEventSpec timeline;
    timeline.id = "timeline-1";
    timeline.rankingType = 1;
    timeline.rewards = {{"1|10", "ruby"}};
    c.rankingEvents = {progress, timeline};
    // The walk-through redeems this code and compares the gift text exactly, so the two must stay
    // the same.
    c.giftCodes = {{"SAMPLE", R"({"ruby":5})"}};
    return c;
}

// Makes an opaque square of one colour as a PNG: 64 by 64 pixels of four bytes each, 16384 bytes
// before encoding. If encoding fails the result is an empty string.
std::string Picture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    platform::Texture t;
    t.width = 64;
    t.height = 64;
    for (int i = 0; i < 64 * 64; ++i) t.pixels.insert(t.pixels.end(), {r, g, b, 255});
    return platform::EncodePng(t).value_or("");
}

}  // namespace

const char* SampleApp::Usage() {
    return R"(Usage: jambry-sdk-sample [options]

The SDK's demo scenes (login, events, user properties, notifications, leaderboard, house ads)
against a back end. Not part of the game.

  --backend URL     the back end to talk to (jambry-backend); without it the sample runs one of
                    its own on a free loopback port with a demo house campaign
  --headless        no window
  --auto            tap through the demo once and exit: 0 when every step came true, 1 otherwise
  --frames N        stop after N frames
  --data-dir DIR    the data folder (default: a fresh temporary folder)
  --help            this text
)";
}

// Reads the arguments from left to right and stops at the first bad one. When an option is
// repeated the last value wins.
std::optional<SampleApp::Options> SampleApp::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option. The value is taken whatever it looks like: in "--backend --auto" the
        // address becomes "--auto". It returns false when the option came last.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--auto") o.autoRun = true;
        else if (a == "--backend") {
            // The comma operator fills error first and then yields the nullopt that is returned.
            if (!value(v) || v.empty()) return error = "--backend needs an address", std::nullopt;
            o.backendUrl = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return error = "--data-dir needs a folder", std::nullopt;
            o.dataDir = v;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return error = "--frames needs a number", std::nullopt;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The pointer test rejects trailing text: "10x" parses as 10 but stops at the x. "0"
            // and "-3" parse fully and fail the last test.
            if (ec != std::errc() || p != v.data() + v.size() || n <= 0) return error = "--frames needs a positive number", std::nullopt;
            o.frames = n;
        } else {
            return error = "unknown option " + a, std::nullopt;
        }
    }
    return o;
}

int SampleApp::Main(int argc, char** argv) {
    std::string error;
    auto options = Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "jambry-sdk-sample: " << error << " (see --help)\n";
        return 2;
    }
    if (options->help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    return SampleApp(std::move(*options)).Run();
}

int SampleApp::Run() {
    std::filesystem::path dataDir;
    if (options_.dataDir) {
        dataDir = *options_.dataDir;
    } else {
        std::error_code ec;
        // The clock's tick count gives each run a folder name of its own. Run deletes this folder
        // when it reaches its end, while one given with --data-dir is kept.
        dataDir = std::filesystem::temp_directory_path(ec) /
                  ("jambry-sdk-sample-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    if (!engine::Files::SetDataPath(dataDir)) {
        std::cerr << "jambry-sdk-sample: can't create the data folder " << dataDir << "\n";
        return 1;
    }
    engine::MainThread::BindToThisThread();
    platform::Services::Reset();

    // The back end: the one given, or our own on loopback.
    std::unique_ptr<backend::Backend> local;
    std::string base;
    if (options_.backendUrl) {
        base = *options_.backendUrl;
    } else {
        backend::BackendOptions bo;
        bo.catalog = DemoCatalog();
        bo.logRequests = false;
        local = std::make_unique<backend::Backend>(bo);
        local->AddMedia("sample_icon.png", Picture(240, 160, 40));
        local->AddMedia("sample_picture.png", Picture(60, 150, 220));
        local->AddMedia("sample_video.jvf", backend::CampaignService::DemoVideo());
        // Port 0 lets the system choose a free port, so the address can be read only after Start
        // has succeeded.
        if (!local->Start(0)) {
            std::cerr << "jambry-sdk-sample: the local back end cannot listen on loopback\n";
            return 1;
        }
        base = local->BaseUrl();
    }

    // Declared outside the block that holds the world, because the world gets only a raw pointer
    // to the renderer, which therefore has to live longer.
    std::unique_ptr<engine::RenderBackend> render;
    if (options_.headless) {
        render = std::make_unique<engine::HeadlessBackend>();
    } else {
        auto opened = engine::SdlBackend::Open(1.0f);
        if (!opened.backend) {
            std::cerr << "jambry-sdk-sample: "
                      << (opened.failure == engine::SdlBackend::OpenFailure::NoDisplay ? "no display: run with --headless" : opened.error)
                      << "\n";
            return 1;
        }
        render = std::move(opened.backend);
    }
    engine::PlayerPrefs::Open(dataDir);
    int exitCode = 0;
    {
        auto world = std::make_unique<engine::World>();
        world->AddSystem(engine::FramePhase::Render, render.get());
        SampleScenes::Register();
        engine::Log::Info("jambry-sdk-sample: back end {}, data folder {}", base, dataDir.string());

        // The SDK client on its persistent object, pointed at the back end.
        Utils::SetPackageName(kPackage);
        LoginInfo::SetDeviceQuery(PlatformDeviceQuery::Make(kPackage));
        DomainHelper::PointAllAt(base);
        VarkelCore::Initialize();
        auto* go = engine::GameObject::Create("VarkelObject");
        engine::DontDestroyOnLoad(go);
        auto* client = go->AddComponent<VarkelCore>();
        client->SetAppId("jambry-sdk-sample");
        client->SetGeoLookupUrl(base + "/api/geo");
        // The client has to be in place before the main scene loads: MainSampleController::Start
        // gives up when there is no existing instance.
        VarkelClientCore::SetInstance(client);
        AdInhouseController::SetAllowLoopbackHttp(true);

        SampleScript* script = nullptr;
        if (options_.autoRun) {
            auto* s = engine::GameObject::Create("SampleScript");
            // The walk-through moves through several scenes, so its object must survive their
            // loading.
            engine::DontDestroyOnLoad(s);
            script = s->AddComponent<SampleScript>();
            // This is null when --backend was given; the script then skips the checks that look
            // inside the back end.
            script->backend = local.get();
            // The walk-through waits for the attribution id a second, not the half minute a
            // person's run gives the provider.
            client->SetAdjustInvokeTime(1.0f);
        }
        if (!engine::SceneManager::LoadScene("MainSampleScene")) {
            std::cerr << "jambry-sdk-sample: the main scene could not be loaded\n";
            return 1;
        }
        const bool window = render->paced();
        long long done = 0;
        auto next = std::chrono::steady_clock::now();
        // The script is read again after the loop, when its object might be gone; the Ref then
        // gives null, which counts as a failed walk-through.
        engine::Ref<SampleScript> watched(script);
        while (!world->quitRequested()) {
            // The counter holds completed frames, so --frames 3 runs frames with done at 0, 1 and
            // 2 and stops at 3.
            if (options_.frames && done >= *options_.frames) break;
            render->PollEvents(*world);
            // Polling can itself bring a quit request, and this second test keeps another frame
            // from running after it.
            if (world->quitRequested()) break;
            world->Frame(kFrameStep);
            ++done;
            // A window runs in real time; headless runs eight times faster, which still leaves
            // the network its time.
            next += std::chrono::microseconds(window ? 16667 : 2000);
            // The deadline advances from the previous deadline, not from the present time. After a
            // slow frame the sleep returns at once until the loop has caught up.
            std::this_thread::sleep_until(next);
        }
        if (options_.autoRun) {
            auto* s = watched.get();
            // Success needs the script to have finished without a failure. A failed step also sets
            // finished, so that flag alone is not enough.
            if (!s || !s->finished || s->failed) {
                std::cerr << "jambry-sdk-sample: the walk-through stopped at: " << (s && s->failed ? s->failure : "the frame limit") << "\n";
                exitCode = 1;
            } else {
                std::cout << "jambry-sdk-sample: walk-through complete\n";
            }
        }
        // The order counts here. Quit is raised and preferences are saved while the world still
        // exists; background work is shut down before the main-thread queue is drained, so that
        // work it queued still runs; and the renderer is detached before the world is destroyed at
        // the end of the block.
        world->RaiseQuit();
        engine::PlayerPrefs::Save();
        engine::Background::Shutdown();
        engine::MainThread::Drain();
        world->RemoveSystem(render.get());
    }
    render.reset();
    engine::Audio::Shutdown();
    platform::Services::Reset();
    // The local back end stops only after the world is gone, so the scenes have their server for
    // as long as they exist.
    if (local) local->Stop();
    if (!options_.dataDir) {
        std::error_code ec;
        // The error_code overload reports a failed deletion without throwing, and the exit code is
        // not affected by it.
        std::filesystem::remove_all(dataDir, ec);
    }
    return exitCode;
}

}  // namespace jambry::sample
