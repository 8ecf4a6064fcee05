// SPDX-License-Identifier: MIT
#include "src/world/site/SiteData.h"

#include <algorithm>

namespace Velmara3D::World {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace {

// Linear search that returns the first match, or null. The pointer leads into `list` itself, so it
// dangles once that vector reallocates. The key's member is passed in, so one body serves all
// three lookups.
template <class T, class K>
const T* FindBy(const std::vector<T>& list, std::string_view key, K T::*field) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& t) { return t.*field == key; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Summed anew on each call: floors of 3, 3 and 4 give 10, no floors give 0.
float SiteData::Building::height() const {
    float h = 0;
    for (const Floor& f : floors) h += f.height;
    return h;
}

const SiteData::RoadNode* SiteData::FindNode(std::string_view key) const {
    return FindBy(nodes, key, &RoadNode::key);
}

const SiteData::Building* SiteData::FindBuilding(std::string_view buildingId) const {
    return FindBy(buildings, buildingId, &Building::buildingId);
}

const SiteData::FocalPoint* SiteData::FindFocalPoint(std::string_view id) const {
    return FindBy(focalPoints, id, &FocalPoint::id);
}

}  // namespace Velmara3D::World
