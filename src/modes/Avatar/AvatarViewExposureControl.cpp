// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarViewExposureControl.h"

namespace Velmara3D::Modes::PersonViewMode {

// Copies the sky's solar time before evaluating the curve, so the exposure matches this frame;
// without a sky it follows the last solarTime kept.
void AvatarViewExposureControl::Update() {
    if (engine::env::SkyTimeWeather* sky = environmentManager ? environmentManager() : nullptr)
        solarTime = static_cast<float>(sky->Clock().SolarTime());
    if (engine::render::Camera* camera = volume.get(); camera && !exposureCurve.Keys().empty())
        camera->exposure = exposureCurve.Evaluate(solarTime);
}

}  // namespace Velmara3D::Modes::PersonViewMode
