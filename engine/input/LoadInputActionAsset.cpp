// SPDX-License-Identifier: MIT
#include "engine/input/LoadInputActionAsset.h"

#include <fstream>
#include <sstream>

#include "engine/input/BindingPath.h"

namespace engine::input {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the loader only, turned into the result's error text.
struct LoadError {
    std::string what;
};

// Ends parsing from any depth. Being noreturn, it lets ReadActionType and ReadControlType finish
// on a Fail call without a return value.
[[noreturn]] void Fail(std::string what) { throw LoadError{std::move(what)}; }

// With `required` false, an absent key gives an empty string, which callers treat as "use the
// default". A key that is present but not a string, null included, fails either way.
std::string Text(const Json& json, const char* key, bool required = true) {
    if (!json.contains(key)) {
        if (required) Fail(std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!json[key].is_string()) Fail(std::string("\"") + key + "\" is not a text");
    return json[key].get<std::string>();
}

// An absent key reads as an empty list, so callers can loop without checking first. The empty list
// is static because the function returns a reference, which must outlive the call.
const Json& List(const Json& json, const char* key) {
    static const Json kEmpty = Json::array();
    if (!json.contains(key)) return kEmpty;
    if (!json[key].is_array()) Fail(std::string("\"") + key + "\" is not a list");
    return json[key];
}

std::vector<InputProcessor> Processors(const Json& json) {
    std::vector<InputProcessor> processors;
    for (const Json& entry : List(json, "processors")) {
        std::string error;
        std::optional<InputProcessor> processor = InputProcessor::FromJson(entry, error);
        // The first bad processor rejects the whole list, and with it the file, rather than being
        // skipped.
        if (!processor) Fail(error);
        processors.push_back(*processor);
    }
    return processors;
}

// Parses the path only to check its syntax and returns the original text. Whether the layout or
// control exists is not checked here.
std::string Path(const Json& json, const char* key) {
    std::string path = Text(json, key);
    if (!BindingPath::Parse(path)) Fail("malformed binding path \"" + path + "\"");
    return path;
}

// Reads what is bound to one composite part. A single value is treated as a list of one, so
// "<Keyboard>/a" gives one entry, and a list of a path and an object gives two.
std::vector<InputBinding::Part> PartBindings(const Json& json) {
    std::vector<InputBinding::Part> parts;
    const Json list = json.is_array() ? json : Json::array({json});
    for (const Json& entry : list) {
        if (entry.is_string()) {
            // Wrapping the bare string in an object sends it through the same Path() check as the
            // object form. Its processor list stays empty.
            Json wrapped = {{"path", entry}};
            parts.push_back({Path(wrapped, "path"), {}});
        } else if (entry.is_object()) {
            parts.push_back({Path(entry, "path"), Processors(entry)});
        } else {
            Fail("a composite part must be a path, an object with a path, or a list of them");
        }
    }
    return parts;
}

void ReadComposite(const Json& json, InputBinding& binding, const CompositeRegistry& composites) {
    binding.compositeName = Text(json, "composite");
    std::string error;
    // Parameters are optional; the composite's factory then gets an empty object.
    Json parameters = json.contains("parameters") ? json["parameters"] : Json::object();
    if (!parameters.is_object()) Fail("\"parameters\" is not an object");
    binding.composite = composites.Create(binding.compositeName, parameters, error);
    if (!binding.composite) Fail(error);
    std::span<const std::string_view> names = binding.composite->PartNames();
    // One slot per part name, in PartNames() order. Parts the file leaves out keep an empty slot,
    // so the indexes still line up with the composite.
    binding.parts.resize(names.size());
    if (!json.contains("parts") || !json["parts"].is_object())
        Fail("a composite needs a \"parts\" object");
    for (const auto& [partName, partJson] : json["parts"].items()) {
        auto it = std::find(names.begin(), names.end(), partName);
        if (it == names.end())
            Fail("composite \"" + binding.compositeName + "\" has no part \"" + partName + "\"");
        // The part's position in PartNames() is its slot, whatever order the file uses. If the
        // names were "negative", "positive", a file listing "positive" first would still fill slot
        // 1 with it.
        binding.parts[static_cast<size_t>(it - names.begin())] = PartBindings(partJson);
    }
}

InputBinding Binding(const Json& json, const CompositeRegistry& composites) {
    if (!json.is_object()) Fail("a binding must be an object");
    InputBinding binding;
    // "composite" decides the kind of binding; when it is present, a "path" beside it is not read.
    if (json.contains("composite"))
        ReadComposite(json, binding, composites);
    else
        binding.path = Path(json, "path");
    for (const Json& group : List(json, "groups")) {
        if (!group.is_string()) Fail("a binding group must be a text");
        binding.groups.push_back(group.get<std::string>());
    }
    // These are the processors of the binding as a whole; those of single composite parts were
    // read in PartBindings().
    binding.processors = Processors(json);
    return binding;
}

ActionType ReadActionType(const Json& json) {
    std::string type = Text(json, "type", false);
    // A missing or empty type means a value action.
    if (type.empty() || type == "value") return ActionType::Value;
    if (type == "button") return ActionType::Button;
    Fail("unknown action type \"" + type + "\"");
}

ControlType ReadControlType(const Json& json, ActionType type) {
    std::string text = Text(json, "controlType", false);
    // Without a control type, a button action takes button controls and a value action takes any,
    // which is why the action type must be read first.
    if (text.empty()) return type == ActionType::Button ? ControlType::Button : ControlType::Any;
    if (text == "button") return ControlType::Button;
    if (text == "axis") return ControlType::Axis;
    if (text == "vector2") return ControlType::Vector2;
    Fail("unknown control type \"" + text + "\"");
}

InputAction Action(const Json& json, const CompositeRegistry& composites) {
    if (!json.is_object()) Fail("an action must be an object");
    // Read before the try block so that the handler below can name the action in its message.
    std::string name = Text(json, "name");
    try {
        ActionType type = ReadActionType(json);
        InputAction action(name, type, ReadControlType(json, type));
        if (json.contains("pressPoint")) {
            const Json& point = json["pressPoint"];
            // The range is open at 0 and closed at 1: 0 is rejected, 1 is accepted.
            if (!point.is_number() || !(point.get<float>() > 0 && point.get<float>() <= 1))
                Fail("\"pressPoint\" must be a number above 0 and at most 1");
            action.SetPressPoint(point.get<float>());
        }
        for (const InputProcessor& processor : Processors(json)) action.AddProcessor(processor);
        for (const Json& binding : List(json, "bindings"))
            action.AddBinding(Binding(binding, composites));
        return action;
    } catch (const LoadError& error) {
        // Each level puts its own name in front of the message and throws again, so a bad press
        // point ends up as: map "Gameplay", action "Jump": "pressPoint" must be...
        Fail("action \"" + name + "\": " + error.what);
    }
}

InputActionMap Map(const Json& json, const CompositeRegistry& composites) {
    if (!json.is_object()) Fail("a map must be an object");
    InputActionMap map(Text(json, "name"));
    try {
        // AddAction() refusing an action is reported as a duplicate name. The name is read again
        // from the JSON because the parsed action was a temporary.
        for (const Json& action : List(json, "actions"))
            if (!map.AddAction(Action(action, composites)))
                Fail("action \"" + Text(action, "name") + "\" is listed twice");
    } catch (const LoadError& error) {
        Fail("map \"" + map.Name() + "\", " + error.what);
    }
    return map;
}

ControlScheme Scheme(const Json& json) {
    if (!json.is_object()) Fail("a control scheme must be an object");
    ControlScheme scheme{Text(json, "name"), {}};
    for (const Json& device : List(json, "devices")) {
        if (!device.is_object())
            Fail("control scheme \"" + scheme.name + "\": a device must be an object");
        // A missing or non-boolean "optional" counts as false, so the device is then required.
        bool optional = device.contains("optional") && device["optional"].is_boolean() &&
                        device["optional"].get<bool>();
        scheme.devices.push_back({Text(device, "layout"), optional});
    }
    return scheme;
}

InputActionAsset Asset(const Json& json, const CompositeRegistry& composites) {
    if (!json.is_object()) Fail("the file must hold an object");
    InputActionAsset asset(Text(json, "name"));
    for (const Json& scheme : List(json, "controlSchemes"))
        asset.ControlSchemes().push_back(Scheme(scheme));
    for (const Json& mapJson : List(json, "maps")) {
        InputActionMap map = Map(mapJson, composites);
        // Copied before the map is moved into the asset, because the duplicate message still needs
        // the name afterwards.
        std::string name = map.Name();
        if (!asset.AddMap(std::move(map))) Fail("map \"" + name + "\" is listed twice");
    }
    return asset;
}

}  // namespace

InputAssetLoadResult ParseInputActionAsset(std::string_view text,
                                           const CompositeRegistry& composites) {
    InputAssetLoadResult result;
    // The last argument turns off parse exceptions, so malformed text comes back as a discarded
    // value, tested next.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    try {
        // Assigned only once the whole asset has been built, so a failure part way leaves `asset`
        // empty.
        result.asset = Asset(json, composites);
    } catch (const LoadError& error) {
        result.error = error.what;
    } catch (const std::exception& error) {
        // LoadError does not derive from std::exception, hence two handlers. This one turns
        // exceptions from the libraries used, such as JSON type errors, into error text.
        result.error = error.what();
    }
    return result;
}

InputAssetLoadResult LoadInputActionAsset(const std::filesystem::path& file,
                                          const CompositeRegistry& composites) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read " + file.string()};
    std::ostringstream text;
    // An empty file yields empty text, which the parser then reports as not valid JSON.
    text << in.rdbuf();
    InputAssetLoadResult result = ParseInputActionAsset(text.str(), composites);
    // Only parse errors get the file name here; the read error above already holds the path.
    if (!result.error.empty()) result.error = file.filename().string() + ": " + result.error;
    return result;
}

}  // namespace engine::input
