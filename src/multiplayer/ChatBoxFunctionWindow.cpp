// SPDX-License-Identifier: MIT
#include "src/multiplayer/ChatBoxFunctionWindow.h"

#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/multiplayer/ChatManager.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Multiplayer::TextChat {

namespace {

using engine::ui::Place;

// Shows a chat manager's messages as lines of text and sends what is typed. SetController picks
// the manager; OnTargetInitialize then subscribes to its events, hooks the input field and replays
// the messages it already holds through ReceiveMessage. The button and a typed line break both
// send through SendAMessage, with CanSend as the common check. The count in lines_ has to change
// together with the children of chatMessageRoot. The template at the end builds the objects and
// fills the references the methods work on.
constexpr float kInputHeight = 40;
constexpr float kSendWidth = 72;
constexpr float kIndicatorWidth = 64;
constexpr int kFollowFrames = 3;

// True for an empty string too, since all_of holds on an empty range; CanSend relies on that to
// refuse empty input.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Cuts the same four characters Blank tests. For two spaces, "hi" and one space, first is 2 and
// the last kept index is 3, so substr(2, 2) gives "hi".
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const size_t first = s.find_first_not_of(ws);
    // With nothing but blanks, first is npos, and substr would throw on it.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

}  // namespace

LineBreakAction ValidateInput(SendMessageType type, bool ctrlHeld) {
    // Ctrl inverts the mode: EnterToSend without Ctrl gives true != false, so the line is sent;
    // with Ctrl it gives true != true, so the break is kept. The two results are opposites, so a
    // break never does both.
    const bool send = (type == SendMessageType::EnterToSend) != ctrlHeld;
    return {!send, send};
}

std::string ChatLineText(const ChatMessage& message, const std::string& senderName) {
    if (message.isSpecialMessage) return message.message;
    return senderName + " : " + message.message;
}

// Without a target, or with one that has no ChatManager, the global instance is used; if that is
// null too, Start leaves the window uninitialized.
void ChatBoxFunctionWindow::SetController(engine::Object* controlTarget) {
    ChatManager* chat = controlTarget ? controlTarget->GetComponent<ChatManager>() : nullptr;
    chatManager = chat ? chat : ChatManager::Instance;
}

void ChatBoxFunctionWindow::Start() {
    if (chatManager && !initialized) OnTargetInitialize();
}

void ChatBoxFunctionWindow::OnTargetInitialize() {
    // A second run would subscribe again and show each new message twice.
    if (initialized) return;
    ChatManager* chat = chatManager.get();
    if (!chat) return;
    // Set only once a manager is there, so a call that found none can be repeated later.
    initialized = true;
    subscriptions_ += chat->OnReceiveMessage.Subscribe([this](const ChatMessage& m) { ReceiveMessage(m); });
    subscriptions_ += chat->OnClearMessages.Subscribe([this] { ClearMessages(); });
    // A typed line break either stays in the text or sends the line, by the
    // send mode and whether Ctrl was held.
    if (auto* field = chatInputField.get())
        field->onValidateInput = [this](char32_t c, bool control) -> char32_t {
            if (c != '\n') return c;
            const LineBreakAction a = ValidateInput(sendMessageType, control);
            // When CanSend refuses, the text stays as typed, and the line break is still dropped.
            if (a.send) SendAMessage();
            return a.keep ? c : 0;
        };
    if (auto* send = sendButton.get()) subscriptions_ += send->onClick.Subscribe([this] { SendAMessage(); });
    // Earlier messages take the same path as new ones, so the line limit holds for them too.
    for (const ChatMessage& m : chat->chatMessages) ReceiveMessage(m);
}

// The subscriptions and the validator capture this; left in place, they could call into a
// destroyed window.
void ChatBoxFunctionWindow::OnDestroy() {
    subscriptions_.Clear();
    if (auto* field = chatInputField.get()) field->onValidateInput = nullptr;
}

void ChatBoxFunctionWindow::ReceiveMessage(const ChatMessage& message) {
    engine::Object* root = chatMessageRoot.get();
    ChatManager* chat = chatManager.get();
    if (!root || !chat) return;
    // Drop the oldest lines beyond the window's limit.
    while (lines_ >= kMaxChatWindowLines && !root->children().empty()) {
        // Removal has to be immediate, because the loop reads the front child again on its next
        // pass. It stops one below the limit, which leaves room for the line added below.
        runtime().DestroyImmediate(root->children().front());
        --lines_;
    }
    std::optional<AccountManagement::UserAccount> sender = chat->GetAccountById(message.senderUserId);
    // The window's own callback goes before the manager's; with neither set, self is empty.
    const std::string self = signedInUserId        ? signedInUserId()
                             : chat->signedInUserId ? chat->signedInUserId()
                                                    : std::string();
    // Without the empty check, a message with no sender id would count as the user's own whenever
    // self is empty.
    const bool isMe = !message.senderUserId.empty() && message.senderUserId == self;
    engine::Object* line = engine::ui::CreateUIObject("ChatLine " + std::to_string(++lineSerial_), root);
    auto* text = line->AddComponent<engine::ui::Text>();
    // Chat text comes from other people, so tags in it are shown as typed and not applied as
    // formatting.
    text->richText = false;
    text->fontSize = 17;
    text->alignment = engine::ui::TextAnchor::UpperLeft;
    text->raycastTarget = false;
    text->SetText(ChatLineText(message, sender ? sender->userName : std::string()));
    text->color = message.isSpecialMessage ? specialColor : isMe ? myColor : otherColor;
    ++lines_;
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*root);
    // Position 0 is the bottom, so only a reader already near it is carried along; one who has
    // scrolled up to older lines stays there.
    engine::ui::ScrollRect* scroll = chatScroll.get();
    if (scroll && scroll->verticalNormalizedPosition() < kFollowBottomPosition &&
        object().activeInHierarchy())
        StartRoutine(FollowBottom());
}

engine::Routine ChatBoxFunctionWindow::FollowBottom() {
    // The rebuild marked in ReceiveMessage has to take place first, or the scroll would stop at
    // the bottom of the old content.
    for (int i = 0; i < kFollowFrames; ++i) co_await engine::NextFrame();
    if (auto* scroll = chatScroll.get()) scroll->SetVerticalNormalizedPosition(0);
}

void ChatBoxFunctionWindow::ClearMessages() {
    if (engine::Object* root = chatMessageRoot.get()) {
        // Works on a copy, so that destroying a line can't disturb the list being walked.
        std::vector<engine::Object*> children(root->children().begin(), root->children().end());
        for (engine::Object* c : children) runtime().Destroy(c);
    }
    // A stale count would make ReceiveMessage drop fresh lines before the limit is reached.
    lines_ = 0;
}

bool ChatBoxFunctionWindow::CanSend() const {
    auto* field = chatInputField.get();
    if (!field) return false;
    const std::string& text = field->text();
    if (Blank(text)) return false;
    // The limit counts UTF-16 units, not bytes: "é" is one unit, U+1F600 is two. It applies to the
    // untrimmed text, so surrounding blanks count, and a text without a length is refused.
    std::optional<size_t> units = Utf16Length(text);
    return units && *units <= static_cast<size_t>(maxTextLength);
}

void ChatBoxFunctionWindow::SendAMessage() {
    // The line break path doesn't look at the button, so the check is needed here as well. Once it
    // passes, the field exists and Trim leaves at least one character.
    if (!CanSend()) return;
    auto* field = chatInputField.get();
    if (ChatManager* chat = chatManager.get()) chat->SendAMessage(Trim(field->text()));
    field->SetText("");
}

void ChatBoxFunctionWindow::Update() {
    auto* field = chatInputField.get();
    const size_t units = field ? Utf16Length(field->text()).value_or(0) : 0;
    if (auto* indicator = chatTextLengthIndicator.get()) {
        std::string shown = std::to_string(units) + "/" + std::to_string(maxTextLength);
        if (indicator->text() != shown) indicator->SetText(std::move(shown));
        indicator->color = units < static_cast<size_t>(maxTextLength) ? chatTextLengthIndicatorNormalColor
                                                                       : chatTextLengthIndicatorExceedColor;
    }
    if (auto* send = sendButton.get()) {
        // Polled every frame, so the button follows the text without a change event.
        const bool usable = CanSend();
        if (send->interactable() != usable) send->SetInteractable(usable);
    }
}

void RegisterChatBoxFunctionWindowTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kChatBoxFunctionWindowTemplate, [](engine::Object& root) {
        ::Velmara3D::UI::MakeInterfaceObject(root);
        ::Velmara3D::UI::ToolWindowParts parts = ::Velmara3D::UI::BuildToolWindow(root, {.size = {380, 420}});
        auto* window = root.AddComponent<ChatBoxFunctionWindow>();

        engine::Object* scroll = engine::ui::CreateUIObject("ChatScroll", parts.content);
        // The lower margin of 40 + 16 = 56 holds the input row: 8 below it, 40 for the row and 8
        // above.
        engine::ui::GetRectTransform(scroll)->Stretch({8, kInputHeight + 16}, {8, 8});
        scroll->AddComponent<engine::ui::RectMask2D>();
        scroll->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.15f};
        engine::Object* content = engine::ui::CreateUIObject("ChatMessages", scroll);
        // Anchored along the top edge with the pivot there, so the column grows downward as lines
        // are added.
        Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
        auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
        column->padding = {6, 6, 4, 4};
        column->spacing = 4;
        column->childControlWidth = column->childControlHeight = true;
        column->childForceExpandWidth = true;
        column->childForceExpandHeight = false;
        // The column takes its height from its lines, which gives the scroll view its range.
        content->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(engine::ui::FitMode::PreferredSize);
        auto* view = scroll->AddComponent<engine::ui::ScrollRect>();
        view->content = content;
        view->viewport = scroll;
        view->horizontal = false;
        view->movementType = engine::ui::MovementType::Clamped;

        engine::Object* input = engine::ui::CreateUIObject("ChatInput", parts.content);
        // The anchors span the parent, so the negative width is what is left out: 16 + 72 + 64 +
        // 12 = 164. Starting at 8, the field ends 156 from the right edge, 8 short of the
        // indicator.
        Place(input, {0, 0}, {1, 0}, {0, 0}, {-(16 + kSendWidth + kIndicatorWidth + 12), kInputHeight}, {8, 8});
        input->AddComponent<engine::ui::Image>()->color = {0.2f, 0.22f, 0.26f, 1};
        auto* field = input->AddComponent<engine::ui::InputField>();
        // Line breaks have to reach onValidateInput as characters, where ValidateInput chooses
        // between keeping and sending.
        field->lineType = engine::ui::LineType::MultiLineNewline;
        engine::Object* textObject = engine::ui::CreateUIObject("Text", input);
        engine::ui::GetRectTransform(textObject)->Stretch({8, 0}, {8, 0});
        auto* text = textObject->AddComponent<engine::ui::Text>();
        text->fontSize = 17;
        text->alignment = engine::ui::TextAnchor::MiddleLeft;
        text->raycastTarget = false;
        field->textComponent = text;
        engine::Object* hint = engine::ui::CreateUIObject("Placeholder", input);
        engine::ui::GetRectTransform(hint)->Stretch({8, 0}, {8, 0});
        auto* hintText = hint->AddComponent<engine::ui::Text>();
        hintText->fontSize = 17;
        hintText->alignment = engine::ui::TextAnchor::MiddleLeft;
        hintText->raycastTarget = false;
        hintText->color = {1, 1, 1, 0.4f};
        hint->AddComponent<::Velmara3D::UI::Basic::Localization::LocalizedText>()->text = "chat-input-placeholder";
        field->placeholder = hintText;

        engine::Object* count = engine::ui::CreateUIObject("ChatLength", parts.content);
        // The offset of 72 + 12 = 84 leaves a gap of 4 to the send button, whose left edge is 80
        // from the right.
        Place(count, {1, 0}, {1, 0}, {1, 0}, {kIndicatorWidth, kInputHeight}, {-(kSendWidth + 12), 8});
        auto* indicator = count->AddComponent<engine::ui::Text>();
        indicator->fontSize = 15;
        indicator->wrap = false;
        indicator->raycastTarget = false;

        engine::Object* send = engine::ui::CreateUIObject("ChatSend", parts.content);
        Place(send, {1, 0}, {1, 0}, {1, 0}, {kSendWidth, kInputHeight}, {-8, 8});
        send->AddComponent<engine::ui::Image>()->color = {0.25f, 0.45f, 0.8f, 1};
        auto* button = send->AddComponent<engine::ui::Button>();
        engine::Object* label = engine::ui::CreateUIObject("Label", send);
        engine::ui::GetRectTransform(label)->Stretch();
        auto* labelText = label->AddComponent<engine::ui::Text>();
        labelText->fontSize = 17;
        // The label covers the whole button, so it has to let the pointer through.
        labelText->raycastTarget = false;
        label->AddComponent<::Velmara3D::UI::Basic::Localization::LocalizedText>()->text = "chat-send";

        // ReceiveMessage shows nothing without this root, whereas a missing button, field or
        // indicator is just skipped.
        window->chatMessageRoot = content;
        window->chatScroll = view;
        window->chatInputField = field;
        window->sendButton = button;
        window->chatTextLengthIndicator = indicator;
    });
}

}  // namespace Velmara3D::Multiplayer::TextChat
