// SPDX-License-Identifier: MIT
#include "src/multiplayer/MultiplayerManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/SignOutHooks.h"
#include "src/multiplayer/NetworkModeName.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer {

using engine::Log;
using engine::net::StartError;
using engine::net::StartResult;

namespace {

// Changes the network mode through one routine that runs over many frames. The entries only choose
// arguments; ConnectCoroutine takes a number from roadGeneration_, clears away the running role,
// starts the new one and polls for an answer. Event handlers never resume the routine: they write
// a code into its ConnectAttempt, which the wait loop reads each frame. After a wait the road
// compares its number with roadGeneration_ before touching shared state again, because a newer
// road or StopConnection may have taken over. stateCache carries the player state from
// SaveAndRemoveModes to the next ConnectToSinglePlayer.
constexpr const char* kRoad = "[MultiplayerManager.ConnectCoroutine] ";
constexpr const char* kSinglePlayer = "[MultiplayerManager.ConnectToSinglePlayer] ";
constexpr const char* kHintTitle = "提示";
constexpr const char* kPortOutOfRange = "Port is out of range.";

// An empty string counts as blank, because all_of is true for an empty range. The lambda takes
// unsigned char since isspace is undefined for negative char values, which bytes of non-ASCII text
// can give.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The box shown after a fallback, by the first answer's code.
std::string FailTextOf(int code) {
    // Must see the code of the first attempt: Fallback calls this before it resets the code for
    // its own wait.
    switch (code) {
        case kConnectNoAnswer:
            return "net-connection-timeout";
        case kConnectDuplicateAccount:
            return "net-connection-rejected-duplication";
        case kConnectVersionRefused:
            return "net-connection-rejected-version";
        default:
            return "";
    }
}

// Supplies a general phrase when the start gave no detail, so the box and the log line still name
// a cause.
std::string DetailOf(const StartResult& r) {
    return r.detail.empty() ? std::string("the network could not be started") : r.detail;
}

// Null without an interface hub or a loading canvas; SetProgress and SetStatus then do nothing, so
// a road can run with no interface.
UI::LoadingCanvas* Panel() {
    auto* hub = UI::UIInterfaceManager::Instance;
    return hub ? hub->loadingCanvas.get() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void MultiplayerManager::Awake() {
    Instance = this;
    UI::Hooks::SetNetworkMode(this);
    // The hook captures a Ref instead of the raw pointer and tests it on each call, so a null
    // reference turns signing out into a no-op here.
    engine::Ref<MultiplayerManager> self(this);
    AccountManagement::SignOutHooks::SetStopConnection([self] {
        if (auto* m = self.get()) m->StopConnection();
    });
}

void MultiplayerManager::Start() {
    // Returning here also skips the disconnect subscription below, so a dedicated server never
    // takes the road back to a single-player host.
    if (isServer && isServer()) return;  // the dedicated server starts its own road
    if (auto* net = Network())
        disconnectSubscription_ =
            net->OnDisconnectedFromServer.Subscribe([this] { OnDisconnectedFromServer(); });
    StartRoutine(
        ConnectCoroutine("", defaultPort, NetworkMode::SinglePlayerHost, false, std::nullopt));
}

void MultiplayerManager::OnDestroy() {
    disconnectSubscription_.Reset();
    // A newer manager's Awake has already put its own stop hook and Instance in place; clearing
    // the hook then would remove the newer one's. It is cleared only while this manager, or none,
    // is the instance.
    if (Instance == this || !Instance) AccountManagement::SignOutHooks::SetStopConnection({});
    // With two base classes the interface part can lie at another address than the component, so
    // the comparison is made on the interface pointer. A hook set by another manager stays.
    if (&UI::Hooks::NetworkMode() == static_cast<UI::INetworkModeHook*>(this))
        UI::Hooks::SetNetworkMode(nullptr);
    if (Instance == this) Instance = nullptr;
}

// Looks the manager up in order: the assigned reference, a component on this object, then the
// singleton. Callers ask again after a frame wait rather than keep a pointer across it.
VelmaraNetworkManager* MultiplayerManager::Network() const {
    if (auto* n = networkManager.get()) return n;
    if (auto* n = object().GetComponent<VelmaraNetworkManager>()) return n;
    return VelmaraNetworkManager::singleton;
}

bool MultiplayerManager::SignedIn() const {
    // A filled isLogin decides alone; the account manager is not asked then.
    if (isLogin) return isLogin();
    auto* accounts = AccountManagement::AccountManager::Instance;
    return accounts && accounts->isLogin;
}

std::string MultiplayerManager::CurrentAddress() const {
    auto* net = Network();
    return net ? net->networkAddress : std::string();
}

// ------------------------------------------------------------------ entries

void MultiplayerManager::StartSinglePlayerMode(bool customLoadProgress) {
    StartRoutine(ConnectCoroutine("", defaultPort, NetworkMode::SinglePlayerHost,
                                  customLoadProgress, std::nullopt));
}

bool MultiplayerManager::StartMultiplayerMode(const ServerInfo& serverInfo) {
    const std::string& address = serverInfo.serverAddress;
    size_t colon = address.find(':');
    // Without a first colon this must stay npos, since colon + 1 would wrap to 0. In "host:7777:x"
    // colon is 4 and end is 9, so the port is read from "7777" and the rest is ignored.
    size_t end = colon == std::string::npos ? colon : address.find(':', colon + 1);
    uint16_t port = 0;
    const char* first = colon == std::string::npos ? nullptr : address.data() + colon + 1;
    const char* last =
        end == std::string::npos ? address.data() + address.size() : address.data() + end;
    auto parsed = first ? std::from_chars(first, last, port)
                        : std::from_chars_result{nullptr, std::errc::invalid_argument};
    // The ptr test rejects trailing text: for "host:77a" parsing stops before the "a", short of
    // last. "host:70000" fails through ec because the value does not fit in uint16_t, and "host:"
    // because there are no digits.
    if (!first || parsed.ec != std::errc() || parsed.ptr != last) {
        Log::Warning("[MultiplayerManager.StartMultiplayerMode] The server address \"" + address +
                     "\" is not host:port.");
        return false;
    }
    StartRoutine(ConnectCoroutine(address.substr(0, colon), port, NetworkMode::MultiplayerClient,
                                  false, serverInfo));
    return true;
}

void MultiplayerManager::StartMultiplayerMode(const std::string& ip, uint16_t port) {
    StartRoutine(ConnectCoroutine(ip, port, NetworkMode::MultiplayerClient, false, std::nullopt));
}

void MultiplayerManager::StartPublicHostMode(uint16_t port) {
    StartRoutine(ConnectCoroutine("", port, NetworkMode::MultiplayerHost, false, std::nullopt));
}

void MultiplayerManager::StartServer(uint16_t port) {
    StartRoutine(ConnectCoroutine("", port, NetworkMode::MultiplayerServer, false, std::nullopt));
}

// ------------------------------------------------------------------ the road

engine::Routine MultiplayerManager::ConnectCoroutine(std::string ip, uint16_t port,
                                                     NetworkMode mode, bool customLoadProgress,
                                                     std::optional<ServerInfo> serverInfo) {
    Log::Info(std::string(kRoad) + "Start connecting to " + ip + ":" + std::to_string(port) +
              ", target mode : " + NetworkModeName(mode) +
              ", current mode : " + NetworkModeName(currentNetworkMode) + ".");
    // Checked before a road number is taken, so a refused request leaves a road already under way
    // undisturbed.
    if ((mode == NetworkMode::MultiplayerHost || mode == NetworkMode::MultiplayerClient) &&
        !SignedIn()) {
        Log::Info(std::string(kRoad) + "Connection failed : Not logged in.");
        ShowBox("net-connection-failed-not-login", nullptr, kHintTitle);
        co_return;
    }
    // Taking the number makes every older road superseded. An older road returns without clearing
    // inConnection, so the flag stays true for this one.
    const uint64_t road = ++roadGeneration_;
    inConnection = true;
    ShowPanel();
    SetStatus("net-init");
    SetProgress(0, customLoadProgress);
    // Starts nothing until the panel is fully open. PanelOpen is true when there is no panel, so
    // this cannot hang without an interface.
    while (!PanelOpen()) {
        co_await engine::NextFrame();
        if (Superseded(road)) co_return;
    }
    // Runs before the old role is stopped and while currentNetworkMode still names it, which
    // decides whether the state is saved.
    SaveAndRemoveModes();
    // Child routines are named before they are awaited: GCC 12 may destroy a
    // co_await expression's temporaries twice.
    engine::Routine leave = LeaveCurrentRole(road, customLoadProgress);
    co_await std::move(leave);
    if (Superseded(road)) co_return;
    SetProgress(0.1f, customLoadProgress);
    SetStatus(mode == NetworkMode::SinglePlayerHost ? "net-init-system"
                                                    : "net-connection-connecting");

    // Every transport of this program takes a port, so there is no "transport
    // without a port" case to report here.
    ConnectAttempt attempt;
    // This road's only; gone when the road ends, however it ends.
    engine::Subscription serverStarted =
        mode == NetworkMode::MultiplayerServer ? WatchServerStart(attempt) : engine::Subscription();
    // The server-start handler is subscribed above, before this call, so a start event raised
    // inside StartServer is caught.
    StartResult started = StartRole(ip, port, mode);
    // A start that fails outright ends the road with no fallback; the fallback serves roles that
    // started and then were refused or got no answer.
    if (!started.ok()) {
        FailRoad("net-connection-failed-template", DetailOf(started),
                 std::string(kRoad) + "Host starting failed : ");
        co_return;
    }
    engine::Routine answer = WaitForAnswer(road, attempt, "Connecting to server timed out.");
    co_await std::move(answer);
    if (Superseded(road)) co_return;

    if (attempt.code == kConnectServerStarted || attempt.code == kConnectAccepted) {
        Succeed(attempt, mode, customLoadProgress, serverInfo);
    } else {
        // Set when Fallback has already closed the road through FailRoad, so the panel is not
        // hidden again and no second box appears.
        bool ended = false;
        engine::Routine fallback = Fallback(road, attempt, port, customLoadProgress, ended);
        co_await std::move(fallback);
        if (ended || Superseded(road)) co_return;
    }
    // Only Succeed sets this flag. A fallback that connects leaves it false, so the user still
    // learns why the requested connection failed.
    if (!attempt.succeed) ShowBox(attempt.failText, nullptr, kHintTitle);
    HidePanel();
    inConnection = false;
}

// The handler writes into the caller's attempt by reference, so the subscription must not outlive
// it. ConnectCoroutine declares the attempt first and the subscription after it; locals are
// destroyed in reverse order, which keeps that rule.
engine::Subscription MultiplayerManager::WatchServerStart(ConnectAttempt& attempt) {
    VelmaraNetworkManager* net = Network();
    if (!net) return {};
    return net->OnServerStart.Subscribe([this, &attempt] {
        Log::Info(std::string(kRoad) + "Server started.");
        attempt.code = kConnectServerStarted;
        currentNetworkMode = NetworkMode::MultiplayerServer;
    });
}

void MultiplayerManager::Succeed(ConnectAttempt& attempt, NetworkMode mode, bool customLoadProgress,
                                 const std::optional<ServerInfo>& serverInfo) {
    attempt.succeed = true;
    SetProgress(1, customLoadProgress);
    if (attempt.code == kConnectServerStarted) return;  // the mode was set when the server started
    // Raised before the mode and the server entry change, so a handler that runs during this call
    // reads the previous values.
    onGameStart();
    // Hosts and joins by address pass none, which clears the entry of an earlier lobby join.
    currentConnectedServer = serverInfo;
    currentNetworkMode = mode;
    // A successful handshake ends the saved state's use. Until then it is kept, so a refused join
    // can still give it to the fallback host.
    stateCache.clear();
}

void MultiplayerManager::SaveAndRemoveModes() {
    // Whatever an earlier road handed to the next local player is withdrawn;
    // the single-player host this road may start hands it over again.
    SetPendingPlayerState(std::nullopt);
    const LocalPlayerModes& modes = localPlayerModes;
    try {
        if (!modes.exists || !modes.exists()) return;
        // Leaving any other mode keeps stateCache as it is, so state from an earlier single-player
        // host survives until a handshake succeeds.
        if (currentNetworkMode == NetworkMode::SinglePlayerHost) {
            Log::Info(std::string(kRoad) +
                      "The previous mode is SinglePlayerHost, serializing state.");
            if (modes.serializePlayerState) stateCache = modes.serializePlayerState();
        }
        if (modes.destroyAllModes) modes.destroyAllModes();
    } catch (const std::exception& e) {
        // A mode that cannot write its state loses it; the road goes on.
        Log::Exception("[MultiplayerManager.ConnectCoroutine] saving the player state", e);
    }
}

// Stops the client part first, then the server part; a host can need both. Each stop is preceded
// by one frame and a check of the road number, and the manager is looked up again after the frame.
engine::Routine MultiplayerManager::LeaveCurrentRole(uint64_t road, bool customLoadProgress) {
    if (auto* net = Network(); net && net->isClientActive()) {
        co_await engine::NextFrame();
        if (Superseded(road)) co_return;
        SetProgress(0.05f, customLoadProgress);
        SetStatus("net-disconnect-current");
        Log::Info(std::string(kRoad) + "Network client is active. Disconnecting.");
        if (auto* n = Network()) n->StopClient();
    }
    if (auto* net = Network(); net && net->isServerActive()) {
        co_await engine::NextFrame();
        if (Superseded(road)) co_return;
        SetProgress(0.05f, customLoadProgress);
        SetStatus("net-disconnect-current");
        Log::Info(std::string(kRoad) + "Network server is active. Disconnecting.");
        if (auto* n = Network()) n->StopServer();
    }
    // Waits until the client reports itself inactive, so the new role does not start over one
    // still shutting down.
    while (true) {
        auto* net = Network();
        if (!net || !net->isClientActive()) break;
        co_await engine::NextFrame();
        if (Superseded(road)) co_return;
    }
    // Gives one more frame after the stop. The caller checks the road number after this wait.
    co_await engine::NextFrame();
}

StartResult MultiplayerManager::StartRole(const std::string& ip, uint16_t port, NetworkMode mode) {
    VelmaraNetworkManager* net = Network();
    if (!net) return {StartError::Failed, "there is no network manager"};
    net->networkPort = port;
    switch (mode) {
        case NetworkMode::MultiplayerClient:
            net->networkAddress = ip;
            Log::Info(std::string(kRoad) + "Starting client...");
            return net->StartClient();
        case NetworkMode::MultiplayerServer:
            // Set again for each multiplayer start, because ConnectToSinglePlayer leaves the limit
            // at 1.
            net->maxConnections = kMultiplayerMaxConnections;
            Log::Info(std::string(kRoad) + "Starting server...");
            return net->StartServer();
        case NetworkMode::SinglePlayerHost:
            Log::Info(std::string(kRoad) + "Starting single player host...");
            return ConnectToSinglePlayer(port);
        case NetworkMode::MultiplayerHost:
            Log::Info(std::string(kRoad) + "Starting multiplayer host...");
            net->maxConnections = kMultiplayerMaxConnections;
            return net->StartHost();
        // Not a role that can be started; it falls through to the failure result below.
        case NetworkMode::Disconnected:
            break;
    }
    return {StartError::Failed, std::string("no role to start for ") + NetworkModeName(mode)};
}

engine::Routine MultiplayerManager::WaitForAnswer(uint64_t road, ConnectAttempt& attempt,
                                                  const char* timeOutLine) {
    engine::SubscriptionBag handlers;  // removed when this wait ends, however it ends
    if (auto* net = Network()) {
        handlers += net->OnConnectionAuthenticationFailed.Subscribe(
            [&attempt](int code) { attempt.code = code; });
        handlers += net->OnConnectionAuthenticationSucceeded.Subscribe(
            [&attempt](int code) { attempt.code = code; });
    }
    // A code set during the start, as by the server-start handler, skips the loop at once. The
    // limit itself still passes: with a limit of 10 and frames of 0.5 seconds, t is 10 after 20
    // frames, and the 21st takes it to 10.5 and ends the wait.
    while (attempt.code == kConnectNoAnswer && attempt.t <= connectionTimeOut) {
        co_await engine::NextFrame();
        if (Superseded(road)) co_return;
        // Real time: a paused game clock must not hold the road forever.
        attempt.t += static_cast<float>(runtime().time().unscaledDeltaTime);
    }
    // The code stays kConnectNoAnswer on a time-out, which is how callers tell it from a refusal.
    if (attempt.code == kConnectNoAnswer) Log::Warning(std::string(kRoad) + timeOutLine);
}

engine::Routine MultiplayerManager::Fallback(uint64_t road, ConnectAttempt& attempt, uint16_t port,
                                             bool customLoadProgress, bool& ended) {
    SetProgress(0.5f, customLoadProgress);
    SetStatus("net-connection-failed-fallback");
    // The whole host goes: a host whose own client timed out still holds the port.
    if (auto* net = Network()) net->StopHost();
    StartResult started = ConnectToSinglePlayer(port);
    if (!started.ok()) {
        FailRoad("net-connection-failed-template", DetailOf(started),
                 std::string(kRoad) + "Fallback failed : ");
        ended = true;
        co_return;
    }
    // The order matters: the text is taken from the first answer, then code and time are reset.
    // With the old refusal code or the used-up time left in place, the second wait would end at
    // once.
    attempt.failText = FailTextOf(attempt.code);
    attempt.code = kConnectNoAnswer;
    attempt.t = 0;
    engine::Routine answer = WaitForAnswer(road, attempt, "Fallback timed out.");
    co_await std::move(answer);
    if (Superseded(road)) co_return;
    // Does the closing work of Succeed for the fallback host but leaves attempt.succeed false, so
    // the caller shows the failure box. If this wait also times out, the caller still shows that
    // box and hides the panel.
    if (attempt.code == kConnectAccepted) {
        Log::Warning(std::string(kRoad) + "Fallback connected.");
        onGameStart();
        currentNetworkMode = NetworkMode::SinglePlayerHost;
        stateCache.clear();
    }
}

// The message is used twice: as the single parameter of the box text and as the end of the log
// line.
void MultiplayerManager::FailRoad(const std::string& contentId, const std::string& message,
                                  const std::string& logLine) {
    HidePanel();
    ShowBox(contentId,
            std::make_shared<std::vector<std::string>>(std::vector<std::string>{message}),
            kHintTitle);
    Log::Warning(logLine + message);
    inConnection = false;
}

StartResult MultiplayerManager::ConnectToSinglePlayer(uint16_t port) {
    VelmaraNetworkManager* net = Network();
    if (!net) return {StartError::Failed, "there is no network manager"};
    net->maxConnections = 1;
    // Only a port in use leads to another try. If 7777 is taken and 7778 is free, the second pass
    // writes 7778 to networkPort and starts there, so networkPort ends as the port really used.
    while (true) {
        net->networkPort = port;
        StartResult r = net->StartHost();
        if (r.ok()) break;
        if (r.error != StartError::PortInUse) return r;
        // Tested before the increment, because a uint16_t would wrap from 65535 to 0 and the
        // search would start over.
        if (port == 65535) {
            Log::Warning(std::string(kSinglePlayer) + "Connection failed, Port is out of range.");
            return {StartError::Failed, kPortOutOfRange};
        }
        ++port;
        Log::Info(std::string(kSinglePlayer) + "Port duplicated, trying port " +
                  std::to_string(port) + ". Message : " + r.detail + ".");
    }
    // Hands over a copy and keeps the cache, which is emptied only after the handshake succeeds.
    if (!IsBlank(stateCache)) SetPendingPlayerState(stateCache);
    return {};
}

void MultiplayerManager::StopConnection() {
    ++roadGeneration_;  // a road under way ends at its next step
    inConnection = false;
    // The mode still names the old role during StopHost and inConnection is already false, so this
    // flag is what makes OnDisconnectedFromServer ignore a disconnect event raised by the stop.
    stopping_ = true;
    if (auto* net = Network()) net->StopHost();
    stopping_ = false;
    currentNetworkMode = NetworkMode::Disconnected;
    currentConnectedServer.reset();
}

void MultiplayerManager::OnDisconnectedFromServer() {
    if (stopping_) return;
    // A road stops the old client itself; reacting to that disconnect would start a second road
    // that supersedes it.
    if (inConnection) return;
    if (!InMultiplayerMode()) return;
    ShowBox("net-connection-disconnected", nullptr, "net-connection-disconnected-title");
    StartRoutine(
        ConnectCoroutine("", defaultPort, NetworkMode::SinglePlayerHost, false, std::nullopt));
}

// ------------------------------------------------------------------ panel and boxes

void MultiplayerManager::SetProgress(float p, bool customLoadProgress) {
    // Only the bar is left to the caller; SetStatus has no such switch, so status texts still
    // change.
    if (customLoadProgress) return;
    if (auto* panel = Panel()) panel->SetProgress(p);
}

void MultiplayerManager::SetStatus(const std::string& id) {
    if (auto* panel = Panel()) panel->SetState(id);
}

void MultiplayerManager::ShowPanel() {
    if (auto* hub = UI::UIInterfaceManager::Instance) hub->ShowLoadingPanel();
}

void MultiplayerManager::HidePanel() {
    if (auto* hub = UI::UIInterfaceManager::Instance) hub->CloseLoadingPanel();
}

bool MultiplayerManager::PanelOpen() const {
    auto* hub = UI::UIInterfaceManager::Instance;
    // A missing hub or canvas counts as open, so the road does not wait for a panel that cannot
    // appear. With a canvas, any state but Open makes it wait.
    return !hub || !hub->loadingCanvas || hub->LoadingPanelState() == UI::LoadingPanelState::Open;
}

void MultiplayerManager::ShowBox(const std::string& contentId,
                                 UI::UIInterfaceManager::Parameters parameters,
                                 const std::string& titleId) {
    if (auto* hub = UI::UIInterfaceManager::Instance)
        hub->SimpleMessageBox(contentId, std::move(parameters), titleId);
}

void MultiplayerManager::SetPendingPlayerState(std::optional<std::string> state) {
    if (localPlayerModes.setPendingPlayerState)
        localPlayerModes.setPendingPlayerState(std::move(state));
}

}  // namespace Velmara3D::Multiplayer
