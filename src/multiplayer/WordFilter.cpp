// SPDX-License-Identifier: MIT
#include "src/multiplayer/WordFilter.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace Velmara3D::Multiplayer::Utility {

namespace {

// Loads word lists and tests texts against them. Start feeds each file to AddWords, which fills
// _illegalWords for searching and MaskWord for spotting duplicates; CheckIllegalWords then
// searches the first. Words and texts both pass through Lower, without which the comparison would
// miss differences in case.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

void IllegalWordsChecker::Awake() { Instance = this; }

void IllegalWordsChecker::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void IllegalWordsChecker::Start() {
    for (const auto& path : illegalWordsFiles) {
        std::ifstream in(path, std::ios::binary);
        // An unreadable list is skipped and the remaining ones still load.
        if (!in) {
            engine::Log::Warning("[IllegalWordsChecker.Start] The word list " + path.string() + " cannot be read.");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        AddWords(text.str());
    }
}

void IllegalWordsChecker::AddWords(std::string_view text) {
    size_t start = 0;
    // With "ab\r\n\nCd" the rounds give "ab", an empty line that is skipped, and "cd"; start then
    // becomes 8, past the size of 7, and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(start, end - start);
        if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
        if (!word.empty()) {
            std::string lower = Lower(word);
            // A word already in the set, even from an earlier file, is not listed twice.
            if (MaskWord.insert(lower).second) _illegalWords.push_back(std::move(lower));
        }
        start = end + 1;
    }
}

bool IllegalWordsChecker::CheckIllegalWords(std::string_view text) const {
    const std::string lower = Lower(text);
    // Matches inside longer words too: a listed "cab" matches "Cabin".
    for (const auto& word : _illegalWords)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace Velmara3D::Multiplayer::Utility
