// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace Velmara3D::AccountManagement {

// True when `path` may be appended to the web API's address to fetch an
// avatar picture: a path on that same host. Avatar paths come from the web
// API but also from other players over the network, so anything that could
// lead elsewhere or climb out of the API's folders is refused: the path must
// start with "/" (and not "//"), hold no "@", "\", "://", space or control
// character, and no segment may be "." or ".." (also when its dots are
// percent-encoded).
bool IsSafeAvatarPath(std::string_view path);

}  // namespace Velmara3D::AccountManagement
