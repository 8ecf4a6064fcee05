// SPDX-License-Identifier: MIT
#pragma once
// Shared by the account tests: a component that runs avatar routines for a
// test and records what they hand back, and the demo avatar picture's bytes.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/accounts/AccountManager.h"

namespace velmara_test {

// What one GetUserAvatar call handed back.
struct AvatarResult {
    bool called = false;
    Velmara3D::AccountManagement::AvatarPicture picture;
    std::string path;
};

// Runs GetUserAvatar routines as the account bar or the player list would.
class AvatarClient : public engine::Component {
  public:
    std::vector<AvatarResult> results;

    // Starts one look-up; its result lands in results[returned index].
    std::size_t Fetch(Velmara3D::AccountManagement::AccountManager& accounts,
                      const Velmara3D::AccountManagement::UserAccount& user) {
        const std::size_t index = results.size();
        results.emplace_back();
        StartRoutine(accounts.GetUserAvatar(
            user,
            [this, index](Velmara3D::AccountManagement::AvatarPicture p) {
                results[index].called = true;
                results[index].picture = std::move(p);
            },
            [this, index](const std::string& path) { results[index].path = path; }));
        return index;
    }
};

inline std::string DemoPngBytes() {
    std::ifstream in(
        std::string(VELMARA_SOURCE_DIR) + "/tools/webapi-dev/data/static/avatars/demo.png",
        std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace velmara_test
