// SPDX-License-Identifier: MIT
#include "scenes/Roads.h"

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"
#include "src/world/roads/NavigationMeshPathFinder.h"
#include "src/world/roads/SiteRoadNet.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {

namespace Roads = Functions::Navigation::RoadSystem;

engine::Object* BuildRoads(engine::Runtime& rt, engine::Object* site, bool server) {
    (void)rt;
    // Stays null for a missing site and for a site without a SiteRoot; both then get a net from
    // empty SiteData.
    const World::SiteRoot* root = site ? site->GetComponent<World::SiteRoot>() : nullptr;
    engine::Object* net = Roads::BuildRoadNet(nullptr, root ? root->data : World::SiteData{});
    // Callers get a net on every path; from here on only the mesh is at stake, and it needs a site
    // and a client.
    if (!site || server) return net;
    const auto began = std::chrono::steady_clock::now();
    engine::nav::LoadedNavMesh loaded = engine::nav::LoadOrBuildNavMesh(
        Roads::SiteNavGeometry(*site), engine::Application::persistentDataPath() / kNavMeshCacheFolder);
    // Not fatal: the net is returned without a mesh set on its path finder, and the scene goes on
    // loading.
    if (!loaded.mesh) {
        engine::Log::Error("Road net: no navigation mesh; routes off the roads are not found");
        return net;
    }
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    engine::Log::Info(std::string("Road net: navigation mesh ") +
                      (loaded.source == engine::nav::NavMeshSource::Cache ? "loaded from " : "built into ") +
                      loaded.file.string() + " in " + std::to_string(static_cast<int>(ms)) + " ms, " +
                      std::to_string(loaded.mesh->polygonCount()) + " polygons");
    // The move has to come after the log line above, which still reads the polygon count through
    // loaded.mesh. It relies on BuildRoadNet having put the path finder on the net's own object.
    net->GetComponent<Roads::NavigationMeshPathFinder>()->navMesh = std::move(loaded.mesh);
    return net;
}

}  // namespace Velmara3D::Scenes
