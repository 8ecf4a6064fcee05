// SPDX-License-Identifier: MIT
#include "src/accounts/SignOutHooks.h"

#include <utility>

namespace Velmara3D::AccountManagement {

namespace {

std::function<void()>& StopHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& StartupHook() {
    static std::function<void()> hook;
    return hook;
}

void Call(const std::function<void()>& hook) {
    if (!hook) return;
    // A copy, so that a hook may replace itself while it runs.
    auto run = hook;
    run();
}

}  // namespace

void SignOutHooks::SetStopConnection(std::function<void()> stop) { StopHook() = std::move(stop); }

void SignOutHooks::SetMarkStartupDone(std::function<void()> mark) {
    StartupHook() = std::move(mark);
}

void SignOutHooks::StopConnection() { Call(StopHook()); }

void SignOutHooks::MarkStartupDone() { Call(StartupHook()); }

}  // namespace Velmara3D::AccountManagement
