// SPDX-License-Identifier: MIT
#pragma once
// The standard label of a focal point and the label layer it lives in.
//
// The label template (kDescriptionTemplate) builds, on a root that fills its
// layer: "Point" (a dot with the LabelUIProjector), "Line" (the LineDrawer
// with the DescriptionLine) and "Card" (the clickable name with its Button;
// below the name the "Detail" area with the detail text, the more-
// information button "MoreInfo", "Information", which opens the information
// panel of the point, and "Close"). The root carries the
// Description and the CanvasGroup it fades; FocalPoint::Init names it
// "Label <point's object name>". Main thread only.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::Functions::Inspection {

class DescriptionManager;
class FocalPoint;

inline constexpr const char* kDescriptionTemplate = "FocalPointLabel";

// Registers the label template (again is harmless).
void RegisterDescriptionTemplate(engine::Runtime& rt);

// A label layer named `name` filling `parent` (an object under a canvas).
DescriptionManager* CreateDescriptionLayer(engine::Object& parent, std::string name);

}  // namespace Velmara3D::Functions::Inspection
