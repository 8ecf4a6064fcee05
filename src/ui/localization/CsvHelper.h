// SPDX-License-Identifier: MIT
#pragma once
// Reader of the localization table: comma-separated records in which a double-quoted field may
// hold commas, line breaks and doubled quotes (a doubled quote inside quotes is one literal quote).

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Velmara3D::UI::Basic::Localization {

// Owns a reader over a copy of the whole table text. Single-use, main thread; after Dispose (or
// destruction) ReadAll returns no records. Disposing twice does nothing.
class CsvHelper {
public:
    using Record = std::vector<std::string>;

    explicit CsvHelper(std::string text);
    ~CsvHelper();
    CsvHelper(const CsvHelper&) = delete;
    CsvHelper& operator=(const CsvHelper&) = delete;

    // Reads every remaining record of the text, in order, each split into its fields.
    // Record ends: a line feed, or a carriage return immediately followed by a line feed, both
    // outside quotes. A lone carriage return is an ordinary character. Blank lines are skipped;
    // an unfinished non-empty record at the end of the text is kept.
    std::vector<Record> ReadAll();

    // Splits one record text into fields. Quotes toggle quoting and are dropped; inside quotes a
    // doubled quote gives one quote. A trailing comma gives an empty last field; an empty text
    // gives no fields.
    static Record ParseLine(std::string_view line);

    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    std::unique_ptr<std::istringstream> _reader;
    bool _disposed = false;
};

}  // namespace Velmara3D::UI::Basic::Localization
