// SPDX-License-Identifier: MIT
#pragma once
// Small UTF-8 helpers for text editing: split into code points and join
// them back. Invalid bytes decode as U+FFFD, one per byte.

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

std::vector<char32_t> DecodeUtf8(std::string_view s);
std::string EncodeUtf8(const std::vector<char32_t>& cps);
void AppendUtf8(std::string& out, char32_t cp);
// UTF-16 code units of one code point (1 or 2).
inline size_t Utf16Units(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }

}  // namespace engine::ui
