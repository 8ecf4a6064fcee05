// SPDX-License-Identifier: MIT
// The sky's clock and weather as a person changes them, in the headless
// client against the local web API: a signed-in user of a single-player room
// sets the time of day to 22:00 in the time window (the site goes dark and
// the street lamps light up), then picks snow in the weather window and opens
// the menu, whose avatar view keeps the body visible by night; by day
// the user picks snow (flakes fall, the ground turns white) and then rain
// (streaks fall, the ground turns dark and wet), then fog (the site fades
// into the grey); before that, in clear weather, the person view looks up
// at the sun and sees its lens flare.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

    // The menu's avatar view at that hour: its exposure keeps the moonlit body
    // well above the dark panel behind it (unexposed it sinks below it).
    auto menu = session.Shot("menu-night.png", &error);
    ASSERT_TRUE(menu) << error;
    const PixelRect body{1040, 300, 1120, 505}, panel{940, 320, 1000, 520};  // y up
    EXPECT_GT(Brightness(*menu, body), Brightness(*menu, panel) * 1.5)
        << "body " << Brightness(*menu, body) << ", panel " << Brightness(*menu, panel);
}

// Pale and without colour: snow on the ground and flakes in the air. By day
// only the palest walls and roofs of the site pass (grass, paving and the
// cream walls do not).
bool IsSnowWhite(Rgb c) {
    const int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
    return lo > 185 && hi - lo < 40;
}

double Share(const Screenshot& shot, const PixelRect& rect, bool (*test)(Rgb)) {
    int n = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x)
            if (test(shot.At(x, y))) ++n;
    return static_cast<double>(n) / (static_cast<double>(rect.width()) * rect.height());
}

// A rain streak: a pale blue-grey pixel brighter than the pixel two to the
// left and two to the right (a thin line over the darker wet ground).
int StreakPixels(const Screenshot& shot, const PixelRect& rect) {
    auto sum = [](Rgb c) { return c.r + c.g + c.b; };
    int n = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0 + 2; x < rect.x1 - 2; ++x) {
            Rgb c = shot.At(x, y);
            if (c.b < c.r || sum(c) < 240) continue;
            if (sum(c) > sum(shot.At(x - 2, y)) + 45 && sum(c) > sum(shot.At(x + 2, y)) + 45) ++n;
        }
    return n;
}

// Standard deviation of r + g + b over a rectangle: how much the picture varies there.
double Spread(const Screenshot& shot, const PixelRect& rect) {
    const double mean = Brightness(shot, rect);
    double sq = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x) {
            Rgb c = shot.At(x, y);
            const double d = c.r + c.g + c.b - mean;
            sq += d * d;
        }
    return std::sqrt(sq / (static_cast<double>(rect.width()) * rect.height()));
}

TEST(SkyEndToEnd, ByDaySnowFallsAndLiesWhiteThenRainFallsAndWetsTheGroundThenFogGreysIt) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    std::string snow = table->Text("weather-snow", "zh-CN").value_or("");
    std::string rain = table->Text("weather-rain", "zh-CN").value_or("");
    std::string fog = table->Text("weather-fog", "zh-CN").value_or("");
    ASSERT_FALSE(snow.empty());
    ASSERT_FALSE(rain.empty());
    ASSERT_FALSE(fog.empty());

    ClientSession session(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ProgramResult run = session.Run(
        "sky-rain-snow.json",
        {{"user", kUser}, {"password", kPassword}, {"snow", snow}, {"rain", rain}, {"fog", fog}},
        webApi->BaseUrl(), false);
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;

    auto clear = session.Shot("clear.png", &error);
    ASSERT_TRUE(clear) << error;
    auto snowy = session.Shot("snow.png", &error);
    ASSERT_TRUE(snowy) << error;
    auto rainy = session.Shot("rain.png", &error);
    ASSERT_TRUE(rainy) << error;
    auto foggy = session.Shot("fog.png", &error);
    ASSERT_TRUE(foggy) << error;
    auto flare = session.Shot("flare.png", &error);
    ASSERT_TRUE(flare) << error;

    // Looking up at the noon sun from the person view (the script saw the
    // flare switch on): its glow is a pale disc in the blue sky.
    const PixelRect upper{200, 200, 1080, 650};
    auto isGlow = [](Rgb c) { return std::min({c.r, c.g, c.b}) > 200; };
    EXPECT_GT(Share(*flare, upper, isGlow) * upper.width() * upper.height(), 1500)
        << "the sun's glow";

    // The lower half of the 3-D view: the site's ground seen from the overview.
    const PixelRect ground{290, 80, 990, 330};
    const double clearWhite = Share(*clear, ground, IsSnowWhite);
    const double snowWhite = Share(*snowy, ground, IsSnowWhite);
    EXPECT_LT(clearWhite, 0.2) << "no snow before it is picked";
    EXPECT_GT(snowWhite, 0.5) << "the ground lies white under the snow";
    const double rainWhite = Share(*rainy, ground, IsSnowWhite);
    EXPECT_LT(rainWhite, 0.05) << "the snow has melted in the rain";

    const double clearLight = Brightness(*clear, ground), rainLight = Brightness(*rainy, ground);
    EXPECT_LT(rainLight, clearLight * 0.8) << "wet ground is darker: clear " << clearLight
                                           << ", rain " << rainLight;
    // The sky left of the site, clear of labels and windows: plain before, streaked in rain.
    const PixelRect sky{0, 390, 280, 690};
    const int clearStreaks = StreakPixels(*clear, sky), rainStreaks = StreakPixels(*rainy, sky);
    EXPECT_LT(clearStreaks, 50) << "a clear sky has no streaks";
    EXPECT_GT(rainStreaks, 250) << "rain streaks: clear " << clearStreaks << ", rain " << rainStreaks;

    // In fog the far side of the site loses its contrast: grass, roads and
    // roofs all tend to the fog's grey.
    const PixelRect farSide{420, 420, 860, 480};
    const double clearSpread = Spread(*clear, farSide), fogSpread = Spread(*foggy, farSide);
    EXPECT_LT(fogSpread, clearSpread * 0.5) << "clear " << clearSpread << ", fog " << fogSpread;
}

}  // namespace
}  // namespace velmara_test
