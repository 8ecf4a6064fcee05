// SPDX-License-Identifier: MIT
#include "src/ui/localization/CsvHelper.h"

namespace Velmara3D::UI::Basic::Localization {

// Turns table text into records in two passes over the quotes. ReadAll walks the stream and cuts
// it into record texts, tracking quotes only to find the real record ends, and hands each text to
// ParseLine, which splits it at commas and removes the quoting. Reading uses up the stream, so a
// second ReadAll finds no more records.
CsvHelper::CsvHelper(std::string text)
    : _reader(std::make_unique<std::istringstream>(std::move(text))) {}

CsvHelper::~CsvHelper() { Dispose(); }

void CsvHelper::Dispose() {
    if (_disposed) return;
    _reader.reset();
    _disposed = true;
}

std::vector<CsvHelper::Record> CsvHelper::ReadAll() {
    std::vector<Record> records;
    if (_disposed || !_reader) return records;

    // Quotes stay in the record text here; ParseLine interprets them. The flag only decides
    // whether a line break ends the record or belongs to a quoted field.
    std::string current;
    bool quoted = false;
    auto finishRecord = [&] {
        if (!current.empty()) records.push_back(ParseLine(current));
        current.clear();
    };
    std::istringstream& in = *_reader;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        const char ch = static_cast<char>(c);
        if (ch == '"') {
            // A doubled quote flips the flag twice and leaves it as it was, so this pass needs no
            // special case for it.
            quoted = !quoted;
            current.push_back(ch);
        } else if (!quoted && ch == '\n') {
            finishRecord();
        } else if (!quoted && ch == '\r' && in.peek() == '\n') {
            // Takes the line feed that was only peeked at, so it does not start the next record.
            in.get();
            finishRecord();
        } else {
            current.push_back(ch);
        }
    }
    finishRecord();
    return records;
}

CsvHelper::Record CsvHelper::ParseLine(std::string_view line) {
    Record fields;
    if (line.empty()) return fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (ch == '"') {
            // The pair is tested before the toggle, otherwise both quotes would be dropped. For
            // example, "x ""y"", z",w gives the two fields x "y", z and w.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (ch == ',' && !quoted) {
            fields.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // field.
            field.clear();
        } else {
            field.push_back(ch);
        }
    }
    fields.push_back(std::move(field));
    return fields;
}

}  // namespace Velmara3D::UI::Basic::Localization
