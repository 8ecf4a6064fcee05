// SPDX-License-Identifier: MIT
// SDL events are built by hand and handed to the feeder as the window's pump
// would; no display or SDL start-up is needed.
#include <gtest/gtest.h>

#include "engine/automation/SdlInputFeeder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Gamepad.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::automation {
namespace {

// Hands SDL events to the feeder and checks what the devices and the interface's input source
// report. A test sends events, steps one frame and then reads, because presses, releases and
// movement are told per frame. The window size below is the one the feeder is built with, and the
// expected positions are worked out from it: SDL counts rows down from the top, the engine counts
// them up from the bottom.
constexpr int kWidth = 800, kHeight = 600;

// The scancode is the key's place on the keyboard and sym its meaning. Tests of the keyboard
// device set only the place, while editing keys for text carry both. The event starts zeroed, so
// fields not set here, such as the modifiers, read as none.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN,
              bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class Feeder : public ::testing::Test {
  protected:
    void Send(const SDL_Event& e) { feeder.OnPlatformEvent(e); }
    void Step() { rt.Step(1.0 / 60); }
    input::InputSystem& system() { return input::Input(rt); }

    Runtime rt;
    // Declared after rt because it is built from rt's input runtime, and so it is also destroyed
    // first.
    SdlInputFeeder feeder{input::InputRuntime(rt), nullptr, kWidth, kHeight};
};

TEST_F(Feeder, KeysByTheirPlaceCountInTheFrameTheyArriveIn) {
    struct Case {
        SDL_Scancode scancode;
        const char* name;
    };
    // The cases take the ends of SDL's runs of keys. SDL numbers 0 after 9, on the main row and on
    // the keypad alike, so a mapping that counted upwards from 0 would get these names wrong.
    const Case cases[] = {{SDL_SCANCODE_A, "a"},
                          {SDL_SCANCODE_Z, "z"},
                          {SDL_SCANCODE_1, "1"},
                          {SDL_SCANCODE_0, "0"},
                          {SDL_SCANCODE_KP_0, "numpad0"},
                          {SDL_SCANCODE_F12, "f12"},
                          {SDL_SCANCODE_LSHIFT, "leftShift"},
                          {SDL_SCANCODE_RETURN, "enter"},
                          {SDL_SCANCODE_APOSTROPHE, "quote"},
                          {SDL_SCANCODE_KP_ENTER, "numpadEnter"}};
    input::Keyboard* keyboard = system().GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(Key(SDL_KEYDOWN, c.scancode));
        Step();
        EXPECT_TRUE(keyboard->WasPressedThisFrame(c.name));
        Send(Key(SDL_KEYDOWN, c.scancode, SDLK_UNKNOWN, true));  // a repeat is not a new press
        Step();
        // The repeat must leave the key held without raising a second press edge, or holding a key
        // would fire an action again and again.
        EXPECT_TRUE(keyboard->IsPressed(c.name));
        EXPECT_FALSE(keyboard->WasPressedThisFrame(c.name));
        Send(Key(SDL_KEYUP, c.scancode));
        Step();
        EXPECT_TRUE(keyboard->WasReleasedThisFrame(c.name));
        EXPECT_FALSE(keyboard->IsPressed(c.name));
    }
    // Down and up between two frames: both edges in that frame.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    Step();
    EXPECT_TRUE(keyboard->WasPressedThisFrame("space"));
    EXPECT_TRUE(keyboard->WasReleasedThisFrame("space"));
}

TEST_F(Feeder, TheMouseCountsYUpwardsFromTheBottomRow) {
    input::Mouse* mouse = system().GetMouse();
    ASSERT_NE(mouse, nullptr);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    // Row 0 is SDL's top row. With 600 rows it becomes 600 - 1 - 0 = 599, and the bottom row 599
    // becomes 0.
    motion.motion.y = 0;
    motion.motion.xrel = 5;
    // Movement is only negated, without the height: 3 rows down gives -3.
    motion.motion.yrel = 3;
    Send(motion);
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 10, 0));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // A flipped wheel reports its amounts with the opposite sign, so the 2 above has to arrive as
    // -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Step();
    EXPECT_EQ(mouse->Position(), Vector2(10, kHeight - 1));
    EXPECT_EQ(mouse->Delta(), Vector2(5, -3));
    EXPECT_EQ(mouse->Scroll(), Vector2(0, -2));
    EXPECT_TRUE(mouse->WasPressedThisFrame("leftButton"));
    EXPECT_TRUE(mouse->IsPressed("forwardButton"));
    // SDL's copies of touches as mouse events are left to the touchscreen.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    // If this copy were taken as mouse movement, the position would become 10, 0. The next frame
    // shows the old position, and a delta of zero because deltas do not carry over from the frame
    // before.
    motion.motion.y = kHeight - 1;
    Send(motion);
    Step();
    EXPECT_EQ(mouse->Position(), Vector2(10, kHeight - 1));
    EXPECT_EQ(mouse->Delta(), Vector2(0, 0));
}

TEST_F(Feeder, FingersBecomeTouchesInWindowPixels) {
    input::Touchscreen* touch = system().GetTouchscreen();
    ASSERT_NE(touch, nullptr);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Too large for 32 bits. SDL's finger ids are 64 bits wide, and a shortened id could mix up
    // two fingers.
    finger.tfinger.fingerId = 12345678901LL;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    Send(finger);
    Step();
    ASSERT_TRUE(touch->PrimaryTouch());
    EXPECT_EQ(touch->PrimaryTouch()->phase, input::TouchPhase::Began);
    // Finger positions are fractions of the window counted from its top left corner: 0.25 * 800 =
    // 200 and (1 - 0.25) * 600 = 450.
    EXPECT_EQ(touch->PrimaryTouch()->position, Vector2(200, 450));
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.x = 0.5f;
    Send(finger);
    Step();
    EXPECT_EQ(touch->PrimaryTouch()->position, Vector2(400, 450));
    finger.type = SDL_FINGERUP;
    Send(finger);
    Step();
    // A lifted finger stays readable as Ended for one frame, so that code which polls once a frame
    // can see the lift. After the next step there is no primary touch.
    EXPECT_EQ(touch->PrimaryTouch()->phase, input::TouchPhase::Ended);
    Send(finger);  // a second lift of the same finger is ignored
    Step();
    EXPECT_FALSE(touch->PrimaryTouch());
}

TEST_F(Feeder, AControllerIsAGamepadWithYUpUntilItIsUnplugged) {
    // The 7 is the id that later events carry in their which field; it ties them to this gamepad.
    input::Gamepad& pad = feeder.AttachGamepad(7);
    auto axis = [this](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = which;
        e.caxis.value = value;
        Send(e);
    };
    // The axis range is lopsided, from -32768 to 32767, yet both ends must read as exactly 1 in
    // size. Dividing by 32767 alone would turn the stick pushed fully away into about 1.00003,
    // which the comparison below rejects.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 7;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(button);
    Step();
    auto read = [&pad](const char* name) { return pad.FindControl(name)->Value(); };
    EXPECT_FLOAT_EQ(read("leftStick/x"), 1);
    EXPECT_FLOAT_EQ(read("leftStick/y"), 1);
    EXPECT_FLOAT_EQ(read("rightTrigger"), 1);
    EXPECT_FLOAT_EQ(read("buttonSouth"), 1);
    button.cbutton.which = 8;  // another controller's events do not reach it
    button.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    Send(button);
    Step();
    EXPECT_FLOAT_EQ(read("buttonEast"), 0);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    Send(removed);
    Step();
    // The pad was the only one attached, so once it is removed the system has no current gamepad.
    EXPECT_EQ(system().GetGamepad(), nullptr);
}

TEST_F(Feeder, TheInterfaceGetsAQuickClickAtTheFlippedPositionAndTypedText) {
    Screen::width = kWidth;
    Screen::height = kHeight;
    Object* canvas = ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    Object* ok = ui::CreateUIObject("Ok", canvas);
    auto* r = ui::GetRectTransform(ok);
    // With anchors and pivot at the lower left corner the button covers x from 100 to 200 and y
    // from 500 to 550. A pointer row that was not flipped would give y = 80 and miss it.
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    r->SetAnchoredPosition({100, 500});  // near the top of the window
    r->SetSizeDelta({100, 50});
    ok->AddComponent<ui::Image>();
    int clicks = 0;
    // sub is declared after clicks, so it is destroyed before the counter that its lambda refers
    // to.
    Subscription sub = ok->AddComponent<ui::Button>()->onClick.Subscribe([&clicks] { ++clicks; });
    ui::EventSystem::Of(rt).SetInputSource(feeder.uiSource());
    Step();
    // SDL row 80 from the top is 519 from the bottom: inside the button.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 150;
    motion.motion.y = 80;
    Send(motion);
    Step();
    EXPECT_EQ(ui::EventSystem::Of(rt).hoveredObject(), ok);
    // Pressed and released before the next frame, as a touch pad's tap is.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 80));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 80));
    // Two steps leave room for the press and the release to reach the interface in separate
    // frames. The count must be one however they are spread.
    Step();
    Step();
    EXPECT_EQ(clicks, 1);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text field is a fixed array in the event, and snprintf cuts to its size and ends it with
    // a zero. The é takes two bytes in UTF-8, so the text is two characters but three bytes long.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "hé");
    Send(text);
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true));  // held: repeats edit
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));  // a letter arrives as text only
    // Taken straight from the source with no step before it, since the event system now uses this
    // same source and could take the events first. Four events were sent and three come out,
    // because the key press of the letter adds nothing.
    std::vector<ui::TextInputEvent> typed = feeder.uiSource()->TakeTextInput();
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].text, "hé");
    EXPECT_EQ(typed[1].key, ui::EditKey::Backspace);
    EXPECT_EQ(typed[2].key, ui::EditKey::Backspace);
}

}  // namespace
}  // namespace engine::automation
