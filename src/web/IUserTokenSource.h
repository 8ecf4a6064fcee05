// SPDX-License-Identifier: MIT
#pragma once
// Where the web API client reads the signed-in user's bearer token. The
// account manager implements it and installs itself with
// ServerConnectionManager::SetUserTokenSource; the web layer knows nothing
// more of accounts.

#include <string>

namespace Velmara3D::ServerConnection {

class IUserTokenSource {
  public:
    virtual ~IUserTokenSource() = default;
    // The bearer token, whatever it is (empty for a visitor). Callers never
    // log it.
    virtual std::string UserToken() const = 0;
};

}  // namespace Velmara3D::ServerConnection
