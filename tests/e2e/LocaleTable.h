// SPDX-License-Identifier: MIT
#pragma once
// The shipped localization table (assets/localization/MainLocales.csv), read
// independently of the program so that a test knows what a person should see:
// the text of an id in one language. The file's first row names the columns,
// its second row the language codes ("zh-CN", "en-US").

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmara_test {

class LocaleTable {
  public:
    // Null (and *error says why) when the file cannot be read.
    static std::optional<LocaleTable> Load(const std::filesystem::path& file, std::string* error);
    // The table of the source tree.
    static std::filesystem::path ShippedFile();

    // The text of `id` in `language`; none when the id or the language is
    // missing or the text is empty.
    std::optional<std::string> Text(const std::string& id, const std::string& language) const;

  private:
    std::vector<std::string> languages_;                    // by column
    std::map<std::string, std::vector<std::string>> rows_;  // id -> all columns
};

}  // namespace velmara_test
