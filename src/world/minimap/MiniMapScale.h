// SPDX-License-Identifier: MIT
#pragma once
// The map's scale bar and north arrow. Every frame it picks the longest
// length of `scaleLevels` whose line fits in `maxLineLength` at the map's
// current pixels per metre, shows it as "<metres>m" with a line that long,
// turns the direction holder with the map and keeps the north label upright.
// When no length fits (a list without a short enough entry) the last, the
// shortest, is shown, drawn longer than the limit. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Velmara3D::World {

class MiniMap;

class MiniMapScale : public engine::Component {
  public:
    engine::Ref<engine::Object> scaleLine;
    engine::Ref<MiniMap> miniMap;
    engine::Ref<engine::ui::Text> scaleText;
    std::vector<float> scaleLevels;  // metres, longest first
    int currentScaleLevel = 0;       // -1 while the list is empty
    float maxLineLength = 200;       // canvas units
    engine::Ref<engine::Object> directionHolder;
    float directionOffset = 0;  // degrees
    engine::Ref<engine::Object> northLabel;

    // The index shown at `pixelsPerMetre`: the first length that fits, else
    // the last; -1 for an empty list.
    static int PickScaleLevel(const std::vector<float>& levels, float pixelsPerMetre, float maxLineLength);
    // "200m", "0.5m": the length as plain number text and "m".
    static std::string ScaleText(float metres);

    void Update() override;
};

}  // namespace Velmara3D::World
