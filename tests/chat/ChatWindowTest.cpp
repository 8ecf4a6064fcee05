// SPDX-License-Identifier: MIT
// The chat window: what a line break does, when the send button is usable,
// the length indicator, the line limit and where new lines put the view.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/multiplayer/ChatBoxFunctionWindow.h"
#include "tests/chat/ChatRoom.h"

using namespace chattest;

TEST(ChatValidateInput, LineBreakSendsOrStaysByModeAndCtrl) {
    struct Case {
        SendMessageType type;
        bool ctrl;
        bool keep, send;
    };
    const Case cases[] = {{SendMessageType::EnterToSend, false, false, true},
                          {SendMessageType::EnterToSend, true, true, false},
                          {SendMessageType::CtrlEnterToSend, false, true, false},
                          {SendMessageType::CtrlEnterToSend, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type == SendMessageType::EnterToSend ? "EnterToSend" : "CtrlEnterToSend") +
                     (c.ctrl ? " with Ctrl" : " alone"));
        LineBreakAction a = ValidateInput(c.type, c.ctrl);
        EXPECT_EQ(a.keep, c.keep);
        EXPECT_EQ(a.send, c.send);
    }
}

namespace {

struct WindowOnPeer {
    ChatBoxFunctionWindow* window = nullptr;
    engine::ui::InputField* field = nullptr;
    explicit WindowOnPeer(Peer& peer) {
        engine::Object* canvas = peer.rt->CreateObject("Canvas");
        canvas->ReplaceTransform(std::make_unique<engine::ui::RectTransform>(*canvas));
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* root = engine::ui::CreateUIObject("Chat", canvas);
        window = root->AddComponent<ChatBoxFunctionWindow>();
        window->chatMessageRoot = engine::ui::CreateUIObject("Lines", root);
        engine::Object* input = engine::ui::CreateUIObject("Input", root);
        field = input->AddComponent<engine::ui::InputField>();
        field->textComponent = engine::ui::CreateUIObject("Text", input)->AddComponent<engine::ui::Text>();
        window->chatInputField = field;
        window->sendButton = engine::ui::CreateUIObject("Send", root)->AddComponent<engine::ui::Button>();
        window->chatTextLengthIndicator = engine::ui::CreateUIObject("Count", root)->AddComponent<engine::ui::Text>();
        window->SetController(&peer.chat->object());
    }
};

}  // namespace

TEST(ChatWindow, SendButtonAndIndicatorFollowTheLengthAndTheLineLimitHolds) {
    ChatRoom room;
    room.StartServer();
    Peer& a = room.Join(Account("alice", "1"));
    Peer& b = room.Join(Account("bob", "2"));
    WindowOnPeer w(a);
    room.Frames(2);
    struct Case {
        std::string text;
        bool usable;
        bool exceed;
    };
    const Case cases[] = {{"", false, false},
                          {"   ", false, false},
                          {std::string(255, 'a'), true, false},
                          {std::string(256, 'a'), true, true},
                          {std::string(257, 'a'), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        w.field->SetText(c.text);
        room.Frames(1);
        EXPECT_EQ(w.window->sendButton->interactable(), c.usable);
        EXPECT_EQ(w.window->chatTextLengthIndicator->text(), std::to_string(c.text.size()) + "/256");
        EXPECT_EQ(w.window->chatTextLengthIndicator->color == w.window->chatTextLengthIndicatorExceedColor, c.exceed);
    }

    w.field->SetText("  hi there  ");
    w.window->SendAMessage();
    EXPECT_EQ(w.field->text(), "");
    room.Frames(5);
    ASSERT_EQ(b.received.size(), 1u);
    EXPECT_EQ(b.received[0].message, "hi there") << "trimmed";
    EXPECT_EQ(w.window->LineCount(), 1u);

    for (size_t i = 0; i < kMaxChatWindowLines + 5; ++i) {
        b.chat->SendAMessage("n" + std::to_string(i));
        room.Frames(13);
    }
    EXPECT_EQ(w.window->LineCount(), kMaxChatWindowLines);
    EXPECT_EQ(w.window->chatMessageRoot->children().size(), kMaxChatWindowLines);
}
