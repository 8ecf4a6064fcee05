// SPDX-License-Identifier: MIT
#include "scenes/MainScene.h"
#include "scenes/Drone.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/replication/BodySync.h"
#include "engine/replication/NetworkIdentity.h"
#include "scenes/AccountBar.h"
#include "scenes/Avatars.h"
#include "scenes/BodyBounds.h"
#include "scenes/Buildings.h"
#include "scenes/Cameras.h"
#include "scenes/InputLayer.h"
#include "scenes/Menu.h"
#include "scenes/MiniMap.h"
#include "scenes/Music.h"
#include "scenes/Places.h"
#include "scenes/PlayerModes.h"
#include "scenes/RenderingOptimization.h"
#include "scenes/Roads.h"
#include "scenes/SiteProps.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "scenes/Social.h"
#include "scenes/Stickers.h"
#include "scenes/TouchControls.h"
#include "scenes/Vegetation.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/SignOutHooks.h"
#include "src/app/ApplicationVersionController.h"
#include "src/app/GizmoHelper.h"
#include "src/modes/ModesManager.h"
#include "src/multiplayer/GameServerAccountManager.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/GameServerStarter.h"
#include "src/multiplayer/GameServerTimeManagement.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/startup/LoadingTips.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/web/ServerConnectionManager.h"
#include "src/world/environment/BuildEnvironment.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/CreateSitePhysics.h"

namespace Velmara3D::Scenes {

namespace {

using AccountManagement::AccountManager;
using AccountManagement::UserAccount;
using Multiplayer::GameServerManagement::GameServerManager;
using Multiplayer::GameServerManagement::GameServerSettings;
using Multiplayer::GameServerManagement::GameServerStarter;
using Multiplayer::GameServerManagement::GameServerTimeManagement;

// The room's settings when ./Server/GameServerSettings.json is absent. No
// admin password: admin commands stay off until a settings file sets one.
GameServerSettings FallbackServerSettings() {
    GameServerSettings s;
    s.gameServerId = 1;
    s.enableGameServerTimeSimulation = true;
    s.dayTimeLength = 30;
    s.nightTimeLength = 10;
    s.gameServerPort = Multiplayer::kDefaultPort;
    return s;
}

// Looks the owner up at each call, so it can be handed out as a callback and still find the
// current sky. Null while no owner exists.
engine::env::SkyTimeWeather* SceneSky() {
    auto* owner = SkyTimeWeatherManager::Instance;
    return owner ? &owner->sky() : nullptr;
}

// When a connection already exists it keeps its own address, and options.webApi has no effect.
void BuildWebConnection(engine::Runtime& rt, const MainSceneOptions& options) {
    if (ServerConnection::ServerConnectionManager::Instance)
        return;  // the sign-in scene's survives
    engine::Object* web = rt.CreateObject("ServerConnectionManager");
    auto* connection = web->AddComponent<ServerConnection::ServerConnectionManager>();
    connection->rootServerPath =
        options.webApi.empty() ? std::string(kDefaultWebApi) : options.webApi;
}

// Puts the network manager, its authenticator and the connect road on one object and joins them to
// the rest of the program through callbacks. The callbacks look their managers up when called,
// because some, such as the GameServerManager, are only created after this function returns.
Multiplayer::VelmaraNetworkManager* BuildNetwork(engine::Runtime& rt, GameServerStarter& starter) {
    engine::Object* obj = rt.CreateObject("NetworkManager");
    auto* net = obj->AddComponent<Multiplayer::VelmaraNetworkManager>();
    net->playerTemplate = kPlayerTemplate;
    // The player template and the templates of both mode families are made spawnable here;
    // RegisterPlayerTemplate has to register the templates themselves under the same names.
    net->RegisterSpawnable(kPlayerTemplate);
    RegisterPlayerModeSpawnables(*net);
    RegisterDroneModeSpawnables(*net);
    // Passes the account, which may be empty, to the player's mode stack; an object without a
    // ModesManager is left as it is.
    net->assignPlayerAccount = [](engine::Object& player,
                                  const std::optional<UserAccount>& account) {
        if (auto* modes = player.GetComponent<Modes::ModesManager>())
            modes->SetNetworkuserAccount(account);
    };
    auto* auth = obj->AddComponent<Multiplayer::VelmaraNetworkAuthenticator>();
    // Empty in three cases: no account manager, nobody signed in, or a manager that says it is
    // signed in but holds no account.
    auth->localAccount = []() -> std::optional<UserAccount> {
        auto* accounts = AccountManager::Instance;
        return accounts && accounts->isLogin ? accounts->currentUserAccount : std::nullopt;
    };
    // Read from the server's settings at each call, so a settings change after this point counts.
    // Without a game server manager the list is empty.
    auth->clientVersionRequirement = [] {
        auto* server = GameServerManager::Instance;
        return server ? server->gameServerSettings.clientVersionRequirement
                      : std::vector<std::string>{};
    };
    // Signing out stops the room this program runs or has joined (the road's hook).
    auto* road = obj->AddComponent<Multiplayer::MultiplayerManager>();
    road->networkManager = net;
    // The callback keeps a Ref, not the reference passed in, so it can test whether the starter is
    // still there and answer false if not.
    engine::Ref<GameServerStarter> starterRef(&starter);
    road->isServer = [starterRef] { return starterRef && starterRef->isServer; };
    road->isLogin = [] { return AccountManager::Instance && AccountManager::Instance->isLogin; };
    road->localPlayerModes.exists = [] { return Modes::ModesManager::Instance() != nullptr; };
    // An empty string stands for "no local player"; callers cannot tell it from a player whose
    // state serializes to nothing.
    road->localPlayerModes.serializePlayerState = [] {
        auto* modes = Modes::ModesManager::Instance();
        return modes ? modes->SerializePlayerState() : std::string();
    };
    road->localPlayerModes.destroyAllModes = [] {
        if (auto* modes = Modes::ModesManager::Instance()) modes->DestroyAllModes();
    };
    // The pending state is a static member, so it can be set while no local player object exists.
    // An empty optional clears it.
    road->localPlayerModes.setPendingPlayerState = [](std::optional<std::string> state) {
        Modes::ModesManager::pendingPlayerState = std::move(state);
    };
    return net;
}

// Builds the game server manager with its clock on one object and the account manager on a second
// one. Both objects are networked and need fixed scene ids that differ from each other. The first
// object is returned because the social layer is built on it.
engine::Object* BuildGameServer(engine::Runtime& rt, Multiplayer::VelmaraNetworkManager& net, bool server) {
    engine::Object* obj = rt.CreateObject("GameServerManager");
    obj->AddComponent<engine::net::NetworkIdentity>()->sceneId = kGameServerSceneId;
    auto* manager = obj->AddComponent<GameServerManager>();
    auto* clock = obj->AddComponent<GameServerTimeManagement>();
    manager->gameServerSettings = FallbackServerSettings();
    // The function itself is stored, not its result, so the sky is looked up whenever the manager
    // asks for it.
    manager->environmentManager = SceneSky;
    manager->timeManager = clock;
    manager->networkManager = &net;
    // Unlike the authenticator's localAccount, this gives only the user id, and checks
    // currentUserAccount before reading through it.
    manager->signedInUserId = []() -> std::optional<std::string> {
        auto* accounts = AccountManager::Instance;
        if (!accounts || !accounts->isLogin || !accounts->currentUserAccount) return std::nullopt;
        return accounts->currentUserAccount->userId;
    };
    // Only the dedicated server ends the program with the exit code when the room cannot start; on
    // a client the callback is left unset. It holds `rt` by reference, so the runtime must outlive
    // the manager.
    if (server) manager->onStartFailed = [&rt](int exitCode) { rt.Quit(exitCode); };
    clock->environmentManager = SceneSky;
    // The manager and the clock point at each other, so both components must exist before either
    // link is set.
    clock->gameServerManager = manager;
    engine::Object* accounts = rt.CreateObject("GameServerAccountManager");
    accounts->AddComponent<engine::net::NetworkIdentity>()->sceneId =
        AccountManagement::kGameServerAccountManagerSceneId;
    accounts->AddComponent<AccountManagement::GameServerAccountManager>()->networkManager = &net;
    return obj;
}

// The application's version (sent in the join handshake) and the debug
// drawing queue, in every role.
void BuildAppServices(engine::Runtime& rt) {
    rt.CreateObject("ApplicationVersionController")
        ->AddComponent<ApplicationManagement::ApplicationVersionController>();
    rt.CreateObject("GizmoHelper")->AddComponent<Debugging::GizmoHelper>();
}

}  // namespace

// The recipe puts the player and drone modes on one ModesManager, which therefore has to be added
// before either call. The templates the modes use are registered separately, after the player's
// own.
void RegisterPlayerTemplate(engine::Runtime& runtime) {
    runtime.RegisterTemplate(kPlayerTemplate, [](engine::Object& root) {
        root.AddComponent<engine::net::NetworkIdentity>();
        auto* modes = root.AddComponent<Modes::ModesManager>();
        AddPlayerModes(*modes);
        AddDroneModes(*modes);
        root.AddComponent<engine::net::BodySync>();
    });
    RegisterPlayerModeTemplates(runtime);
    RegisterDroneModeTemplates(runtime);
}

// Builds the scene in dependency order: canvas, site, sky, client-only parts, templates, network,
// game server, menu. Later steps take the objects returned by earlier ones, so moving a call
// usually means checking what it is passed. With options.server set, the view, input, music and
// menu steps are skipped.
void BuildMainScene(engine::Scene& scene, engine::Runtime& rt, const MainSceneOptions& options) {
    if (!UI::UIInterfaceManager::Instance) UI::CreateInterfaceHub(rt);
    UI::LoadingScenes::ConfigureLoadingTips(rt);
    engine::Object* mainCanvas = BuildMainCanvas(rt);
    // The bar goes under the main canvas, so the canvas must be built first; an existing bar is
    // kept.
    if (!UI::FunctionBar::instance) UI::CreateFunctionBar(*mainCanvas);
    if (!options.server) BuildTouchControls(rt);
    // Nearly every later world step takes this object: physics, props, body bounds, roads, places,
    // buildings, vegetation and the mini map.
    engine::Object* site = World::CreateSite(nullptr, engine::Application::AssetPath("site/site.json"));
    World::CreateSitePhysics(rt, scene, site, options.server);
    BuildSiteProps(site);
    if (!options.server) BuildAvatarManager(rt);
    SetBodyBoundsFromSite(site);
    BuildRoads(rt, site, options.server);
    BuildPlaces(rt, site, *mainCanvas, options.server);
    BuildBuildings(rt, site);
    BuildAppServices(rt);
    auto* sky = BuildSkyTimeWeather(rt);
    // Stays null on a server, which builds neither the input layer nor the menu that would use it.
    InputManagement::InputSystem::BasicInteractionInput* menuKeys = nullptr;
    if (!options.server) {
        World::Environment::BuildEnvironment(sky->object(), sky->sky(), site);
        // The vegetation is built first, as the inner call, and its result goes straight to the
        // rendering optimization.
        BuildRenderingOptimization(rt, site, BuildVegetation(rt, site, sky->sky()));
        BuildCameras(rt, &sky->sky());
        menuKeys = BuildInputLayer(rt);
        BuildMusic(rt);
    }
    BuildWebConnection(rt, options);
    // Must come before BuildNetwork, which marks these templates as spawnable.
    RegisterPlayerTemplate(rt);
    BuildMiniMap(rt, site, options.server);
    // The starter comes first: it marks the game server before the manager starts.
    auto* starter = rt.CreateObject("GameServerStarter")->AddComponent<GameServerStarter>();
    // Set before BuildNetwork and BuildGameServer, since the road's isServer callback reads this
    // flag.
    starter->isServer = options.server;
    Multiplayer::VelmaraNetworkManager* net = BuildNetwork(rt, *starter);
    BuildStickers(rt, *net, options.server);  // before the game server: its store opens first
    // The inner call runs first, so the game server object is complete before the social layer is
    // added to it.
    BuildSocialLayer(rt, *BuildGameServer(rt, *net, options.server), *mainCanvas, options.server);
    if (!options.server) BuildAccountBar(rt, *mainCanvas);
    // Comes after BuildInputLayer because it connects the menu to menuKeys; without that link the
    // menu and escape keys have no menu to act on.
    if (!options.server) BuildMainMenu(rt, menuKeys);
}

}  // namespace Velmara3D::Scenes
