// The window back end in-process on SDL's offscreen video driver: window pixels map to the
// reference screen (taps reach the button drawn there), Escape is the back key, focus loss and
// minimising pause once and resume once, closing asks to quit, and a capture shows the image in
// its sprite colour where it is placed.
#include "engine/Input.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/PngImage.h"
#include "tests/support/EngineFixture.h"

#include <SDL.h>

#include <cstdlib>

namespace {

using namespace engine;

// Counts what reached the scene, kept in the fixture so that tests can read it. Pauses are stored
// in order, true for a pause and false for a resume, so a doubled or missing call shows.
struct Heard {
    int clicks = 0;
    int backs = 0;
    std::vector<bool> pauses;
};

// Checks the key once a frame, so a press seen in two frames would count twice. The pointer has to
// be set before the first frame, which BuildScene does as it adds the component.
class Listener : public Component {
public:
    Heard* heard = nullptr;
    void Update() override {
        if (Input::GetKeyDown(Key::Escape)) ++heard->backs;
    }
    void OnApplicationPause(bool paused) override { heard->pauses.push_back(paused); }
};

class WindowEventsTest : public testsupport::EngineTest {
protected:
    WindowEventsTest() {
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) oldDriver_ = d;
        // SDL picks its driver when video starts, so the variable must be set before the window
        // opens. The former value is kept for the destructor to put back.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto opened = SdlBackend::Open(0.5f);  // 270 x 480
        backend_ = std::move(opened.backend);
        // As a render system, the back end draws in each frame the world runs. If opening failed,
        // the pointer stays null and the tests skip themselves.
        if (backend_) world().AddSystem(FramePhase::Render, backend_.get());
    }
    // The world holds a plain pointer to the back end, so it is taken out before being destroyed.
    // The world is still alive here, since the base class is torn down afterwards.
    ~WindowEventsTest() override {
        if (backend_) world().RemoveSystem(backend_.get());
        backend_.reset();
        if (oldDriver_) setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }

    // A button over the reference square (0, 0)-(300, 300), the lower-left corner of the screen.
    void BuildScene() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform::Stretch(canvas);
        GameObject* btn = GameObject::Create("Btn", canvas);
        // Anchored to the lower-left corner with its centre at (150, 150) and a size of 300, the
        // button reaches 150 units each way, from 0 to 300.
        RectTransform::Place(btn, {0, 0}, {0, 0}, {150, 150}, {300, 300});
        btn->AddComponent<Image>()->sprite = "btn_test";
        btn->AddComponent<Button>()->onClick.AddListener([this] { ++heard.clicks; });
        canvas->AddComponent<Listener>()->heard = &heard;
    }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Positions are window pixels counted from the top left with y downwards, while the reference
    // screen counts y upwards.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Tap(int x, int y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        Push(e);
    }
    // Events are polled before the frame runs, so what a test has pushed is there for that same
    // frame's updates.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            backend_->PollEvents(world());
            Frames(1);
        }
    }

    std::unique_ptr<SdlBackend> backend_;
    std::optional<std::string> oldDriver_;
    Heard heard;
};

TEST_F(WindowEventsTest, TapsBackKeyPauseAndCloseReachTheWorld) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    BuildScene();
    Step(2);  // the window's own start-up events

    // One window pixel covers four reference units here. Pixel 37 gives x = 148, and y is (480 -
    // 442) * 4 = 152, close to the button's centre. The second tap lands at (1000, 1840), so only
    // one click may be counted.
    Tap(37, 442);  // inside the button (reference 150, 150)
    Tap(250, 20);  // far from it
    Step(2);
    EXPECT_EQ(heard.clicks, 1);

    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    Push(esc);
    esc.key.repeat = 1;  // a held key repeats
    Push(esc);
    Step(2);
    EXPECT_EQ(heard.backs, 0) << "the back key acts at its release";
    esc.type = SDL_KEYUP;
    // The event is reused from the held key, so the repeat mark is cleared to make this a plain
    // release.
    esc.key.repeat = 0;
    Push(esc);
    Step(2);
    EXPECT_EQ(heard.backs, 1);

    // Drops pauses caused by start-up events, leaving only those the test brings about.
    heard.pauses.clear();
    // Two reasons to pause arrive together but must give a single true. Regaining focus removes
    // one of them, and only the restore removes the other and gives the single false.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: still paused
    Step();
    Window(SDL_WINDOWEVENT_RESTORED);
    Step();
    EXPECT_EQ(heard.pauses, (std::vector<bool>{true, false}));

    EXPECT_FALSE(world().quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Step();
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(WindowEventsTest, CaptureShowsTheImageInItsSpriteColourWhereItIsPlaced) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    BuildScene();
    const auto file = data.path() / "frame.png";
    ASSERT_TRUE(backend_->CaptureNextFrame(file));
    // Asking for a capture only arms it. The result stays empty until a frame has been drawn, then
    // tells whether the file was written.
    EXPECT_FALSE(backend_->captureResult().has_value());
    Step();
    ASSERT_EQ(backend_->captureResult(), std::optional<bool>(true));

    std::string why;
    const auto image = apptest::PngImage::Load(file, &why);
    ASSERT_TRUE(image) << why;
    ASSERT_EQ(image->width, 270);
    ASSERT_EQ(image->height, 480);
    auto pixel = [&](int x, int y) { return image->At(x, y); };
    const Color want = Shapes::SpriteColor("btn_test");
    // In reference units this is (40, 40), well within the button's 300 by 300 square.
    const Color inside = pixel(10, 470);  // near the lower-left corner, clear of the label
    // Colour channels run from 0 to 1, so 0.02 allows about 5 of 255 levels for rounding in the
    // PNG.
    EXPECT_NEAR(inside.r, want.r, 0.02f);
    EXPECT_NEAR(inside.g, want.g, 0.02f);
    EXPECT_NEAR(inside.b, want.b, 0.02f);
    const Color outside = pixel(200, 100);
    // Fails only if all three channels match the sprite colour; one or two may be close by chance.
    EXPECT_FALSE(std::abs(outside.r - want.r) < 0.02f && std::abs(outside.g - want.g) < 0.02f &&
                 std::abs(outside.b - want.b) < 0.02f);
}

}  // namespace
