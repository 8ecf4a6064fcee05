// SPDX-License-Identifier: MIT
// The lobby list: reading the web API's answer, the cells kept per server id,
// what a cell shows, the join button, and the loop against the local web API.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/multiplayer/lobby/LobbyManager.h"
#include "src/multiplayer/lobby/ParseLobbyAnswer.h"
#include "src/multiplayer/lobby/ServerInfoHolder.h"
#include "src/multiplayer/lobby/ServerTime.h"
#include "src/ui/MessageBox.h"
#include "src/web/HttpSystem.h"
#include "src/web/ServerConnectionManager.h"
#include "tests/interface/InterfaceFixture.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace Velmara3D::Multiplayer::GameServerManagement {
namespace {

// One server object of an answer with every key; `status` is the inner object.
std::string Server(const std::string& id, const std::string& status) {
    // The id is pasted in unquoted, so the caller chooses its JSON type: "2" becomes a number,
    // while a value with its own quotes becomes a text.
    return R"({"id":)" + id + R"(,"admin_id":"7","description":"d","name":"Room","address":"127.0.0.1:9","status":)" +
           status + "}";
}
// A status that parses. The failing cases below replace it with one in which a key is missing or
// unreadable.
const std::string kGoodStatus =
    R"({"state":"running","player_count":3,"game_time":"2025-03-01T14:05:09.0000000","day_length":20,"night_length":10})";

// One web answer and what must be read from it. The name also becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct ParseCase {
    const char* name;
    int status;
    std::string body;
    bool fails;                // the task fails (the body is not a JSON array)
    std::vector<int> ids;      // the servers read, in order
    int skippedLogs;           // "获取服务器详情数据失败" lines
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case. It must stay in the namespace of ParseCase.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class LobbyParse : public ::testing::TestWithParam<ParseCase> {};

// Separates two kinds of trouble: an answer that is not an array gives no value at all, while a
// server that cannot be read costs only itself and one log line.
TEST_P(LobbyParse, ReadsTheServersThatParseAndSkipsTheOthers) {
    const ParseCase& c = GetParam();
    engine::ScopedLogCapture log;
    auto servers = ParseLobbyAnswer(c.status, c.body);
    // This has to stop the test on a mismatch, since the checks on the list make sense only for
    // the expected outcome.
    ASSERT_EQ(!servers, c.fails);
    if (servers) {
        std::vector<int> ids;
        for (const ServerInfo& s : *servers) ids.push_back(s.id);
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(log.Count(kServerDetailFailedLog), c.skippedLogs);
}

// Null and missing are different things here. A null game_time, day_length or night_length is
// accepted, but leaving out game_time or night_length drops the server, as does a missing id,
// status or player_count. An id given as text is read if it is numeric. With a status other than
// 200 the body is not parsed, so even broken text gives an empty list. The order of the answer is
// kept, hence 2 before 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, LobbyParse,
    ::testing::Values(
        ParseCase{"TwoGoodServersInOrder", 200, "[" + Server("2", kGoodStatus) + "," + Server("1", kGoodStatus) + "]",
                  false, {2, 1}, 0},
        ParseCase{"EmptyArray", 200, "[]", false, {}, 0},
        ParseCase{"StatusOtherThan200IsAnEmptyList", 500, "not even json", false, {}, 0},
        ParseCase{"NotJsonFails", 200, "<html>", true, {}, 0},
        ParseCase{"AnObjectIsNotAnArrayAndFails", 200, R"({"id":1})", true, {}, 0},
        ParseCase{"MissingIdIsSkipped", 200,
                  "[" + Server("1", kGoodStatus) + R"(,{"name":"x","status":)" + kGoodStatus + "}]", false, {1}, 1},
        ParseCase{"NonNumericIdIsSkipped", 200, "[" + Server("\"abc\"", kGoodStatus) + "]", false, {}, 1},
        ParseCase{"NumericTextIdIsRead", 200, "[" + Server("\"12\"", kGoodStatus) + "]", false, {12}, 0},
        ParseCase{"MissingStatusIsSkipped", 200, R"([{"id":4,"name":"x"}])", false, {}, 1},
        ParseCase{"MissingPlayerCountIsSkipped", 200,
                  "[" + Server("5", R"({"state":"running","game_time":null,"day_length":1,"night_length":1})") + "]",
                  false, {}, 1},
        ParseCase{"MissingGameTimeIsSkipped", 200,
                  "[" + Server("6", R"({"state":"running","player_count":0,"day_length":1,"night_length":1})") + "]",
                  false, {}, 1},
        ParseCase{"UnparsableGameTimeIsSkipped", 200,
                  "[" + Server("7", R"({"state":"running","player_count":0,"game_time":"yesterday","day_length":1,"night_length":1})") + "]",
                  false, {}, 1},
        ParseCase{"MissingNightLengthIsSkipped", 200,
                  "[" + Server("8", R"({"state":"running","player_count":0,"game_time":null,"day_length":1})") + "]",
                  false, {}, 1},
        ParseCase{"NullsGiveEarliestTimeAndZeroLengths", 200,
                  "[" + Server("9", R"({"state":null,"player_count":0,"game_time":null,"day_length":null,"night_length":null})") + "]",
                  false, {9}, 0},
        ParseCase{"ABadOneInTheMiddleLeavesTheOthers", 200,
                  "[" + Server("1", kGoodStatus) + "," + Server("2", R"({"player_count":"many"})") + "," +
                      Server("3", kGoodStatus) + "]",
                  false, {1, 3}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The first server carries every key, the second only the ones it cannot do without. A leftover
// default or a swapped key would show up in the first, and the replacements for null or absent
// values in the second.
TEST(LobbyParseFields, EveryFieldComesFromItsKey) {
    auto servers = ParseLobbyAnswer(200, "[" + Server("2", kGoodStatus) + "," +
                                             Server("3", R"({"player_count":0,"game_time":null,"day_length":null,"night_length":1.5})") +
                                             "]");
    ASSERT_TRUE(servers);
    ASSERT_EQ(servers->size(), 2u);
    const ServerInfo& s = (*servers)[0];
    EXPECT_EQ(s.adminID, "7");
    EXPECT_EQ(s.description, "d");
    EXPECT_EQ(s.serverName, "Room");
    EXPECT_EQ(s.serverAddress, "127.0.0.1:9");
    EXPECT_EQ(s.status, "running");
    EXPECT_EQ(s.playerCount, 3);
    // The time is kept as the text that was received; splitting it into parts is left to
    // ParseServerTime.
    EXPECT_EQ(s.serverTime, "2025-03-01T14:05:09.0000000");
    EXPECT_FLOAT_EQ(s.dayLength, 20);
    EXPECT_FLOAT_EQ(s.nightLength, 10);
    const ServerInfo& n = (*servers)[1];
    EXPECT_EQ(n.status, "") << "a missing state reads as none";
    EXPECT_EQ(n.serverTime, kEarliestServerTime);
    EXPECT_FLOAT_EQ(n.dayLength, 0);
    // Lengths keep their fraction, so 1.5 must not become 1.
    EXPECT_FLOAT_EQ(n.nightLength, 1.5f);
}

// Dropping ends at the first server that is not stopped. Of 1, 2, 3 and 4, the first two go, 3 is
// running and ends the search, and 4 stays although it is stopped. A list of stopped servers only
// must end up empty.
TEST(LobbyStopped, OnlyTheStoppedServersAtTheHeadAreDropped) {
    auto make = [](int id, const char* status) {
        ServerInfo s;
        s.id = id;
        s.status = status;
        return s;
    };
    std::vector<ServerInfo> list{make(1, "stopped"), make(2, "stopped"), make(3, "running"), make(4, "stopped")};
    DropLeadingStopped(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[1].id, 4);
    std::vector<ServerInfo> allStopped{make(1, "stopped")};
    DropLeadingStopped(allStopped);
    EXPECT_TRUE(allStopped.empty());
}

// Date and time of day are both required, while seconds, a fraction and a zone suffix may follow.
// An offset is accepted but not applied: 08:30 with +02:00 stays 08:30. The calendar is checked
// too, so 29 February passes in 2024 and fails in 2025. Hour 24 and trailing text are refused.
TEST(LobbyServerTime, ReadsTheFormsTheWebApiSendsAndRefusesOthers) {
    struct Case {
        const char* text;
        bool ok;
        // Read only when ok is true; the refused forms fill them with zeros.
        int month, day, hour, minute;
    };
    for (const Case& c : std::vector<Case>{{"2025-03-01T14:05:09.0000000", true, 3, 1, 14, 5},
                                           {"2024-02-29 23:59", true, 2, 29, 23, 59},
                                           {"2025-12-31T00:00:00Z", true, 12, 31, 0, 0},
                                           {"2025-06-01T08:30:00.5+02:00", true, 6, 1, 8, 30},
                                           {"2025-02-29T10:00:00", false, 0, 0, 0, 0},
                                           {"2025-13-01T10:00:00", false, 0, 0, 0, 0},
                                           {"2025-01-01T24:00:00", false, 0, 0, 0, 0},
                                           {"2025-01-01", false, 0, 0, 0, 0},
                                           {"2025-01-01T10:00:00junk", false, 0, 0, 0, 0},
                                           {"", false, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.text);
        auto t = ParseServerTime(c.text);
        ASSERT_EQ(t.has_value(), c.ok);
        // A refused text has no parts to compare.
        if (!t) continue;
        // to_string does not pad, so the leading zeros are added here: month 3 and day 1 give
        // "03/01".
        EXPECT_EQ(FormatMonthDay(*t), (c.month < 10 ? "0" : "") + std::to_string(c.month) + "/" +
                                          (c.day < 10 ? "0" : "") + std::to_string(c.day));
        EXPECT_EQ(t->hour, c.hour);
        EXPECT_EQ(t->minute, c.minute);
    }
    EXPECT_EQ(ServerInfoHolder::FormatWholeNumber(1440), "1,440");
    // Rounding comes before grouping: 999.6 becomes 1000 and therefore gains a separator.
    EXPECT_EQ(ServerInfoHolder::FormatWholeNumber(999.6f), "1,000");
    EXPECT_EQ(ServerInfoHolder::FormatWholeNumber(12.4f), "12");
    EXPECT_EQ(ServerInfoHolder::FormatWholeNumber(1234567), "1,234,567");
}

constexpr const char* kCellTemplate = "TestLobbyCell";

// A runtime with the hub, a road that starts nothing by itself, and a lobby
// whose cells come from a small template.
class LobbyCells : public UI::InterfaceFixture {
protected:
    LobbyCells() {
        // The child names are part of the contract with the tests, which look up "Name", "Time",
        // "Date", "Hour" and "Day" to read what a cell shows.
        rt.RegisterTemplate(kCellTemplate, [](engine::Object& root) {
            auto* holder = root.AddComponent<ServerInfoHolder>();
            holder->serverNameHolder = engine::ui::CreateUIObject("Name", &root)->AddComponent<engine::ui::Text>();
            holder->serverTimeHolder = engine::ui::CreateUIObject("Time", &root)->AddComponent<engine::ui::Text>();
            holder->serverDateHolder = engine::ui::CreateUIObject("Date", &root)->AddComponent<engine::ui::Text>();
            holder->timeImage = engine::ui::CreateUIObject("Hour", &root)->AddComponent<engine::ui::Image>();
            engine::Object* day = engine::ui::CreateUIObject("Day", &root);
            day->AddComponent<engine::ui::Text>();
            // Shares its object with the Text added just before, and the tests read the resulting
            // day length from that Text.
            holder->serverDayTimeHolder = day->AddComponent<UI::Basic::Localization::LocalizedText>();
            // One picture per hour, with the hour as index, so 14:05 must select "hour-14". All 24
            // are needed for hours 0 to 23.
            for (int h = 0; h < 24; ++h) holder->imagesInHours.push_back("hour-" + std::to_string(h));
        });
        engine::Object* roadObject = rt.CreateObject("Road");
        road = roadObject->AddComponent<MultiplayerManager>();
        road->isServer = [] { return true; };
        // The starting mode counts as not being in another room, so joining goes ahead without the
        // disconnect question. The test that wants the question changes the mode.
        road->currentNetworkMode = NetworkMode::SinglePlayerHost;
        engine::Object* lobbyObject = rt.CreateObject("Lobby");
        // Kept inactive so that the refresh loop does not run. Most tests call UpdateLobbyDisplay
        // themselves, and the loop test activates the object once its web API is ready.
        lobbyObject->SetActive(false);
        lobby = lobbyObject->AddComponent<LobbyManager>();
        lobby->serverInfoHolderTemplate = kCellTemplate;
        lobby->serverInfoHolderTransformRoot = engine::ui::CreateUIObject("Cells", nullptr);
        rt.StepFrames(2);
    }
    // Gives a server that can be shown and joined as it stands; tests change only the field they
    // are about. The day length of 1440 is chosen large enough to show the thousands separator.
    static ServerInfo Make(int id, std::string time = "2025-03-01T14:05:09.0000000") {
        ServerInfo s;
        s.id = id;
        s.serverName = "Room " + std::to_string(id);
        s.serverAddress = "127.0.0.1:7790";
        s.serverTime = std::move(time);
        s.dayLength = 1440;
        s.status = "running";
        return s;
    }
    // Returns a copy of the child list, so a stored result does not follow later changes and its
    // pointers can outlive their cells.
    std::vector<engine::Object*> Cells() { return lobby->serverInfoHolderTransformRoot->children(); }
    // Takes the last box found, or null when none exists, so callers check it before use.
    UI::MessageBox* LiveBox() {
        auto boxes = rt.FindObjectsOfType<UI::MessageBox>();
        return boxes.empty() ? nullptr : boxes.back();
    }

    MultiplayerManager* road = nullptr;
    LobbyManager* lobby = nullptr;
};

// Cells are matched by server id and not by position in the list. An update keeps the cell of a
// known server, removes the cells of servers that are gone and appends cells for new ones.
TEST_F(LobbyCells, KeepOneCellPerServerInFirstSeenOrder) {
    lobby->UpdateLobbyDisplay({Make(1), Make(2)});
    const std::vector<engine::Object*> first = Cells();
    ASSERT_EQ(first.size(), 2u);
    // The first cell goes below, and a new one may come to lie at its freed
    // address: its id tells a new cell apart.
    const int64_t firstCellId = first[0]->GetInstanceID();
    lobby->UpdateLobbyDisplay({Make(2), Make(1)});
    EXPECT_EQ(Cells(), first) << "the same servers keep the same cells in their order";

    lobby->UpdateLobbyDisplay({Make(2)});
    // Removal is complete only after a frame. From here on first[0] may point to a destroyed cell,
    // so only first[1] is still compared.
    rt.StepFrames(1);
    ASSERT_EQ(Cells().size(), 1u);
    EXPECT_EQ(Cells()[0], first[1]);
    lobby->UpdateLobbyDisplay({Make(1), Make(2)});
    // No step is needed here: the new cell is added during the call itself.
    ASSERT_EQ(Cells().size(), 2u);
    EXPECT_EQ(Cells()[0], first[1]) << "a server that comes back gets a new cell at the end";
    EXPECT_NE(Cells()[1]->GetInstanceID(), firstCellId);
    EXPECT_EQ(Cells()[1]->GetComponent<ServerInfoHolder>()->serverInfo->id, 1);
}

TEST_F(LobbyCells, ACellShowsTheRoomsClockAndItsHoursPicture) {
    lobby->UpdateLobbyDisplay({Make(1), Make(2, kEarliestServerTime)});
    // The cells fill their texts and picture while frames run, not inside UpdateLobbyDisplay.
    rt.StepFrames(3);
    // Reads the shown text of a named child in the given cell. It dereferences each lookup, so the
    // cell and the child must exist.
    auto text = [&](int cell, const char* child) {
        return Cells()[static_cast<size_t>(cell)]->Find(child)->GetComponent<engine::ui::Text>()->text();
    };
    EXPECT_EQ(text(0, "Name"), "Room 1");
    EXPECT_EQ(text(0, "Time"), "14:05");
    EXPECT_EQ(text(0, "Date"), "03/01");
    EXPECT_EQ(Cells()[0]->Find("Hour")->GetComponent<engine::ui::Image>()->sprite, "hour-14");
    EXPECT_EQ(text(0, "Day"), "1,440 min");
    EXPECT_EQ(text(1, "Time"), "00:00") << "a null game_time is the earliest time";
    EXPECT_EQ(text(1, "Date"), "01/01");
    EXPECT_EQ(Cells()[1]->Find("Hour")->GetComponent<engine::ui::Image>()->sprite, "hour-0");
}

TEST_F(LobbyCells, JoiningWhileConnectedAsksAndNoKeepsTheConnection) {
    // Setting the mode is enough to look connected; no real connection is opened.
    road->currentNetworkMode = NetworkMode::MultiplayerClient;
    lobby->UpdateLobbyDisplay({Make(1)});
    Cells()[0]->GetComponent<ServerInfoHolder>()->GetIntoServer();
    // Gives the message box time to appear and create its buttons, which the click below depends
    // on.
    rt.StepFrames(30);
    UI::MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr) << "joining another room asks first";
    EXPECT_EQ(box->properties.content.id.value_or(""), "lobby-connect-require-disconnect-warning-content");
    pointer.Click(*box->optionButtonTransformParent->GetChild(0));  // No
    rt.StepFrames(60);
    // Answering No must leave both sides alone: the old mode is still set and no new connection
    // attempt has begun.
    EXPECT_EQ(road->currentNetworkMode, NetworkMode::MultiplayerClient);
    EXPECT_FALSE(road->inConnection);
}

TEST_F(LobbyCells, AnAddressWithAPortOutOfRangeShowsTheInvalidAddressBox) {
    ServerInfo bad = Make(1);
    // Ports end at 65535, so this address has the right form but a number that cannot be used.
    bad.serverAddress = "127.0.0.1:99999";
    lobby->UpdateLobbyDisplay({bad});
    // Started after the cell was made, so the captured lines come from the join attempt and the
    // frames that follow it.
    engine::ScopedLogCapture log;
    Cells()[0]->GetComponent<ServerInfoHolder>()->GetIntoServer();
    rt.StepFrames(30);
    UI::MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->properties.content.id.value_or(""), "lobby-connect-failed-invalid");
    EXPECT_EQ(box->properties.title.id.value_or(""), "lobby-connect-failed-invalid-title");
    EXPECT_FALSE(road->inConnection) << "nothing started";
    EXPECT_TRUE(log.Contains("127.0.0.1:99999"));
}

// The loop against the local web API: its shipped list has a stopped server
// first and a running one second, so one cell shows; a web API that is gone
// empties the list and the loop goes on.
TEST_F(LobbyCells, TheLoopShowsTheRunningServersOfTheWebApiAndSurvivesItsLoss) {
    std::string error;
    auto webApi = velmara_test::WebApiDevProcess::Start(velmara_test::WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    // Requests here go through a real curl client, so the HTTP system is put in place before the
    // lobby's loop can send any.
    ServerConnection::HttpSystem::Install(rt, engine::http::CreateCurlHttpClient());
    auto* web = rt.CreateObject("Web")->AddComponent<ServerConnection::ServerConnectionManager>();
    web->rootServerPath = webApi->BaseUrl();
    web->timeoutSeconds = 2;
    engine::Object* loading = rt.CreateObject("Loading");
    lobby->loadingHolder = loading;
    lobby->refreshLobbyDataRate = 0.2f;  // raised to 1
    // Activation starts the loop, so the server path, timeout and loading object all have to be
    // set by now.
    lobby->object().SetActive(true);

    // Advances two clocks together. The loop waits in simulated time, 1/60 s per step, while the
    // HTTP answers need real time, hence the sleep. The limit of 3000 steps allows 50 simulated
    // seconds and at least 6 real ones, after which the result is false instead of a hang.
    auto stepUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            rt.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    ASSERT_TRUE(stepUntil([&] { return !Cells().empty(); }));
    EXPECT_FLOAT_EQ(lobby->refreshLobbyDataRate, 1);
    ASSERT_EQ(lobby->currentServersInfo.size(), 1u);
    EXPECT_EQ(lobby->currentServersInfo[0].id, 2) << "the stopped server at the head is dropped";
    // The loading object was active when created, so the loop must have hidden it once the list
    // arrived.
    EXPECT_FALSE(loading->activeSelf());

    // Ends the web API process, so the requests that follow have nothing to answer them.
    webApi.reset();
    engine::ScopedLogCapture log;
    // An empty list alone could come from a loop that died after one failure. Waiting for the
    // second log line shows that it went on to another round.
    ASSERT_TRUE(stepUntil([&] { return Cells().empty() && log.Count("[LobbyManager.UpdateLobbyLoopCoroutine]") >= 2; }))
        << "a failed request empties the list and the loop tries again";
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::GameServerManagement
