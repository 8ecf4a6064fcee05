// SPDX-License-Identifier: MIT
#include "src/stickers/ui/StickerPostingModeController.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "src/input/InputManager.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/settings/SettingsProfile.h"
#include "src/stickers/ui/StickerColorPicker.h"
#include "src/stickers/world/StickerPeople.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace {
// Runs the owner's side of placing a sticker, moving between the editor and the paste window. The
// editor's submit stores title and content and calls GotoPaste; from then on Update casts the view
// ray, moves the preview and sets available, which Post requires before it sends the preview's own
// position and rotation. BackToDialog returns to the editor, and a successful post leaves the
// mode. GotoPaste must save prev_IsThirdPersonView before the first pasting step, because that
// step forces first person.
void ShowObject(engine::Object* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// "N0" of the slider value followed by the degree sign: a whole number with
// group separators.
std::string AngleText(float degrees) {
    // Rounding comes before the sign test, so -0.4 reads 0° and not -0°.
    long value = std::lround(degrees);
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // Commas go in from the right, so the positions still to come stay valid: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return (negative ? "-" : "") + digits + "°";
}
}  // namespace

// Null when there is no parent or it is another kind of mode. Callers must allow for that:
// PastingStep, for one, then reports TooFar.
Modes::PersonViewMode::PersonViewModeController* StickerPostingModeController::ParentMode() const {
    return dynamic_cast<Modes::PersonViewMode::PersonViewModeController*>(parentMode.get());
}

bool StickerPostingModeController::IsThirdPersonView() const {
    auto* person = ParentMode();
    // Without a person view the saved value comes back, so the save in GotoPaste leaves it
    // unchanged.
    return person ? person->IsThirdPersonView() : prev_IsThirdPersonView;
}

void StickerPostingModeController::SetThirdPersonView(bool third) {
    if (auto* person = ParentMode()) person->SetThirdPersonView(third);
}

void StickerPostingModeController::Message(const std::string& id) {
    // The seam comes before the hub; with neither, the message is dropped.
    if (showMessage) {
        showMessage(id);
    } else if (auto* hub = UI::UIInterfaceManager::Instance) {
        hub->SimpleMessageBox(id, nullptr, "提示");
    }
}

void StickerPostingModeController::SetFocus(bool ui) {
    auto* input = InputManagement::InputSystem::InputManager::Instance;
    if (!input) return;
    using InputManagement::InputSystem::InteractionType;
    input->currentInteractionType = ui ? InteractionType::InGameUI : InteractionType::Game;
    // Remembered so that OnDestroy returns the focus to the game only while this mode still holds
    // it.
    focusTaken_ = ui;
}

void StickerPostingModeController::OnModeInitializedAsLocalPlayer(const Modes::ModeParameter&) {
    // The editor, paste window and preview sit under this object, which the template builds
    // inactive, so it is switched on before they are used.
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);
    PrepareColorPicker();
    InitiallyShowDialog();
}

void StickerPostingModeController::PrepareColorPicker() {
    engine::Object* root = colorPickerTransformRoot.get();
    if (!root) return;
    // The list is copied first, because destroying a child would change the list being walked.
    std::vector<engine::Object*> old(root->children().begin(), root->children().end());
    for (engine::Object* c : old) runtime().DestroyImmediate(c);
    auto* ui = StickersUIManager::Instance;
    if (!ui || !colorPickerTemplate) return;
    for (size_t i = 0; i < ui->stickerMaterials.size(); ++i) {
        StickerColorPicker* picker = colorPickerTemplate(*root);
        if (!picker) continue;
        picker->object().SetName("Colour " + std::to_string(i));
        picker->controller = this;
        // The index in stickerMaterials is the colour id, the same number a post sends, so the
        // order of that list has a meaning.
        picker->colorId = static_cast<int>(i);
        if (auto* display = picker->colorDisplay.get()) display->color = ui->stickerMaterials[i].color;
    }
}

void StickerPostingModeController::InitiallyShowDialog() {
    if (auto* paste = pasteWindow.get()) paste->object().SetActive(false);
    StickerWritingDialog* dialog = stickerWritingDialog.get();
    if (!dialog) return;
    SetFocus(true);
    dialog->OpenWindow(std::nullopt);
    // Clearing first keeps a second call from handling one submit twice.
    dialogHooks_.Clear();
    dialogHooks_ += dialog->OnSubmit.Subscribe([this](const StickerWritingDialog::BlogSubmitInfo& info) {
        currentTitle = info.title;
        currentContent = info.content;
        GotoPaste();
    });
    dialogHooks_ += dialog->OnDiscard.Subscribe([this] {
        if (leave)
            leave();
        else
            GoBack();
    });
    // The draft is optional: a missing file ends the method quietly, and an unreadable or
    // malformed one only logs a warning. By now the editor is open and its handlers are in place,
    // so it works either way.
    try {
        UI::Settings::SettingsProfile::CheckDirectory();
        const std::filesystem::path file = dialog->DraftFile();
        if (!std::filesystem::exists(file)) return;
        const std::optional<std::string> text = engine::ReadFile(file);
        if (!text) throw std::runtime_error("the file cannot be read");
        std::string why;
        const std::optional<Draft> draft = ParseDraft(*text, &why);
        if (!draft) throw std::runtime_error(why);
        if (auto* f = dialog->titleInputField.get()) f->SetText(draft->title.value_or(""));
        if (auto* f = dialog->contentInputField.get()) f->SetText(draft->content);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[StickerPostingModeController.OnModeInitialized] 读取草稿失败: ") + e.what());
    }
}

void StickerPostingModeController::GotoPaste() {
    prev_IsThirdPersonView = IsThirdPersonView();
    if (auto* dialog = stickerWritingDialog.get()) dialog->CloseWindow(false);
    if (auto* paste = pasteWindow.get()) {
        paste->object().SetActive(true);
        paste->OpenPage();
    }
    currentState = State::Pasting;
    SetFocus(false);
    // Shows the chosen colour at once. The second argument is true for a refused spot, as
    // PastingStep passes it.
    if (auto* preview = stickerPreview.get()) preview->SetMaterial(currentColorId, false);
}

void StickerPostingModeController::BackToDialog() {
    if (auto* paste = pasteWindow.get()) paste->ClosePage();
    if (auto* preview = stickerPreview.get()) ShowObject(&preview->object(), false);
    if (auto* dialog = stickerWritingDialog.get()) {
        SetFocus(true);
        dialog->OpenWindow(std::nullopt);
    }
    currentState = State::Editing;
    // Cleared here as well as in Update, so a Post that comes before the next frame is refused.
    available = false;
    SetThirdPersonView(prev_IsThirdPersonView);
}

void StickerPostingModeController::Post() {
    // The post button and "Confirm" both end here, so the checks do not rely on the button's
    // state. The value of available is the verdict of the latest pasting step.
    if (posting_ || !available || currentState != State::Pasting) return;
    StickerForPreview* preview = stickerPreview.get();
    const std::optional<std::string> me = CurrentUserId();
    if (!preview || !me) return;  // a visitor has nobody to post as
    PostRequest request;
    request.title = currentTitle.value_or("");
    request.content = currentContent.value_or("");
    // Taken from the preview, so the place sent is the one last shown, with the slider's roll
    // already in the rotation.
    request.position = preview->object().transform().position();
    request.rotation = preview->object().transform().eulerAngles();
    request.userId = *me;
    request.colorId = currentColorId;
    if (!IsFinite(request.position) || !IsFinite(request.rotation)) {
        engine::Log::Warning("[StickerPostingModeController.Post] The placement is not a finite place; nothing is sent.");
        return;
    }
    // Set before the routine starts, so a second press is refused from this point on. The routine
    // owns its request, and a later change of colour or preview does not alter what is sent.
    posting_ = true;
    StartRoutine(PostCoroutine(std::move(request)));
}

engine::Routine StickerPostingModeController::PostCoroutine(PostRequest request) {
    // Shared with the callback, so a callback that runs after this routine has ended still writes
    // to live memory.
    auto result = std::make_shared<int>(-1);
    auto onResult = [result](int code) { *result = code; };
    if (postSticker) {
        co_await postSticker(request, onResult);
    } else if (StickersManager* service = StickersManager::Instance) {
        co_await service->Client_PostSticker_Coroutine(request.title, request.content, request.position,
                                                       request.rotation, request.userId, request.colorId, onResult,
                                                       kStickerRequestTimeoutSeconds);
    } else {
        *result = kStickerFailed;
    }
    // Cleared before the result is examined. After a failure or timeout the draft and the stored
    // texts are kept, and the user can post again.
    posting_ = false;
    if (*result == kStickerOk) {
        std::error_code ec;
        // The error_code form of remove does not throw, so a draft that cannot be deleted does not
        // keep the user in the mode.
        if (auto* dialog = stickerWritingDialog.get()) std::filesystem::remove(dialog->DraftFile(), ec);
        Message("mode-sticker-posting-succeed");
        SetThirdPersonView(prev_IsThirdPersonView);
        if (leave)
            leave();
        else
            GoBack();
        co_return;
    }
    Message(*result == kStickerTimedOut ? "mode-sticker-posting-timeout" : "mode-sticker-posting-failed");
}

void StickerPostingModeController::SetPrompt(const char* textId) {
    auto* prompt = noPostPrompt.get();
    // PlacementPrompt gives null for Allowed. The old text may then stay, because PastingStep
    // hides the prompt in that case.
    if (!prompt || !textId) return;
    UI::Basic::Localization::LocalizedString wanted(textId);
    // This runs on every pasting step, so the text is assigned only when the id differs.
    if (!(prompt->text == wanted)) prompt->text = wanted;
}

void StickerPostingModeController::PastingStep() {
    // Repeated on each step, so a switch to third person while pasting is undone.
    SetThirdPersonView(false);
    const float angle = angleSlider.get() ? angleSlider->value() : 0;
    if (auto* indicator = angleIndicator.get()) {
        std::string shown = AngleText(angle);
        if (indicator->text() != shown) indicator->SetText(std::move(shown));
    }
    engine::physics::RaycastHit hit;
    auto* person = ParentMode();
    const bool found = person && person->PersonRayCast(rayMaxDistance, person->defaultRaycastLayerMask, hit);
    engine::Object* hitObject = found ? hit.object() : nullptr;
    // A hit whose point is not finite counts as no hit and gives TooFar. Without a hit object the
    // tag is empty and matches neither sticker tag.
    const Placement verdict = PlacementVerdict(found && IsFinite(hit.point), hit.distance,
                                               hitObject ? std::string_view(hitObject->tag()) : std::string_view(),
                                               rayMinDistance);
    _state = static_cast<int>(verdict);
    if (auto* prompt = noPostPrompt.get()) ShowObject(&prompt->object(), verdict != Placement::Allowed);
    if (auto* button = postButton.get()) ShowObject(&button->object(), verdict == Placement::Allowed);
    StickerForPreview* preview = stickerPreview.get();
    // These two verdicts offer no spot to show, so the preview is hidden and the step ends.
    // Conflict and Forbidden go on below: the preview stays visible in its refused look, but
    // available is false.
    if (verdict == Placement::TooFar || verdict == Placement::TooClose) {
        if (preview) ShowObject(&preview->object(), false);
        SetPrompt(PlacementPrompt(verdict));
        available = false;
        _state = 0;
        return;
    }
    available = verdict == Placement::Allowed;
    if (preview) {
        ShowObject(&preview->object(), true);
        // The preview's origin goes exactly on the hit point; the template offsets the card inside
        // it so that it does not sink into the surface.
        preview->object().transform().SetPositionAndRotation(hit.point, PlacementRotation(hit.normal, angle));
        preview->SetMaterial(currentColorId, verdict != Placement::Allowed);
    }
    SetPrompt(PlacementPrompt(verdict));
}

void StickerPostingModeController::Update() {
    Mode::Update();
    if (!isOwned()) return;  // only the owner's copy runs the step
    // The step runs before the input is read, so "Confirm" acts on this frame's verdict and
    // preview place, not on those of the frame before.
    if (currentState == State::Pasting)
        PastingStep();
    else
        available = false;
    if (auto* button = postButton.get())
        if (button->interactable() != (available && !posting_)) button->SetInteractable(available && !posting_);
    auto* input = inputProxy.get();
    if (!input) return;
    if (input->GetButtonDown("Confirm") && available) Post();
    if (input->GetButtonDown("Cancel")) BackToDialog();
}

void StickerPostingModeController::OnDestroy() {
    // The handlers capture this object, so they must be gone before it is.
    dialogHooks_.Clear();
    if (focusTaken_) SetFocus(false);
}

std::optional<std::string> StickerPostingModeController::SerializeModeState() {
    nlohmann::ordered_json j;
    j["currentTitle"] = currentTitle ? nlohmann::ordered_json(*currentTitle) : nlohmann::ordered_json();
    j["currentContent"] = currentContent ? nlohmann::ordered_json(*currentContent) : nlohmann::ordered_json();
    j["currentColorId"] = currentColorId;
    j["currentState"] = currentState == State::Pasting ? "Pasting" : "Editing";
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void StickerPostingModeController::DeserializeModeState(const std::optional<std::string>& serializedState) {
    try {
        if (!serializedState) throw std::invalid_argument("no state");
        const nlohmann::json j = nlohmann::json::parse(*serializedState);
        if (!j.is_object()) throw std::invalid_argument("the state is not a JSON object");
        auto text = [&j](const char* key) -> std::optional<std::string> {
            auto it = j.find(key);
            if (it == j.end()) return std::nullopt;
            // A null becomes an empty text, while a missing key stays none. A value of another
            // type throws and ends in the catch below.
            return it->is_null() ? std::string() : it->get<std::string>();
        };
        currentTitle = text("currentTitle");
        currentContent = text("currentContent");
        if (auto* dialog = stickerWritingDialog.get()) {
            if (auto* f = dialog->contentInputField.get()) f->SetText(currentContent.value_or(""));
            if (auto* f = dialog->titleInputField.get()) f->SetText(currentTitle.value_or(""));
        }
        // Read before the state, because GotoPaste paints the preview with currentColorId. Unlike
        // the two texts this key is required: at() throws when it is missing.
        currentColorId = j.at("currentColorId").get<int>();
        // A missing state becomes an empty name, which matches neither state and ends in the throw
        // below.
        const std::string state = j.contains("currentState") ? j.at("currentState").get<std::string>() : "";
        if (state == "Pasting") {
            currentState = State::Pasting;
            // Restoring goes through the same methods as the user's own steps, so windows, focus
            // and view change together with the state.
            GotoPaste();
        } else if (state == "Editing") {
            currentState = State::Editing;
            BackToDialog();
        } else {
            throw std::invalid_argument("no state is named \"" + state + "\"");
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[StickerPostingModeController.DeserializeModeState] ") + e.what());
    }
}

}  // namespace Velmara3D::Multiplayer::Stickers
