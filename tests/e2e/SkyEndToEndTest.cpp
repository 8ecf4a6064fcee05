// SPDX-License-Identifier: MIT
// The sky's clock and weather as a person changes them, in the headless
// client against the local web API: a signed-in user of a single-player room
// sets the time of day to 22:00 in the time window (the site goes dark and
// the street lamps light up), then picks snow in the weather window.
#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

constexpr const char* kUser = "alice";
constexpr const char* kPassword = "alice-demo-pass";

// Mean of r + g + b over a rectangle, 0..765.
double Brightness(const Screenshot& shot, const PixelRect& rect) {
    double sum = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x) {
            Rgb c = shot.At(x, y);
            sum += c.r + c.g + c.b;
        }
    return sum / (static_cast<double>(rect.width()) * rect.height());
}

// A lit lamp's pool of light on the dark ground: warm, far more red than blue.
bool IsLampGlow(Rgb c) { return c.r > 120 && c.r > c.b + 40 && c.r >= c.g; }

int LampGlowPixels(const Screenshot& shot, const PixelRect& rect) {
    int n = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x)
            if (IsLampGlow(shot.At(x, y))) ++n;
    return n;
}

TEST(SkyEndToEnd, AUserSetsTheNightInTheTimeWindowAndSnowInTheWeatherWindow) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    std::string snow = table->Text("weather-snow", "zh-CN").value_or("");
    ASSERT_FALSE(snow.empty());

    ClientSession session(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ProgramResult run = session.Run("sky-time-weather.json",
                                    {{"user", kUser}, {"password", kPassword}, {"snow", snow}},
                                    webApi->BaseUrl(), false);
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;

    auto day = session.Shot("day.png", &error);
    ASSERT_TRUE(day) << error;
    auto night = session.Shot("night.png", &error);
    ASSERT_TRUE(night) << error;
    auto snowy = session.Shot("snow.png", &error);
    ASSERT_TRUE(snowy) << error;

    // The 3-D view between the function bar and the tool windows.
    const PixelRect view = PixelRect::Centred(kScreenWidth / 2, kScreenHeight / 2 + 60, 700, 360);
    const double dayLight = Brightness(*day, view), nightLight = Brightness(*night, view);
    EXPECT_LT(nightLight, dayLight * 0.5) << "day " << dayLight << ", night " << nightLight;
    // The two rows of lamps along the avenue, south of the plaza, seen from
    // the overview's start.
    const PixelRect avenue{605, 235, 675, 375};
    EXPECT_GE(LampGlowPixels(*night, avenue), 300) << "the lamps are lit at 22:00";
    // The script saw the weather window show snow; the picture stays a dark
    // night (the sky's look for snow differs from a clear night by little).
    EXPECT_LT(Brightness(*snowy, view), dayLight * 0.5);
}

}  // namespace
}  // namespace velmara_test
