// SPDX-License-Identifier: MIT
#include "src/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/pages/PageAnimationManager.h"
#include "tests/interface/InterfaceFixture.h"

namespace Velmara3D::UI {
namespace {

using engine::Object;

// Opens message boxes through the hub, leaves them in different ways and checks which option
// callback runs and what index the caller receives. Most tests start a hub coroutine on the
// runner, step some frames so that the box exists, fetch it from the runtime, then click or close
// it and step until it is gone. Callbacks append to a local list, so one comparison covers the
// values, their order and how often they came. Some tests call the hub directly when only the look
// or the contents of the box matter.
class MessageBoxTest : public InterfaceFixture {
protected:
    // Searches the runtime anew on each call, so the result turns null once the box is destroyed.
    // With several boxes alive it gives the last one in the runtime's list.
    MessageBox* LiveBox() {
        auto boxes = rt.FindObjectsOfType<MessageBox>();
        return boxes.empty() ? nullptr : boxes.back();
    }
    // The index is the position among the button parent's children, the same number the box
    // reports when that button is clicked.
    Object* Option(MessageBox* box, int i) {
        return box->optionButtonTransformParent->GetChild(static_cast<size_t>(i));
    }
    Object* CloseButton(MessageBox* box) { return box->window->object().Find("CaptionBar/Right/CloseButton"); }
    // Steps until no box is left (at most 2 s).
    void StepUntilGone() {
        // Reaching the limit is not a failure here, so tests that need the box gone check
        // LiveBox() again afterwards.
        for (int i = 0; i < 120 && LiveBox(); ++i) rt.Step(1.0 / 60);
    }
};

// How the box is left: by clicking option i, by its close control, or by Window::CloseWindow.
struct Leave {
    // The option index is read only for ClickOption; the other two kinds leave it at 0.
    enum Kind { ClickOption, CloseControl, CloseByCode } kind;
    int option = 0;
};

enum class BoxKind { YesNo, YesNoCancel };

struct BoxCase {
    const char* name;
    BoxKind kind;
    Leave leave;
    int expected;
};

class BoxResultTest : public MessageBoxTest, public ::testing::WithParamInterface<BoxCase> {};

// Runs each way of leaving a box against both hub coroutines. The expected index is the clicked
// button, or the default when the box is closed without a choice.
TEST_P(BoxResultTest, ReportsTheChosenOrTheDefaultOption) {
    const BoxCase& c = GetParam();
    std::vector<int> results;
    auto record = [&](int r) { results.push_back(r); };
    runner->StartRoutine(c.kind == BoxKind::YesNo
                             ? hub->YesNoMessageBoxCoroutine("title", nullptr, "content", nullptr, "", record)
                             : hub->YesNoCancelMessageBoxCoroutine("title", nullptr, "content", nullptr, "", record));
    rt.StepFrames(30);
    MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    switch (c.leave.kind) {
        case Leave::ClickOption: pointer.Click(*Option(box, c.leave.option)); break;
        case Leave::CloseControl: pointer.Click(*CloseButton(box)); break;
        case Leave::CloseByCode: box->window->CloseWindow(); break;
    }
    StepUntilGone();
    EXPECT_EQ(LiveBox(), nullptr);
    // Comparing the whole list also proves that the caller was told exactly once: a missing or a
    // second report changes its length.
    EXPECT_EQ(results, std::vector<int>{c.expected});
}

// Failure messages name the case.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// Button 0 is No in the two-button box but Cancel in the three-button one, so Yes is 1 in the
// first and 2 in the second. Closing without a click gives 0 in both. The names become part of the
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, BoxResultTest,
    ::testing::Values(BoxCase{"YesNoClickNo", BoxKind::YesNo, {Leave::ClickOption, 0}, 0},
                      BoxCase{"YesNoClickYes", BoxKind::YesNo, {Leave::ClickOption, 1}, 1},
                      BoxCase{"YesNoCloseControl", BoxKind::YesNo, {Leave::CloseControl}, 0},
                      BoxCase{"YesNoCloseByCode", BoxKind::YesNo, {Leave::CloseByCode}, 0},
                      BoxCase{"CancelClickCancel", BoxKind::YesNoCancel, {Leave::ClickOption, 0}, 0},
                      BoxCase{"CancelClickNo", BoxKind::YesNoCancel, {Leave::ClickOption, 1}, 1},
                      BoxCase{"CancelClickYes", BoxKind::YesNoCancel, {Leave::ClickOption, 2}, 2},
                      BoxCase{"CancelCloseControl", BoxKind::YesNoCancel, {Leave::CloseControl}, 0},
                      BoxCase{"CancelCloseByCode", BoxKind::YesNoCancel, {Leave::CloseByCode}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, YesNoCancelButtonsShowTheirTextsAndColoursInOrder) {
    runner->StartRoutine(hub->YesNoCancelMessageBoxCoroutine("title", nullptr, "content", nullptr, "", nullptr));
    rt.StepFrames(3);
    MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->optionButtonTransformParent->childCount(), 3u);
    // Ids and colours are parallel arrays indexed by button position, so an entry moved in one has
    // to move in the other.
    const char* ids[] = {"baseui-options-cancel", "baseui-options-no", "baseui-options-yes"};
    engine::Color colours[] = {hub->cancelColor, hub->noColor, hub->yesColor};
    // Starts far left of any real position, so the first button passes the order check.
    float lastX = -1e9f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Object* option = Option(box, i);
        std::string label = Basic::Localization::LocalizationManager::GetText(ids[i]);
        EXPECT_NE(label, ids[i]);  // the table has the three texts
        EXPECT_EQ(TextUnder(option), label);
        EXPECT_EQ(option->GetComponent<engine::ui::Image>()->color, colours[i]);
        EXPECT_FALSE(option->Find("Content/Icon")->activeSelf());
        float x = WorldRect(option).x;
        EXPECT_GT(x, lastX);  // display order left to right
        lastX = x;
    }
    EXPECT_EQ(TextUnder(box->contentDisplay->gameObject()), "content");
    EXPECT_EQ(box->window->caption.id, "title");
}

TEST_F(MessageBoxTest, OptionCallbackThenResultThenClosing) {
    std::vector<std::string> events;
    MessageBox* box = nullptr;
    // Holds the box by reference because it is still null here. It is assigned after the box
    // appears, and the callbacks that read it run only after the click.
    auto state = [&] { return std::string(box->_close ? " closing" : " open"); };
    std::vector<MessageBoxOptionsProperties> options{
        {"first", nullptr, [&] { events.push_back("option 0" + state()); }},
        {"second", nullptr, [&] { events.push_back("option 1" + state()); }}};
    MessageBoxProperties props("content", nullptr, "title", nullptr, "", options, 0);
    runner->StartRoutine(hub->MessageBoxCoroutine(props, [&](int r) {
        // The caller hears after the box started closing, while its closing still plays.
        auto* page = box->background->GetComponent<Basic::PageAnimationManager>();
        events.push_back("caller " + std::to_string(r) + state() +
                         (page->pageState == Basic::PageState::Closing ? " animating" : " still"));
    }));
    rt.StepFrames(3);
    box = LiveBox();
    ASSERT_NE(box, nullptr);
    // Wraps the box's own result handler to record the moment it is called. The old handler is
    // copied into the capture before the assignment replaces it, and it must still be called,
    // since it passes the result on.
    box->_result = [&, inner = box->_result](int r) {
        events.push_back("result " + std::to_string(r) + state());
        inner(r);
    };
    pointer.Click(*Option(box, 1));
    // The chosen option's callback comes first and the result second, both while the box is still
    // open. The caller comes last, when closing has begun. All three have happened by the time the
    // click returns, without further stepping here.
    EXPECT_EQ(events, (std::vector<std::string>{"option 1 open", "result 1 open", "caller 1 closing animating"}));
    EXPECT_NE(LiveBox(), nullptr);  // destroyed only when the background has closed
    StepUntilGone();
    EXPECT_EQ(LiveBox(), nullptr);
    // The rest of the closing animation adds no further event.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(MessageBoxTest, ClosingWithoutAClickRunsTheDefaultOptionOnce) {
    std::vector<std::string> events;
    std::vector<MessageBoxOptionsProperties> options;
    for (int i = 0; i < 4; ++i)
        options.emplace_back("option", nullptr, [&events, i] { events.push_back("option " + std::to_string(i)); });
    MessageBoxProperties props("content", nullptr, "title", nullptr, "", options, 2);
    runner->StartRoutine(hub->MessageBoxCoroutine(props, [&](int r) { events.push_back("caller " + std::to_string(r)); }));
    rt.StepFrames(3);
    MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    box->window->CloseWindow();
    box->window->CloseWindow();  // a second request while closing changes nothing
    pointer.Click(*Option(box, 0));  // nor does a late click during the closing animation
    StepUntilGone();
    // The first close request runs the callback of default option 2 and then reports 2. The second
    // request and the click on option 0 leave no trace.
    EXPECT_EQ(events, (std::vector<std::string>{"option 2", "caller 2"}));
}

TEST_F(MessageBoxTest, ABoxDestroyedBeforeItClosesReportsItsDefaultOption) {
    std::vector<std::string> events;
    std::vector<MessageBoxOptionsProperties> options;
    for (int i = 0; i < 3; ++i)
        options.emplace_back("option", nullptr, [&events, i] { events.push_back("option " + std::to_string(i)); });
    MessageBoxProperties props("content", nullptr, "title", nullptr, "", options, 2);
    runner->StartRoutine(hub->MessageBoxCoroutine(props, [&](int r) { events.push_back("caller " + std::to_string(r)); }));
    rt.StepFrames(3);
    MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    rt.Destroy(box->gameObject());  // as when its canvas goes with a scene
    rt.StepFrames(3);
    EXPECT_EQ(LiveBox(), nullptr);
    // Unlike a normal close, destruction does not run the default option's callback. The caller
    // still receives index 2, so it is not left waiting for an answer.
    EXPECT_EQ(events, std::vector<std::string>{"caller 2"});
}

TEST_F(MessageBoxTest, AnOptionWhoseCallbackClosesItsOwnBoxRunsOnlyItsOwnCallback) {
    std::vector<std::string> events;
    // Declared before the options because the first callback closes the box through this variable,
    // which is filled in only once the box exists.
    MessageBox* box = nullptr;
    std::vector<MessageBoxOptionsProperties> options{
        {"close", nullptr,
         [&] {
             events.push_back("option 0");
             box->window->CloseWindow();
         }},
        {"default", nullptr, [&] { events.push_back("option 1"); }}};
    MessageBoxProperties props("content", nullptr, "title", nullptr, "", options, 1);
    runner->StartRoutine(hub->MessageBoxCoroutine(props, [&](int r) { events.push_back("caller " + std::to_string(r)); }));
    rt.StepFrames(3);
    box = LiveBox();
    ASSERT_NE(box, nullptr);
    pointer.Click(*Option(box, 0));
    StepUntilGone();
    EXPECT_EQ(LiveBox(), nullptr);
    // A close request alone would choose default option 1. Here it arrives while option 0 is being
    // handled, so the click's choice stands and the default callback does not run.
    EXPECT_EQ(events, (std::vector<std::string>{"option 0", "caller 0"}));
}

TEST_F(MessageBoxTest, ATemplateWithoutItsComponentLeavesNoObjectBehind) {
    // Builds an interface object with neither a MessageBox nor a TopPromptBox, so one template
    // serves for both failing cases.
    rt.RegisterTemplate("bare-template", [](engine::Object& o) { MakeInterfaceObject(o); });
    hub->messageBoxTemplate = "bare-template";
    hub->topPromptBox = "bare-template";
    engine::Object& canvas = hub->uiCanvas->object();
    // Child counts taken beforehand show whether a failed attempt left its half-built object under
    // the canvas or the prompt root.
    const size_t children = canvas.childCount();
    const size_t prompts = hub->topPromptRoot->childCount();
    engine::ScopedLogCapture log;
    MessageBoxProperties props("content", nullptr, "title", nullptr, "", {}, 0);
    EXPECT_EQ(hub->MessageBox(props), nullptr);
    std::vector<int> results;
    runner->StartRoutine(hub->MessageBoxCoroutine(props, [&](int r) { results.push_back(r); }));
    hub->ShowDefaultMessageBox();
    hub->ShowTopPromptBox("prompt");
    rt.StepFrames(3);
    EXPECT_EQ(canvas.childCount(), children);
    EXPECT_EQ(hub->topPromptRoot->childCount(), prompts);
    EXPECT_TRUE(results.empty()) << "a box that was never shown reports nothing";
    // The three messages come from the direct call, the coroutine and the default box; the prompt
    // accounts for the separate one below.
    EXPECT_EQ(log.Count("The template \"bare-template\" has no MessageBox."), 3);
    EXPECT_EQ(log.Count("The template \"bare-template\" has no TopPromptBox."), 1);
}

TEST_F(MessageBoxTest, ADefaultOutsideTheOptionsIsReportedWithoutRunningAnOption) {
    engine::ScopedLogCapture log;
    std::vector<std::string> events;
    std::vector<MessageBoxOptionsProperties> options{{"a", nullptr, [&] { events.push_back("a"); }},
                                                     {"b", nullptr, [&] { events.push_back("b"); }}};
    // With two options the valid indices are 0 and 1, so 5 names no callback.
    MessageBoxProperties props("content", nullptr, "title", nullptr, "", options, 5);
    runner->StartRoutine(hub->MessageBoxCoroutine(props, [&](int r) { events.push_back(std::to_string(r)); }));
    rt.StepFrames(3);
    LiveBox()->window->CloseWindow();
    StepUntilGone();
    // The caller gets the 5 unchanged rather than an index moved into range, and neither "a" nor
    // "b" is recorded.
    EXPECT_EQ(events, std::vector<std::string>{"5"});
    EXPECT_TRUE(log.Contains("defaultOption 5 is outside the 2 options"));
}

TEST_F(MessageBoxTest, ABoxWithoutOptionsReportsItsDefaultWhenClosed) {
    std::vector<int> results;
    MessageBoxProperties props("content", nullptr, "title", nullptr, "", {}, 0);
    runner->StartRoutine(hub->MessageBoxCoroutine(props, [&](int r) { results.push_back(r); }));
    rt.StepFrames(3);
    MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->optionButtonTransformParent->childCount(), 0u);
    // There is no option button to click, so the box is left by its close control. The default 0
    // is reported although no option 0 exists.
    pointer.Click(*CloseButton(box));
    StepUntilGone();
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(MessageBoxTest, SimpleBoxShowsOneOkButtonAndClosesOnIt) {
    hub->SimpleMessageBox("net-connection-timeout", nullptr, "title");
    rt.StepFrames(3);
    MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->optionButtonTransformParent->childCount(), 1u);
    EXPECT_EQ(box->properties.messageBoxOptions[0].content.id, "确定");
    EXPECT_EQ(TextUnder(Option(box, 0)), "确定");  // an id without an entry shows as itself
    EXPECT_EQ(box->properties.defaultOption, 0);
    EXPECT_TRUE(box->properties.icon.empty());
    // With an empty icon name the whole icon object is inactive.
    EXPECT_FALSE(box->window->iconImage->object().activeSelf());
    pointer.Click(*Option(box, 0));
    StepUntilGone();
    EXPECT_EQ(LiveBox(), nullptr);
}

TEST_F(MessageBoxTest, ALongBodyStartsScrolledToItsFirstLine) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "line " + std::to_string(i) + "\n";
    // Called directly rather than through a coroutine, so the box is returned at once and nobody
    // waits for a result.
    MessageBox* box = hub->MessageBox({longText, nullptr, "title", nullptr, "", {}, 0});
    ASSERT_NE(box, nullptr);
    rt.StepFrames(3);
    auto* view = box->scrollRect.get();
    ASSERT_NE(view, nullptr);
    float contentHeight = engine::ui::GetRectTransform(view->content.get())->rect().height;
    float viewHeight = engine::ui::GetRectTransform(view->gameObject())->rect().height;
    // The body has to be taller than its view, or the scroll position checked next would prove
    // nothing.
    EXPECT_GT(contentHeight, viewHeight);
    // A normalized vertical position of 1 is the top of the content and 0 the bottom.
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
}

TEST_F(MessageBoxTest, ARoutineNobodyRunsShowsNothing) {
    {
        // Creating the coroutine only prepares it; the box is made when a runner executes it. The
        // inner scope destroys the unused routine before the check, so dropping it is covered as
        // well.
        engine::Routine unused = hub->YesNoMessageBoxCoroutine("t", nullptr, "c", nullptr, "", nullptr);
        rt.StepFrames(2);
    }
    EXPECT_EQ(LiveBox(), nullptr);
}

TEST_F(MessageBoxTest, ABoxCanNeitherBeDraggedNorResized) {
    MessageBoxProperties props("content", nullptr, "title", nullptr, "icon-info", {}, 0);
    MessageBox* box = hub->MessageBox(props);
    ASSERT_NE(box, nullptr);
    rt.StepFrames(30);
    EXPECT_FALSE(box->window->canMove);
    EXPECT_FALSE(box->window->canResize);
    EXPECT_TRUE(box->window->iconImage->object().activeSelf());
    // The flags alone would not show that the handles obey them, so the window is also dragged by
    // its caption and by its right edge. Comparing the full rectangles catches a change of
    // position as well as of size.
    engine::ui::Rect before = WorldRect(box->window->gameObject());
    engine::Vector2 caption = engine::ui::PointerDriver::CenterOf(*box->window->object().Find("CaptionBar/Caption"));
    pointer.Drag(caption, caption + engine::Vector2{-200, -100}, 5);
    engine::Vector2 edge = engine::ui::PointerDriver::CenterOf(*box->window->object().Find("ResizeRight"));
    pointer.Drag(edge, edge + engine::Vector2{150, 0}, 5);
    rt.StepFrames(2);
    engine::ui::Rect after = WorldRect(box->window->gameObject());
    EXPECT_EQ(after, before);
}

TEST_F(MessageBoxTest, SeveralBoxesAreIndependent) {
    std::vector<std::string> events;
    runner->StartRoutine(hub->YesNoMessageBoxCoroutine("t", nullptr, "first", nullptr, "",
                                                       [&](int r) { events.push_back("first " + std::to_string(r)); }));
    runner->StartRoutine(hub->YesNoMessageBoxCoroutine("t", nullptr, "second", nullptr, "",
                                                       [&](int r) { events.push_back("second " + std::to_string(r)); }));
    rt.StepFrames(30);
    auto boxes = rt.FindObjectsOfType<MessageBox>();
    ASSERT_EQ(boxes.size(), 2u);
    // Relies on the runtime listing the boxes in the order they were shown, so index 1 is the
    // second box and its button 1 is Yes.
    pointer.Click(*Option(boxes[1], 1));  // the later box is on top
    rt.StepFrames(30);
    // Answering one box must neither close the other nor report for it, so the first caller has
    // heard nothing yet.
    EXPECT_EQ(events, std::vector<std::string>{"second 1"});
    ASSERT_EQ(rt.FindObjectsOfType<MessageBox>().size(), 1u);
    // The remaining box is the first one; closing it without a choice gives its default, hence
    // "first 0".
    LiveBox()->window->CloseWindow();
    StepUntilGone();
    EXPECT_EQ(events, (std::vector<std::string>{"second 1", "first 0"}));
}

TEST_F(MessageBoxTest, DeveloperTestBoxHasThreeOptionsWithDefaultTwo) {
    hub->ShowDefaultMessageBox();
    rt.StepFrames(2);
    MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->properties.messageBoxOptions.size(), 3u);
    EXPECT_EQ(box->properties.messageBoxOptions[2].content.id, "取消");
    // The default is the last of the three options, index 2, whose text is checked just above.
    EXPECT_EQ(box->properties.defaultOption, 2);
    EXPECT_EQ(box->properties.content.id, "测试信息！");
    EXPECT_EQ(box->window->caption.id, "测试");
}

}  // namespace
}  // namespace Velmara3D::UI
