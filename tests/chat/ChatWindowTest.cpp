// SPDX-License-Identifier: MIT
// The chat window: what a line break does, when the send button is usable,
// the length indicator, the line limit and where new lines put the view.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/multiplayer/ChatBoxFunctionWindow.h"
#include "tests/chat/ChatRoom.h"

using namespace chattest;

// Tests the chat window from the pure Enter-key decision up to whole messages between peers. The
// window tests start a server and join alice and bob; the window sits on alice's peer, and bob's
// side either checks what arrived or supplies lines for her to show. Frames must run between an
// action and its check wherever the network or the layout has to catch up, while the field's own
// text changes at once.
TEST(ChatValidateInput, LineBreakSendsOrStaysByModeAndCtrl) {
    struct Case {
        SendMessageType type;
        bool ctrl;
        bool keep, send;
    };
    // In each mode exactly one of keep and send is true, and Ctrl swaps them.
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

// A window put together by hand with just the parts the input and line tests use. It sets no
// chatScroll, so the scrolling test instantiates the registered template instead. The pointers are
// usable only while the peer's runtime lives.
struct WindowOnPeer {
    ChatBoxFunctionWindow* window = nullptr;
    engine::ui::InputField* field = nullptr;
    explicit WindowOnPeer(Peer& peer) {
        engine::Object* canvas = peer.rt->CreateObject("Canvas");
        // The canvas object gets its RectTransform before the Canvas and the UI children are
        // added, so they have a rectangle to be laid out in.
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
        // Comes last, when the widgets are already wired. It takes the object that carries the
        // chat manager, not the manager itself.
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
    // The edges of the 256 limit: 255 is normal, 256 can still be sent but already has the warning
    // colour, and 257 has the colour and a disabled button. Three spaces count as 3/256 yet cannot
    // be sent, so usability depends on more than the length.
    const Case cases[] = {{"", false, false},
                          {"   ", false, false},
                          {std::string(255, 'a'), true, false},
                          {std::string(256, 'a'), true, true},
                          {std::string(257, 'a'), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        w.field->SetText(c.text);
        // The button and the indicator are checked after one frame, which gives the window time to
        // react to the new text.
        room.Frames(1);
        EXPECT_EQ(w.window->sendButton->interactable(), c.usable);
        EXPECT_EQ(w.window->chatTextLengthIndicator->text(), std::to_string(c.text.size()) + "/256");
        EXPECT_EQ(w.window->chatTextLengthIndicator->color == w.window->chatTextLengthIndicatorExceedColor, c.exceed);
    }

    w.field->SetText("  hi there  ");
    w.window->SendAMessage();
    // Checked before any frame runs: sending empties the field at once, without waiting for the
    // network.
    EXPECT_EQ(w.field->text(), "");
    room.Frames(5);
    ASSERT_EQ(b.received.size(), 1u);
    EXPECT_EQ(b.received[0].message, "hi there") << "trimmed";
    // The line is alice's own, so the sender's window shows what she sent as well.
    EXPECT_EQ(w.window->LineCount(), 1u);

    // With "hi there" already shown, this makes six lines more than the limit, so the six surplus
    // ones must go.
    for (size_t i = 0; i < kMaxChatWindowLines + 5; ++i) {
        b.chat->SendAMessage("n" + std::to_string(i));
        // 13 frames are about 0.22 s of simulated time for each message before the next is sent.
        room.Frames(13);
    }
    EXPECT_EQ(w.window->LineCount(), kMaxChatWindowLines);
    // Counting the child objects as well proves that dropped lines leave the scene and not merely
    // the window's own count.
    EXPECT_EQ(w.window->chatMessageRoot->children().size(), kMaxChatWindowLines);
}

namespace {

// Types into the focused field as the keyboard would.
void Type(engine::ui::InputField& field, const std::string& text) { field.OnTextInput({text, engine::ui::EditKey::None}); }
// Carries no text, only the key and the Ctrl state, so a line break in the field can come only
// from how the key is handled.
void Enter(engine::ui::InputField& field, bool ctrl) { field.OnTextInput({{}, engine::ui::EditKey::Enter, ctrl}); }

}  // namespace

TEST(ChatWindow, EnterAndCtrlEnterSendOrBreakTheLineByTheSendMode) {
    ChatRoom room;
    room.StartServer();
    Peer& a = room.Join(Account("alice", "1"));
    Peer& b = room.Join(Account("bob", "2"));
    WindowOnPeer w(a);
    // The field must accept several lines, or a kept break would have no place in the text.
    w.field->lineType = engine::ui::LineType::MultiLineNewline;
    room.Frames(2);
    // Focus comes first because a later check wants it to outlast a send.
    w.field->ActivateInputField();
    ASSERT_TRUE(w.field->isFocused());

    w.window->sendMessageType = SendMessageType::CtrlEnterToSend;
    Type(*w.field, "two");
    Enter(*w.field, false);
    Type(*w.field, "lines");
    EXPECT_EQ(w.field->text(), "two\nlines") << "Enter breaks the line";
    Enter(*w.field, true);
    EXPECT_EQ(w.field->text(), "") << "Ctrl+Enter sends";
    EXPECT_TRUE(w.field->isFocused()) << "the field stays ready for the next line";

    // The mode is switched on the live window, so it must be read at each key press and not just
    // at setup.
    w.window->sendMessageType = SendMessageType::EnterToSend;
    Type(*w.field, "one");
    Enter(*w.field, true);
    Type(*w.field, "more");
    EXPECT_EQ(w.field->text(), "one\nmore") << "Ctrl+Enter breaks the line";
    Enter(*w.field, false);
    EXPECT_EQ(w.field->text(), "");

    // No frame has run since either send, so these five carry both messages, and they must arrive
    // in the order sent.
    room.Frames(5);
    ASSERT_EQ(b.received.size(), 2u);
    EXPECT_EQ(b.received[0].message, "two\nlines");
    EXPECT_EQ(b.received[1].message, "one\nmore");
}

TEST(ChatWindow, NewLinesFollowTheBottomUnlessTheUserScrolledUp) {
    ChatRoom room;
    room.StartServer();
    Peer& a = room.Join(Account("alice", "1"));
    Peer& b = room.Join(Account("bob", "2"));
    // The template supplies the scroll view that the hand-built window lacks; it must be
    // registered on alice's runtime before Instantiate can find it.
    RegisterChatBoxFunctionWindowTemplate(*a.rt);
    engine::Object* canvas = a.rt->CreateObject("Canvas");
    canvas->ReplaceTransform(std::make_unique<engine::ui::RectTransform>(*canvas));
    canvas->AddComponent<engine::ui::Canvas>();
    // A fixed canvas size gives the view a definite height that forty lines can overflow.
    engine::ui::GetRectTransform(canvas)->SetSizeDelta({1280, 720});
    engine::Object* root = a.rt->Instantiate(kChatBoxFunctionWindowTemplate, canvas);
    ASSERT_NE(root, nullptr);
    auto* window = root->GetComponent<ChatBoxFunctionWindow>();
    window->SetController(&a.chat->object());
    engine::ui::ScrollRect* scroll = window->chatScroll.get();
    ASSERT_NE(scroll, nullptr);
    // Read afresh on each call. The value grows as the view moves down the history.
    auto contentY = [&] { return engine::ui::GetRectTransform(window->chatMessageRoot.get())->anchoredPosition().y; };

    // Enough lines to overflow the view; the view follows them down.
    for (int i = 0; i < 40; ++i) {
        b.chat->SendAMessage("line " + std::to_string(i));
        room.Frames(13);
    }
    room.Frames(5);
    ASSERT_GT(contentY(), 100) << "the history is taller than the view";
    // Position 0 is the bottom and 1 the top; below kFollowBottomPosition the view counts as being
    // at the bottom.
    EXPECT_LT(scroll->verticalNormalizedPosition(), kFollowBottomPosition);

    // Scrolled up: a new line leaves the view where the user put it.
    scroll->SetVerticalNormalizedPosition(0.5f);
    room.Frames(1);
    // Taken after a frame, so the scroll has settled before the new line arrives.
    const float up = contentY();
    b.chat->SendAMessage("while reading back");
    room.Frames(13);
    // The offset is compared rather than the normalized position, which shifts as the history
    // grows even when the view stands still.
    EXPECT_FLOAT_EQ(contentY(), up);

    // Back at the bottom, the next line is followed again.
    scroll->SetVerticalNormalizedPosition(0);
    room.Frames(1);
    const float bottom = contentY();
    b.chat->SendAMessage("the newest");
    room.Frames(13);
    // The history got taller, so staying at the bottom means a larger offset than before.
    EXPECT_GT(contentY(), bottom);
    EXPECT_LT(scroll->verticalNormalizedPosition(), kFollowBottomPosition);
}
