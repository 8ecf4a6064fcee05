// SPDX-License-Identifier: MIT
#include "src/multiplayer/GameServerSettings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace Velmara3D::Multiplayer::GameServerManagement {

namespace {

using Json = nlohmann::ordered_json;

// Converts the server settings between JSON text and a GameServerSettings record, and refuses
// values that would not fit. ReadGameServerSettingsFile loads the text, passes it to
// ParseGameServerSettings and then applies the stricter rule for day and night lengths. Parsing
// runs one small reader per key, and each returns an empty string for success or the reason for
// refusal. The result carries either settings or an error, except for a missing file, which has
// neither. Writing goes through GameServerSettingsToJson, which can mask the password.
constexpr const char* kMaskedPassword = "********";

// The shortest decimal text that reads back as `value` ("0.1", "-3").
std::string FloatText(float value) {
    // 32 characters hold the shortest form of a float, so the error code of to_chars is not
    // consulted. It writes no terminator; r.ptr marks the end.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// A float as the double with the same shortest decimal form, so 0.1f is
// written as 0.1 rather than 0.10000000149011612.
double FloatForJson(float value) { return std::strtod(FloatText(value).c_str(), nullptr); }

// Names the key but not the value found, so a mistyped admin password is not carried into the log
// with the error.
std::string TypeFault(const char* key, const char* expected) {
    return std::string("the value of \"") + key + "\" is not " + expected;
}

// Each reader leaves `out` unchanged when the key is missing or null, and
// returns an error text when the value does not fit.
std::string ReadInt(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    // A number written with a fraction or exponent is refused even when whole: 5 passes, 5.0 does
    // not.
    if (!it->is_number_integer()) return TypeFault(key, "an integer");
    auto v = it->get<int64_t>();
    // Checked before the cast, which would otherwise wrap: 3000000000 would turn into -1294967296.
    if (v < INT32_MIN || v > INT32_MAX) return TypeFault(key, "a 32-bit integer");
    out = static_cast<int>(v);
    return {};
}

std::string ReadBool(const Json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_boolean()) return TypeFault(key, "true or false");
    out = it->get<bool>();
    return {};
}

std::string ReadFloat(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_number()) return TypeFault(key, "a number");
    double v = it->get<double>();
    // The bound lies just below the largest float, so the narrowing cast stays in range.
    if (!std::isfinite(v) || std::fabs(v) > 3.4e38) return TypeFault(key, "a finite number");
    out = static_cast<float>(v);
    return {};
}

std::string ReadPort(const Json& j, const char* key, uint16_t& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_number_integer()) return TypeFault(key, "an integer");
    auto v = it->get<int64_t>();
    // Without the range check the cast would wrap 70000 to port 4464. 0 is allowed and leaves the
    // choice of port to the system.
    if (v < 0 || v > 65535) return TypeFault(key, "a port from 0 to 65535");
    out = static_cast<uint16_t>(v);
    return {};
}

std::string ReadString(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) return TypeFault(key, "a string");
    out = it->get<std::string>();
    return {};
}

std::string ReadStrings(const Json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_array()) return TypeFault(key, "an array of strings");
    // Collected aside first, so an element of the wrong type leaves `out` untouched instead of
    // half filled.
    std::vector<std::string> values;
    for (const auto& e : *it) {
        if (!e.is_string()) return TypeFault(key, "an array of strings");
        values.push_back(e.get<std::string>());
    }
    out = std::move(values);
    return {};
}

}  // namespace

GameServerSettingsParse ParseGameServerSettings(std::string_view text) {
    GameServerSettingsParse result;
    // With exceptions off, malformed text yields a discarded value, which must be tested before
    // anything else is asked of it.
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        result.error = "the text is not valid JSON";
        return result;
    }
    if (!j.is_object()) {
        result.error = "the text is not a JSON object";
        return result;
    }
    GameServerSettings s;
    // All the readers run, in the order listed, before the loop looks at the first result. When
    // several keys are wrong, the earliest in the list is reported: a bad gameServerId hides a bad
    // port.
    for (const std::string& fault :
         {ReadInt(j, "gameServerId", s.gameServerId),
          ReadBool(j, "enableGameServerTimeSimulation", s.enableGameServerTimeSimulation),
          ReadFloat(j, "dayTimeLength", s.dayTimeLength),
          ReadFloat(j, "nightTimeLength", s.nightTimeLength),
          ReadPort(j, "gameServerPort", s.gameServerPort),
          ReadString(j, "adminPassword", s.adminPassword),
          ReadStrings(j, "clientVersionRequirement", s.clientVersionRequirement)}) {
        if (!fault.empty()) {
            result.error = fault;
            return result;
        }
    }
    // Set only after every reader has passed, so a refused text hands out no partly filled record.
    result.settings = std::move(s);
    return result;
}

std::string GameServerSettingsToJson(const GameServerSettings& s, bool maskPassword) {
    Json j = Json::object();
    j["gameServerId"] = s.gameServerId;
    j["enableGameServerTimeSimulation"] = s.enableGameServerTimeSimulation;
    // Assigning the float directly would widen it and write its long binary expansion.
    j["dayTimeLength"] = FloatForJson(s.dayTimeLength);
    j["nightTimeLength"] = FloatForJson(s.nightTimeLength);
    j["gameServerPort"] = s.gameServerPort;
    // An empty password stays empty even when masked, so the output still shows that none is set.
    // Masked text must not be written to the settings file: reading it back would make the
    // asterisks the password.
    j["adminPassword"] =
        maskPassword && !s.adminPassword.empty() ? std::string(kMaskedPassword) : s.adminPassword;
    j["clientVersionRequirement"] = s.clientVersionRequirement;
    // Replacement characters keep a password with broken UTF-8 from making the dump throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TimeLengthFault(std::string_view key, float minutes) {
    // Both tests are needed: infinity is above 0 but not finite, and NaN fails either one.
    if (std::isfinite(minutes) && minutes > 0) return {};
    std::string fault = "the value of \"" + std::string(key) + "\" is ";
    // A missing key reads as 0, so the two cases cannot be told apart here and share one wording.
    // A length of -3 is quoted as a number.
    if (minutes == 0)
        fault += "missing or 0";
    else if (std::isfinite(minutes))
        fault += FloatText(minutes);
    else
        fault += "not a finite number";
    return fault + "; a length is a number of minutes above 0";
}

GameServerSettingsParse ReadGameServerSettingsFile(const std::filesystem::path& path) {
    GameServerSettingsParse result;
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // Tested ahead of ec, because status may also set ec for a path that does not exist. A missing
    // folder on the way counts as a missing file too.
    if (status.type() == std::filesystem::file_type::not_found) {
        result.fileMissing = true;
        return result;
    }
    const std::string name = path.string();
    if (ec) {
        result.error = "cannot read " + name + ": " + ec.message();
        return result;
    }
    if (std::filesystem::is_directory(status)) {
        result.error = "cannot read " + name + ": it is a folder";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it goes on to the parser and is
    // refused there as invalid JSON.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        result.error = "cannot read " + name + ": " + std::generic_category().message(errno);
        return result;
    }
    result = ParseGameServerSettings(text.str());
    if (result.settings) {
        // Checked here and not in the parser, so ParseGameServerSettings itself accepts text
        // without lengths. Both messages are built before the loop, so the reset inside it cannot
        // affect them.
        for (const std::string& fault :
             {TimeLengthFault("dayTimeLength", result.settings->dayTimeLength),
              TimeLengthFault("nightTimeLength", result.settings->nightTimeLength)}) {
            if (fault.empty()) continue;
            // Dropping the settings keeps the result to one outcome, since callers judge success
            // by their presence.
            result.settings.reset();
            result.error = fault;
            break;
        }
    }
    // Parser and length faults know nothing of the path; the file name is added to both at this
    // one place.
    if (!result.settings) result.error = name + ": " + result.error;
    return result;
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
