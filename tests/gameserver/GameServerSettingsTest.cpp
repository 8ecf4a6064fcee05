// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/multiplayer/ApplyGameServerSettings.h"
#include "src/multiplayer/GameServerSettings.h"
#include "src/multiplayer/GenerateAJson.h"

namespace Velmara3D::Multiplayer::GameServerManagement {
namespace {

namespace fs = std::filesystem;

// Checks a game server settings record on its way to compact JSON and back, through a file on
// disk, and into the log with its password masked. Sample() supplies the filled record that the
// writing, round-trip, apply and logging tests start from. Parsing text and reading a file are
// tested apart because the file reader is stricter: it also refuses day and night lengths that are
// not above zero. The file tests share a fixture that gives each of them its own scratch folder.
GameServerSettings Sample() {
    GameServerSettings s;
    s.gameServerId = 42;
    s.enableGameServerTimeSimulation = true;
    s.dayTimeLength = 12.5f;
    // 0.1 has no exact binary form, so the expected text 0.1 holds only while the writer prints
    // the shortest digits of a float; widened to double it would come out as 0.10000000149011612.
    s.nightTimeLength = 0.1f;
    s.gameServerPort = 27015;
    s.adminPassword = "s3cret-pass";
    s.clientVersionRequirement = {"1.2.0", "1.2.1"};
    return s;
}

TEST(GameServerSettingsTest, WritesCompactObjectWithKeysInDeclarationOrder) {
    // The comparison is byte for byte: a changed key order, an added space or another number
    // format fails here.
    EXPECT_EQ(GameServerSettingsToJson(Sample()),
              R"({"gameServerId":42,"enableGameServerTimeSimulation":true,"dayTimeLength":12.5,)"
              R"("nightTimeLength":0.1,"gameServerPort":27015,"adminPassword":"s3cret-pass",)"
              R"("clientVersionRequirement":["1.2.0","1.2.1"]})");
}

TEST(GameServerSettingsTest, WrittenTextReadsBackAsTheSameRecord) {
    auto parsed = ParseGameServerSettings(GameServerSettingsToJson(Sample()));
    ASSERT_TRUE(parsed.settings) << parsed.error;
    EXPECT_EQ(*parsed.settings, Sample());
}

struct ParseCase {
    const char* name;
    const char* json;
    bool accepted;
    const char* errorPart;  // accepted: unused
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, AcceptsOrRefusesWithAReason) {
    const ParseCase& c = GetParam();
    auto parsed = ParseGameServerSettings(c.json);
    EXPECT_EQ(parsed.settings.has_value(), c.accepted) << parsed.error;
    if (!c.accepted) {
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    }
}

// Failure messages name the case.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// The port limit is probed from both sides: 65535 fits 16 bits, while 65536 must be refused and
// not wrapped to 0. 4294967296 is 2^32, which a cut to 32 bits would also turn into 0. "[]" is
// valid JSON of the wrong shape, so its reason differs from that of the cut-off and empty texts.
// The row name becomes part of the test name and therefore has to be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTable,
    ::testing::Values(
        ParseCase{"EmptyObject", "{}", true, ""},
        ParseCase{"UnknownKeyIgnored", R"({"motd":"hi","gameServerPort":1})", true, ""},
        ParseCase{"NullKeepsDefault", R"({"adminPassword":null})", true, ""},
        ParseCase{"PortZero", R"({"gameServerPort":0})", true, ""},
        ParseCase{"PortLimit", R"({"gameServerPort":65535})", true, ""},
        ParseCase{"PortPastLimit", R"({"gameServerPort":65536})", false, "gameServerPort"},
        ParseCase{"PortNegative", R"({"gameServerPort":-1})", false, "gameServerPort"},
        ParseCase{"PortAsText", R"({"gameServerPort":"7777"})", false, "gameServerPort"},
        ParseCase{"LengthAsText", R"({"dayTimeLength":"5"})", false, "dayTimeLength"},
        ParseCase{"FlagAsNumber", R"({"enableGameServerTimeSimulation":1})", false,
                  "enableGameServerTimeSimulation"},
        ParseCase{"VersionListWithNumber", R"({"clientVersionRequirement":["1.0",2]})", false,
                  "clientVersionRequirement"},
        ParseCase{"IdPastInt32", R"({"gameServerId":4294967296})", false, "gameServerId"},
        ParseCase{"Array", "[]", false, "not a JSON object"},
        ParseCase{"Truncated", R"({"gameServerId":)", false, "not valid JSON"},
        ParseCase{"Empty", "", false, "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameServerSettingsTest, MissingKeysTakeZeroFalseOrEmpty) {
    auto parsed = ParseGameServerSettings(R"({"gameServerId":7})");
    ASSERT_TRUE(parsed.settings);
    GameServerSettings expected;
    expected.gameServerId = 7;
    EXPECT_EQ(*parsed.settings, expected);
    // The record comparison above would still pass if the struct's own defaults changed, so zero
    // and empty are pinned directly.
    EXPECT_EQ(parsed.settings->gameServerPort, 0);
    EXPECT_TRUE(parsed.settings->adminPassword.empty());
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at once in separate processes out
        // of each other's folder.
        dir_ = fs::temp_directory_path() /
               ("velmara-gs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown can leave a folder under a process id that is later used
        // again, so it is cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SettingsFileTest, MissingFileIsNotAnError) {
    // The parent folder is absent as well as the file; the result then carries neither settings
    // nor an error.
    auto read = ReadGameServerSettingsFile(dir_ / "Server" / "GameServerSettings.json");
    EXPECT_TRUE(read.fileMissing);
    EXPECT_FALSE(read.settings);
    EXPECT_TRUE(read.error.empty());
}

TEST_F(SettingsFileTest, FaultsNameTheFileAndTheFault) {
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        const char* fault;
    } cases[] = {
        {"malformed",
         [&] {
             fs::path p = dir_ / "bad.json";
             engine::WriteFileAtomic(p, "{oops");
             return p;
         },
         "not valid JSON"},
        {"wrong type",
         [&] {
             fs::path p = dir_ / "type.json";
             engine::WriteFileAtomic(p, R"({"gameServerPort":true})");
             return p;
         },
         "gameServerPort"},
        {"a folder",
         [&] {
             fs::path p = dir_ / "folder.json";
             // Something does exist at this path, so it has to be reported as a fault and not as a
             // missing file.
             fs::create_directories(p);
             return p;
         },
         "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path p = c.make();
        auto read = ReadGameServerSettingsFile(p);
        EXPECT_FALSE(read.settings);
        EXPECT_FALSE(read.fileMissing);
        EXPECT_NE(read.error.find(p.string()), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.fault), std::string::npos) << read.error;
    }
}

// A file without a length, or with 0, would run the clock a day per real
// minute: it is refused like a malformed one, naming the key.
TEST_F(SettingsFileTest, AFileWithoutUsableLengthsIsRefusedNamingTheKey) {
    // Missing, null and 0 share one message because all three leave the field at 0 after parsing,
    // while a negative value is quoted. With both keys absent, the day length is the one named.
    struct Case {
        const char* json;
        const char* fault;  // empty: accepted
    } cases[] = {
        {R"({"dayTimeLength":30,"nightTimeLength":10})", ""},
        {R"({"dayTimeLength":0.5,"nightTimeLength":1e6})", ""},
        {R"({"gameServerPort":7000})", R"(the value of "dayTimeLength" is missing or 0)"},
        {R"({"dayTimeLength":30})", R"(the value of "nightTimeLength" is missing or 0)"},
        {R"({"dayTimeLength":0,"nightTimeLength":10})",
         R"(the value of "dayTimeLength" is missing or 0)"},
        {R"({"dayTimeLength":30,"nightTimeLength":-2.5})",
         R"(the value of "nightTimeLength" is -2.5)"},
        {R"({"dayTimeLength":null,"nightTimeLength":10})",
         R"(the value of "dayTimeLength" is missing or 0)"},
    };
    const fs::path p = dir_ / "GameServerSettings.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ASSERT_TRUE(engine::WriteFileAtomic(p, c.json));
        auto read = ReadGameServerSettingsFile(p);
        if (*c.fault == 0) {
            EXPECT_TRUE(read.settings) << read.error;
            continue;
        }
        EXPECT_FALSE(read.settings);
        // rfind with start 0 can match only at index 0, so this is a prefix test: the message must
        // begin with the path, a colon and the fault.
        EXPECT_EQ(read.error.rfind(p.string() + ": " + c.fault, 0), 0u) << read.error;
    }
}

// The one judgement the file reader and the admin commands share.
TEST(GameServerSettingsTest, ALengthIsMinutesAboveZero) {
    // Infinity and NaN need more than a check for minutes <= 0: infinity is above zero and that
    // comparison is false for NaN, so both would pass as usable. -0.0f compares equal to 0 and is
    // refused with it.
    struct Case {
        float minutes;
        bool usable;
    } cases[] = {{30, true},
                 {1e-3f, true},
                 {0, false},
                 {-0.0f, false},
                 {-1, false},
                 {std::numeric_limits<float>::infinity(), false},
                 {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        const std::string fault = TimeLengthFault("nightTimeLength", c.minutes);
        EXPECT_EQ(fault.empty(), c.usable) << fault;
        if (!c.usable) {
            EXPECT_NE(fault.find("\"nightTimeLength\""), std::string::npos) << fault;
        }
    }
}

TEST_F(SettingsFileTest, ApplyCreatesTheFolderAndReplacesTheFile) {
    fs::path p = dir_ / "Server" / "GameServerSettings.json";
    GameServerSettings first = Sample();
    ASSERT_TRUE(ApplyGameServerSettings(first, p));
    first.dayTimeLength = 3;
    // The second call meets an existing file and must leave only the new contents, as the
    // comparison with the changed record's JSON shows.
    ASSERT_TRUE(ApplyGameServerSettings(first, p));
    EXPECT_EQ(engine::ReadFile(p).value_or(""), GameServerSettingsToJson(first));
    auto read = ReadGameServerSettingsFile(p);
    ASSERT_TRUE(read.settings) << read.error;
    EXPECT_EQ(*read.settings, first);
    // The file holds the admin password: the server's user alone reads it.
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(GenerateAJsonTest, LogsTheSettingsWithThePasswordMasked) {
    engine::ScopedLogCapture log;
    GenerateAJson(Sample());
    // The mask has 8 characters for an 11-character password, so it does not give the real length
    // away.
    EXPECT_TRUE(log.Contains(R"("adminPassword":"********")"));
    EXPECT_TRUE(log.Contains(R"("gameServerPort":27015)"));
    EXPECT_FALSE(log.Contains("s3cret-pass"));
}

TEST(GenerateAJsonTest, AnEmptyPasswordStaysEmpty) {
    GameServerSettings s = Sample();
    s.adminPassword.clear();
    engine::ScopedLogCapture log;
    GenerateAJson(s);
    // No mask is written for an empty password, so the log still shows that none is set.
    EXPECT_TRUE(log.Contains(R"("adminPassword":"")"));
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::GameServerManagement
