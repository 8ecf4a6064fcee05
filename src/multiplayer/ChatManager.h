// SPDX-License-Identifier: MIT
#pragma once
// The room's text chat. A client sends a line to the server with a command;
// the server stamps the sender (the account the connection signed in with)
// and the time, keeps the line and sends it to every client, and each peer
// keeps the lines it has received. A text whose first comma-separated part is
// "?cmd" is an admin command instead (ServerCommandManager): its echo and its
// reply are local lines of the sender alone.
//
// The server refuses what a client could abuse: empty or white-space lines,
// lines over kMaxChatMessageUnits UTF-16 units or not UTF-8, more than
// kChatLinesPerSecond a second per connection (a burst of kChatBurstLines
// allowed), and it clears the local-line flag, so no client can show lines
// that look like admin replies. Histories keep the last kMaxChatHistory
// lines.
//
// The server also keeps `playerList`, the accounts of the accepted
// connections, synced to every client; an entry belongs to its connection, so
// the entry of a connection that ended goes even when its account has no id.
//
// A networked component on the game server's object. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/accounts/UserAccount.h"
#include "src/multiplayer/ChatMessage.h"

namespace Velmara3D::Multiplayer {
class VelmaraNetworkManager;
namespace GameServerManagement {
class ServerCommandManager;
}
}  // namespace Velmara3D::Multiplayer

namespace Velmara3D::Multiplayer::TextChat {

inline constexpr size_t kMaxChatMessageUnits = 256;  // UTF-16 units of one line
inline constexpr double kChatLinesPerSecond = 5;     // per connection, sustained
inline constexpr double kChatBurstLines = 10;        // per connection, at once
inline constexpr size_t kMaxChatHistory = 500;       // lines each peer keeps
inline constexpr const char* kAdminCommandMark = "?cmd";

// Why the server refuses a line's text, or none when it takes it.
enum class ChatTextFault { None, Empty, TooLong, NotUtf8 };
ChatTextFault CheckChatText(std::string_view text);

class ChatManager : public engine::net::NetworkBehaviour {
  public:
    using UserAccount = AccountManagement::UserAccount;

    static inline const engine::net::RemoteCall<ChatMessage> kServerSendMessage{
        "System.Void Velmara3D.Multiplayer.TextChat.ChatManager::Server_SendMessage("
        "Velmara3D.Multiplayer.TextChat.ChatMessage)",
        engine::net::CallKind::Command, false};
    static inline const engine::net::RemoteCall<ChatMessage> kClientReceiveMessage{
        "System.Void Velmara3D.Multiplayer.TextChat.ChatManager::Client_ReceiveMessage("
        "Velmara3D.Multiplayer.TextChat.ChatMessage)",
        engine::net::CallKind::ClientRpc};

    static inline ChatManager* Instance = nullptr;

    std::deque<ChatMessage> chatMessages;  // this peer's history, oldest first
    engine::Ref<GameServerManagement::ServerCommandManager> serverCommandManager;
    engine::Event<const ChatMessage&> OnReceiveMessage;
    engine::Event<> OnClearMessages;
    engine::net::SyncList<std::optional<UserAccount>> playerList;  // written by the server

    // ---- wiring (set by the scene)
    engine::Ref<VelmaraNetworkManager> networkManager;  // null: VelmaraNetworkManager::singleton
    std::function<std::string()> signedInUserId;     // empty function: "" (a visitor)
    // The server's clock for time stamps; empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> clock;

    bool isSendingMessage() const { return _isSendingMessage; }

    // Sends a line, or runs an admin command for "?cmd,verification,command".
    // Ignored while an admin command waits for its reply.
    void SendAMessage(const std::string& content);
    // The first account of the player list with this user id, or none.
    std::optional<UserAccount> GetAccountById(const std::string& id) const;

    ChatManager();
    void Awake() override;
    void OnDestroy() override;
    void OnStartServer() override;
    void OnStopServer() override;
    void OnStopClient() override;

  private:
    struct Bucket {
        double tokens = kChatBurstLines;
        double last = 0;
        bool warned = false;
    };

    void Server_SendMessage(engine::net::NetworkConnection* sender, ChatMessage message);
    void Client_ReceiveMessage(ChatMessage message);
    engine::Routine AdminCommand(std::string verification, std::string command);
    void AppendLocal(std::string text);
    void Keep(ChatMessage message);
    bool TakeToken(engine::net::ConnectionId id);
    VelmaraNetworkManager* Network() const;

    bool _isSendingMessage = false;
    std::unordered_map<engine::net::ConnectionId, Bucket> buckets_;
    std::vector<engine::net::ConnectionId> listOwners_;  // server: the connection of each playerList entry
    engine::SubscriptionBag serverEvents_;
    engine::Subscription lateReplies_;
    bool lateRepliesSubscribed_ = false;
};

}  // namespace Velmara3D::Multiplayer::TextChat
