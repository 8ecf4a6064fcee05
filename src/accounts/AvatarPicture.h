// SPDX-License-Identifier: MIT
#pragma once
// An avatar picture as the account manager hands it out: a decoded RGBA
// picture shared by every holder, or null for "no picture" (a download that
// failed). Shown whole, centred on its middle.

#include <memory>

#include "engine/http/RgbaImage.h"

namespace Velmara3D::AccountManagement {

using AvatarPicture = std::shared_ptr<const engine::http::RgbaImage>;

}  // namespace Velmara3D::AccountManagement
