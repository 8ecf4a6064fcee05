// SPDX-License-Identifier: MIT
#pragma once
// Builders of the two editors' on-screen parts.

#include "engine/core/Object.h"
#include "src/stickers/ui/CommentWritingDialog.h"
#include "src/stickers/ui/StickerWritingDialog.h"

namespace Velmara3D::Multiplayer::Stickers {

// The sticker editor under `parent` (an interface object that fills a
// canvas), closed until the posting mode opens it.
StickerWritingDialog* BuildStickerWritingDialog(engine::Object& parent);

}  // namespace Velmara3D::Multiplayer::Stickers
