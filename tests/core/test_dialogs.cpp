// The game's own small dialogs: the quit confirmation of other scenes and the version label.
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "core/dialogs/EnableVersionApp.h"
#include "core/dialogs/QuitMenuPanelController.h"
#include "core/DeviceIdentity.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace jambry;
using engine::GameObject;

namespace {

class Dialogs : public testsupport::EngineTest {
protected:
    Dialogs() {
        ServiceLinks::Clear();
        ui = GameObject::Create("UIController")->AddComponent<UIController>();
    }
    ~Dialogs() override { ServiceLinks::Clear(); }
    UIController* ui = nullptr;
};

TEST_F(Dialogs, QuitMenuPanelClosesWithTheTimeScaleBackAtOne) {
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->SetActive(false);
    auto* quit = GameObject::Create("QuitMenu")->AddComponent<QuitMenuPanelController>();
    quit->backdround = backdrop;
    for (float before : {1.0f, 0.0f}) {
        engine::Time::SetTimeScale(before);
        quit->OnShow();
        EXPECT_EQ(ui->GetCurrentUi(), UIType::ForceQuit);
        EXPECT_TRUE(backdrop->activeSelf());
        quit->OnHide();
        EXPECT_EQ(ui->StackLenght(), 0);
        Seconds(0.5);  // real time passes even when paused
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << before;
        EXPECT_FALSE(backdrop->activeSelf());
    }
}

TEST_F(Dialogs, VersionLabelWithoutTheDataServiceShowsOnlyTheVersion) {
    std::vector<std::string> properties;
    ServiceLinks::setProperty = [&](const std::string& n, const std::string& v) { properties.push_back(n + "=" + v); };
    GameObject* o = GameObject::Create("Version");
    auto* text = o->AddComponent<engine::Text>();
    text->text = "";
    o->AddComponent<EnableVersionApp>()->txtVersion = text;
    Frames(2);
    EXPECT_EQ(text->text, "");  // not before 0.2 s
    Seconds(0.3);
    EXPECT_EQ(text->text, "Ver " + DeviceIdentity::AppVersion());
    EXPECT_TRUE(properties.empty());
}

}  // namespace
