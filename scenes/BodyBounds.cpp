// SPDX-License-Identifier: MIT
#include "scenes/BodyBounds.h"

#include "engine/replication/BodySync.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {

// Copies the site's ground rectangle into the static box that BodySync holds, or clears that box
// when the object is null or carries no SiteRoot.
void SetBodyBoundsFromSite(engine::Object* site) {
    auto* root = site ? site->GetComponent<World::SiteRoot>() : nullptr;
    if (!root) {
        engine::net::BodySync::allowedBounds.reset();
        return;
    }
    const auto& g = root->data.ground;
    // The rectangle's y is the world's z; with the ground at 0 the box runs from -10 to 150 in
    // height.
    engine::net::BodySync::allowedBounds =
        engine::net::BodyBounds{{g.min.x, g.height - kBodyDepthBelowGround, g.min.y},
                                {g.max.x, g.height + kBodyHeightAboveGround, g.max.y}};
}

}  // namespace Velmara3D::Scenes
