// SPDX-License-Identifier: MIT
// Admin commands: each command of the table on the server, the command log,
// verification and its lockout, and the client's time-out and late replies.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "src/multiplayer/GameServerSettings.h"
#include "tests/chat/ChatRoom.h"

using namespace chattest;
namespace fs = std::filesystem;

namespace {

// Runs admin commands on a server peer, first by calling ExecuteCommand directly and then through
// chat messages from joined peers, and compares the reply with the sky, the settings and the files
// on disk. A command passes the password check, then is logged, then runs, and a stop at one stage
// leaves the later ones undone. The fixture fixes the clock text, date, weather and settings so
// that replies and log lines can be compared whole. Over the network nothing moves until the test
// steps frames.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts newline characters, so a last line without one is not counted and a file that cannot be
// opened gives 0.
int LineCount(const fs::path& p) {
    std::string text = ReadFile(p);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A server peer whose files live in a fresh folder.
class AdminServer : public ::testing::Test {
  protected:
    ChatRoom room;
    Peer* server = nullptr;
    fs::path dir;

    void SetUp() override {
        // The test's name is part of the path, so tests with different names do not delete each
        // other's files.
        dir = fs::temp_directory_path() /
              ("velmara-admin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an interrupted run would break the checks that a file is absent or holds
        // exactly one line. The folder is not created again here; writing the log has to create
        // it, along with its Server subfolder.
        fs::remove_all(dir);
        server = &room.StartServer();
        server->server->settingsPath = dir / "GameServerSettings.json";
        server->server->gameServerSettings.adminPassword = "pw";
        // The lengths differ from the 12 and 8 that the tests set, so a change can be told from
        // the starting value.
        server->server->gameServerSettings.dayTimeLength = 30;
        server->server->gameServerSettings.nightTimeLength = 10;
        server->server->gameServerSettings.enableGameServerTimeSimulation = true;
        server->commands->commandsLogPath = dir / "Server" / "Commands.log";
        server->commands->localTimeIso = [] { return std::string("2026-12-27T20:00:00.0000000+00:00"); };
        // The position in this list is the index that setweather takes: 0 to 2 exist, 2 is Rain
        // and 3 is already out of range.
        server->sky.Weather().SetTypes({{"Sunny"}, {"Cloudy"}, {"Rain"}});
        server->sky.Clock().SetDate(2025, 5, 1);
        // Noon is the value the tests look for when a command must not have run.
        server->sky.Clock().SetClock(12, 0, 0);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Log() const { return server->commands->commandsLogPath; }
};

// One row of the table: name becomes the end of the test's name, and reply is the complete
// expected text, not a part of it.
struct CommandCase {
    const char* name;
    std::string command;
    std::string reply;
};

class AdminCommand : public AdminServer, public ::testing::WithParamInterface<CommandCase> {};

}  // namespace

TEST_P(AdminCommand, RepliesAndLogsTheCommand) {
    const CommandCase& c = GetParam();
    // A copy, not a reference, since the command may change the live settings.
    const GameServerSettings before = server->server->gameServerSettings;
    EXPECT_EQ(server->commands->ExecuteCommand("9", "pw", c.command), c.reply);
    EXPECT_EQ(ReadFile(Log()), "[2026-12-27T20:00:00.0000000+00:00][9]: " + c.command + "\n")
        << "logged before it runs, errors included";
    // rfind from position 0 can match only at the start, so this asks whether the reply begins
    // with the error prefix.
    if (c.reply.rfind(kErrorReplyPrefix, 0) == 0) {
        EXPECT_EQ(server->server->gameServerSettings, before) << "an error changes no setting";
        EXPECT_FALSE(fs::exists(server->server->settingsPath));
    }
}

// Some rows pin down less obvious rules. Two spaces in a row make an empty first argument, which
// is not an integer. For settimesimulation 1 means on and 2 means off, yet a word is an error.
// February 29 is accepted because 2024 is a leap year, and -1 is read as an integer before it
// fails as a weather index.
INSTANTIATE_TEST_SUITE_P(
    Table, AdminCommand,
    ::testing::Values(
        CommandCase{"SetDate", "setdate 2024 2 29", "Successfully set date to: 2024/02/29."},
        CommandCase{"SetDateThatDoesNotExist", "setdate 2024 2 30", "Command Execution Error: The date does not exist."},
        CommandCase{"SetTime", "settime 6 30 0", "Successfully set time to: 06:30:00."},
        CommandCase{"SetTimeWithTwoSpaces", "settime  6 30 0", "Command Execution Error: Argument 1 is not an integer."},
        CommandCase{"SetTimeMissingArgument", "settime 6 30", "Command Execution Error: The command needs 3 argument(s)."},
        CommandCase{"SetTimeOutOfRange", "settime 25 0 0", "Command Execution Error: The time of day does not exist."},
        CommandCase{"SetDayLength", "setdaylength 12", "Successfully set day length to 12 minutes."},
        CommandCase{"SetDayLengthZero", "setdaylength 0", "Command Execution Error: the value of \"dayTimeLength\" is missing or 0; a length is a number of minutes above 0"},
        CommandCase{"SetNightLength", "setnightlength 8", "Successfully set night length to 8 minutes."},
        CommandCase{"SetNightLengthNegative", "setnightlength -3", "Command Execution Error: the value of \"nightTimeLength\" is -3; a length is a number of minutes above 0"},
        CommandCase{"SetTimeSimulationOn", "settimesimulation 1", "Successfully set time simulation to : True."},
        CommandCase{"SetTimeSimulationTwoIsOff", "settimesimulation 2", "Successfully set time simulation to : False."},
        CommandCase{"SetTimeSimulationNotANumber", "settimesimulation yes", "Command Execution Error: Argument 1 is not an integer."},
        CommandCase{"SetWeather", "setweather 2", "Successfully set weather to : Rain."},
        CommandCase{"SetWeatherOutOfRange", "setweather 3", "Command Execution Error: There is no weather type with the index 3."},
        CommandCase{"SetWeatherNegative", "setweather -1", "Command Execution Error: There is no weather type with the index -1."},
        CommandCase{"UnknownWord", "fly 1", "Command Execution Error: Unknown command."},
        CommandCase{"Empty", "", "Command Execution Error: Unknown command."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdminServer, CommandsChangeTheSkyAndRewriteTheSettingsFile) {
    ASSERT_EQ(*server->commands->ExecuteCommand("9", "pw", "settime 6 30 0"), "Successfully set time to: 06:30:00.");
    // The time is kept in hours: 6 + 30 / 60 = 6.5.
    EXPECT_DOUBLE_EQ(server->sky.Clock().TimeOfDay(), 6.5);
    server->commands->ExecuteCommand("9", "pw", "setdate 2024 2 29");
    EXPECT_EQ(server->sky.Clock().Month(), 2);
    EXPECT_EQ(server->sky.Clock().Day(), 29);
    server->commands->ExecuteCommand("9", "pw", "setweather 1");
    EXPECT_EQ(server->sky.Weather().Target().name, "Cloudy");

    // Two settings are changed one after the other, so the file read next has to hold both, with
    // the untouched night length still at 10.
    server->commands->ExecuteCommand("9", "pw", "setdaylength 12");
    server->commands->ExecuteCommand("9", "pw", "settimesimulation 2");
    GameServerSettingsParse file = ReadGameServerSettingsFile(server->server->settingsPath);
    ASSERT_TRUE(file.settings) << file.error;
    EXPECT_EQ(file.settings->dayTimeLength, 12);
    EXPECT_EQ(file.settings->nightTimeLength, 10);
    EXPECT_FALSE(file.settings->enableGameServerTimeSimulation);
    EXPECT_EQ(*file.settings, server->server->gameServerSettings);
    // One line for each command sent above: settime, setdate, setweather, setdaylength and
    // settimesimulation.
    EXPECT_EQ(LineCount(Log()), 5);
}

TEST_F(AdminServer, AWrongOrEmptyPasswordChangesAndLogsNothing) {
    struct Case {
        const char* name;
        std::string password, verification;
    };
    // The password has to match in case and length. In the last row both texts are equal but empty
    // and the command is still refused, so a server without a password accepts no admin command.
    const Case cases[] = {{"wrong", "pw", "pW"}, {"longer", "pw", "pw "}, {"empty given", "pw", ""},
                          {"server without password", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->server->gameServerSettings.adminPassword = c.password;
        EXPECT_EQ(*server->commands->ExecuteCommand("9", c.verification, "settime 1 0 0"), kVerificationFailedReply);
        EXPECT_DOUBLE_EQ(server->sky.Clock().TimeOfDay(), 12);
        EXPECT_FALSE(fs::exists(Log()));
    }
}

TEST_F(AdminServer, LineBreaksInTheCommandStayOnOneLogLine) {
    // Written raw, the text after the break would look like a separate entry from issuer 0. The
    // log holds the visible characters \r and \n instead, and the file keeps one line.
    server->commands->ExecuteCommand("9", "pw", "fly\r\n[2026][0]: settime 1 0 0");
    EXPECT_EQ(ReadFile(Log()), "[2026-12-27T20:00:00.0000000+00:00][9]: fly\\r\\n[2026][0]: settime 1 0 0\n");
}

TEST_F(AdminServer, ALogThatCannotBeWrittenRunsNothingAndAnswersNothing) {
    fs::create_directories(Log());  // a folder where the file should be
    // The result holds no value at all, unlike a failed command, which has an error text. The
    // clock stays at noon because logging comes before running.
    EXPECT_FALSE(server->commands->ExecuteCommand("9", "pw", "settime 1 0 0"));
    EXPECT_DOUBLE_EQ(server->sky.Clock().TimeOfDay(), 12);
}

TEST(ConstantTimeEquals, ComparesWholeTexts) {
    EXPECT_TRUE(ConstantTimeEquals("", ""));
    EXPECT_TRUE(ConstantTimeEquals("secret", "secret"));
    EXPECT_FALSE(ConstantTimeEquals("secret", "secreT"));
    EXPECT_FALSE(ConstantTimeEquals("secret", "secre"));
    // The first text is two characters long, ending in a NUL. A comparison that stopped at the NUL
    // would wrongly call the two equal.
    EXPECT_FALSE(ConstantTimeEquals(std::string("a\0", 2), "a"));
}

// ------------------------------------------------------------------ over the network

class AdminOverNetwork : public AdminServer {};

TEST_F(AdminOverNetwork, ChatCommandRunsOnTheServerAndOnlyTheSenderSeesEchoAndReply) {
    Peer& a = room.Join(Account("alice", "1"));
    Peer& b = room.Join(Account("bob", "2"));
    // Commas separate the marker, the password and the command; the fourth field has no effect on
    // what runs, is echoed or is logged.
    a.chat->SendAMessage("?cmd,pw,settime 6 30 0,ignored");
    EXPECT_TRUE(a.chat->isSendingMessage());
    a.chat->SendAMessage("dropped while the command runs");
    room.Frames(10);
    EXPECT_DOUBLE_EQ(server->sky.Clock().TimeOfDay(), 6.5);
    // Echo and reply make two; had the second message been queued instead of dropped, there would
    // be more. The size is asserted first because the entries are indexed below.
    ASSERT_EQ(a.received.size(), 2u);
    EXPECT_TRUE(a.received[0].isSpecialMessage);
    // The echo shows the command without the password.
    EXPECT_EQ(a.received[0].message, "[cmd]settime 6 30 0");
    EXPECT_TRUE(a.received[1].isSpecialMessage);
    EXPECT_EQ(a.received[1].message, "Successfully set time to: 06:30:00.");
    EXPECT_FALSE(a.chat->isSendingMessage());
    EXPECT_TRUE(b.received.empty());
    EXPECT_TRUE(server->chat->chatMessages.empty());
    EXPECT_EQ(ReadFile(Log()), "[2026-12-27T20:00:00.0000000+00:00][1]: settime 6 30 0\n")
        << "the issuer is the connection's account";
}

TEST_F(AdminOverNetwork, FiveFailuresLockTheConnectionOutForThirtySecondsWithoutLoggingTheTriedText) {
    Peer& a = room.Join(Account("alice", "1"));
    engine::ScopedLogCapture log;
    for (int i = 0; i < kMaxFailedVerifications; ++i) {
        // The tried passwords are guess0, guess1 and so on, so one search for "guess" finds any of
        // them in the captured log.
        a.chat->SendAMessage("?cmd,guess" + std::to_string(i) + ",settime 1 0 0");
        room.Frames(10);
        EXPECT_EQ(a.received.back().message, kVerificationFailedReply);
    }
    a.chat->SendAMessage("?cmd,pw,settime 1 0 0");
    room.Frames(10);
    EXPECT_EQ(a.received.back().message, kLockedOutReply) << "even the right password";
    EXPECT_DOUBLE_EQ(server->sky.Clock().TimeOfDay(), 12);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("guess"), std::string::npos) << e.message;
    EXPECT_FALSE(fs::exists(Log()));

    // The lockout began before the refused try above, so waiting its full length from here carries
    // past its end.
    room.Seconds(kVerificationLockoutSeconds);
    a.chat->SendAMessage("?cmd,pw,settime 1 0 0");
    room.Frames(10);
    EXPECT_EQ(a.received.back().message, "Successfully set time to: 01:00:00.");
}

TEST_F(AdminOverNetwork, AReplyAfterTheTimeOutIsShownAsLateNotAsTheNextCommandsAnswer) {
    Peer& a = room.Join(Account("alice", "1"));
    a.chat->SendAMessage("?cmd,pw,settime 6 0 0");
    // The server is stalled past the client's patience.
    for (int i = 0; i < static_cast<int>(kCommandReplyTimeoutSeconds * 60) + 5; ++i) a.rt->Step(1.0 / 60);
    // Only the client's runtime was stepped, so these are its own two lines, the echo and the
    // no-reply notice; the server has not handled the command yet.
    ASSERT_EQ(a.received.size(), 2u);
    EXPECT_EQ(a.received[1].message, kNoReplyLine);
    EXPECT_FALSE(a.chat->isSendingMessage()) << "the chat is not blocked";

    a.chat->SendAMessage("?cmd,pw,settime 7 0 0");
    room.Frames(10);
    // Two earlier lines, then the new echo, the late reply and the new answer. Once the whole room
    // is stepped, the server works through both commands in the order they were sent.
    ASSERT_EQ(a.received.size(), 5u);
    EXPECT_EQ(a.received[2].message, "[cmd]settime 7 0 0");
    // A late reply names the command it belongs to, so it cannot be taken for the answer to
    // settime 7 0 0.
    EXPECT_EQ(a.received[3].message,
              std::string(kLateReplyPrefix) + "[cmd]settime 6 0 0 : Successfully set time to: 06:00:00.");
    EXPECT_EQ(a.received[4].message, "Successfully set time to: 07:00:00.");
}
