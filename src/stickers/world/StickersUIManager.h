// SPDX-License-Identifier: MIT
#pragma once
// The client's sticker layer: shows the room's stickers as coloured cards in
// the world. It loads every sticker after each authentication of this client
// (the service raises OnInitializeStickers), applies the service's change
// notices to its pool and re-raises them for the reading dialog. On a
// dedicated server it shows nothing.
//
// StickerObject is one sticker in the world: a thin card in its palette
// colour at the sticker's place. StickerForPreview is the translucent
// placeholder moved by the posting mode. One manager per scene; main thread.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/modes/PersonViewMode/InteractableTarget.h"
#include "src/stickers/StickersManager.h"
#include "src/stickers/world/StickerPool.h"

namespace Velmara3D::Multiplayer::Stickers {

// One palette entry; its index is the colour id.
struct StickerMaterials {
    engine::render::Material material;  // of sticker objects of this colour
    engine::Color color;                // shown on the colour buttons
};

// The palette the main scene uses.
std::vector<StickerMaterials> DefaultStickerPalette();

// The palette entry for `colorId`: entry 0 when the id is out of range (a
// warning names the sticker); null only for an empty palette.
const StickerMaterials* PaletteEntry(const std::vector<StickerMaterials>& palette, int32_t colorId,
                                     int32_t stickerId);

class StickerContentPreviewPanel;

// Tag of the colliders of sticker objects: a new sticker may not be placed on one.
inline constexpr const char* kStickerTag = "Sticker";

// What the manager hands a new reading dialog (made from its template).
class IStickerReadingView {
  public:
    virtual ~IStickerReadingView() = default;
    virtual void SetDataAndInit(const SimplifiedBlogData& data) = 0;
};

class StickerObject : public Modes::PersonViewMode::InteractableTarget, public StickerSlot {
  public:
    using InputProxy = InputManagement::InputSystem::InputProxy;
    using LocalizedString = UI::Basic::Localization::LocalizedString;

    SimplifiedBlogData simplifiedBlogData;
    engine::Ref<engine::render::MeshRenderer> mainRenderer;
    engine::Ref<StickerContentPreviewPanel> _customInterfaceInstance;
    std::string customInterfaceTemplate;  // the card's template id
    LocalizedString interactionText;

    // Applies simplifiedBlogData: palette material, position and rotation.
    void UpdateInfo();
    // Gives the interface the input focus and opens the reading dialog.
    void OpenReadingDialog();

    // InteractableTarget: "Action" opens the dialog; the card replaces the
    // probe's default prompt.
    void GetInputFromPersonController(InputProxy& input) override;
    void ActivateInterface() override;
    engine::Object* GetCustomInterface() override;
    void DeactivateInterface() override;
    bool UseDefaultInteractionText() const override { return false; }
    LocalizedString InteractionText() const override { return interactionText; }
    void OnDestroy() override { DeactivateInterface(); }

    // StickerSlot
    void SetShown(bool shown) override { object().SetActive(shown); }
    void Show(const SimplifiedBlogData& data) override {
        simplifiedBlogData = data;
        UpdateInfo();
    }
    const SimplifiedBlogData& Data() const override { return simplifiedBlogData; }
    void Discard() override;
};

class StickerForPreview : public engine::Component {
  public:
    engine::Ref<engine::render::MeshRenderer> mainMeshRenderer;

    // Shows the palette colour `colorId` see-through, or red while the place
    // is refused (`isDisabled`). Repeating the last arguments changes nothing.
    void SetMaterial(int colorId, bool isDisabled);

  private:
    int _colorId = -1;
    bool _isDisabled = false;
};

class StickersUIManager : public engine::Component {
  public:
    static inline StickersUIManager* Instance = nullptr;

    std::vector<StickerMaterials> stickerMaterials;
    engine::Ref<engine::Object> stickersTransformParent;
    // Builds one sticker object (carrying a StickerObject) under `parent`.
    std::function<StickerObject*(engine::Runtime&, engine::Object* parent)> stickerTemplate;
    engine::Event<const BlogUpdateInfo&> OnClientUpdateSticker;
    // The reading dialog's template id (its root carries an IStickerReadingView).
    std::string stickerViewDialogTemplate;
    // The service; null: StickersManager::Instance.
    engine::Ref<StickersManager> manager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    StickersManager* Manager() const;
    void InitializeStickers();
    void ClientOnUpdateSticker(const BlogUpdateInfo& info);
    StickerSlot* InstanceNew();
    // Opens the reading dialog for `sticker` under the interface canvas.
    void ViewSticker(StickerObject& sticker);

    int currentStickersCount() const { return pool_.count(); }
    const StickerPool& pool() const { return pool_; }

  private:
    engine::Routine InitializeStickersCoroutine(uint64_t generation);

    StickerPool pool_;
    uint64_t generation_ = 0;  // a newer load makes an older one stop
    bool connectionLost_ = false;
    engine::SubscriptionBag hooks_;
};

// Builds a sticker object: a thin card in the palette colour, the card's face
// on the object's local z axis, with a collider tagged kStickerTag.
StickerObject* MakeStickerCard(engine::Runtime& runtime, engine::Object* parent);

}  // namespace Velmara3D::Multiplayer::Stickers

namespace Velmara3D::Multiplayer::Stickers {
// Places the sticker layer in a scene: the manager with the default palette
// and the parent object of the sticker cards.
StickersUIManager* BuildStickersUIManager(engine::Runtime& runtime);
}  // namespace Velmara3D::Multiplayer::Stickers
