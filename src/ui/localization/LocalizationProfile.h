// SPDX-License-Identifier: MIT
#pragma once
// One language's view of the localization table.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Velmara3D::UI::Basic::Localization {

// Built by FromCsv from the table text; a plain value afterwards (main thread).
//
// Table layout: row 0 holds the language display names, row 1 the language codes, one per
// column; column 0 is free for remarks, column 1 holds the text id, the texts of each language
// stand in the columns from 2 on.
struct LocalizationProfile {
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Dictionary = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

    // Text id -> text of this language (ordinal keys).
    Dictionary data;
    // One line per entry of `data`, in table order: id, ", ", text. For inspection only.
    std::vector<std::string> dataView;
    // The code that was asked for (also when the table lacks it).
    std::string languageCode;
    // Row 0 of the chosen column.
    std::string languageName;

    // Builds the profile for `localeName`. The language column is the first column from 2 on
    // whose row-1 cell equals `localeName` exactly, else column 2. For every row from 2 on, the
    // first occurrence of an id wins; each later occurrence of a non-blank id logs the warning
    // "[LocalizationProfile] Duplicated Id : <id>". A row too short for the language column adds
    // nothing (its id then shows as itself). A table of exactly two rows gives an empty profile.
    // Returns nullopt, with an error in the engine log, for a broken table: fewer than two
    // records, or a row 0 too short for the chosen column.
    static std::optional<LocalizationProfile> FromCsv(std::string_view asset,
                                                      std::string_view localeName);

    // The text of `id`, or null when this profile has no entry for it. The pointer lives as
    // long as the profile is not changed.
    const std::string* Find(std::string_view id) const;
};

}  // namespace Velmara3D::UI::Basic::Localization
