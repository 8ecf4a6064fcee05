// SPDX-License-Identifier: MIT
#pragma once
// The posting mode's object template: the mode, its input gate and, for the
// owner only, the sticker editor, the paste window and the preview.

#include <string>

#include "engine/core/Runtime.h"

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr const char* kStickerPostingModeTemplate = "StickerPostingMode";

void RegisterStickerPostingModeTemplate(engine::Runtime& runtime,
                                        const std::string& templateId = kStickerPostingModeTemplate);

}  // namespace Velmara3D::Multiplayer::Stickers
