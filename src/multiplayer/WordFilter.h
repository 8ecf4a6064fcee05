// SPDX-License-Identifier: MIT
#pragma once
// The word filter: lists of forbidden words, one word a line, read once when
// it starts. A line's "\r" (files written on another system) is stripped and
// empty lines are no words, so an empty line cannot make every text match.
// A text contains a word when the word occurs anywhere in it, ASCII letters
// compared without case.
//
// A scene component and singleton (`Instance` set when it wakes). Main thread
// only.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Velmara3D::Multiplayer::Utility {

class IllegalWordsChecker : public engine::Component {
  public:
    static inline IllegalWordsChecker* Instance = nullptr;

    std::vector<std::filesystem::path> illegalWordsFiles;  // read when it starts
    std::vector<std::string> _illegalWords;                // lower-cased, in file order
    std::set<std::string> MaskWord;

    // Adds the words of one list's text.
    void AddWords(std::string_view text);
    // Whether `text` contains a listed word.
    bool CheckIllegalWords(std::string_view text) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Velmara3D::Multiplayer::Utility
