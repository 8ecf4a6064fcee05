// SPDX-License-Identifier: MIT
#include "engine/automation/ScriptRunner.h"

#include <cstdio>
#include <exception>

#include "engine/automation/EvaluateCondition.h"
#include "engine/automation/FindUiObject.h"
#include "engine/automation/ScriptHooks.h"
#include "engine/core/Log.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"

namespace engine::automation {
namespace {

ui::VirtualUiInput& Pointer(Runtime& rt) { return ui::EventSystem::Of(rt).virtualInput(); }

// %g keeps messages short: 30 prints as "30" rather than "30.000000", and 1.5 as "1.5".
std::string Number(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

std::string PointText(Vector2 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }

// Climbs from the object to its root and puts each name in front, so Ok below Login below Canvas
// gives "Canvas/Login/Ok", the form scripts use. A null object gives an empty path.
std::string PathOf(const Object* o) {
    std::string path;
    for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

// Whether `a` and `b` are one object or one lies below the other: a press on
// a button's label is a press on the button.
bool Related(const Object* a, const Object* b) {
    return a && b && (a == b || a->IsChildOf(b) || b->IsChildOf(a));
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, ScriptRunnerOptions options)
    : script_(std::move(script)), options_(options) {}

// Steps advance once per frame, at its end. What a step sets is therefore seen by the next frame's
// update before the step continues.
void ScriptRunner::OnStage(FrameStage stage, Runtime& runtime) {
    if (stage != FrameStage::EndOfFrame || finished_) return;
    try {
        RunSteps(runtime);
    } catch (const std::exception& e) {
        // Called only to store the reason; the returned progress is not needed because the script
        // ends here.
        Fail(std::string("unexpected error: ") + e.what());
        // Uses next_ because the step itself is out of reach here; it is still the index of the
        // step that threw, as it moves on only after a step is done.
        failure_ = script_.source + ": steps[" + std::to_string(next_) + "]: " + reason_;
        Log::Error("[script] " + failure_);
        Finish(runtime, kScriptFailedExitCode);
    }
}

// Runs steps until one has to wait for another frame. Steps that finish at once, such as an expect
// after an expect, all run within the same frame.
void ScriptRunner::RunSteps(Runtime& rt) {
    while (next_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[next_];
        if (!stepStarted_) {
            // Resets the state that all kinds of step share: phase, start time, frame count,
            // target and control. Without it a step would begin in the middle of its phases or act
            // on the previous step's object.
            stepStarted_ = true;
            phase_ = 0;
            sinceTime_ = rt.time().unscaledTime;
            sinceFrames_ = 0;
            target_ = nullptr;
            control_.reset();
        } else {
            // Counts frames after the one the step began in. A wait of 10 frames sees 0 on its
            // first call and is done on the call ten frames later; a wait of 0 is done at once.
            ++sinceFrames_;
        }
        Progress p = Advance(step, rt);
        if (p == Progress::Continue) return;
        if (p == Progress::Failed) {
            failure_ = script_.source + ": steps[" + std::to_string(step.index) + "] (" +
                       StepKindName(step.kind) + "): " + reason_;
            Log::Error("[script] " + failure_);
            Finish(rt, kScriptFailedExitCode);
            return;
        }
        ++next_;
        stepStarted_ = false;
        // Quit reports Done like any other step, so without this check the loop would go on to the
        // steps after it.
        if (finished_) return;  // a quit step
    }
    // An empty script comes straight here on its first frame.
    Log::Info("[script] " + script_.source + ": all " + std::to_string(script_.steps.size()) +
              " steps done");
    // Set even when the program keeps running, so that later frames do nothing and the message is
    // logged once.
    finished_ = true;
    if (options_.quitWhenDone) rt.Quit(0);
}

// Called once per frame for the current step. The multi-frame kinds keep their place in phase_, so
// each call does one phase and returns Continue until the last.
ScriptRunner::Progress ScriptRunner::Advance(const ScriptStep& step, Runtime& rt) {
    switch (step.kind) {
        case StepKind::Wait:
            return Wait(step, rt);
        case StepKind::WaitUntil:
            return WaitUntil(step, rt);
        case StepKind::Expect:
            return Expect(step, rt);
        case StepKind::Click:
            return Click(step, rt);
        case StepKind::Drag:
            return Drag(step, rt);
        case StepKind::Type:
            return Type(step, rt);
        case StepKind::Press:
        case StepKind::Hold:
        case StepKind::Release:
            return Control(step, rt);
        case StepKind::Screenshot:
            return Screenshot(step, rt);
        case StepKind::EnterMode:
            return EnterMode(step, rt);
        case StepKind::NetworkMode:
            return NetworkMode(step, rt);
        case StepKind::Look: {
            std::string why;
            // A path means the step had "at": the view turns towards that object's position, and
            // the angles are not used.
            if (!step.path.empty()) {
                Object* target = FindUiObject(rt, step.path);
                if (!target) return Fail(DescribeMissing(rt, step.path));
                if (!ScriptHooks::lookAt) return Fail("this program offers no way to turn the view");
                if (!ScriptHooks::lookAt(target->transform().position(), &why)) return Fail(why);
                return Progress::Done;
            }
            if (!ScriptHooks::look) return Fail("this program offers no way to turn the view");
            if (!ScriptHooks::look(step.yaw, step.pitch, &why)) return Fail(why);
            return Progress::Done;
        }
        case StepKind::Quit:
            Log::Info("[script] " + script_.source + ": quit with code " +
                      std::to_string(step.code));
            Finish(rt, step.code);
            return Progress::Done;
    }
    // Reached only by a kind that is none of the enumerators.
    return Fail("unknown step");
}

// A frame count of 0 or more decides alone; otherwise the seconds do. The small allowance absorbs
// rounding in the clock: with 1.5 asked for, a measured 1.4999999999 counts as elapsed instead of
// costing another frame.
bool ScriptRunner::Elapsed(const ScriptStep& step, Runtime& rt) const {
    if (step.frames >= 0) return sinceFrames_ >= step.frames;
    return rt.time().unscaledTime - sinceTime_ + 1e-9 >= step.seconds;
}

ScriptRunner::Progress ScriptRunner::Wait(const ScriptStep& step, Runtime& rt) {
    return Elapsed(step, rt) ? Progress::Done : Progress::Continue;
}

// The condition is tested before the deadline, so one that becomes true in the very frame the time
// runs out still passes, and each waitUntil tests at least once.
ScriptRunner::Progress ScriptRunner::WaitUntil(const ScriptStep& step, Runtime& rt) {
    ConditionResult r = EvaluateCondition(rt, step.condition);
    if (r.holds) return Progress::Done;
    if (TimedOut(step, rt))
        return Fail("timed out after " + Number(step.timeoutSeconds) + " s waiting until " +
                    DescribeCondition(step.condition) + "; " + r.state);
    return Progress::Continue;
}

// Looks once and never waits; a state that needs time to appear belongs in a waitUntil before it.
ScriptRunner::Progress ScriptRunner::Expect(const ScriptStep& step, Runtime& rt) {
    ConditionResult r = EvaluateCondition(rt, step.condition);
    if (r.holds) return Progress::Done;
    return Fail("expected " + DescribeCondition(step.condition) + "; " + r.state);
}

// First phase of click, drag and type. It returns Continue even on success, because the object
// under the pointer is known only after the interface has handled the new position in a later
// frame.
ScriptRunner::Progress ScriptRunner::MoveToTarget(const std::string& path, Runtime& rt) {
    Object* o = FindUiObject(rt, path);
    if (!o) return Fail("no object at " + path + ": " + DescribeMissing(rt, path));
    if (!o->activeInHierarchy()) return Fail(path + " is inactive");
    if (!ui::GetRectTransform(o)) return Fail(path + " is not an interface object");
    // Kept for the later phases, which run in other frames; from_ is also the start of a drag and
    // the point named in messages.
    target_ = o;
    from_ = ui::PointerDriver::CenterOf(*o);
    ui::EventSystem::Of(rt).SetInputSource(nullptr);
    Pointer(rt).SetPosition(from_);
    ++phase_;
    return Progress::Continue;
}

// Second phase, at least one frame after the move. Besides pressing, it proves that the pointer
// reaches the target, so a script fails on a covered button instead of pressing whatever lies on
// top.
ScriptRunner::Progress ScriptRunner::PressOnTarget(ui::PointerButton button, Runtime& rt) {
    // The object was found in an earlier frame and may have been destroyed or switched off since,
    // so it is checked again.
    Object* target = target_.get();
    if (!target || !target->activeInHierarchy())
        return Fail("the object went away before the press");
    Object* hit = ui::EventSystem::Of(rt).hoveredObject();
    if (!hit)
        return Fail("nothing takes the pointer at " + PointText(from_) + ", the centre of " +
                    PathOf(target));
    if (!Related(hit, target))
        return Fail(PathOf(target) + " is covered by " + PathOf(hit) + " at " + PointText(from_));
    Pointer(rt).SetButton(button, true);
    ++phase_;
    return Progress::Continue;
}

// Move, press and release happen in three separate frames, so the interface sees each as its own
// change. The fourth call only reports Done, which keeps the next step out of the release frame.
ScriptRunner::Progress ScriptRunner::Click(const ScriptStep& step, Runtime& rt) {
    switch (phase_) {
        case 0:
            return MoveToTarget(step.path, rt);
        case 1:
            return PressOnTarget(step.button, rt);
        case 2:
            Pointer(rt).SetButton(step.button, false);
            ++phase_;
            return Progress::Continue;
        default:
            return Progress::Done;
    }
}

ScriptRunner::Progress ScriptRunner::Drag(const ScriptStep& step, Runtime& rt) {
    // The phases depend on this count. With 5 steps, phase 0 moves to the object, 1 presses, 2 to
    // 6 move the pointer, 7 releases and 8 is done.
    const int steps = step.dragSteps;
    if (phase_ == 0) {
        Progress p = MoveToTarget(step.path, rt);
        // MoveToTarget returns Continue on success, so anything else is its failure and from_ is
        // not usable.
        if (p != Progress::Continue) return p;
        // Holds for a drag given "by"; a "to" path replaces it below. The end point is fixed here,
        // so a drop target that moves during the drag is not followed.
        to_ = from_ + step.by;
        if (!step.toPath.empty()) {
            Object* drop = FindUiObject(rt, step.toPath);
            if (!drop || !ui::GetRectTransform(drop))
                return Fail("no interface object at " + step.toPath);
            to_ = ui::PointerDriver::CenterOf(*drop);
        }
        return p;
    }
    if (phase_ == 1) return PressOnTarget(step.button, rt);
    if (phase_ <= steps + 1) {
        // With 5 steps the phases 2 to 6 give 0.2, 0.4, 0.6, 0.8 and 1, so the last move lands on
        // the end point before the button is released. The parser keeps the count at 1 or more, so
        // this never divides by zero.
        float t = static_cast<float>(phase_ - 1) / static_cast<float>(steps);
        Pointer(rt).SetPosition(Vector2::LerpUnclamped(from_, to_, t));
        ++phase_;
        return Progress::Continue;
    }
    if (phase_ == steps + 2) {
        Pointer(rt).SetButton(step.button, false);
        ++phase_;
        return Progress::Continue;
    }
    return Progress::Done;
}

// Clicks the object with the left button to give it the focus, then types and, if asked, presses
// Enter, each in its own frame.
ScriptRunner::Progress ScriptRunner::Type(const ScriptStep& step, Runtime& rt) {
    switch (phase_) {
        case 0:
            return MoveToTarget(step.path, rt);
        case 1:
            return PressOnTarget(ui::PointerButton::Left, rt);
        case 2:
            Pointer(rt).SetButton(ui::PointerButton::Left, false);
            ++phase_;
            return Progress::Continue;
        case 3:
            // Checked a frame after the release, when the click has been handled. Without it the
            // text would go to whichever object was selected before, or nowhere.
            if (!Related(ui::EventSystem::Of(rt).selected(), target_.get()))
                return Fail(step.path + " did not take the keyboard focus");
            Pointer(rt).TypeText(step.text);
            ++phase_;
            return Progress::Continue;
        case 4:
            // Even without "submit" this phase runs a frame after the typing, so the next step
            // does not start in the frame the text was sent.
            if (!step.submit) return Progress::Done;
            Pointer(rt).PressKey(ui::EditKey::Enter);
            ++phase_;
            return Progress::Continue;
        default:
            return Progress::Done;
    }
}

// The function holds its own copy of the control, because control_ is reset when the next step
// starts. If the device has been removed by the time it runs, nothing is set and the step does not
// fail.
void ScriptRunner::QueueControl(Runtime& rt, float value) {
    input::InputRuntime(rt).QueueInput([control = *control_, value](input::InputSystem& s) {
        InjectScriptControl(s, control, value);
    });
}

ScriptRunner::Progress ScriptRunner::Control(const ScriptStep& step, Runtime& rt) {
    if (phase_ == 0) {
        std::string why;
        // Resolved once per step, so the later release goes to the same device and control as the
        // press.
        control_ = ResolveScriptControl(input::Input(rt), step.action, step.key, &why);
        if (!control_) return Fail(why);
        float value = step.kind == StepKind::Release ? 0.0f
                      : step.kind == StepKind::Hold  ? step.value
                                                     : 1.0f;
        QueueControl(rt, value);
        ++phase_;
        return Progress::Continue;
    }
    // A press is let go one frame after it began, and the step ends a frame later still, so two
    // presses of the same key in a row stay separate.
    if (phase_ == 1 && step.kind == StepKind::Press) {
        QueueControl(rt, 0);
        ++phase_;
        return Progress::Continue;
    }
    // Negative values mean that no length was given. Such a hold falls through to Done with the
    // control still pressed, until a release step sets it to 0.
    bool timed = step.frames >= 0 || step.seconds >= 0;
    if (phase_ == 1 && step.kind == StepKind::Hold && timed) {
        if (!Elapsed(step, rt)) return Progress::Continue;
        QueueControl(rt, 0);
        ++phase_;
        return Progress::Continue;
    }
    return Progress::Done;
}

// Measured on the unscaled clock from the step's first frame, so slowing or pausing game time does
// not stretch a timeout.
bool ScriptRunner::TimedOut(const ScriptStep& step, Runtime& rt) const {
    return rt.time().unscaledTime - sinceTime_ >= step.timeoutSeconds;
}

ScriptRunner::Progress ScriptRunner::EnterMode(const ScriptStep& step, Runtime& rt) {
    if (phase_ == 0) {
        if (!ScriptHooks::enterMode) return Fail("this program offers no way to enter modes");
        std::string why;
        if (!ScriptHooks::enterMode(step.mode, &why)) return Fail(why);
        // Asks once and from then on only watches; without moving the phase on, the request would
        // be repeated every frame.
        ++phase_;
        return Progress::Continue;
    }
    // Uses the same test as a waitUntil on "mode", so both agree on when a mode is current and
    // word their messages alike.
    ScriptCondition current;
    current.kind = ConditionKind::Mode;
    current.mode = step.mode;
    ConditionResult r = EvaluateCondition(rt, current);
    if (r.holds) return Progress::Done;
    if (TimedOut(step, rt))
        return Fail("timed out after " + Number(step.timeoutSeconds) + " s waiting until " +
                    DescribeCondition(current) + "; " + r.state);
    return Progress::Continue;
}

ScriptRunner::Progress ScriptRunner::NetworkMode(const ScriptStep& step, Runtime& rt) {
    if (phase_ == 0) {
        // Both hooks are checked before anything starts, because a change that has begun could not
        // be followed without the second.
        if (!ScriptHooks::startNetworkMode || !ScriptHooks::networkModeStatus)
            return Fail("this program offers no way to change its network mode");
        std::string why;
        if (!ScriptHooks::startNetworkMode(step.network, step.address, step.port, &why))
            return Fail(why);
        ++phase_;
        return Progress::Continue;  // the change starts running in the next frame
    }
    NetworkModeStatus status = ScriptHooks::networkModeStatus(step.network);
    // A finished change is judged before the timeout, so one that completes in the last frame
    // still counts. Finished is not the same as reached: it may have ended in another mode, and
    // that fails the step.
    if (!status.connecting) {
        if (!status.reached)
            return Fail("the change of network mode ended in " + status.current +
                        " (the log above says why)");
        Log::Info("[script] " + script_.source + ": the network mode is " + status.current);
        return Progress::Done;
    }
    if (TimedOut(step, rt))
        return Fail("timed out after " + Number(step.timeoutSeconds) +
                    " s while the network mode was changing (still " + status.current + ")");
    return Progress::Continue;
}

ScriptRunner::Progress ScriptRunner::Screenshot(const ScriptStep& step, Runtime& rt) {
    auto* render = rt.GetSystem<render::RenderSystem>();
    // The checks go from the general to the particular, so the message tells a program without a
    // render system from a renderer without pixels and from a file that could not be written.
    if (!render) return Fail("nothing is drawn in this role");
    if (!render->renderer().drawsPixels())
        return Fail(std::string("the ") + render->renderer().name() + " renderer draws no pixels");
    if (!render->SaveScreenshot(step.file)) return Fail("could not write " + step.file);
    Log::Info("[script] screenshot written to " + step.file);
    return Progress::Done;
}

// Returns Failed so that a step can stop and explain itself in one statement. The script name and
// step index are added by RunSteps, which also logs the message and quits.
ScriptRunner::Progress ScriptRunner::Fail(std::string reason) {
    reason_ = std::move(reason);
    return Progress::Failed;
}

// Marks the script finished as well as asking the program to quit, so no further step runs if more
// frames follow before it ends.
void ScriptRunner::Finish(Runtime& rt, int code) {
    finished_ = true;
    rt.Quit(code);
}

}  // namespace engine::automation
