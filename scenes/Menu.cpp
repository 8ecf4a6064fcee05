// SPDX-License-Identifier: MIT
#include "scenes/Menu.h"

#include "src/app/DebugHelper.h"

namespace Velmara3D::Scenes {

void PlaceApplicationLog(engine::Runtime& runtime) {
    using Tolvik::VavodIdudazore::Debugging::DebugHelper;
    if (DebugHelper::isInited()) return;
    engine::Object* o = runtime.CreateObject("DebugHelper");
    runtime.DontDestroyOnLoad(o);
    o->AddComponent<DebugHelper>();
}

}  // namespace Velmara3D::Scenes
