// SPDX-License-Identifier: MIT
#pragma once
// Publishes the application's version (sent in the join handshake) and the reduced-build flag.

#include <string>

#include "engine/core/Component.h"

namespace Velmara3D::ApplicationManagement {

// Scene component. Becomes Instance when it wakes; `version` is filled at start from
// engine::Application::version(). Main thread only.
class ApplicationVersionController : public engine::Component {
public:
    static inline ApplicationVersionController* Instance = nullptr;

    // Empty until start.
    std::string version;
    // A reduced build (configuration); the main menu reads it.
    bool isLite = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Velmara3D::ApplicationManagement
