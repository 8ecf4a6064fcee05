// SPDX-License-Identifier: MIT
#pragma once
// Runs an automation script inside the frame loop, through the same paths a
// person uses: the interface's pointer and keyboard text go through the event
// system's virtual input (the event system routes them like a mouse's), keys
// and input actions through the input system's devices at the Input stage.
//
// It acts at the EndOfFrame stage, after the frame has been updated and
// drawn: expectations see the frame's results, screenshots get its pixels.
// Each pointer or input change takes one frame to be seen, so a click is
// three frames (move, press, release) and the step after it starts once the
// click has been handled. A step that waits is bounded: "wait" by its own
// length, "waitUntil", "enterMode" and "networkMode" by their time-outs
// (real clock, default 30 s). The mode and network steps go through
// ScriptHooks, which the program fills.
//
// The first pointer step makes the event system's virtual input its source
// (the script then owns the interface's pointer). A failed step logs
// "[script] <source>: steps[<i>] (<kind>): <reason>" as an error and quits
// the runtime with kScriptFailedExitCode; a "quit" step quits with its code;
// reaching the end quits with 0 (unless options say otherwise).
//
// Add one per runtime with rt.AddSystem(std::make_shared<ScriptRunner>(...)).
// Main thread only. Exceptions from a step are caught and fail the script.

#include <optional>
#include <string>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptControl.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine::automation {

inline constexpr int kScriptFailedExitCode = 1;

struct ScriptRunnerOptions {
    // Quit with 0 after the last step; false leaves the program running.
    bool quitWhenDone = true;
};

class ScriptRunner : public RuntimeSystem {
  public:
    explicit ScriptRunner(Script script, ScriptRunnerOptions options = {});

    void OnStage(FrameStage stage, Runtime& runtime) override;

    // Ran every step, quit, or failed.
    bool finished() const { return finished_; }
    bool failed() const { return !failure_.empty(); }
    // The failure's message (empty while none).
    const std::string& failure() const { return failure_; }
    // Index of the step running now (the script's size when finished).
    size_t currentStep() const { return next_; }

  private:
    enum class Progress { Done, Continue, Failed };

    void RunSteps(Runtime& rt);
    Progress Advance(const ScriptStep& step, Runtime& rt);
    Progress Wait(const ScriptStep& step, Runtime& rt);
    Progress WaitUntil(const ScriptStep& step, Runtime& rt);
    Progress Expect(const ScriptStep& step, Runtime& rt);
    Progress Click(const ScriptStep& step, Runtime& rt);
    Progress Drag(const ScriptStep& step, Runtime& rt);
    Progress Type(const ScriptStep& step, Runtime& rt);
    Progress Control(const ScriptStep& step, Runtime& rt);
    Progress Screenshot(const ScriptStep& step, Runtime& rt);
    Progress EnterMode(const ScriptStep& step, Runtime& rt);
    Progress NetworkMode(const ScriptStep& step, Runtime& rt);
    // Pointer pieces shared by click, drag and type.
    Progress MoveToTarget(const std::string& path, Runtime& rt);
    Progress PressOnTarget(ui::PointerButton button, Runtime& rt);
    // True once the step's timeoutSeconds of real time passed since it started.
    bool TimedOut(const ScriptStep& step, Runtime& rt) const;
    // True once `frames` frames or `seconds` real seconds passed since `since*`.
    bool Elapsed(const ScriptStep& step, Runtime& rt) const;
    void QueueControl(Runtime& rt, float value);
    Progress Fail(std::string reason);
    void Finish(Runtime& rt, int code);

    Script script_;
    ScriptRunnerOptions options_;
    size_t next_ = 0;
    bool finished_ = false;
    std::string failure_;
    std::string reason_;  // the reason of the step failing now

    // The running step's state, reset when a step starts.
    int phase_ = 0;
    bool stepStarted_ = false;
    double sinceTime_ = 0;  // real clock
    long sinceFrames_ = 0;  // frames seen by this step since its timer started
    Ref<Object> target_;
    Vector2 from_{}, to_{};
    std::optional<ScriptControl> control_;
};

}  // namespace engine::automation
