// SPDX-License-Identifier: MIT
#include "engine/automation/ParseScript.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Files.h"
#include "engine/input/Keyboard.h"

namespace engine::automation {
namespace {

using nlohmann::json;

// Why a step (or the file) is refused; thrown inside this file only and
// turned into the result's message by ParseScript.
struct Refusal {
    // Holds the bare reason only; ParseScript puts the source name and the step's index in front
    // of it.
    std::string reason;
};

// Declared as never returning, so functions such as KindOf and ReadButton can end in a refusal
// without a return value after it.
[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The keys of one step object, read once each; keys never read are refused.
class StepFields {
  public:
    // Keeps a reference, not a copy, so the JSON object must outlive this reader; in ReadStep it
    // belongs to the document ParseScript holds.
    explicit StepFields(const json& object) : object_(object) {}

    // Only looks; it does not mark the key as read. A key that is tested here but never taken by a
    // reader is still refused by RefuseUnread.
    bool Has(const char* key) const { return object_.contains(key); }

    // An absent optional key gives the same empty string as a key set to "", so a caller that must
    // tell the two apart asks Has as well, as ReadControl does.
    std::string String(const char* key, bool required) {
        const json* v = Take(key, required);
        if (!v) return {};
        if (!v->is_string()) Refuse(Quoted(key) + " must be a string");
        return v->get<std::string>();
    }
    // Three outcomes: absent gives none, true or false gives that value, and a value of another
    // type is refused. Numbers and strings such as 1 or "true" are not converted.
    std::optional<bool> Bool(const char* key) {
        const json* v = Take(key, false);
        if (!v) return std::nullopt;
        if (!v->is_boolean()) Refuse(Quoted(key) + " must be true or false");
        return v->get<bool>();
    }
    // Both limits are inclusive. A caller that must exclude a limit checks again itself, as
    // ReadTimeout does for 0.
    std::optional<double> Number(const char* key, double min, double max) {
        const json* v = Take(key, false);
        if (!v) return std::nullopt;
        if (!v->is_number()) Refuse(Quoted(key) + " must be a number");
        double d = v->get<double>();
        if (!std::isfinite(d) || d < min || d > max)
            Refuse(Quoted(key) + " must be between " + Short(min) + " and " + Short(max));
        return d;
    }
    // Takes JSON integers only: 5 is accepted, while 5.0 and "5" are refused as not whole. Both
    // limits are inclusive, and max must not be negative because it is compared as an unsigned
    // number below.
    std::optional<long> Integer(const char* key, long min, long max) {
        const json* v = Take(key, false);
        if (!v) return std::nullopt;
        if (!v->is_number_integer()) Refuse(Quoted(key) + " must be a whole number");
        // A large unsigned value is compared before it is converted to long, since
        // 18446744073709551615 could otherwise turn into a negative number and be judged by the
        // wrong limit. Negative input is stored as signed and skips this test.
        bool huge = v->is_number_unsigned() &&
                    v->get<unsigned long long>() > static_cast<unsigned long long>(max);
        // For a huge value max is only a placeholder that avoids the conversion; the next test
        // refuses the step anyway.
        long n = huge ? max : v->get<long>();
        if (huge || n < min || n > max)
            Refuse(Quoted(key) + " must be between " + std::to_string(min) + " and " +
                   std::to_string(max));
        return n;
    }
    Vector2 Pair(const char* key) {
        const json* v = Take(key, true);
        // The array and size tests come first, so the elements are indexed only when both exist.
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            Refuse(Quoted(key) + " must be [x, y] in pixels");
        double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y)) Refuse(Quoted(key) + " must be finite");
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // The unit appears only in the message; the numbers are not converted. Door angles pass
    // "degrees" here, positions use the default.
    Vector3 Triple(const char* key, const char* unit = "metres") {
        const json* v = Take(key, true);
        if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            !(*v)[2].is_number())
            Refuse(Quoted(key) + " must be [x, y, z] in " + unit);
        double x = (*v)[0].get<double>(), y = (*v)[1].get<double>(), z = (*v)[2].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            Refuse(Quoted(key) + " must be finite");
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // Refuses the first key that no reader asked for (a typing slip such as
    // "timout" must not be ignored silently).
    void RefuseUnread() const {
        // Must run after the step's readers, because a key counts as known only once Take has
        // recorded it. A key that is valid for another kind of step is refused here too.
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!read_.count(it.key())) Refuse("unknown key " + Quoted(it.key()));
    }

  private:
    // Shortens a limit for messages. 3600 becomes "3600.000000", loses its zeros to give "3600.",
    // then its point to give "3600". The zeros before the point survive because the search from
    // the end stops at the point.
    static std::string Short(double d) {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // The one way a value is read, so that each key a reader asks for is recorded, present or not.
    // The result points into the step's JSON object and is null only for an absent key that is not
    // required.
    const json* Take(const char* key, bool required) {
        read_.insert(key);
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) Refuse("missing " + Quoted(key));
            return nullptr;
        }
        return &*it;
    }
    const json& object_;
    std::set<std::string, std::less<>> read_;
};

void CheckPath(const std::string& path, const char* key) {
    // This test must come first, since front and back below need at least one character.
    if (path.empty()) Refuse(Quoted(key) + " must not be empty");
    // Together these cover an empty name at the start, at the end and in between: "/Canvas",
    // "Canvas/" and "Canvas//Ok" are all refused.
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
        Refuse(Quoted(key) + " " + Quoted(path) + " has an empty name");
}

// Reads a required object path. The key is a parameter because drag also has one in "to" and look
// has one in "at", and messages should name the right key.
std::string ObjectPath(StepFields& f, const char* key = "path") {
    std::string path = f.String(key, true);
    CheckPath(path, key);
    return path;
}

// The result holds a value whenever this returns, because absence has been refused;
// ReadNetworkMode relies on that when it dereferences it directly.
std::optional<long> RequiredInteger(StepFields& f, const char* key, long min, long max) {
    if (!f.Has(key)) Refuse("missing " + Quoted(key));
    return f.Integer(key, min, max);
}

std::string NonEmpty(StepFields& f, const char* key) {
    std::string value = f.String(key, true);
    if (value.empty()) Refuse(Quoted(key) + " must not be empty");
    return value;
}

// A door by its stable id: its state, and optionally one leaf's angles.
void ReadDoorCondition(StepFields& f, ScriptCondition& c) {
    c.kind = ConditionKind::Door;
    c.door = NonEmpty(f, "door");
    std::optional<bool> on = f.Bool("isOn");
    // "isOn" has no default: a door condition that leaves it out is refused rather than taken as
    // true or false.
    if (!on) Refuse("missing \"isOn\"");
    c.expected = *on;
    if (!f.Has("angle")) return;  // "leaf" and "within" alone are refused as unknown
    c.hasAngle = true;
    c.angle = f.Triple("angle", "degrees");
    c.leaf = static_cast<int>(f.Integer("leaf", 0, kMaxDoorLeaf).value_or(0));
    c.within = static_cast<float>(f.Number("within", 0, 180).value_or(kDefaultDoorWithinDegrees));
}

void ReadCondition(StepFields& f, ScriptStep& step) {
    // Each Has counts as 0 or 1, so the sum is the number of condition keys given. Two conditions
    // in one step would be ambiguous, and none would leave nothing to test.
    int given = f.Has("exists") + f.Has("active") + f.Has("text") + f.Has("position") +
                f.Has("mode") + f.Has("interactable") + f.Has("door");
    if (given != 1)
        Refuse(
            "needs exactly one of \"exists\", \"active\", \"text\", \"position\", \"mode\", "
            "\"interactable\" and \"door\"");
    // Door and mode conditions return before "path" is read, so a "path" given with them stays
    // unread and is refused as unknown.
    if (f.Has("door")) {  // a networked door by its stable id: no object path
        ReadDoorCondition(f, step.condition);
        return;
    }
    if (f.Has("mode")) {  // the local player's mode: no object
        step.condition.kind = ConditionKind::Mode;
        step.condition.mode = NonEmpty(f, "mode");
        return;
    }
    step.condition.path = ObjectPath(f);
    // The test asks whether the key is present, not whether it is true: {"exists": false} enters
    // this branch and stores false as the expected value.
    if (auto b = f.Bool("exists")) {
        step.condition.kind = ConditionKind::Exists;
        step.condition.expected = *b;
    } else if (auto a = f.Bool("active")) {
        step.condition.kind = ConditionKind::Active;
        step.condition.expected = *a;
    } else if (auto i = f.Bool("interactable")) {
        step.condition.kind = ConditionKind::Interactable;
        step.condition.expected = *i;
    } else if (f.Has("position")) {
        // "within" is read only in this branch, so putting it beside "active" or "text" is refused
        // as an unknown key.
        step.condition.kind = ConditionKind::Position;
        step.condition.position = f.Triple("position");
        step.condition.within =
            static_cast<float>(f.Number("within", 0, kMaxDistance).value_or(kDefaultWithin));
    } else {
        // Only "text" can be left, because exactly one condition key was given. An empty string is
        // allowed here and is a condition of its own.
        step.condition.kind = ConditionKind::Text;
        step.condition.text = f.String("text", true);
    }
}

double ReadTimeout(StepFields& f) {
    double timeout = f.Number("timeout", 0, kMaxWaitSeconds).value_or(kDefaultTimeoutSeconds);
    // The range check above lets 0 through, so it is refused separately.
    if (timeout <= 0) Refuse("\"timeout\" must be more than 0");
    return timeout;
}

void ReadNetworkMode(StepFields& f, ScriptStep& step) {
    const std::string start = f.String("start", true);
    if (start == "singlePlayerHost")
        step.network = NetworkModeRequest::SinglePlayerHost;
    else if (start == "host")
        step.network = NetworkModeRequest::Host;
    else if (start == "join")
        step.network = NetworkModeRequest::Join;
    else
        Refuse("\"start\" must be \"singlePlayerHost\", \"host\" or \"join\"");
    // A single-player host takes the program's own port; the others name theirs.
    if (step.network != NetworkModeRequest::SinglePlayerHost)
        step.port = static_cast<std::uint16_t>(*RequiredInteger(f, "port", 1, 65535));
    // Likewise "address" belongs to "join" alone; a "host" step that names one is refused.
    if (step.network == NetworkModeRequest::Join) step.address = NonEmpty(f, "address");
    step.timeoutSeconds = ReadTimeout(f);
}

// frames or seconds; `required` asks for exactly one, otherwise at most one.
void ReadDuration(StepFields& f, ScriptStep& step, bool required) {
    // Fields that are not given keep the step's defaults; ScriptRunner takes a value of 0 or more
    // as given. A length of 0 is therefore valid and different from no length.
    int given = f.Has("frames") + f.Has("seconds");
    if (given > 1 || (required && given == 0))
        Refuse(required ? "needs exactly one of \"frames\" and \"seconds\""
                        : "takes at most one of \"frames\" and \"seconds\"");
    if (auto n = f.Integer("frames", 0, kMaxWaitFrames)) step.frames = *n;
    if (auto s = f.Number("seconds", 0, kMaxWaitSeconds)) step.seconds = *s;
}

ui::PointerButton ReadButton(StepFields& f) {
    // Absent means left. A present key goes through the string reader, so a wrong type or another
    // name is refused, not replaced by the default.
    if (!f.Has("button")) return ui::PointerButton::Left;
    std::string b = f.String("button", true);
    if (b == "left") return ui::PointerButton::Left;
    if (b == "right") return ui::PointerButton::Right;
    if (b == "middle") return ui::PointerButton::Middle;
    Refuse("\"button\" must be \"left\", \"right\" or \"middle\"");
}

void ReadControl(StepFields& f, ScriptStep& step) {
    // Equal answers mean both keys or neither, and either case is refused.
    if (f.Has("action") == f.Has("key")) Refuse("needs exactly one of \"action\" and \"key\"");
    // Both are read as optional strings, and the one not given stays empty. ResolveScriptControl
    // later chooses by whether the action is empty, which is why an empty "action" is refused
    // below.
    step.action = f.String("action", false);
    step.key = f.String("key", false);
    if (f.Has("action") && step.action.empty()) Refuse("\"action\" must not be empty");
    if (f.Has("key") && !input::Keyboard::HasKey(step.key))
        Refuse("unknown key " + Quoted(step.key));
}

// Compares the name with StepKindName for each listed kind, so reading and messages share one
// spelling. A new kind must be added to this list, to StepKindName and to ReadKindFields, or
// scripts cannot use it.
StepKind KindOf(const std::string& name) {
    static constexpr StepKind kAll[] = {StepKind::Wait,   StepKind::WaitUntil, StepKind::Click,
                                        StepKind::Drag,   StepKind::Type,      StepKind::Press,
                                        StepKind::Hold,   StepKind::Release,   StepKind::Screenshot,
                                        StepKind::Expect, StepKind::Quit,      StepKind::EnterMode,
                                        StepKind::NetworkMode, StepKind::Look};
    for (StepKind k : kAll)
        if (name == StepKindName(k)) return k;
    Refuse("unknown step " + Quoted(name));
}

// Reads exactly the keys the kind allows; whatever a case does not read becomes an unknown key in
// ReadStep. The kind must therefore be set before this is called.
void ReadKindFields(StepFields& f, ScriptStep& step) {
    switch (step.kind) {
        case StepKind::Wait:
            ReadDuration(f, step, true);
            break;
        case StepKind::WaitUntil:
            ReadCondition(f, step);
            step.timeoutSeconds = ReadTimeout(f);
            break;
        case StepKind::Expect:
            ReadCondition(f, step);
            break;
        case StepKind::Click:
            step.path = ObjectPath(f);
            step.button = ReadButton(f);
            break;
        case StepKind::Drag:
            step.path = ObjectPath(f);
            // A drag needs one destination: another object's centre or an offset in pixels, not
            // both and not neither.
            if (f.Has("to") == f.Has("by")) Refuse("needs exactly one of \"to\" and \"by\"");
            if (f.Has("to"))
                step.toPath = ObjectPath(f, "to");
            else
                step.by = f.Pair("by");
            step.dragSteps = static_cast<int>(f.Integer("steps", 1, kMaxDragSteps).value_or(5));
            step.button = ReadButton(f);
            break;
        case StepKind::Type:
            step.path = ObjectPath(f);
            step.text = f.String("text", true);
            step.submit = f.Bool("submit").value_or(false);
            break;
        case StepKind::Press:
        case StepKind::Release:
            ReadControl(f, step);
            break;
        case StepKind::Hold:
            ReadControl(f, step);
            // The whole range from -1 to 1 is allowed, so a hold can push an axis either way or
            // part of the way; without "value" it is a full press.
            step.value = static_cast<float>(f.Number("value", -1, 1).value_or(1));
            ReadDuration(f, step, false);
            break;
        case StepKind::Screenshot:
            step.file = f.String("file", true);
            if (step.file.empty()) Refuse("\"file\" must not be empty");
            break;
        case StepKind::Quit:
            step.code = static_cast<int>(f.Integer("code", 0, 255).value_or(0));
            break;
        case StepKind::EnterMode:
            step.mode = NonEmpty(f, "mode");
            step.timeoutSeconds = ReadTimeout(f);
            break;
        case StepKind::NetworkMode:
            ReadNetworkMode(f, step);
            break;
        case StepKind::Look:
            // With "at" the angles are not read, so "yaw" or "pitch" beside it is refused. Without
            // "at" either angle may be left out and is then 0, so a bare look step turns the view
            // to 0, 0.
            if (f.Has("at")) {
                step.path = ObjectPath(f, "at");
                break;
            }
            step.yaw = static_cast<float>(f.Number("yaw", -360, 360).value_or(0));
            step.pitch = static_cast<float>(f.Number("pitch", -90, 90).value_or(0));
            break;
    }
}

// The order matters: "do" decides which keys are read, and unread keys can be judged only after
// that. The first refusal ends the step, so a step reports one problem at a time.
ScriptStep ReadStep(const json& j, int index) {
    if (!j.is_object()) Refuse("a step must be an object");
    StepFields f(j);
    ScriptStep step;
    step.index = index;
    step.kind = KindOf(f.String("do", true));
    ReadKindFields(f, step);
    f.RefuseUnread();
    return step;
}

}  // namespace

// These names are what scripts write in "do" as well as what failure messages show, so changing
// one changes the script format.
const char* StepKindName(StepKind kind) {
    switch (kind) {
        case StepKind::Wait:
            return "wait";
        case StepKind::WaitUntil:
            return "waitUntil";
        case StepKind::Click:
            return "click";
        case StepKind::Drag:
            return "drag";
        case StepKind::Type:
            return "type";
        case StepKind::Press:
            return "press";
        case StepKind::Hold:
            return "hold";
        case StepKind::Release:
            return "release";
        case StepKind::Screenshot:
            return "screenshot";
        case StepKind::Expect:
            return "expect";
        case StepKind::Quit:
            return "quit";
        case StepKind::EnterMode:
            return "enterMode";
        case StepKind::NetworkMode:
            return "networkMode";
        case StepKind::Look:
            return "look";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// All or nothing: the first step that is refused ends the parse with its message, and no partial
// script is returned. The result holds either a script or an error text.
ScriptParseResult ParseScript(std::string_view text, std::string source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return {std::nullopt, source + ": not valid JSON: " + e.what()};
    }
    if (!doc.is_object() || !doc.contains("steps"))
        return {std::nullopt, source + ": must be an object with a \"steps\" array"};
    // "steps" is known to be present here, so any other size means that there are further keys.
    if (doc.size() != 1) return {std::nullopt, source + ": only the key \"steps\" is allowed"};
    const json& steps = doc["steps"];
    if (!steps.is_array()) return {std::nullopt, source + ": \"steps\" must be an array"};
    // The source is copied, not moved, because the messages in the loop below still need it. An
    // empty "steps" array passes and gives a script with no steps.
    Script script{source, {}};
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            script.steps.push_back(ReadStep(steps[i], static_cast<int>(i)));
        } catch (const Refusal& r) {
            return {std::nullopt, source + ": steps[" + std::to_string(i) + "]: " + r.reason};
        } catch (const json::exception& e) {
            return {std::nullopt, source + ": steps[" + std::to_string(i) + "]: " + e.what()};
        }
    }
    return {std::move(script), {}};
}

// The path serves as the source name, so messages from reading and from parsing both begin with
// the file.
ScriptParseResult LoadScript(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadFile(file);
    if (!text) return {std::nullopt, file.string() + ": cannot be read"};
    return ParseScript(*text, file.string());
}

}  // namespace engine::automation
