// SPDX-License-Identifier: MIT
// The application services as the main scene places them: the cameras with
// the interface's and the sky's view of them, and the music.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "scenes/Cameras.h"
#include "scenes/Music.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/app/CameraActivationManager.h"
#include "src/app/IngameCamera.h"
#include "src/modes/ModeHooks.h"
#include "src/ui/widgets/UiCamera.h"

namespace Velmara3D::Scenes {
namespace {

using CameraManagements::CameraActivationManager;

engine::env::CameraHandle HandleOf(const engine::render::Camera* camera) {
    return {static_cast<std::uint64_t>(camera->GetInstanceID())};
}

class MainSceneCameras : public ::testing::Test {
  protected:
    MainSceneCameras() {
        // Built as the main scene builds them: nothing wakes before the builder returns.
        rt.RegisterScene(2, "Main", [this](engine::Scene&, engine::Runtime& r) {
            sky = &r.CreateObject("SkyTimeWeather")->AddComponent<SkyTimeWeatherManager>()->sky();
            BuildCameras(r, sky);
        });
        rt.LoadSceneNow(2);
        rt.Step(1.0 / 60);
        site = rt.FindObject("SiteCamera")->GetComponent<engine::render::Camera>();
    }
    ~MainSceneCameras() override {
        Modes::ModeHooks::registerCamera = nullptr;
        Modes::ModeHooks::useMainCameraForEnvironment = nullptr;
    }

    // A mode's camera that makes itself current when it starts.
    engine::render::Camera* ModeCamera(engine::Vector3 at) {
        engine::Object* o = rt.CreateObject("ModeCamera");
        o->transform().SetPosition(at);
        o->transform().LookAt({0, 0, 0});
        auto* camera = o->AddComponent<engine::render::Camera>();
        o->AddComponent<CameraManagements::IngameCamera>();
        return camera;
    }

    engine::Runtime rt;
    engine::env::SkyTimeWeather* sky = nullptr;
    engine::render::Camera* site = nullptr;
};

TEST_F(MainSceneCameras, TheSiteCameraIsThePrimaryViewOfTheInterfaceAndTheSky) {
    ASSERT_NE(site, nullptr);
    ASSERT_NE(CameraActivationManager::Instance, nullptr);
    EXPECT_EQ(CameraActivationManager::Instance->CurrentCamera(), site);
    EXPECT_EQ(sky->MainCamera(), HandleOf(site));
    UI::Basic::IUiCamera* view = UI::Basic::UiCamera::Get();
    ASSERT_NE(view, nullptr);
    // The site camera looks at the centre of the site.
    engine::Vector2 centre = view->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, engine::Screen::width / 2.0f, 1);
    EXPECT_NEAR(centre.y, engine::Screen::height / 2.0f, 1);
    EXPECT_TRUE(view->IntersectsFrustum({0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(view->IntersectsFrustum({0, 0, -1000}, {1, 1, 1})) << "behind the camera";
}

TEST_F(MainSceneCameras, AModesCameraTakesOverTheInterfaceAndIsLentToTheSkyWhileItLives) {
    engine::render::Camera* mode = ModeCamera({0, 2, -10});
    ASSERT_TRUE(Modes::ModeHooks::registerCamera);
    Modes::ModeHooks::registerCamera(*mode);
    rt.Step(1.0 / 60);  // the mode's camera starts and makes itself current
    Modes::ModeHooks::useMainCameraForEnvironment();
    EXPECT_EQ(sky->MainCamera(), HandleOf(mode));
    EXPECT_EQ(sky->AdditionalCameras(), std::vector<engine::env::CameraHandle>{HandleOf(mode)});
    // A point 10 m before the mode's camera, off its axis, is not at the centre any more.
    engine::Vector2 p = UI::Basic::UiCamera::Get()->WorldToScreenPoint({3, 2, 0});
    EXPECT_GT(p.x, engine::Screen::width / 2.0f + 50);

    rt.Destroy(mode->gameObject());
    rt.StepFrames(2);  // gone at the end of the first, the primary back in the second
    EXPECT_TRUE(sky->AdditionalCameras().empty()) << "a destroyed camera leaves the sky's list";
    EXPECT_EQ(CameraActivationManager::Instance->CurrentCamera(), site);
    EXPECT_TRUE(site->gameObject()->activeSelf());
}

TEST(MainSceneMusic, PlaysTheIntroOnTheMusicGroupAndOpensTheMixer) {
    engine::Application::SetAssetsPath(std::string(VELMARA_SOURCE_DIR) + "/assets");
    engine::Runtime rt;
    auto audio = std::make_shared<engine::audio::AudioSystem>(
        std::make_unique<engine::audio::NullAudioDevice>());
    rt.AddSystem(audio);
    Audio::AudioManager* music = BuildMusic(rt);
    rt.Step(1.0 / 60);
    ASSERT_TRUE(music->introBgm && music->mainLoopBgm);
    ASSERT_TRUE(music->introBgm->clip) << "assets/sounds/music_intro.wav was not read";
    ASSERT_TRUE(music->mainLoopBgm->clip) << "assets/sounds/music_loop.wav was not read";
    EXPECT_TRUE(music->introBgm->isPlaying());
    EXPECT_FALSE(music->mainLoopBgm->isPlaying());
    EXPECT_TRUE(music->mainLoopBgm->loop);
    EXPECT_EQ(music->introBgm->outputGroup, kMusicGroup);
    ASSERT_EQ(audio->FindMixer(kMusicMixer), music->musicMixer);

    rt.StepSeconds(10);
    float volume = 0, lowpass = 0;
    ASSERT_TRUE(music->musicMixer->GetFloat("music_volume", volume));
    ASSERT_TRUE(music->musicMixer->GetFloat("music_lowpass", lowpass));
    EXPECT_NEAR(volume, kMusicLowVolumeDb * 0.2f, 0.05);
    EXPECT_NEAR(lowpass, kMusicLowCutHz + (22000 - kMusicLowCutHz) * 0.8f, 5);
    engine::Application::SetAssetsPath({});
}

}  // namespace
}  // namespace Velmara3D::Scenes
