// SPDX-License-Identifier: MIT
// The chat between peers over the in-memory network: what the server stamps,
// refuses and keeps, what each peer receives, and the player list.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/chat/ChatRoom.h"

using namespace chattest;

namespace {

// Runs a server and several clients in one process and compares what each ends up holding. A test
// starts the server, joins peers with or without an account, and sends lines either through
// SendAMessage or, with SendRaw, as a message whose fields the client filled in itself. Nothing
// arrives until room.Frames or room.Seconds has run the network, so the checks follow those calls.
// They look at chatMessages, the kept history, at received, the lines delivered to a peer, and at
// playerList.
ChatMessage Forged(const std::string& text) {
    ChatMessage m;
    m.isSpecialMessage = true;  // would look like an admin reply
    m.sentTimeStamp = 12345;
    m.message = text;
    m.senderUserId = "someone-else";
    return m;
}

// Sends a message the way a modified client could, bypassing SendAMessage.
struct RawSender : ChatManager {
    using ChatManager::SendCommand;
};
void SendRaw(Peer& p, const ChatMessage& m) { static_cast<RawSender*>(p.chat)->SendCommand(ChatManager::kServerSendMessage, m); }

}  // namespace

TEST(Chat, ServerStampsTheSenderAndTimeAndEveryClientReceivesTheLineOnce) {
    ChatRoom room;
    Peer& server = room.StartServer();
    Peer& a = room.Join(Account("alice", "1"));
    Peer& b = room.Join(Account("bob", "2"));
    const auto fixed = std::chrono::system_clock::time_point(std::chrono::seconds(1'709'208'000));
    // Only the server's clock is replaced, so a matching stamp on the clients proves that the time
    // came from the server.
    server.chat->clock = [fixed] { return fixed; };

    SendRaw(a, Forged("hello, bob"));
    room.Frames(5);

    ASSERT_EQ(server.chat->chatMessages.size(), 1u);
    for (Peer* p : {&a, &b}) {
        ASSERT_EQ(p->chat->chatMessages.size(), 1u);
        ASSERT_EQ(p->received.size(), 1u);
        const ChatMessage& m = p->chat->chatMessages.front();
        EXPECT_EQ(m.message, "hello, bob") << "commas stay in a line";
        EXPECT_EQ(m.senderUserId, "1") << "the connection's account, not what the client wrote";
        EXPECT_FALSE(m.isSpecialMessage) << "a client cannot send local lines";
        EXPECT_EQ(m.sentTimeStamp, ChatTimeStamp(fixed));
    }
}

TEST(Chat, SendAMessageSendsCommasWholeAndATwoPartCommandNothing) {
    ChatRoom room;
    room.StartServer();
    Peer& a = room.Join(Account("alice", "1"));
    Peer& b = room.Join(Account("bob", "2"));
    // This command has just two comma-separated parts, so it counts as incomplete. It neither
    // reaches the others nor leaves a local line, while the next text keeps its commas.
    a.chat->SendAMessage("?cmd,secret");
    a.chat->SendAMessage("a, b, c");
    room.Frames(5);
    ASSERT_EQ(b.received.size(), 1u);
    EXPECT_EQ(b.received[0].message, "a, b, c");
    EXPECT_EQ(a.received.size(), 1u) << "no echo for a command that is incomplete";
}

TEST(Chat, AHostKeepsItsOwnLineOnce) {
    ChatRoom room;
    // The host is server and client at once, so its own line could be stored by both roles. The
    // counts of one below rule that out.
    Peer& host = room.StartServer(true, Account("hana", "7"));
    Peer& guest = room.Join(Account("gus", "8"));
    host.chat->SendAMessage("from the host");
    room.Frames(5);
    EXPECT_EQ(host.chat->chatMessages.size(), 1u);
    EXPECT_EQ(host.received.size(), 1u);
    ASSERT_EQ(guest.chat->chatMessages.size(), 1u);
    EXPECT_EQ(guest.chat->chatMessages[0].senderUserId, "7");
}

TEST(Chat, ServerRefusesEmptyAndOverlongLinesAndRateLimitsAConnection) {
    ChatRoom room;
    Peer& server = room.StartServer();
    Peer& a = room.Join(Account("alice", "1"));
    Peer& b = room.Join(Account("bob", "2"));
    engine::ScopedLogCapture log;

    SendRaw(a, Forged("   "));
    // 257 characters is one over the limit and 256 is exactly on it, so just the last of these
    // three lines gets through.
    SendRaw(a, Forged(std::string(257, 'x')));
    SendRaw(a, Forged(std::string(256, 'x')));
    room.Frames(5);
    ASSERT_EQ(b.chat->chatMessages.size(), 1u);
    EXPECT_EQ(b.chat->chatMessages[0].message.size(), 256u);

    // A burst of 10 passes at once (one of it is spent above), the rest is dropped with one line.
    for (int i = 0; i < 15; ++i) SendRaw(a, Forged("line " + std::to_string(i)));
    room.Frames(2);
    // One earlier line plus nine of these fifteen make ten. This also means the two refused lines
    // above did not use up any of the burst.
    EXPECT_EQ(b.chat->chatMessages.size(), 10u);
    // Six lines were dropped, yet the log has a single entry, so a flood of chat does not become a
    // flood of log lines.
    EXPECT_EQ(log.Count("faster than allowed"), 1);
    // Another connection is not held back by the first one.
    SendRaw(b, Forged("bob's turn"));
    room.Frames(2);
    EXPECT_EQ(a.chat->chatMessages.back().message, "bob's turn");
    // After a second, five more lines a second.
    room.Seconds(1);
    for (int i = 0; i < 8; ++i) SendRaw(a, Forged("later " + std::to_string(i)));
    room.Frames(2);
    // The eleven are the 256-character line, nine of the burst and the other connection's one. Of
    // the eight new lines five pass, the allowance regained in one second.
    EXPECT_EQ(server.chat->chatMessages.size(), 11u + 5u);
}

TEST(Chat, HistoriesKeepTheLastLinesAndAStoppedClientForgetsThem) {
    ChatRoom room;
    Peer& server = room.StartServer();
    Peer& a = room.Join(Account("alice", "1"));
    for (size_t i = 0; i < kMaxChatHistory + 3; ++i) {
        SendRaw(a, Forged("n" + std::to_string(i)));
        room.Frames(12);  // 5 a second keeps within the limit
    }
    EXPECT_EQ(server.chat->chatMessages.size(), kMaxChatHistory);
    EXPECT_EQ(a.chat->chatMessages.size(), kMaxChatHistory);
    // Three lines more than the history holds were sent, so n0, n1 and n2 have been pushed out
    // from the front.
    EXPECT_EQ(a.chat->chatMessages.front().message, "n3");
    int cleared = 0;
    auto sub = a.chat->OnClearMessages.Subscribe([&] { ++cleared; });
    a.net->StopClient();
    room.Frames(2);
    EXPECT_TRUE(a.chat->chatMessages.empty());
    EXPECT_EQ(cleared, 1);
}

TEST(PlayerListSync, ListsEveryConnectionAndRemovesTheEntryOfTheOneThatEnded) {
    ChatRoom room;
    Peer& server = room.StartServer();
    Peer& a = room.Join(Account("alice", "1"));
    // A connection without an account still gets an entry, which makes three here; the server
    // itself is not listed.
    Peer& visitor = room.Join(std::nullopt);
    room.Join(Account("bob", "2"));
    room.Frames(5);
    ASSERT_EQ(server.chat->playerList.size(), 3u);
    ASSERT_EQ(a.chat->playerList.size(), 3u) << "synced to the clients";
    EXPECT_EQ(a.chat->GetAccountById("2")->userName, "bob");
    EXPECT_FALSE(a.chat->GetAccountById("nobody"));
    EXPECT_FALSE(a.chat->GetAccountById("")) << "entries without account are skipped";

    // The visitor joined second, so this removes the middle entry. The right one has to be found
    // by its connection, as it has no account id, and the others keep their order.
    visitor.net->StopClient();
    room.Frames(10);
    ASSERT_EQ(a.chat->playerList.size(), 2u);
    EXPECT_EQ(a.chat->playerList[0]->userId, "1");
    EXPECT_EQ(a.chat->playerList[1]->userId, "2");
    a.net->StopClient();
    room.Frames(10);
    ASSERT_EQ(server.chat->playerList.size(), 1u);
    EXPECT_EQ(server.chat->playerList[0]->userId, "2");
}
