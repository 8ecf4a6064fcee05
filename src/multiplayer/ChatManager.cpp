// SPDX-License-Identifier: MIT
#include "src/multiplayer/ChatManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/multiplayer/ServerCommandManager.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace Velmara3D::Multiplayer::TextChat {

using engine::Log;

namespace {

// Carries a chat line from the sender to each peer's history. SendAMessage either sends the text
// as a command or starts AdminCommand. On the server, Server_SendMessage checks the text and the
// sender's rate, stamps and keeps the line, then broadcasts it to Client_ReceiveMessage, which
// raises OnReceiveMessage. Admin echoes and replies are not broadcast; they enter the local
// history through AppendLocal. On the server, playerList and listOwners_ are parallel lists that
// change together as connections come and go, and buckets_ holds the rate state by connection id.
constexpr const char* kServerSend = "[ChatManager.Server_SendMessage] ";

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    });
}

// Empty text gives one empty part, so the result always has a first element and SendAMessage can
// read it unchecked. Empty pieces are kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(',', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// UTF-8 is checked first because there is no unit count without it. Blankness comes before length,
// so 300 spaces count as Empty, not TooLong. Exactly 256 units still pass, which 128 four-byte
// characters reach at two units each.
ChatTextFault CheckChatText(std::string_view text) {
    std::optional<size_t> units = Utf16Length(text);
    if (!units) return ChatTextFault::NotUtf8;
    if (IsBlank(text)) return ChatTextFault::Empty;
    if (*units > kMaxChatMessageUnits) return ChatTextFault::TooLong;
    return ChatTextFault::None;
}

ChatManager::ChatManager() {
    RegisterSync(playerList);
    RegisterCall(kServerSendMessage, &ChatManager::Server_SendMessage);
    RegisterCall(kClientReceiveMessage, &ChatManager::Client_ReceiveMessage);
}

void ChatManager::Awake() { Instance = this; }

void ChatManager::OnDestroy() {
    serverEvents_.Clear();
    lateReplies_.Reset();
    // Another manager that woke later has already replaced the pointer, and it must stay
    // reachable.
    if (Instance == this) Instance = nullptr;
}

VelmaraNetworkManager* ChatManager::Network() const {
    if (auto* n = networkManager.get()) return n;
    return VelmaraNetworkManager::singleton;
}

// ------------------------------------------------------------------ player list

void ChatManager::OnStartServer() {
    playerList.Clear();
    listOwners_.clear();
    buckets_.clear();
    VelmaraNetworkManager* net = Network();
    if (!net) return;
    serverEvents_.Clear();
    serverEvents_ += net->OnClientConnectedToServer.Subscribe([this](engine::net::NetworkConnection* conn) {
        if (!conn) return;
        std::optional<UserAccount> account = VelmaraNetworkManager::AccountOf(*conn);
        // A signed-in account that is already listed adds neither an entry nor an owner.
        // Connections without an account each add an empty entry.
        if (account && std::find(playerList.begin(), playerList.end(), account) != playerList.end()) return;
        playerList.Add(account);
        listOwners_.push_back(conn->connectionId());
    });
    serverEvents_ +=
        net->OnClientDisconnectedFromServer.Subscribe([this](engine::net::NetworkConnection* conn) {
            if (!conn) return;
            buckets_.erase(conn->connectionId());
            auto it = std::find(listOwners_.begin(), listOwners_.end(), conn->connectionId());
            if (it == listOwners_.end()) return;
            // The position found in listOwners_ is also the position in playerList, so both must
            // lose the same index. With owners 4, 7 and 9, the end of connection 7 removes index 1
            // from each.
            playerList.RemoveAt(static_cast<size_t>(it - listOwners_.begin()));
            listOwners_.erase(it);
        });
}

void ChatManager::OnStopServer() {
    serverEvents_.Clear();
    listOwners_.clear();
    buckets_.clear();
}

std::optional<ChatManager::UserAccount> ChatManager::GetAccountById(const std::string& id) const {
    for (const auto& entry : playerList)
        if (entry && entry->userId == id) return entry;
    return std::nullopt;
}

// ------------------------------------------------------------------ sending

void ChatManager::SendAMessage(const std::string& content) {
    if (_isSendingMessage) return;
    std::vector<std::string> parts = SplitAtCommas(content);
    // The whole first part must match. "?cmd,abc,stop" runs the command "stop", while "?cmd,abc"
    // has too few parts and is dropped rather than sent to the room as chat.
    if (parts[0] == kAdminCommandMark) {
        if (parts.size() < 3) return;
        StartRoutine(AdminCommand(parts[1], parts[2]));
        return;
    }
    ChatMessage message;
    message.message = content;
    message.senderUserId = signedInUserId ? signedInUserId() : std::string();
    SendCommand(kServerSendMessage, message);
}

engine::Routine ChatManager::AdminCommand(std::string verification, std::string command) {
    if (_isSendingMessage) co_return;
    auto* commands = serverCommandManager.get();
    if (!commands) {
        Log::Warning("[ChatManager.SendAMessage] There is no server command manager; the admin command is dropped.");
        co_return;
    }
    // Set before the first wait, so no second command can start while this one is pending. The
    // early exits above leave it untouched.
    _isSendingMessage = true;
    // Subscribing once, with the first command, keeps a late reply from being appended once for
    // each command sent so far.
    if (!lateRepliesSubscribed_) {
        lateRepliesSubscribed_ = true;
        lateReplies_ = commands->OnLateReply.Subscribe([this](const std::string& cmd, const std::string& reply) {
            AppendLocal(GameServerManagement::kLateReplyPrefix + std::string("[cmd]") + cmd + " : " + reply);
        });
    }
    AppendLocal("[cmd]" + command);
    // The callback shares ownership of this slot, so it can still write there after the coroutine
    // has ended. The optional tells an empty reply, which ends the wait, from no reply yet.
    auto reply = std::make_shared<std::optional<std::string>>();
    commands->StartRoutine(commands->SendCommandCoroutine(
        command, verification, [reply](const std::string& text) { *reply = text; }));
    auto replied = [reply] { return reply->has_value(); };
    co_await engine::Until(replied);
    AppendLocal(**reply);
    _isSendingMessage = false;
}

void ChatManager::AppendLocal(std::string text) {
    ChatMessage line;
    line.isSpecialMessage = true;
    line.message = std::move(text);
    Keep(line);
    OnReceiveMessage(chatMessages.back());
}

void ChatManager::Keep(ChatMessage message) {
    chatMessages.push_back(std::move(message));
    while (chatMessages.size() > kMaxChatHistory) chatMessages.pop_front();
}

// ------------------------------------------------------------------ server

bool ChatManager::TakeToken(engine::net::ConnectionId id) {
    // Unscaled time keeps the refill rate independent of the engine's time scale.
    const double now = runtime().time().unscaledTime;
    auto [it, fresh] = buckets_.try_emplace(id);
    Bucket& b = it->second;
    if (fresh) b.last = now;
    // Elapsed seconds times 5 are added, up to 10 tokens. A new connection can send 10 lines at
    // once; an 11th at the same moment finds 0 tokens and is refused, and 0.2 seconds later one
    // token is back.
    b.tokens = std::min(kChatBurstLines, b.tokens + (now - b.last) * kChatLinesPerSecond);
    // Moves on even when the line is refused, because the elapsed time is already credited and
    // would otherwise count twice.
    b.last = now;
    if (b.tokens >= 1) {
        b.tokens -= 1;
        b.warned = false;
        return true;
    }
    // One warning covers a run of refused lines; the next accepted line arms it again.
    if (!b.warned) {
        b.warned = true;
        Log::Warning(std::string(kServerSend) + "Connection " + std::to_string(id) +
                     " sends chat lines faster than allowed; the excess is dropped.");
    }
    return false;
}

void ChatManager::Server_SendMessage(engine::net::NetworkConnection* sender, ChatMessage message) {
    if (!sender) return;
    ChatTextFault fault = CheckChatText(message.message);
    if (fault != ChatTextFault::None) {
        Log::Warning(std::string(kServerSend) + "A chat line from connection " +
                     std::to_string(sender->connectionId()) + " was refused (" +
                     (fault == ChatTextFault::Empty     ? "empty"
                      : fault == ChatTextFault::TooLong ? "too long"
                                                        : "not UTF-8") +
                     ").");
        return;
    }
    // Comes after the text check, so a refused text uses up no token.
    if (!TakeToken(sender->connectionId())) return;
    std::optional<UserAccount> account = VelmaraNetworkManager::AccountOf(*sender);
    message.senderUserId = account ? account->userId : std::string();
    message.isSpecialMessage = false;
    message.sentTimeStamp = ChatTimeStamp(clock ? clock() : std::chrono::system_clock::now());
    Keep(message);
    SendClientRpc(kClientReceiveMessage, message);
}

// ------------------------------------------------------------------ client

void ChatManager::Client_ReceiveMessage(ChatMessage message) {
    // A server's own list already has it (a host); a stray flag from the wire
    // is no local line.
    message.isSpecialMessage = false;
    if (!isServer()) Keep(message);
    // Off the server, Keep has just put this line at the back and trims only the front. On a
    // server nothing was added here, so the message itself is passed.
    OnReceiveMessage(isServer() ? message : chatMessages.back());
}

void ChatManager::OnStopClient() {
    // Emptied before the event, so a listener that reads the history finds it already clear.
    chatMessages.clear();
    OnClearMessages();
}

}  // namespace Velmara3D::Multiplayer::TextChat
