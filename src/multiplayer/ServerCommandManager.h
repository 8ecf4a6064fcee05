// SPDX-License-Identifier: MIT
#pragma once
// The room's admin console. A client sends a command text with a
// verification text; the server compares the verification with the admin
// password of its settings, appends every verified command to
// ./Server/Commands.log, runs it on the sky, time and weather model or the
// server settings, and answers the sender alone with one line of text.
//
// Commands (the text split at every " ", empty parts kept, decimal integer
// arguments): "setdate y m d", "settime h m s", "setdaylength minutes",
// "setnightlength minutes", "settimesimulation 1|other", "setweather index".
// Lengths are held to the same rule as the settings file; a refused value
// leaves the settings unchanged and gives an error reply.
//
// Guessing the password is slowed down: after kMaxFailedVerifications
// failures from a connection or from its address, that connection and that
// address are refused for kVerificationLockoutSeconds. A failure is logged
// without the text that was tried, and the password is compared in constant
// time.
//
// The client waits at most kCommandReplyTimeoutSeconds for a reply and then
// gives up with a line saying so. Replies carry no id but keep their order,
// so each reply belongs to the oldest command still unanswered; a reply that
// comes after its command gave up is reported through `OnLateReply`, never
// as the answer to a later command.
//
// A networked component on the game server's object, beside
// GameServerManager. Main thread only.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/replication/NetworkBehaviour.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

class GameServerManager;
class GameServerTimeManagement;

inline constexpr const char* kCommandsLogPath = "./Server/Commands.log";
inline constexpr int kMaxFailedVerifications = 5;
inline constexpr double kVerificationLockoutSeconds = 30;
inline constexpr double kCommandReplyTimeoutSeconds = 5;
// Commands whose reply is still awaited (given up ones included); older ones
// are forgotten beyond this.
inline constexpr size_t kMaxPendingCommands = 16;

inline constexpr const char* kVerificationFailedReply = "Command Execution Error: Verification Failed.";
inline constexpr const char* kUnknownCommandReply = "Command Execution Error: Unknown command.";
inline constexpr const char* kErrorReplyPrefix = "Command Execution Error: ";
inline constexpr const char* kLockedOutReply =
    "Command Execution Error: Too many failed verifications; try again later.";
inline constexpr const char* kNoReplyLine = "Command Execution Error: The server did not answer in time.";
inline constexpr const char* kLateReplyPrefix = "Late reply to an earlier command: ";

class ServerCommandManager : public engine::net::NetworkBehaviour {
  public:
    static inline const engine::net::RemoteCall<std::string, std::string, std::string> kServerCommand{
        "System.Void Velmara3D.Multiplayer.GameServerManagement.ServerCommandManager::ServerCommand("
        "System.String,System.String,System.String,engine.net.NetworkConnection)",
        engine::net::CallKind::Command, false};
    static inline const engine::net::RemoteCall<std::string> kCommandCallback{
        "System.Void Velmara3D.Multiplayer.GameServerManagement.ServerCommandManager::CommandCallback("
        "engine.net.NetworkConnection,System.String)",
        engine::net::CallKind::TargetRpc};

    // The components beside it; null: GameServerManager::Instance.
    engine::Ref<GameServerManager> _gameServerManager;
    engine::Ref<GameServerTimeManagement> _gameServerTimeManagement;
    // The sky, time and weather model the date, time and weather commands change.
    std::function<engine::env::SkyTimeWeather*()> environmentManager;
    // The signed-in user's id sent with a command; empty function: "".
    std::function<std::string()> signedInUserId;
    std::filesystem::path commandsLogPath = kCommandsLogPath;
    // The log line's time; empty: the local time now.
    std::function<std::string()> localTimeIso;

    bool waiting = false;  // a command has been sent and neither its reply nor its time-out came
    // A reply that arrived after its command gave up: (command, reply).
    engine::Event<const std::string&, const std::string&> OnLateReply;

    // Client: sends the command and calls `callback` once with the reply, or
    // with kNoReplyLine after the time-out. Runs on this component.
    engine::Routine SendCommandCoroutine(std::string command, std::string verification,
                                         std::function<void(const std::string&)> callback);
    // Client: sends the command with the signed-in user's id.
    void SendCommand(const std::string& command, const std::string& verification);

    // Server: the reply to a command, or none when the log line could not be
    // written (then nothing runs and nothing is answered).
    std::optional<std::string> ExecuteCommand(const std::string& userId, const std::string& verification,
                                              const std::string& command);
    // Server: appends the log line; false (logged) when it cannot be written.
    bool StoreCommand(const std::string& userId, const std::string& command);

    ServerCommandManager();

  private:
    struct Pending {
        std::string command;
        bool gaveUp = false;
        bool answered = false;
        std::string reply;
    };
    struct Failures {
        int count = 0;
        double lockedUntil = 0;
    };

    void ServerCommand(engine::net::NetworkConnection* sender, std::string command,
                       std::string verification, std::string userId);
    void CommandCallback(std::string result);
    std::string Dispatch(const std::string& command);
    bool LockedOut(engine::net::NetworkConnection& sender, double now) const;
    void CountFailure(engine::net::NetworkConnection& sender, double now);
    GameServerManager* Manager() const;
    double Now() const;

    std::deque<std::shared_ptr<Pending>> pending_;
    std::unordered_map<uint64_t, Failures> failuresByConnection_;
    std::unordered_map<std::string, Failures> failuresByAddress_;
};

// Equal texts, in time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);
// The command text with CR and LF written as "\r" and "\n", for one log line.
std::string EscapeLineBreaks(std::string_view text);

}  // namespace Velmara3D::Multiplayer::GameServerManagement
