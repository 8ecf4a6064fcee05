// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace Velmara3D::ServerConnection {

// Percent-encodes `text` so that it stays one path segment of a URL: every
// byte but the unreserved ones (A-Z, a-z, 0-9, '-', '.', '_', '~') becomes
// "%XX" with upper-case hex, so '/', '?', '#', '%' and spaces cannot change
// the path or start a query. A whole segment of "." or ".." has its dots
// encoded too, so that it is not read as a dot segment.
std::string EncodePathSegment(std::string_view text);

}  // namespace Velmara3D::ServerConnection
