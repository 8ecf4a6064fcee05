// SPDX-License-Identifier: MIT
#include "src/stickers/world/StickersUIManager.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "src/input/InputManager.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/stickers/BlogJson.h"
#include "src/stickers/world/StickerContentPreviewPanel.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer::Stickers {

// Puts the shared stickers into the world and keeps them in step with the sticker service. The
// service's initialize event starts a routine that waits for the network object, fetches the
// summaries and hands them to the pool, which creates or reuses StickerObjects; later notices go
// to the same pool. A generation counter lets a newer load replace an older one that is still
// waiting. Aiming at a sticker opens its preview card, and its action opens the reading dialog
// through the manager. StickerObjects find the palette through the manager's Instance.
std::vector<StickerMaterials> DefaultStickerPalette() {
    const engine::Color colors[] = {
        {1.00f, 0.86f, 0.35f}, {0.55f, 0.85f, 1.00f}, {1.00f, 0.62f, 0.72f},
        {0.62f, 0.92f, 0.55f}, {0.80f, 0.68f, 1.00f}, {1.00f, 0.70f, 0.45f},
    };
    std::vector<StickerMaterials> palette;
    for (const auto& c : colors) {
        engine::render::Material m;
        m.color = c;
        palette.push_back({m, c});
    }
    return palette;
}

// Turns a colour id into a palette entry, null only for an empty palette. The id comes from
// sticker data, so it is range-checked: with six colours, 0 to 5 select an entry, while 6 or -1
// give entry 0 and a warning. The pointer refers into the vector and is valid only until the
// palette changes.
const StickerMaterials* PaletteEntry(const std::vector<StickerMaterials>& palette, int32_t colorId,
                                     int32_t stickerId) {
    if (palette.empty()) return nullptr;
    if (colorId < 0 || static_cast<size_t>(colorId) >= palette.size()) {
        engine::Log::Warning("[StickerObject.UpdateInfo] Sticker " + std::to_string(stickerId) +
                             ": colour id " + std::to_string(colorId) +
                             " is out of range; the first palette colour is used.");
        return &palette[0];
    }
    return &palette[static_cast<size_t>(colorId)];
}

// ---- StickerObject

void StickerObject::UpdateInfo() {
    // Without a manager or a palette the old material stays, but the sticker is still moved to its
    // place.
    auto* ui = StickersUIManager::Instance;
    if (ui) {
        const auto* entry = PaletteEntry(ui->stickerMaterials, simplifiedBlogData.colorId,
                                         simplifiedBlogData.id);
        if (entry && mainRenderer) mainRenderer->material = entry->material;
    }
    object().transform().SetPositionAndRotation(
        simplifiedBlogData.positionInWorld, engine::Quaternion::Euler(simplifiedBlogData.rotationInWorld));
}

void StickerObject::Discard() { runtime().Destroy(&object()); }

void StickerObject::OpenReadingDialog() {
    // Input is switched to the interface before the dialog is requested, and this happens even if
    // no dialog can be shown.
    if (auto* input = InputManagement::InputSystem::InputManager::Instance)
        input->currentInteractionType = InputManagement::InputSystem::InteractionType::InGameUI;
    if (auto* ui = StickersUIManager::Instance) ui->ViewSticker(*this);
}

void StickerObject::GetInputFromPersonController(InputProxy& input) {
    if (input.GetButtonDown("Action")) OpenReadingDialog();
}

void StickerObject::ActivateInterface() {
    // Any earlier card is removed first, so repeated activation does not stack cards under the
    // probe's panel root.
    DeactivateInterface();
    auto* probe = controller.get();
    engine::Object* root = probe ? probe->customPanelRoot.get() : nullptr;
    if (!root || customInterfaceTemplate.empty()) return;
    engine::Object* card = runtime().Instantiate(customInterfaceTemplate, root);
    auto* panel = card ? card->GetComponent<StickerContentPreviewPanel>() : nullptr;
    // An instance without the panel component could not be filled or found again by
    // DeactivateInterface, so it is destroyed here.
    if (!panel) {
        if (card) runtime().Destroy(card);
        return;
    }
    _customInterfaceInstance = panel;
    panel->SetContent(this);
}

engine::Object* StickerObject::GetCustomInterface() {
    auto* panel = _customInterfaceInstance.get();
    return panel ? &panel->object() : nullptr;
}

void StickerObject::DeactivateInterface() {
    if (auto* panel = _customInterfaceInstance.get()) runtime().Destroy(&panel->object());
    _customInterfaceInstance = nullptr;
}

// Builds a sticker as an outer object, which UpdateInfo places, and a scaled inner card. The scale
// sits on the inner object so that the outer one keeps a plain transform.
StickerObject* MakeStickerCard(engine::Runtime& rt, engine::Object* parent) {
    engine::Object* obj = rt.CreateObject("Sticker", parent);
    // It starts hidden because the pool expects a new slot to be a spare until SetShown.
    obj->SetActive(false);
    engine::Object* card = rt.CreateObject("Card", obj);
    // A card of 40 x 30 cm, 1 cm thick, lying just in front of the surface.
    card->transform().SetLocalScale({0.4f, 0.3f, 0.01f});
    // Half the thickness of 0.01: the card reaches from 0 to 0.01 along the outer object's z axis,
    // with its back on the origin plane.
    card->transform().SetLocalPosition({0, 0, 0.005f});
    auto* renderer = card->AddComponent<engine::render::MeshRenderer>();
    renderer->primitive = engine::render::PrimitiveType::Box;
    // The probe aims at it, and the posting mode refuses to place a sticker on it.
    card->AddComponent<engine::physics::BoxCollider>();
    card->SetTag(kStickerTag);
    auto* sticker = obj->AddComponent<StickerObject>();
    sticker->mainRenderer = renderer;
    sticker->customInterfaceTemplate = kStickerContentPreviewPanelTemplate;
    return sticker;
}

// ---- StickerForPreview

void StickerForPreview::SetMaterial(int colorId, bool isDisabled) {
    // An unchanged state returns at once, so repeated calls with the same values neither rebuild
    // the material nor repeat the range warning.
    if (colorId == _colorId && isDisabled == _isDisabled) return;
    _colorId = colorId;
    _isDisabled = isDisabled;
    if (!mainMeshRenderer) return;
    auto* ui = StickersUIManager::Instance;
    // The preview has no sticker id; -1 merely fills that place in a possible warning.
    const StickerMaterials* entry = ui ? PaletteEntry(ui->stickerMaterials, colorId, -1) : nullptr;
    engine::render::Material m = entry ? entry->material : mainMeshRenderer->material;
    const engine::Color c = m.color;
    // A disabled preview is red whatever its colour id. Both cases use an alpha of 0.25.
    m.color = isDisabled ? engine::Color{1, 0, 0, 0.25f} : engine::Color{c.r, c.g, c.b, 0.25f};
    mainMeshRenderer->material = m;
}

// ---- StickersUIManager

void StickersUIManager::Awake() {
    Instance = this;
    // The factory must be set before the first load or added sticker, since the pool calls it
    // whenever it runs out of slots.
    pool_.instanceNew = [this] { return InstanceNew(); };
}

void StickersUIManager::Start() {
    // The service manager must be reachable by now: without it nothing is subscribed and no load
    // will start from its events.
    auto* m = Manager();
    if (!m) return;
    hooks_ += m->OnInitializeStickers.Subscribe([this] { InitializeStickers(); });
    hooks_ += m->ClientOnUpdateSticker.Subscribe(
        [this](const BlogUpdateInfo& info) { ClientOnUpdateSticker(info); });
    VelmaraNetworkManager* net = m->networkManager.get();
    if (!net) net = VelmaraNetworkManager::singleton;
    if (net) {
        // The handlers only raise a flag. The load routine polls it while it waits for the
        // service, so the pool is not changed from inside a network callback.
        hooks_ += net->OnDisconnectedFromServer.Subscribe([this] { connectionLost_ = true; });
        hooks_ += net->OnConnectionAuthenticationFailed.Subscribe(
            [this](int) { connectionLost_ = true; });
    }
}

void StickersUIManager::OnDestroy() {
    // The subscriptions capture this, so they are dropped before the object goes. Raising the
    // generation marks a load in progress as superseded.
    hooks_.Clear();
    ++generation_;
    if (Instance == this) Instance = nullptr;
}

StickersManager* StickersUIManager::Manager() const {
    if (auto* m = manager.get()) return m;
    return StickersManager::Instance;
}

void StickersUIManager::InitializeStickers() {
    auto* road = MultiplayerManager::Instance;
    // A dedicated server shows no stickers, so it does not load them.
    if (road && road->currentNetworkMode == NetworkMode::MultiplayerServer) return;
    object().SetActive(true);
    // A loss left over from an earlier session would otherwise end the new load on its first pass
    // through the wait loop.
    connectionLost_ = false;
    // Each load carries its own number; starting a second one makes the first differ from
    // generation_.
    StartRoutine(InitializeStickersCoroutine(++generation_));
}

engine::Routine StickersUIManager::InitializeStickersCoroutine(uint64_t generation) {
    // From here on notices are held until the result is applied.
    pool_.BeginLoad();
    for (;;) {
        auto* m = Manager();
        const uint32_t id = m ? m->netId() : 0;
        // A host's own client hears "connected" before the scene's objects are
        // live on its side; a command sent then is refused, so wait for both.
        if (id != 0 && m->isClient()) break;
        if (connectionLost_ || generation != generation_) {
            // Only the current load may report failure. If a superseded one did, it would drop the
            // notices held for its successor.
            if (generation == generation_) pool_.FailLoad();
            engine::Log::Warning(
                "[StickersUIManager.InitializeStickersCoroutine] The connection ended before the "
                "sticker service was ready.");
            co_return;
        }
        engine::Log::Info("[StickerUIManager.InitializeStickersCoroutine] Waiting for netId (Current : " +
                          std::to_string(id) + ")");
        co_await engine::NextFrame();
    }
    // The pair starts without data, so a wait that ends with no reply takes the failure branch
    // below. It is shared with the callback, so a late reply still writes to live memory.
    auto result = std::make_shared<std::pair<StickersManager::Summaries, int>>(std::nullopt, -1);
    // Named before the wait: a lambda temporary that captures by copy inside a
    // co_await expression is destroyed twice by GCC 12.
    auto onReply = [result](const StickersManager::Summaries& data, int code) { *result = {data, code}; };
    co_await Manager()->Client_GetAllStickers_Coroutine(onReply, kStickerRequestTimeoutSeconds);
    // This check must stand before any use of the pool, because a newer load may have begun during
    // the request.
    if (generation != generation_) co_return;  // a newer load owns the pool
    const int code = result->second;
    // A success code without a list counts as a failure too, which keeps the dereference below
    // valid.
    if (code != kStickerOk || !result->first) {
        pool_.FailLoad();
        engine::Log::Warning(
            "[StickersUIManager.InitializeStickersCoroutine] Failed to initialize stickers data：" +
            std::to_string(code));
        co_return;
    }
    pool_.FinishLoad(*result->first);
    engine::Log::Info(
        "[StickersUIManager.InitializeStickersCoroutine] Stickers data successfully initialized ：Totally " +
        std::to_string(result->first->size()) + " items.");
}

namespace {
// Builds the log form of a summary. The ordered type keeps the fields in the order they are added,
// and an absent title is written as null, so it can be told apart from an empty one.
nlohmann::ordered_json SummaryJson(const SimplifiedBlogData& s) {
    auto v3 = [](engine::Vector3 v) { return nlohmann::ordered_json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; };
    nlohmann::ordered_json j;
    j["positionInWorld"] = v3(s.positionInWorld);
    j["rotationInWorld"] = v3(s.rotationInWorld);
    j["colorId"] = s.colorId;
    j["id"] = s.id;
    j["uploaderId"] = s.uploaderId;
    j["likeCount"] = s.likeCount;
    j["commentCount"] = s.commentCount;
    j["uploadTimeStamp"] = s.uploadTimeStamp;
    j["title"] = s.title ? nlohmann::ordered_json(*s.title) : nlohmann::ordered_json();
    return j;
}
}  // namespace

void StickersUIManager::ClientOnUpdateSticker(const BlogUpdateInfo& info) {
    nlohmann::ordered_json j;
    j["blogData"] = info.blogData ? SummaryJson(*info.blogData) : nlohmann::ordered_json();
    j["commentData"] = info.commentData ? BlogToJson(*info.commentData) : nlohmann::ordered_json();
    j["likeTargetId"] = info.likeTargetId;
    j["likeFromUserId"] = info.likeFromUserId ? nlohmann::ordered_json(*info.likeFromUserId)
                                              : nlohmann::ordered_json();
    j["newLikeCount"] = info.newLikeCount;
    j["updateType"] = static_cast<int32_t>(info.updateType);
    // Titles and comments are users' text and may hold invalid UTF-8. The replace handler
    // substitutes such bytes; the default one would throw, and the notice would not reach the
    // pool.
    engine::Log::Info(
        "[StickersUIManager.ClientOnUpdateSticker] Received sticker update info from the server : \n" +
        j.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // This runs before the pool takes the notice, so code called from here still finds the
    // previous state there.
    OnClientUpdateSticker(info);
    pool_.Apply(info);
}

// Opens the dialog and passes it the sticker's summary. A missing interface manager and a dialog
// that cannot be made end in the same warning. A dialog without the reading view stays open but
// receives no data.
void StickersUIManager::ViewSticker(StickerObject& sticker) {
    auto* hub = UI::UIInterfaceManager::Instance;
    engine::Object* dialog = hub ? hub->ShowCustomDialog(stickerViewDialogTemplate) : nullptr;
    if (!dialog) {
        engine::Log::Warning("[StickersUIManager.ViewSticker] There is no reading dialog to open.");
        return;
    }
    if (auto* view = dialog->GetComponent<IStickerReadingView>()) view->SetDataAndInit(sticker.simplifiedBlogData);
}

StickerSlot* StickersUIManager::InstanceNew() {
    // A custom template function takes precedence over the built-in card. It must return a
    // non-null slot, as the pool uses the result unchecked.
    auto make = stickerTemplate ? stickerTemplate : MakeStickerCard;
    return make(runtime(), stickersTransformParent.get());
}

}  // namespace Velmara3D::Multiplayer::Stickers

namespace Velmara3D::Multiplayer::Stickers {

// Palette and parent are set before the manager is returned, so they are ready when a load creates
// stickers. The preview template is registered here because MakeStickerCard refers to it by key.
StickersUIManager* BuildStickersUIManager(engine::Runtime& rt) {
    engine::Object* obj = rt.CreateObject("StickersUIManager");
    auto* ui = obj->AddComponent<StickersUIManager>();
    ui->stickerMaterials = DefaultStickerPalette();
    ui->stickersTransformParent = rt.CreateObject("Stickers");
    RegisterStickerContentPreviewPanelTemplate(rt);
    return ui;
}

}  // namespace Velmara3D::Multiplayer::Stickers
