// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizationProfile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/ui/localization/CsvHelper.h"

namespace Velmara3D::UI::Basic::Localization {

namespace {

// Builds one language's id-to-text map from the whole table. FromCsv has CsvHelper split the text,
// picks the language column from the code row, checks that the name row reaches it, and then
// collects the ids and texts of the remaining rows. Find reads the finished map. Blank lines are
// dropped by the helper, so row numbers here count non-empty records.
constexpr size_t kIdColumn = 1;
constexpr size_t kFirstLanguageColumn = 2;

bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// Column of `localeName` in the code row. Columns 0 and 1 are remarks and ids, never a
// language, so an empty or odd code cannot pick them up.
size_t FindLanguageColumn(const CsvHelper::Record& codes, std::string_view localeName) {
    // With the codes "", "id", "en", "de", asking for "de" gives column 3, while "fr" matches
    // nothing and falls back to column 2.
    for (size_t column = kFirstLanguageColumn; column < codes.size(); ++column) {
        if (codes[column] == localeName) return column;
    }
    return kFirstLanguageColumn;
}

}  // namespace

std::optional<LocalizationProfile> LocalizationProfile::FromCsv(std::string_view asset,
                                                                std::string_view localeName) {
    // The helper is a local, so the reader is released on every way out of this function.
    CsvHelper csv{std::string(asset)};
    const std::vector<CsvHelper::Record> records = csv.ReadAll();
    csv.Dispose();

    if (records.size() < 2) {
        engine::Log::Error(
            "[LocalizationProfile] Broken localization table: it needs a row of language names "
            "and a row of language codes.");
        return std::nullopt;
    }
    const size_t column = FindLanguageColumn(records[1], localeName);
    // Checked once here, because the name is read from this column without a further check below.
    if (records[0].size() <= column) {
        engine::Log::Error("[LocalizationProfile] Broken localization table: no language name in "
                           "column " +
                           std::to_string(column) + " for \"" + std::string(localeName) + "\".");
        return std::nullopt;
    }

    LocalizationProfile profile;
    profile.languageCode = std::string(localeName);
    profile.languageName = records[0][column];
    for (size_t row = 2; row < records.size(); ++row) {
        const CsvHelper::Record& record = records[row];
        if (record.size() <= kIdColumn) continue;
        const std::string& id = record[kIdColumn];
        if (profile.data.contains(id)) {
            // Rows without an id, such as spacers, share the same blank key; they are skipped
            // without a warning.
            if (!IsBlank(id)) engine::Log::Warning("[LocalizationProfile] Duplicated Id : " + id);
            continue;
        }
        // A short row is not stored and so does not claim its id: a later full row with the same
        // id is still taken.
        if (record.size() <= column) continue;
        profile.data.emplace(id, record[column]);
        profile.dataView.push_back(id + ", " + record[column]);
    }
    return profile;
}

const std::string* LocalizationProfile::Find(std::string_view id) const {
    // The transparent hash and equality let the view be looked up directly, without building a
    // temporary std::string.
    auto it = data.find(id);
    return it == data.end() ? nullptr : &it->second;
}

}  // namespace Velmara3D::UI::Basic::Localization
