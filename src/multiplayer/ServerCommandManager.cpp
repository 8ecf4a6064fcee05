// SPDX-License-Identifier: MIT
#include "src/multiplayer/ServerCommandManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/GameServerSettings.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

using engine::Log;

namespace {

// Carries text commands from a client to the server and the reply back. The client side queues a
// Pending entry, sends the command and waits in a coroutine until CommandCallback marks the entry
// answered or the deadline passes. On the server, ServerCommand checks for a lockout,
// ExecuteCommand verifies the password and logs the command, and Dispatch parses and applies it.
// Problems with arguments or effects travel as CommandError and become an error reply.
constexpr const char* kExecute = "[ServerCommandManager.ExecuteCommand] ";

// An error of a command's arguments or of its effect; its text follows the
// error reply's prefix.
struct CommandError {
    std::string message;
};

// Returns at least one part, even for empty text, which Dispatch relies on when it reads parts[0].
// Two separators in a row give an empty part: "settime  5" splits into "settime", "" and "5", so
// argument 1 is then refused as no integer.
std::vector<std::string> SplitKeepEmpty(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Argument `index` of the split command as a decimal integer.
int IntArgument(const std::vector<std::string>& parts, size_t index) {
    if (index >= parts.size())
        throw CommandError{"The command needs " + std::to_string(index) + " argument(s)."};
    const std::string& text = parts[index];
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // Comparing end with last refuses trailing characters such as "12a"; a number too large for
    // int shows up in ec.
    if (text.empty() || ec != std::errc() || end != last)
        throw CommandError{"Argument " + std::to_string(index) + " is not an integer."};
    return value;
}

std::string TwoDigits(int v) {
    // Large enough for any 32-bit int with its sign. The width of two is a minimum: 7 gives "07",
    // while 123 stays "123".
    char out[16];
    std::snprintf(out, sizeof out, "%02d", v);
    return out;
}

// A day or night length in minutes, judged as the settings file is.
void CheckLength(const char* key, int minutes) {
    std::string fault = TimeLengthFault(key, static_cast<float>(minutes));
    if (!fault.empty()) throw CommandError{std::move(fault)};
}

}  // namespace

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Walks the longer text whole, so the time tells neither where the texts
    // differ nor, beyond the longer length, how long the password is.
    const size_t n = std::max(a.size(), b.size());
    // Differing lengths must count on their own, because missing characters are read as 0 below
    // and would match real zero bytes at the end of the longer text.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        // Differences are gathered with OR instead of returning early, so the loop runs to its end
        // wherever the first mismatch is.
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

// Keeps each log entry on one line, so text in a command cannot begin what looks like a new entry.
std::string EscapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

ServerCommandManager::ServerCommandManager() {
    // Calls are found by these names, so the sending side has to use the same constants.
    RegisterCall(kServerCommand, &ServerCommandManager::ServerCommand);
    RegisterCall(kCommandCallback, &ServerCommandManager::CommandCallback);
}

GameServerManager* ServerCommandManager::Manager() const {
    // An explicitly assigned manager takes precedence over the global instance.
    if (auto* m = _gameServerManager.get()) return m;
    return GameServerManager::Instance;
}

// Unscaled time keeps reply deadlines and lockouts running when the game's time scale is changed
// or set to zero.
double ServerCommandManager::Now() const { return runtime().time().unscaledTime; }

// ------------------------------------------------------------------ client

void ServerCommandManager::SendCommand(const std::string& command, const std::string& verification) {
    // The base class has to be named because this class's own SendCommand hides it. No Pending
    // entry is made here, so the caller gets no reply.
    engine::net::NetworkBehaviour::SendCommand(kServerCommand, command, verification,
                                               signedInUserId ? signedInUserId() : std::string());
}

// The strings and the callback are taken by value because the coroutine outlives the call that
// starts it; references could dangle across the wait.
engine::Routine ServerCommandManager::SendCommandCoroutine(std::string command, std::string verification,
                                                           std::function<void(const std::string&)> callback) {
    waiting = true;
    // Shared between the queue and this coroutine, since either may let go of it first.
    auto pending = std::make_shared<Pending>();
    pending->command = command;
    // Replies carry no id and are matched by order alone, so the entry joins the queue before the
    // command is sent.
    pending_.push_back(pending);
    while (pending_.size() > kMaxPendingCommands) pending_.pop_front();
    engine::net::NetworkBehaviour::SendCommand(kServerCommand, command, verification,
                                               signedInUserId ? signedInUserId() : std::string());
    const double deadline = Now() + kCommandReplyTimeoutSeconds;
    auto settled = [this, pending, deadline] { return pending->answered || Now() >= deadline; };
    co_await engine::Until(settled);
    waiting = false;
    // Tested before giving up, so a reply that arrived by the time the deadline passed still
    // counts.
    if (pending->answered) {
        if (callback) callback(pending->reply);
        co_return;
    }
    // The entry stays queued after a timeout. If A times out and B is sent, A's late reply takes
    // A's entry and goes to OnLateReply, instead of being handed to B.
    pending->gaveUp = true;
    if (callback) callback(kNoReplyLine);
}

void ServerCommandManager::CommandCallback(std::string result) {
    if (pending_.empty()) {
        Log::Warning("[ServerCommandManager.CommandCallback] A reply came for no command; dropped.");
        return;
    }
    std::shared_ptr<Pending> oldest = pending_.front();
    pending_.pop_front();
    if (oldest->gaveUp) {
        OnLateReply(oldest->command, result);
        return;
    }
    oldest->reply = std::move(result);
    // Only marks the entry; the callback runs when the waiting coroutine resumes and sees the
    // flag.
    oldest->answered = true;
}

// ------------------------------------------------------------------ server

bool ServerCommandManager::LockedOut(engine::net::NetworkConnection& sender, double now) const {
    auto byConn = failuresByConnection_.find(sender.connectionId());
    if (byConn != failuresByConnection_.end() && byConn->second.lockedUntil > now) return true;
    // Connections without an address are judged by their connection id alone.
    if (sender.address.empty()) return false;
    auto byAddr = failuresByAddress_.find(sender.address);
    return byAddr != failuresByAddress_.end() && byAddr->second.lockedUntil > now;
}

void ServerCommandManager::CountFailure(engine::net::NetworkConnection& sender, double now) {
    auto count = [now](Failures& f) {
        // A lockedUntil of 0 means no lockout was set. Without the reset the count would still
        // stand at the limit, and a single new failure would lock again.
        if (f.lockedUntil != 0 && f.lockedUntil <= now) f = {};  // a served lockout starts afresh
        if (++f.count >= kMaxFailedVerifications) f.lockedUntil = now + kVerificationLockoutSeconds;
    };
    count(failuresByConnection_[sender.connectionId()]);
    // Counting by address as well carries the failures over to other connections from the same
    // address.
    if (!sender.address.empty()) count(failuresByAddress_[sender.address]);
}

void ServerCommandManager::ServerCommand(engine::net::NetworkConnection* sender, std::string command,
                                         std::string verification, std::string /*userId*/) {
    if (!sender) return;
    // The issuer is the account the connection signed in with, never the id
    // the client wrote.
    std::optional<AccountManagement::UserAccount> account = VelmaraNetworkManager::AccountOf(*sender);
    const std::string issuer = account ? account->userId : std::string();
    const double now = Now();
    // Checked before the password, so even the right one is refused during a lockout. Refused
    // attempts are not counted and do not lengthen it.
    if (LockedOut(*sender, now)) {
        Log::Warning("[ServerCommandManager.ServerCommand] Command refused: connection " +
                     std::to_string(sender->connectionId()) + " is locked out after failed verifications.");
        SendTargetRpc(sender, kCommandCallback, std::string(kLockedOutReply));
        return;
    }
    std::optional<std::string> reply = ExecuteCommand(issuer, verification, command);
    // A failed verification is recognised by its reply text, so no other outcome may return the
    // same text.
    if (reply && *reply == kVerificationFailedReply) {
        CountFailure(*sender, now);
        Log::Warning("[ServerCommandManager.ServerCommand] Verification failed for connection " +
                     std::to_string(sender->connectionId()) + " (user id \"" + issuer + "\").");
    }
    // An empty optional sends nothing, and a waiting client then runs into its timeout.
    if (reply) SendTargetRpc(sender, kCommandCallback, *reply);
}

bool ServerCommandManager::StoreCommand(const std::string& userId, const std::string& command) {
    std::error_code ec;
    // An error here is not examined on its own: if the directory is missing, opening the file
    // fails and the check below handles it.
    if (commandsLogPath.has_parent_path()) std::filesystem::create_directories(commandsLogPath.parent_path(), ec);
    std::ofstream out(commandsLogPath, std::ios::app | std::ios::binary);
    const std::string line = "[" + (localTimeIso ? localTimeIso() : LocalTimeNowIso()) + "][" +
                             EscapeLineBreaks(userId) + "]: " + EscapeLineBreaks(command) + "\n";
    if (out) out << line;
    // Flushing before the check brings out write errors that buffering would otherwise hold back.
    out.flush();
    if (!out) {
        Log::Error(std::string(kExecute) + "The command could not be logged to " + commandsLogPath.string() +
                   "; it was not executed.");
        return false;
    }
    return true;
}

std::optional<std::string> ServerCommandManager::ExecuteCommand(const std::string& userId,
                                                                 const std::string& verification,
                                                                 const std::string& command) {
    GameServerManager* manager = Manager();
    const std::string password = manager ? manager->gameServerSettings.adminPassword : std::string();
    // An empty password, also the result of having no manager, refuses every command, even one
    // with an empty verification.
    if (password.empty() || !ConstantTimeEquals(verification, password)) return kVerificationFailedReply;
    // Logging comes after verification and before execution: failed attempts stay out of this log,
    // and no command takes effect without an entry.
    if (!StoreCommand(userId, command)) return std::nullopt;
    try {
        return Dispatch(command);
    } catch (const CommandError& e) {
        return kErrorReplyPrefix + e.message;
    }
}

std::string ServerCommandManager::Dispatch(const std::string& command) {
    const std::vector<std::string> parts = SplitKeepEmpty(command, ' ');
    const std::string& word = parts[0];
    GameServerManager* manager = Manager();
    engine::env::SkyTimeWeather* sky = environmentManager ? environmentManager() : nullptr;
    // Called by the commands that need the sky, after their arguments are parsed, so the others
    // work in a room without one.
    auto needSky = [sky] {
        if (!sky) throw CommandError{"There is no sky, time and weather system in this room."};
        return sky;
    };
    auto applySettings = [manager](auto change) {
        if (!manager) throw CommandError{"There is no game server manager in this room."};
        // The copy allows a rollback: when applying fails, the settings in memory return to their
        // earlier values and the client gets an error.
        GameServerSettings before = manager->gameServerSettings;
        change(manager->gameServerSettings);
        if (!manager->ApplyGameServerSettings()) {
            manager->gameServerSettings = std::move(before);
            throw CommandError{"The settings file could not be written."};
        }
    };

    if (word == "setdate") {
        // Arguments are read from left to right, so the first bad one is reported. "setdate 2024 3
        // 7" answers with 2024/03/07.
        const int y = IntArgument(parts, 1), m = IntArgument(parts, 2), d = IntArgument(parts, 3);
        if (!needSky()->Clock().SetDate(y, m, d)) throw CommandError{"The date does not exist."};
        return "Successfully set date to: " + std::to_string(y) + "/" + TwoDigits(m) + "/" + TwoDigits(d) + ".";
    }
    if (word == "settime") {
        const int h = IntArgument(parts, 1), m = IntArgument(parts, 2), s = IntArgument(parts, 3);
        if (!needSky()->Clock().SetClock(h, m, s)) throw CommandError{"The time of day does not exist."};
        return "Successfully set time to: " + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s) + ".";
    }
    if (word == "setdaylength" || word == "setnightlength") {
        const bool day = word == "setdaylength";
        const int minutes = IntArgument(parts, 1);
        // Checked before applySettings, so a refused length never touches the settings.
        CheckLength(day ? "dayTimeLength" : "nightTimeLength", minutes);
        applySettings([&](GameServerSettings& s) {
            (day ? s.dayTimeLength : s.nightTimeLength) = static_cast<float>(minutes);
        });
        return std::string(day ? "Successfully set day length to " : "Successfully set night length to ") +
               std::to_string(minutes) + " minutes.";
    }
    if (word == "settimesimulation") {
        // Only 1 switches the simulation on; any other integer switches it off.
        const bool on = IntArgument(parts, 1) == 1;
        applySettings([&](GameServerSettings& s) { s.enableGameServerTimeSimulation = on; });
        return std::string("Successfully set time simulation to : ") + (on ? "True" : "False") + ".";
    }
    if (word == "setweather") {
        const int index = IntArgument(parts, 1);
        engine::env::WeatherSystem& weather = needSky()->Weather();
        if (!weather.SetTargetIndex(index))
            throw CommandError{"There is no weather type with the index " + std::to_string(index) + "."};
        // The name is read back from the weather system after the change, so the reply shows the
        // target actually set.
        return "Successfully set weather to : " + weather.Target().name + ".";
    }
    // Words are compared exactly, including case, so "SetTime" or an empty command ends here.
    return kUnknownCommandReply;
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
