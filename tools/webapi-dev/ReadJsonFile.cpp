// SPDX-License-Identifier: MIT
#include "tools/webapi-dev/ReadJsonFile.h"

#include <fstream>
#include <sstream>

namespace webapi_dev {

std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    // The last read usually comes up short and sets the fail bit, so gcount() is what keeps its
    // bytes from being dropped.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each piece, so text never outgrows the limit by more than one buffer;
        // exactly 4194304 bytes still pass.
        if (text.size() > kMaxDataFileBytes) {
            *error = path + " is larger than " + std::to_string(kMaxDataFileBytes) + " bytes";
            return std::nullopt;
        }
    }
    // With exceptions off, a syntax error or an empty file gives a discarded value.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        *error = path + " is not valid JSON";
        return std::nullopt;
    }
    return json;
}

}  // namespace webapi_dev
