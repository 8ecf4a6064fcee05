// SPDX-License-Identifier: MIT
#include <nlohmann/json.hpp>

#include "tests/modes/ModeStackFixture.h"

using namespace modes_test;

namespace {
// Checks the mode stack on hosts and clients built by the fixture, each case once per wire. A
// typical test starts a host, steps frames until the player stands in its initial mode "a", pushes
// modes with GotoMode, and compares the path with the flags, the logs or the calls recorded by the
// modes. Checks made before further frames show what the local player sees at once; checks after
// them show what the server settled on. Some tests send raw call messages to reach the server's
// own checks, and others set the static pending state before the host starts.
AccountManagement::UserAccount Account(const char* id) { return {std::string("user") + id, id, ""}; }
}  // namespace

TEST_P(ModeStackFixture, WiringOfTwoAndThreeModesFollowsTheFlags) {
    struct Case {
        size_t depth;
        ModeFlags top;
    };
    // Two depths with 16 flag combinations each give 32 cases. Each bit is one flag, so bits = 5
    // (1 + 4) means dependent and parentCamera.
    std::vector<Case> cases;
    for (size_t depth : {2u, 3u})
        for (int bits = 0; bits < 16; ++bits)
            cases.push_back({depth, ModeFlags{bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "depth " << c.depth << " dependent " << c.top.dependent << " parentInput "
                                          << c.top.parentInput << " parentCamera " << c.top.parentCamera
                                          << " parentButtons " << c.top.parentButtons);
        // The previous host is torn down before the next one is built, so the function bar and the
        // modes read below belong to this case alone.
        peers.clear();
        flags.clear();
        const char* topId = c.depth == 2 ? "b" : "c";
        // Has to be set before the mode is spawned, since the template copies the flags while
        // building it.
        flags[topId] = c.top;
        Peer& host = AddPeer(std::nullopt);
        StartHost(host);
        Frames(6);
        ModesManager* m = Local(host);
        ASSERT_NE(m, nullptr);
        m->GotoMode("b");
        Frames(4);
        if (c.depth == 3) {
            m->GotoMode("c");
            Frames(4);
        }
        ASSERT_EQ(m->ModePath.size(), c.depth);
        TestMode* top = At(m, c.depth - 1);
        TestMode* parent = At(m, c.depth - 2);
        TestMode* root = At(m, 0);
        // The top mode is fully on in every case; its flags change only what happens to the mode
        // below it.
        EXPECT_TRUE(top->isCurrentMode && top->isActive && top->input);
        EXPECT_FALSE(parent->isCurrentMode);
        // Three flags steer three separate things on the parent: the camera flag its active state,
        // the input flag its input, and the dependent flag whether its object is active.
        EXPECT_EQ(parent->isActive, c.top.parentCamera);
        EXPECT_EQ(parent->input, c.top.parentInput);
        EXPECT_EQ(parent->object().activeSelf(), c.top.dependent);
        // The flags of "c" reach only "b". The flags of "b" itself are all false here, so the root
        // stays off in each of the 16 cases.
        if (c.depth == 3) {
            EXPECT_FALSE(root->input) << "the root ends with its input off";
            EXPECT_FALSE(root->object().activeSelf());
        }
        // The top mode's own buttons come first and the parent's follow, and the comparison
        // depends on that order.
        std::vector<std::string> expected{topId};
        if (c.top.parentButtons) expected.push_back(parent->modeId);
        EXPECT_EQ(BarIds(), expected);
        EXPECT_EQ(m->localModePath.size(), c.depth);
        EXPECT_EQ(m->CurrentMode(), top);
    }
}

TEST_P(ModeStackFixture, GoBackAndGoBackToTheRootFromFourModes) {
    Peer& host = AddPeer(std::nullopt);
    StartHost(host);
    Frames(6);
    ModesManager* m = Local(host);
    for (const char* id : {"b", "c", "d"}) {
        m->GotoMode(id);
        Frames(4);
    }
    ASSERT_EQ(m->ModePath.size(), 4u);
    int changes = 0;
    auto sub = m->onCurrentModeChanged.Subscribe([&] { ++changes; });
    TestMode* d = At(m, 3);
    m->GoBack();
    // No frame has been stepped yet, so this one change comes from the local path, ahead of the
    // server's answer.
    EXPECT_EQ(changes, 1);
    // The pointer is read before further frames run; once the server has removed the mode it must
    // not be used.
    EXPECT_FALSE(d->isCurrentMode || d->isActive) << "a mode that is left stops at once";
    EXPECT_TRUE(At(m, 2)->isCurrentMode);
    EXPECT_EQ(BarIds(), (std::vector<std::string>{"c"}));
    Frames(4);
    EXPECT_EQ(changes, 2) << "once more when the server's callback arrives";
    EXPECT_EQ(m->ModePath.size(), 3u);

    m->GotoMode("d");
    Frames(4);
    // Drops the entries of the earlier moves, so that only those caused by GoBackToMode are
    // collected.
    log.clear();
    m->GoBackToMode(0);
    std::vector<std::string> destroyed;
    for (auto& e : log)
        if (e.ends_with(".destroyed")) destroyed.push_back(e);
    // Modes are taken down from the top, each before its parent, and already within the call.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"d.destroyed", "c.destroyed", "b.destroyed"}));
    EXPECT_EQ(BarIds(), (std::vector<std::string>{"a"}));
    Frames(4);
    EXPECT_EQ(m->ModePath.size(), 1u);
    EXPECT_EQ(m->localModePath.size(), 1u);
    EXPECT_TRUE(At(m, 0)->isCurrentMode && At(m, 0)->object().activeSelf());
    // Looks for mode objects in the whole runtime and not just in the path, so one that was
    // dropped but never destroyed would be found.
    EXPECT_EQ(host.rt->FindObjectsOfType<TestMode>(true).size(), 1u);
}

TEST_P(ModeStackFixture, ServerRefusesBadIndicesAndUnknownModes) {
    Peer& host = AddPeer(std::nullopt);
    StartHost(host);
    Frames(6);
    ModesManager* m = Local(host);
    ScopedLogCapture logs;
    // Go around GotoMode, which checks the id itself: send the raw commands.
    auto send = [&](const net::CallInfo& info, auto arg) {
        net::RecordWriter w;
        net::WriteFields(w, arg);
        // The call is sent by the host's own client for its own player, so it gets past the
        // ownership check and reaches the check of the argument.
        host.manager->clientConnection()->Send(net::CallMessage{m->netId(), m->componentIndex(), info.id(), w.Take()});
    };
    send(ModesManager::kServerSpawnShadowPlayer.info, std::string("nope"));
    // The path holds one mode, so 0 is the only valid index; 5 lies past the end and the -1 below
    // lies before the start.
    send(ModesManager::kUnspawnMode.info, int32_t{5});
    send(ModesManager::kUnspawnModeTo.info, int32_t{-1});
    Frames(4);
    EXPECT_TRUE(logs.Contains("No mode template has the id \"nope\""));
    EXPECT_TRUE(logs.Contains("Refused path index 5"));
    EXPECT_TRUE(logs.Contains("Refused path index -1"));
    EXPECT_EQ(m->ModePath.size(), 1u);
}

TEST_P(ModeStackFixture, OtherPlayersCopiesKnowTheirOwnerAlsoForLateJoiners) {
    Peer& host = AddPeer(Account("1"));
    StartHost(host);
    Peer& early = AddPeer(Account("2"));
    Join(early);
    // The early peer is connected before "b" exists and sees it being spawned, while the late one
    // receives both modes when it joins.
    Frames(10);
    Local(host)->GotoMode("b");
    Frames(6);
    Peer& late = AddPeer(Account("3"));
    Join(late);
    Frames(10);
    for (Peer* p : {&early, &late}) {
        auto modes = p->rt->FindObjectsOfType<TestMode>(true);
        int hostModes = 0;
        for (auto* mode : modes) {
            // Skips the peer's own modes. The late peer also holds copies of the early player's
            // modes, which the user id test then leaves out.
            if (mode->isOwned()) continue;
            if (mode->belongingUserId == "1") {
                ++hostModes;
                ASSERT_TRUE(mode->modesManager) << "the copy found its owner's stack";
                EXPECT_EQ((*mode->modesManager->userAccount)->userId, "1");
            }
        }
        // The host's two modes are "a" and "b".
        EXPECT_EQ(hostModes, 2) << (p == &late ? "late joiner" : "early joiner");
    }
}

TEST_P(ModeStackFixture, StateSavedOnLeavingAHostIsPlayedBackByTheNextPlayer) {
    Peer& host = AddPeer(std::nullopt);
    StartHost(host);
    Frames(6);
    ModesManager* m = Local(host);
    m->GotoMode("b");
    Frames(4);
    // One state is empty and one is JSON text, to show that an empty state is saved as "" and that
    // JSON inside a state survives as a plain string.
    At(m, 0)->state = std::string();
    At(m, 1)->state = std::string(R"({"position":[1,2,3]})");
    std::string saved = m->SerializePlayerState();
    auto json = nlohmann::json::parse(saved);
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["modeId"], "a");
    EXPECT_EQ(json[0]["modeState"], "");
    EXPECT_EQ(json[1]["modeState"], R"({"position":[1,2,3]})");
    // Compact JSON would contain no line break, and neither of the states has one.
    EXPECT_NE(saved.find('\n'), std::string::npos) << "indented";

    m->DestroyAllModes();
    Frames(2);
    host.manager->StopHost();
    Frames(2);
    // One unknown mode id and a none state in between.
    auto edited = nlohmann::json::parse(saved);
    edited.insert(edited.begin() + 1, {{"modeId", "zzz"}, {"modeState", "x"}});
    // A JSON null stands for a mode without a state. It comes back as nullopt, not as the empty
    // string that mode "a" gets.
    edited.push_back({{"modeId", "c"}, {"modeState", nullptr}});
    // Must be set before the host starts, because the new player takes it up in place of its
    // initial mode.
    ModesManager::pendingPlayerState = edited.dump();
    StartHost(host);
    Frames(10);
    // The player of the first session is gone, so m must not be used any more and the manager is
    // looked up again.
    ModesManager* again = Local(host);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->ModePath.size(), 3u) << "played back in place of the initial mode";
    // Comparing the whole list also proves that the state was handed over exactly once.
    EXPECT_EQ(At(again, 0)->restored, (std::vector<std::optional<std::string>>{std::string()}));
    EXPECT_EQ(At(again, 1)->restored,
              (std::vector<std::optional<std::string>>{std::string(R"({"position":[1,2,3]})")}));
    EXPECT_EQ(At(again, 2)->restored, (std::vector<std::optional<std::string>>{std::nullopt}));
    // The pending state is used up, so a later player does not replay it.
    EXPECT_FALSE(ModesManager::pendingPlayerState);
}

TEST_P(ModeStackFixture, AStateThatRestoresNoModeStillEntersTheInitialMode) {
    Peer& host = AddPeer(std::nullopt);
    // Three ways to end up with nothing: a valid but empty list, an entry with an unknown mode id,
    // and text that cannot be parsed.
    for (const char* saved : {"[]", R"([{"modeId":"zzz","modeState":""}])", "not json"}) {
        SCOPED_TRACE(saved);
        ScopedLogCapture logs;  // the text that is not JSON is logged, not thrown at the caller
        ModesManager::pendingPlayerState = saved;
        StartHost(host);
        Frames(8);
        ModesManager* m = Local(host);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->ModePath.size(), 1u) << "the player is left with no mode";
        EXPECT_EQ(At(m, 0)->modeId, "a");
        EXPECT_TRUE(At(m, 0)->isCurrentMode);
        // The same peer is started again in the next pass, so this session has to end first; the
        // next one gets a new player.
        host.manager->StopHost();
        Frames(2);
    }
}

TEST_P(ModeStackFixture, RestoredStatesGoToTheModesTheyWereSavedFrom) {
    // Set before the host starts, since the saved modes are built while the state is played back.
    broken = {"b"};  // its spawn fails on the server: no mode may take its state
    Peer& host = AddPeer(std::nullopt);
    ScopedLogCapture logs;
    ModesManager::pendingPlayerState = R"([{"modeId":"a","modeState":"A"},{"modeId":"b","modeState":"B"},
                                           {"modeId":"c","modeState":"C"},{"modeId":"d","modeState":"D"}])";
    StartHost(host);
    Frames(10);
    ModesManager* m = Local(host);
    ASSERT_NE(m, nullptr);
    // Four modes were saved and "b" could not be built, which leaves three.
    ASSERT_EQ(m->ModePath.size(), 3u);
    EXPECT_TRUE(logs.Contains("did not build a mode"));
    // "c" was saved third but now stands at index 1. Matching states by position would hand it
    // "B", so each state has to stay with its own mode.
    const std::vector<std::pair<std::string, std::string>> expected{{"a", "A"}, {"c", "C"}, {"d", "D"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(m, i)->modeId, expected[i].first);
        EXPECT_EQ(At(m, i)->restored, (std::vector<std::optional<std::string>>{expected[i].second}));
    }
}

TEST_P(ModeStackFixture, TheServerKeepsAPlayersPathWithinItsLimit) {
    Peer& host = AddPeer(std::nullopt);
    StartHost(host);
    Frames(6);
    ModesManager* m = Local(host);
    ASSERT_NE(m, nullptr);
    ScopedLogCapture logs;
    // No frames run in between, so the requests reach the server as one burst and its own count
    // has to hold, not the client's view of the path.
    for (size_t i = 0; i < ModesManager::kMaxModePathLength + 3; ++i) m->GotoMode("b");
    Frames(10);
    EXPECT_EQ(m->ModePath.size(), ModesManager::kMaxModePathLength);
    // The path already holds "a", so with a limit of L the server accepts L - 1 requests. Of the L
    // + 3 sent, (L + 3) - (L - 1) = 4 are refused.
    EXPECT_EQ(logs.Count("[ModesManager.ServerSpawnShadowPlayer] Refused mode \"b\""), 4);
    // Counted over the whole runtime, this shows that no mode was spawned for a refused request.
    // The inactive modes lower in the stack are included.
    EXPECT_EQ(host.rt->FindObjectsOfType<TestMode>(true).size(), ModesManager::kMaxModePathLength);
}

TEST_P(ModeStackFixture, TheServerRefusesModeCommandsFromAClientThatDoesNotOwnThePlayer) {
    Peer& host = AddPeer(Account("1"));
    StartHost(host);
    Peer& other = AddPeer(Account("2"));
    Join(other);
    Frames(10);
    ModesManager* victim = Local(host);
    ASSERT_NE(victim, nullptr);
    victim->GotoMode("b");
    Frames(6);
    ASSERT_EQ(victim->ModePath.size(), 2u);
    ScopedLogCapture logs;
    // The other client addresses the host player's stack directly, as a modified client would.
    auto send = [&](const net::CallInfo& info, auto... arg) {
        net::RecordWriter w;
        (net::WriteFields(w, arg), ...);
        // Goes out on the other client's connection but carries the net id of the host's player;
        // that mismatch is what the server has to notice.
        other.manager->clientConnection()->Send(
            net::CallMessage{victim->netId(), victim->componentIndex(), info.id(), w.Take()});
    };
    send(ModesManager::kServerSpawnShadowPlayer.info, std::string("c"));
    // Indices 1 and 0 both exist in the host's path, and "c" is a known mode, so ownership is the
    // only ground for refusing these calls.
    send(ModesManager::kUnspawnMode.info, int32_t{1});
    send(ModesManager::kUnspawnModeTo.info, int32_t{0});
    send(ModesManager::kUnspawnAllModes.info);
    Frames(8);
    EXPECT_EQ(victim->ModePath.size(), 2u);
    EXPECT_EQ(At(victim, 0)->modeId, "a");
    EXPECT_EQ(At(victim, 1)->modeId, "b");
    EXPECT_TRUE(logs.Contains("which does not own")) << "the refusal is logged (a few times per connection at most)";
    // Its own stack still obeys it.
    ModesManager* own = Local(other);
    ASSERT_NE(own, nullptr);
    own->GotoMode("c");
    Frames(8);
    // Its initial "a" plus "c" makes two. The refused calls did not cut the client off from its
    // own stack.
    EXPECT_EQ(own->ModePath.size(), 2u);
}

// The interface (breadcrumb, hooks) reads the local player's path through the current-mode
// hook that the player's stack installs when it starts and takes away when it goes.
TEST_P(ModeStackFixture, TheInterfaceSeesTheLocalPathThroughTheHookWhileThePlayerLives) {
    using Names = std::vector<std::string>;
    // Asks the hook anew on each call, because the answer changes hands when the player starts and
    // when it goes.
    auto shown = [] {
        Names names;
        for (const auto& n : UI::Hooks::CurrentMode().ModePathNames()) names.push_back(n.id.value_or(""));
        return names;
    };
    Peer& host = AddPeer(Account("1"));
    StartHost(host);
    Frames(6);
    // The hook gives the display name "mode a", not the mode id "a".
    EXPECT_EQ(shown(), Names{"mode a"});
    int changes = 0;
    auto sub = UI::Hooks::CurrentMode().OnModePathChanged().Subscribe([&] { ++changes; });
    Local(host)->GotoMode("b");
    Frames(4);
    EXPECT_EQ(shown(), (Names{"mode a", "mode b"}));
    // Only a lower bound, because the local change and the server's answer may each raise the
    // event.
    EXPECT_GE(changes, 1);
    Local(host)->GoBack();
    Frames(4);
    EXPECT_EQ(shown(), Names{"mode a"});
    host.manager->StopHost();
    Frames(2);
    EXPECT_TRUE(shown().empty()) << "no player, no path: the default answers again";
}

TEST_P(ModeStackFixture, OnlyTheLocalPlayerMayRemoveOrSaveModes) {
    Peer& host = AddPeer(Account("1"));
    StartHost(host);
    Peer& other = AddPeer(Account("2"));
    Join(other);
    Frames(10);
    // The other client holds two managers, its own and a copy of the host's; the one that is not
    // local is the copy.
    ModesManager* remoteCopy = nullptr;
    for (auto* mm : other.rt->FindObjectsOfType<ModesManager>(true))
        if (!mm->isLocalPlayer()) remoteCopy = mm;
    ASSERT_NE(remoteCopy, nullptr);
    ScopedLogCapture logs;
    // The refusals are expected on the calling side, so no frames are stepped before the log is
    // read.
    remoteCopy->GoBackToMode(0);
    remoteCopy->DestroyAllModes();
    // A refused save returns an empty string, which differs from the "[]" of a list without modes.
    EXPECT_EQ(remoteCopy->SerializePlayerState(), "");
    EXPECT_TRUE(logs.Contains("[ModesManager.GoBackToMode] Only local player can call this function."));
    EXPECT_TRUE(logs.Contains("[ModesManager.DestroyAllModes] Only local player can call this function."));
    EXPECT_TRUE(logs.Contains("[ModesManager.SerializePlayerState]"));
}

// Runs each TEST_P above once per wire. The lambda supplies the suffix of the test name, which
// GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Wires, ModeStackFixture, ::testing::Values(Wire::InMemory, Wire::Enet),
                         [](const auto& info) { return info.param == Wire::Enet ? "Enet" : "InMemory"; });
