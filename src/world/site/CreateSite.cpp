// SPDX-License-Identifier: MIT
#include "src/world/site/CreateSite.h"

#include "engine/core/Log.h"
#include "src/world/site/BuildSiteGeometry.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::World {

// Turns a site file into an object tree by loading the records, handing them to a SiteRoot
// component and building geometry beneath it.
engine::Object* CreateSite(engine::Object* parent, const std::filesystem::path& file) {
    SiteLoadResult loaded = LoadSiteData(file);
    if (!loaded.site) {
        engine::Log::Error("Site not loaded: " + loaded.error);
        return nullptr;
    }
    engine::Object* root = engine::Object::Create(kSiteObjectName, parent);
    // The records are moved into the component here, so the geometry below is built from
    // holder->data and no longer from loaded.
    auto* holder = root->AddComponent<SiteRoot>(std::move(*loaded.site));
    BuildSiteGeometry(*root, holder->data);
    return root;
}

}  // namespace Velmara3D::World
