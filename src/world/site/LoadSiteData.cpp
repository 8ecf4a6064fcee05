// SPDX-License-Identifier: MIT
#include "src/world/site/LoadSiteData.h"

#include "engine/core/Files.h"
#include "src/world/site/CheckSiteReferences.h"
#include "src/world/site/ReadSiteRecords.h"
#include "src/world/site/SiteFormatError.h"

namespace Velmara3D::World {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace {

// nlohmann's messages start with "[json.exception.<kind>.<id>] ".
std::string WithoutExceptionTag(const char* what) {
    std::string s = what;
    // Text without a leading bracket, or with no "] " after it, is kept whole.
    if (!s.empty() && s[0] == '[')
        if (auto end = s.find("] "); end != std::string::npos) s.erase(0, end + 2);
    return s;
}

}  // namespace

// Runs parsing, the record pass and the reference pass in that order. result.site is set only
// after all three succeed, so a throw at any point leaves it empty and fills error instead. The
// handlers go from specific to general, since a std::exception handler placed first would also
// take the JSON library's exceptions and lose their wording.
SiteLoadResult ParseSiteData(std::string_view text, std::string source) {
    SiteLoadResult result;
    try {
        auto root = nlohmann::json::parse(text);
        SiteData site = ReadSiteRecords(root);
        CheckSiteReferences(site);
        site.source = source;
        result.site = std::move(site);
    } catch (const SiteFormatError& e) {
        result.error = source + ": " + e.what();
    } catch (const nlohmann::json::exception& e) {
        result.error = source + ": not valid JSON: " + WithoutExceptionTag(e.what());
    } catch (const std::exception& e) {
        // Out of memory and the like; still a refusal, never a crash.
        result.error = source + ": " + e.what();
    }
    return result;
}

SiteLoadResult LoadSiteData(const std::filesystem::path& file) {
    // An unreadable file ends here, with the same "source: reason" message form that ParseSiteData
    // uses.
    auto text = engine::ReadFile(file);
    if (!text) return {std::nullopt, file.string() + ": cannot be read"};
    return ParseSiteData(*text, file.string());
}

}  // namespace Velmara3D::World
