// SPDX-License-Identifier: MIT
#pragma once
// The chat's tool window on the function bar: the room's lines above, an
// input with a length indicator and a send button below. Enter sends (or,
// with CtrlEnterToSend, Ctrl+Enter sends and Enter breaks the line). The
// window shows the last kMaxChatWindowLines lines and follows new lines only
// while the list is scrolled to its end. User text is shown as plain text.
// Lines are objects named "ChatLine <n>", counted from 1 in arrival order.
//
// The control target is any object; the window uses the ChatManager on it,
// or ChatManager::Instance. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/multiplayer/ChatMessage.h"
#include "src/ui/function_bar/IControlTargetConnection.h"

namespace Velmara3D::Multiplayer::TextChat {

class ChatManager;

inline constexpr const char* kChatBoxFunctionWindowTemplate = "ChatBoxFunctionWindow";
inline constexpr size_t kMaxChatWindowLines = 200;
inline constexpr int kDefaultMaxTextLength = 256;  // UTF-16 units, as the server counts
inline constexpr float kFollowBottomPosition = 0.01f;

enum class SendMessageType { EnterToSend = 0, CtrlEnterToSend = 1 };

// What a typed line break does.
struct LineBreakAction {
    bool keep;  // the line break goes into the text
    bool send;  // the message is sent
};
LineBreakAction ValidateInput(SendMessageType type, bool ctrlHeld);

// The line's text as the compact list shows it: the text alone for a local
// line, otherwise "name : text".
std::string ChatLineText(const ChatMessage& message, const std::string& senderName);

class ChatBoxFunctionWindow : public engine::Component, public ::Velmara3D::UI::IControlTargetConnection {
  public:
    engine::Ref<ChatManager> chatManager;
    engine::Ref<engine::Object> chatMessageRoot;
    engine::Ref<engine::ui::InputField> chatInputField;
    engine::Ref<engine::ui::Button> sendButton;
    engine::Ref<engine::ui::Text> chatTextLengthIndicator;
    engine::Color chatTextLengthIndicatorNormalColor{0.75f, 0.78f, 0.82f, 1};
    engine::Color chatTextLengthIndicatorExceedColor{0.95f, 0.35f, 0.3f, 1};
    engine::Color myColor{0.55f, 0.85f, 1, 1}, otherColor{1, 1, 1, 1}, specialColor{1, 0.8f, 0.35f, 1};
    int maxTextLength = kDefaultMaxTextLength;
    engine::Ref<engine::ui::ScrollRect> chatScroll;
    SendMessageType sendMessageType = SendMessageType::EnterToSend;
    bool initialized = false;
    // The signed-in user's id (own lines in their own colour); empty function: "".
    std::function<std::string()> signedInUserId;

    void SetController(engine::Object* controlTarget) override;
    void OnTargetInitialize() override;
    // Sends the input's text, trimmed, when it may be sent, and empties the input.
    void SendAMessage();
    // Whether the send button is usable: text that is not blank and not too long.
    bool CanSend() const;
    size_t LineCount() const { return lines_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ReceiveMessage(const ChatMessage& message);
    void ClearMessages();
    engine::Routine FollowBottom();

    engine::SubscriptionBag subscriptions_;
    size_t lines_ = 0;
    size_t lineSerial_ = 0;  // lines are named "ChatLine 1", "ChatLine 2", ... in arrival order
};

// Registers the window's template.
void RegisterChatBoxFunctionWindowTemplate(engine::Runtime& rt);

}  // namespace Velmara3D::Multiplayer::TextChat
