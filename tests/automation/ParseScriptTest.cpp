// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "engine/automation/ParseScript.h"

namespace engine::automation {
namespace {

// Checks how JSON text becomes a list of ScriptSteps and how faulty text is refused. OneStep wraps
// a step in the smallest valid script, so each table row shows just the step; a row may also pass
// several, separated by commas. ParseScript gets the text and a file name, which it keeps as the
// script's source and puts in front of its errors, while LoadScript takes a path. The result holds
// either a script or an error message, never judged here by anything but those two.
std::string OneStep(const std::string& step) { return R"({"steps": [)" + step + "]}"; }

// Each row pairs a step with a check that runs on the parsed result. The checks look at the fields
// the row sets and at the defaults of those it leaves out, so changing a default in the parser
// shows up here.
TEST(ParseScript, ReadsEveryKindOfStepWithItsDefaults) {
    struct Case {
        const char* json;
        std::function<void(const ScriptStep&)> check;
    };
    const Case cases[] = {
        {R"({"do": "wait", "frames": 0})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.kind, StepKind::Wait);
             // Zero frames is a legal wait, so zero cannot mean that a field was left out.
             EXPECT_EQ(s.frames, 0);
             // A negative value marks a duration the script did not give. Code that reads a step
             // must test for this before using either field.
             EXPECT_LT(s.seconds, 0);
         }},
        {R"({"do": "wait", "seconds": 1.5})",
         [](const ScriptStep& s) { EXPECT_DOUBLE_EQ(s.seconds, 1.5); }},
        {R"({"do": "waitUntil", "path": "Canvas/A", "active": false})",
         [](const ScriptStep& s) {
             // The key chooses the kind of condition and its value goes into expected, so
             // "active": false means waiting for the object to be inactive, not skipping the test.
             EXPECT_EQ(s.condition.kind, ConditionKind::Active);
             EXPECT_FALSE(s.condition.expected);
             // A script that gives no timeout still gets a finite one.
             EXPECT_DOUBLE_EQ(s.timeoutSeconds, kDefaultTimeoutSeconds);
         }},
        {R"({"do": "expect", "path": "Canvas/A", "interactable": false})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.condition.kind, ConditionKind::Interactable);
             EXPECT_FALSE(s.condition.expected);
             // Steps that test something keep their path inside the condition; steps that act on
             // an object, such as click, keep it in the step itself.
             EXPECT_EQ(s.condition.path, "Canvas/A");
         }},
        {R"({"do": "waitUntil", "path": "Canvas/A", "exists": true, "timeout": 3600})",
         [](const ScriptStep& s) { EXPECT_DOUBLE_EQ(s.timeoutSeconds, 3600); }},
        {R"({"do": "expect", "path": "Canvas/Title", "text": "中文 <b>x</b>"})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.condition.kind, ConditionKind::Text);
             // The text must come through unchanged: the Chinese characters are not altered and
             // the markup tags are not stripped.
             EXPECT_EQ(s.condition.text, "中文 <b>x</b>");
             EXPECT_EQ(s.condition.path, "Canvas/Title");
         }},
        {R"({"do": "click", "path": "Canvas/Ok"})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.path, "Canvas/Ok");
             // The left button is the default when the step names none.
             EXPECT_EQ(s.button, ui::PointerButton::Left);
         }},
        {R"({"do": "click", "path": "Canvas/Ok", "button": "right"})",
         [](const ScriptStep& s) { EXPECT_EQ(s.button, ui::PointerButton::Right); }},
        {R"({"do": "drag", "path": "Canvas/W", "by": [120, -40.5]})",
         [](const ScriptStep& s) {
             // An offset in pixels, where fractions and negative values are allowed.
             EXPECT_EQ(s.by, Vector2(120, -40.5f));
             // Five steps is the default; the row with "to" sets its own number.
             EXPECT_EQ(s.dragSteps, 5);
             // An empty toPath is how a drag by an offset differs from a drag onto another object,
             // since a step has exactly one of the two.
             EXPECT_TRUE(s.toPath.empty());
         }},
        {R"({"do": "drag", "path": "Canvas/W", "to": "Canvas/Bin", "steps": 1})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.toPath, "Canvas/Bin");
             EXPECT_EQ(s.dragSteps, 1);
         }},
        {R"({"do": "type", "path": "Canvas/Name", "text": "", "submit": true})",
         [](const ScriptStep& s) {
             // Typing an empty text is allowed, while paths, files, modes and actions must not be
             // empty. The key still has to be present.
             EXPECT_TRUE(s.text.empty());
             EXPECT_TRUE(s.submit);
         }},
        {R"({"do": "press", "key": "space"})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.key, "space");
             // Key and action exclude each other, and the one not given stays empty.
             EXPECT_TRUE(s.action.empty());
         }},
        {R"({"do": "hold", "action": "Gameplay/Horizontal", "value": -1, "seconds": 2})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.action, "Gameplay/Horizontal");
             // The lowest value allowed, as the range is -1 to 1.
             EXPECT_FLOAT_EQ(s.value, -1);
             EXPECT_DOUBLE_EQ(s.seconds, 2);
             // With seconds given, frames stays negative, the same marker as for a wait.
             EXPECT_LT(s.frames, 0);
         }},
        {R"({"do": "hold", "key": "w"})",
         [](const ScriptStep& s) {
             // A hold without a value is a full press of 1.
             EXPECT_FLOAT_EQ(s.value, 1);
             EXPECT_LT(s.frames, 0);
             // Both durations are negative, so the script sets no length for this hold. A wait
             // with neither is refused, so this state belongs to hold and not to wait.
             EXPECT_LT(s.seconds, 0);
         }},
        {R"({"do": "release", "action": "Jump"})",
         [](const ScriptStep& s) { EXPECT_EQ(s.kind, StepKind::Release); }},
        {R"({"do": "screenshot", "file": "out/a.png"})",
         [](const ScriptStep& s) { EXPECT_EQ(s.file, "out/a.png"); }},
        {R"({"do": "quit"})", [](const ScriptStep& s) { EXPECT_EQ(s.code, 0); }},
        {R"({"do": "quit", "code": 255})", [](const ScriptStep& s) { EXPECT_EQ(s.code, 255); }},
        {R"({"do": "expect", "path": "Player", "position": [1, -2.5, 3]})",
         [](const ScriptStep& s) {
             // Position conditions compare against a point in metres and carry a tolerance, which
             // has a default of its own.
             EXPECT_EQ(s.condition.kind, ConditionKind::Position);
             EXPECT_EQ(s.condition.position, Vector3(1, -2.5f, 3));
             EXPECT_FLOAT_EQ(s.condition.within, kDefaultWithin);
         }},
        {R"({"do": "waitUntil", "path": "Player", "position": [0, 0, 0], "within": 0.5})",
         [](const ScriptStep& s) { EXPECT_FLOAT_EQ(s.condition.within, 0.5f); }},
        {R"({"do": "expect", "door": "hall-door", "isOn": false})",
         [](const ScriptStep& s) {
             // A door condition is found by the door's name and needs no path.
             EXPECT_EQ(s.condition.kind, ConditionKind::Door);
             EXPECT_EQ(s.condition.door, "hall-door");
             // The isOn value is stored in expected, the same field the active and interactable
             // conditions use.
             EXPECT_FALSE(s.condition.expected);
             // Whether an angle was given needs its own flag, because an angle of 0, 0, 0 is a
             // legitimate thing to test for.
             EXPECT_FALSE(s.condition.hasAngle);
         }},
        {R"({"do": "waitUntil", "door": "d", "isOn": true, "angle": [0, -95, 0], "leaf": 2, "within": 3})",
         [](const ScriptStep& s) {
             EXPECT_TRUE(s.condition.expected);
             EXPECT_TRUE(s.condition.hasAngle);
             // The angle is kept as written, negative and beyond 90 degrees, not folded into
             // another range.
             EXPECT_EQ(s.condition.angle, Vector3(0, -95, 0));
             EXPECT_EQ(s.condition.leaf, 2);
             EXPECT_FLOAT_EQ(s.condition.within, 3);
         }},
        {R"({"do": "expect", "door": "d", "isOn": true, "angle": [0, 90, 0]})",
         [](const ScriptStep& s) {
             // Without a leaf the angle applies to leaf 0.
             EXPECT_EQ(s.condition.leaf, 0);
             // With an angle the tolerance is in degrees and has a different default from the one
             // in metres. The two share the within field, so the kind of condition decides the
             // unit.
             EXPECT_FLOAT_EQ(s.condition.within, kDefaultDoorWithinDegrees);
         }},
        {R"({"do": "waitUntil", "mode": "overview-mode", "timeout": 5})",
         [](const ScriptStep& s) {
             // A mode condition is about the program as a whole, so its path stays empty.
             EXPECT_EQ(s.condition.kind, ConditionKind::Mode);
             EXPECT_EQ(s.condition.mode, "overview-mode");
             EXPECT_TRUE(s.condition.path.empty());
             EXPECT_DOUBLE_EQ(s.timeoutSeconds, 5);
         }},
        {R"({"do": "enterMode", "mode": "person-view-mode"})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.kind, StepKind::EnterMode);
             EXPECT_EQ(s.mode, "person-view-mode");
             // Entering a mode takes time to complete, so the step carries a timeout like a
             // waitUntil.
             EXPECT_DOUBLE_EQ(s.timeoutSeconds, kDefaultTimeoutSeconds);
         }},
        {R"({"do": "networkMode", "start": "singlePlayerHost"})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.kind, StepKind::NetworkMode);
             EXPECT_EQ(s.network, NetworkModeRequest::SinglePlayerHost);
             // Port 0 stands for none given. It cannot clash with a script's value, because the
             // parser accepts ports from 1 to 65535 and single player refuses the key altogether.
             EXPECT_EQ(s.port, 0);
         }},
        {R"({"do": "networkMode", "start": "host", "port": 65535, "timeout": 60})",
         [](const ScriptStep& s) {
             EXPECT_EQ(s.network, NetworkModeRequest::Host);
             EXPECT_EQ(s.port, 65535);
             // A host has no address to connect to; giving one is an error, as the refusals below
             // show.
             EXPECT_TRUE(s.address.empty());
             EXPECT_DOUBLE_EQ(s.timeoutSeconds, 60);
         }},
        {R"({"do": "networkMode", "start": "join", "address": "127.0.0.1", "port": 7790})",
         [](const ScriptStep& s) {
             // Joining is the one start that needs both an address and a port.
             EXPECT_EQ(s.network, NetworkModeRequest::Join);
             EXPECT_EQ(s.address, "127.0.0.1");
             EXPECT_EQ(s.port, 7790);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ScriptParseResult r = ParseScript(OneStep(c.json), "t.json");
        ASSERT_TRUE(r.script) << r.error;
        // Checked before steps[0] is read, so a parser that dropped the step fails here instead of
        // reading past the list.
        ASSERT_EQ(r.script->steps.size(), 1u);
        EXPECT_EQ(r.script->source, "t.json");
        // The checks use expectations, which do not stop the loop, so one run can report several
        // faulty rows. The trace above adds the row's JSON to each failure.
        c.check(r.script->steps[0]);
    }
}

// A list with nothing in it is valid, unlike a script whose "steps" is missing or is not an array.
TEST(ParseScript, AnEmptyListOfStepsIsAScript) {
    ScriptParseResult r = ParseScript(R"({"steps": []})", "empty.json");
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_TRUE(r.script->steps.empty());
}

// Every refusal names the file, the step's index (for step faults) and the reason.
TEST(ParseScript, RefusesMalformedScriptsWithFileStepAndReason) {
    struct Case {
        // Owns its text, because OneStep returns a temporary; a pointer into it would dangle once
        // the table was built.
        std::string text;
        // Part of the expected message, not all of it, so a row can leave out the file name or the
        // step's index.
        const char* error;
    };
    // The trailing comma lets a faulty step follow this good one. The fault is then at steps[1],
    // which shows that the index is really counted.
    const std::string ok = R"({"do": "wait", "frames": 1}, )";
    // Unknown keys are refused, not ignored: with "timout" let through, the script would silently
    // run with the default timeout. A key is known only where it has a use, so "leaf" needs an
    // angle, "within" needs a position or an angle, and "address" belongs to join alone. The frame
    // count 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 in a
    // signed one; it has to be reported as out of range like any other. Limits are tested just
    // past the edge, as with 216001 frames or code 256.
    const Case cases[] = {
        {"", "s.json: not valid JSON"},
        {R"({"steps": [)", "s.json: not valid JSON"},
        {R"([])", "s.json: must be an object with a \"steps\" array"},
        {R"({"steps": {}})", "s.json: \"steps\" must be an array"},
        {R"({"steps": [], "name": "x"})", "s.json: only the key \"steps\" is allowed"},
        {OneStep(ok + "3"), "s.json: steps[1]: a step must be an object"},
        {OneStep(ok + R"({"frames": 1})"), "s.json: steps[1]: missing \"do\""},
        {OneStep(R"({"do": "clik", "path": "A"})"), "steps[0]: unknown step \"clik\""},
        {OneStep(R"({"do": 3})"), "steps[0]: \"do\" must be a string"},
        {OneStep(R"({"do": "wait"})"), "steps[0]: needs exactly one of \"frames\" and \"seconds\""},
        {OneStep(R"({"do": "wait", "frames": 1, "seconds": 1})"),
         "needs exactly one of \"frames\" and \"seconds\""},
        {OneStep(R"({"do": "wait", "frames": -1})"), "\"frames\" must be between 0 and 216000"},
        {OneStep(R"({"do": "wait", "frames": 216001})"), "\"frames\" must be between 0 and 216000"},
        {OneStep(R"({"do": "wait", "frames": 18446744073709551615})"),
         "\"frames\" must be between"},
        {OneStep(R"({"do": "wait", "frames": 1.5})"), "\"frames\" must be a whole number"},
        {OneStep(R"({"do": "wait", "seconds": 3600.5})"), "\"seconds\" must be between 0 and 3600"},
        {OneStep(R"({"do": "wait", "seconds": "1"})"), "\"seconds\" must be a number"},
        {OneStep(R"({"do": "waitUntil", "path": "A", "exists": true, "timout": 3})"),
         "unknown key \"timout\""},
        {OneStep(R"({"do": "waitUntil", "path": "A", "exists": true, "timeout": 0})"),
         "\"timeout\" must be more than 0"},
        {OneStep(R"({"do": "waitUntil", "path": "A", "exists": true, "timeout": 4000})"),
         "\"timeout\" must be between"},
        {OneStep(R"({"do": "waitUntil", "path": "A"})"),
         "needs exactly one of \"exists\", \"active\", \"text\", \"position\", \"mode\", "
         "\"interactable\" and \"door\""},
        {OneStep(R"({"do": "expect", "door": "d"})"), "missing \"isOn\""},
        {OneStep(R"({"do": "expect", "door": "", "isOn": true})"), "\"door\" must not be empty"},
        {OneStep(R"({"do": "expect", "door": "d", "isOn": true, "leaf": 1})"), "unknown key \"leaf\""},
        {OneStep(R"({"do": "expect", "door": "d", "isOn": true, "angle": [0, 90]})"),
         "\"angle\" must be [x, y, z] in degrees"},
        {OneStep(R"({"do": "expect", "door": "d", "isOn": true, "angle": [0, 90, 0], "within": 181})"),
         "\"within\" must be between 0 and 180"},
        {OneStep(R"({"do": "expect", "door": "d", "isOn": true, "path": "A"})"), "unknown key \"path\""},
        {OneStep(R"({"do": "expect", "path": "A", "position": [1, 2]})"),
         "\"position\" must be [x, y, z] in metres"},
        {OneStep(R"({"do": "expect", "path": "A", "position": [1, 2, 3], "within": -1})"),
         "\"within\" must be between 0 and"},
        {OneStep(R"({"do": "expect", "path": "A", "exists": true, "within": 1})"),
         "unknown key \"within\""},
        {OneStep(R"({"do": "expect", "position": [1, 2, 3]})"), "missing \"path\""},
        {OneStep(R"({"do": "expect", "mode": "overview-mode", "path": "A"})"),
         "unknown key \"path\""},
        {OneStep(R"({"do": "expect", "mode": ""})"), "\"mode\" must not be empty"},
        {OneStep(R"({"do": "enterMode"})"), "missing \"mode\""},
        {OneStep(R"({"do": "networkMode", "start": "server", "port": 1})"),
         "\"start\" must be \"singlePlayerHost\", \"host\" or \"join\""},
        {OneStep(R"({"do": "networkMode", "start": "host"})"), "missing \"port\""},
        {OneStep(R"({"do": "networkMode", "start": "host", "port": 0})"),
         "\"port\" must be between 1 and 65535"},
        {OneStep(R"({"do": "networkMode", "start": "join", "port": 7790})"),
         "missing \"address\""},
        {OneStep(R"({"do": "networkMode", "start": "singlePlayerHost", "port": 7790})"),
         "unknown key \"port\""},
        {OneStep(R"({"do": "networkMode", "start": "host", "port": 7790, "address": "a"})"),
         "unknown key \"address\""},
        {OneStep(R"({"do": "expect", "path": "A", "exists": true, "text": "x"})"),
         "needs exactly one of"},
        {OneStep(R"({"do": "expect", "path": "A", "active": 1})"),
         "\"active\" must be true or false"},
        {OneStep(R"({"do": "expect", "exists": true})"), "missing \"path\""},
        {OneStep(R"({"do": "click", "path": ""})"), "\"path\" must not be empty"},
        {OneStep(R"({"do": "click", "path": "Canvas//Ok"})"),
         "\"path\" \"Canvas//Ok\" has an empty name"},
        {OneStep(R"({"do": "click", "path": "Canvas/Ok/"})"), "has an empty name"},
        {OneStep(R"({"do": "click", "path": "A", "button": "side"})"),
         "\"button\" must be \"left\", \"right\" or \"middle\""},
        {OneStep(R"({"do": "drag", "path": "A"})"), "needs exactly one of \"to\" and \"by\""},
        {OneStep(R"({"do": "drag", "path": "A", "by": [1]})"), "\"by\" must be [x, y] in pixels"},
        {OneStep(R"({"do": "drag", "path": "A", "by": [1, 2], "steps": 0})"),
         "\"steps\" must be between 1 and 1000"},
        {OneStep(R"({"do": "type", "path": "A"})"), "missing \"text\""},
        {OneStep(R"({"do": "press"})"), "needs exactly one of \"action\" and \"key\""},
        {OneStep(R"({"do": "press", "key": "space", "action": "Jump"})"), "needs exactly one of"},
        {OneStep(R"({"do": "press", "key": "spacebar"})"), "unknown key \"spacebar\""},
        {OneStep(R"({"do": "press", "action": ""})"), "\"action\" must not be empty"},
        {OneStep(R"({"do": "press", "key": "a", "frames": 2})"), "unknown key \"frames\""},
        {OneStep(R"({"do": "hold", "key": "a", "value": 1.5})"),
         "\"value\" must be between -1 and 1"},
        {OneStep(R"({"do": "screenshot"})"), "missing \"file\""},
        {OneStep(R"({"do": "screenshot", "file": ""})"), "\"file\" must not be empty"},
        {OneStep(R"({"do": "quit", "code": 256})"), "\"code\" must be between 0 and 255"},
        {OneStep(R"({"do": "quit", "code": -1})"), "\"code\" must be between 0 and 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptParseResult r = ParseScript(c.text, "s.json");
        EXPECT_FALSE(r.script);
        // A plain search for the fragment. On failure the full message is printed, since the row
        // shows just a part of it.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // Searching backwards from position 0 can match only at the start, so this requires the
        // file name to come first in every message, including rows whose fragment leaves it out.
        EXPECT_EQ(r.error.rfind("s.json: ", 0), 0u) << r.error;
    }
}

// The message is compared in full here. A file that cannot be read is told apart from one with bad
// JSON, and the path appears as it was passed in.
TEST(ParseScript, AMissingFileIsRefusedByName) {
    ScriptParseResult r = LoadScript("/nonexistent/velmara-script.json");
    EXPECT_FALSE(r.script);
    EXPECT_EQ(r.error, "/nonexistent/velmara-script.json: cannot be read");
}

}  // namespace
}  // namespace engine::automation
