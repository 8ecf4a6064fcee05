// SPDX-License-Identifier: MIT
#pragma once
// Base of scene singletons: `GetInstance()` gives the one live component of
// type T, searching the loaded scenes when none is known yet. The instance is
// forgotten when it is destroyed. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace Tolvik::VavodIdudazore::Debugging {

template <class T>
class SceneSingletonManager : public engine::Component {
public:
    static T* GetInstance() {
        if (!_instance) {
            if (auto* rt = engine::Runtime::Current()) _instance = rt->FindObjectOfType<T>(true);
        }
        return _instance;
    }

    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

protected:
    static inline T* _instance = nullptr;
};

}  // namespace Tolvik::VavodIdudazore::Debugging
