// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>

#include "tools/webapi-dev/GameServerStore.h"
#include "tools/webapi-dev/TokenStore.h"
#include "tools/webapi-dev/UserStore.h"

namespace webapi_dev {

// What the web API's routes share; owned by main for the life of the server.
struct ApiContext {
    ApiContext(UserStore u, GameServerStore s) : users(std::move(u)), servers(std::move(s)) {}
    UserStore users;
    GameServerStore servers;
    TokenStore tokens;
};

}  // namespace webapi_dev
