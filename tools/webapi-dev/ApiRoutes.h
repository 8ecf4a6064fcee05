// SPDX-License-Identifier: MIT
#pragma once

#include <httplib.h>

#include "tools/webapi-dev/ApiContext.h"

namespace webapi_dev {

// Largest request body accepted, in bytes (1 MiB); longer ones get 413.
inline constexpr std::size_t kMaxRequestBodyBytes = 1024u * 1024u;

// The endpoints the program calls, below the server's root:
//   POST auth/login                {"username","password","client_type"} -> {"access_token"}
//                                  400 wrong credentials, 422 malformed body
//   GET  user/me                   bearer token -> {"id","username","avatar_path"}, 401
//   GET  user/{id}                 bearer token -> {"id","nickname","avatar_path"}, 401, 404
//   GET  game_server/?skip&limit   -> array of servers with their "status"
//   POST game_server/report/{id}   status report -> the updated server, 404, 422
//   GET  static/...                files of DIR/static (update file, avatars)
// Errors carry {"detail": text}. The context must outlive the server.
void RegisterApiRoutes(httplib::Server& server, ApiContext& context, const std::string& dataDir);

}  // namespace webapi_dev
