// SPDX-License-Identifier: MIT
#include "tests/e2e/LocaleTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace velmara_test {

namespace {

// Loads the localization CSV into memory and looks up the text of an id in a language. The parser
// splits the file into rows, Load keeps the second row as the list of languages and stores the
// later rows by id, and Text joins the two: a language's position in its row is also the position
// of its text in an id's row.
constexpr size_t kIdColumn = 1;

// Comma-separated rows; quoted fields may hold commas, line breaks and
// doubled quotes.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // The last row is always the one being filled, so there is one from the start.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, two quotes stand for one: "a ""b""" gives a "b", and the last quote
            // closes the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field.push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::move(field));
            // A moved-from string has no promised content, so it is cleared before the next field.
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line break; taken as two, it would add a row after each line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            rows.back().push_back(std::move(field));
            field.clear();
            rows.emplace_back();
        } else {
            field.push_back(c);
        }
    }
    // Stores a last line that has no line break. After "a,b\n" nothing is pending, and the empty
    // row opened by the break is dropped below.
    if (!field.empty() || !rows.back().empty()) rows.back().push_back(std::move(field));
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace

std::filesystem::path LocaleTable::ShippedFile() {
    return std::filesystem::path(VELMARA_SOURCE_DIR) / "assets/localization/MainLocales.csv";
}

std::optional<LocaleTable> LocaleTable::Load(const std::filesystem::path& file,
                                             std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::vector<std::string>> rows = ParseCsv(text.str());
    if (rows.size() < 2) {
        *error = file.string() + " has no language row";
        return std::nullopt;
    }
    LocaleTable table;
    table.languages_ = rows[1];
    // Rows too short to have an id, such as blank lines, are skipped. If an id comes twice, the
    // later row wins.
    for (size_t i = 2; i < rows.size(); ++i)
        if (rows[i].size() > kIdColumn) table.rows_[rows[i][kIdColumn]] = rows[i];
    return table;
}

std::optional<std::string> LocaleTable::Text(const std::string& id,
                                             const std::string& language) const {
    auto column = std::find(languages_.begin(), languages_.end(), language);
    auto row = rows_.find(id);
    if (column == languages_.end() || row == rows_.end()) return std::nullopt;
    const size_t index = size_t(column - languages_.begin());
    // A row may have fewer fields than there are languages: index 3 needs at least 4.
    if (index >= row->second.size() || row->second[index].empty()) return std::nullopt;
    return row->second[index];
}

}  // namespace velmara_test
