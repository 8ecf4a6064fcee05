// SPDX-License-Identifier: MIT
#include "scenes/MiniMap.h"

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Buildings.h"
#include "scenes/Places.h"
#include "src/modes/PersonViewMode/PlayerSignMiniMapElement.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/ButtonExtension.h"
#include "src/world/minimap/MapFunctionWindow.h"
#include "src/world/focal/InfoInspectionPanel.h"
#include "src/world/minimap/MapManager.h"
#include "src/world/minimap/MiniMap.h"
#include "src/world/minimap/MiniMapScale.h"
#include "src/world/minimap/MiniMapToolBar.h"
#include "src/world/minimap/markers/MiniMapBuilding.h"
#include "src/world/minimap/markers/MiniMapScenerySpot.h"
#include "src/world/minimap/markers/ScenerySpot.h"
#include "src/world/minimap/site/SiteMapPicture.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::Place;

// The window and its parts, canvas units.
constexpr Vector2 kMapWindowSize{380, 440};
// The buttons (28 high), the viewport's top inset and the compass's height all derive from this.
// The row starts 4 below the content's top and ends at 38, and the viewport begins at 34 + 8 = 42,
// so 4 units stay free between them.
constexpr float kToolBarHeight = 34;
constexpr float kInset = 8;
constexpr engine::Color kViewportColour{0.12f, 0.14f, 0.16f, 1};
constexpr engine::Color kButtonColour{0.18f, 0.2f, 0.24f, 0.9f};  // the tool bar's normal colour
constexpr engine::Color kPlayerSignColour{1.0f, 0.45f, 0.1f, 1};
constexpr Vector2 kPlayerSignSize{26, 26};
constexpr engine::Color kBuildingMarkColour{0.62f, 0.22f, 0.16f, 1};
constexpr engine::Color kFloorMarkColour{0.2f, 0.45f, 0.75f, 0.9f};
constexpr engine::Color kSpotMarkColour{0.1f, 0.45f, 0.3f, 1};
constexpr engine::Color kMarkLabelColour{0.08f, 0.08f, 0.1f, 1};
constexpr Vector2 kMarkSize{22, 22};
// The scenery spots' pictures by spot type.
constexpr const char* kScenerySpotSprites[] = {"icons/map-spot-view.png", "icons/map-spot-garden.png",
                                               "icons/map-spot-water.png"};

// Returns a pointer into the SiteRoot component, not a copy, so it must not be kept beyond the
// root's life. It is null when the scene has no SiteRoot, and callers must check for that.
const World::SiteData* Site(engine::Runtime& rt) {
    auto* root = rt.FindObjectOfType<World::SiteRoot>(true);
    return root ? &root->data : nullptr;
}

// Fills the parent with centred text. It takes no raycasts, so a click on a button's label goes to
// the button's own background. The caller sets the text or adds a LocalizedText.
engine::ui::Text* AddLabel(Object& parent, const char* name, int fontSize) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    engine::ui::GetRectTransform(o)->Stretch();
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = static_cast<float>(fontSize);
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

// A tool bar button: a tinted background whose colour the bar sets, and a
// label, a text id of the table or (for the zoom signs) a plain sign.
UI::Basic::ButtonExtension* AddButton(Object& parent, const char* name, const char* label, float width, float x,
                                      bool localized = true) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    // Anchored to the middle of the parent's left edge, so x is the distance of the button's left
    // side from that edge, whatever the parent's width.
    Place(o, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {width, kToolBarHeight - 6}, {x, 0});
    o->AddComponent<engine::ui::Image>();
    o->AddComponent<engine::ui::Button>();
    auto* styled = o->AddComponent<UI::Basic::ButtonExtension>();
    styled->buttonStyle = UI::Basic::ButtonExtension::ButtonStyle::Custom;
    styled->buttonColor = kButtonColour;
    engine::ui::Text* text = AddLabel(*o, "Label", localized ? 16 : 20);
    // A plain sign is written straight into the text. The extension's text handling is switched
    // off, and its textDisplay and text stay unset, so no table lookup is involved for "+" or the
    // minus sign.
    if (!localized) {
        text->SetText(label);
        styled->useText = false;
        return styled;
    }
    // The LocalizedText sits on the same object as the Text that shows its result. The extension
    // gets both this display and the text id.
    styled->textDisplay = text->object().AddComponent<UI::Basic::Localization::LocalizedText>();
    styled->text = UI::Basic::Localization::LocalizedString(std::string(label));
    return styled;
}

// Needs a button that carries an engine Button, as those from AddButton do. The listener holds a
// Ref rather than a bare pointer, so a click after the bar is gone does nothing. `act` is a plain
// function pointer, so the lambdas passed in cannot capture; they get the bar as their argument.
void Bind(UI::Basic::ButtonExtension* button, World::MiniMapToolBar* bar, void (*act)(World::MiniMapToolBar&)) {
    engine::Ref<World::MiniMapToolBar> ref(bar);
    button->GetComponent<engine::ui::Button>()->onClick.AddListener([ref, act] {
        if (World::MiniMapToolBar* b = ref.get()) act(*b);
    });
}

// Lays the buttons out by fixed x positions: focus 0 to 92, zoom in 100 to 134, zoom out 140 to
// 174, then the selector from 184 to 364. 364 is also kMapWindowSize's width less both insets (380
// - 16). A wider button means moving everything to its right.
void BuildToolBar(Object& content, World::MiniMap& map) {
    Object* row = engine::ui::CreateUIObject("ToolBar", &content);
    Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kInset, kToolBarHeight}, {0, -4});
    auto* bar = row->AddComponent<World::MiniMapToolBar>();
    bar->miniMap = &map;
    bar->focusButton = AddButton(*row, "FocusButton", "minimap-focus", 92, 0);
    Bind(bar->focusButton.get(), bar, [](World::MiniMapToolBar& b) { b.ToggleFocus(); });
    // The zoom buttons are only bound to the bar. The focus and direction buttons are also stored
    // in its fields, so the bar can reach them later.
    Bind(AddButton(*row, "ZoomInButton", "+", 34, 100, false), bar, [](World::MiniMapToolBar& b) { b.ZoomUp(); });
    Bind(AddButton(*row, "ZoomOutButton", "\u2212", 34, 140, false), bar,
         [](World::MiniMapToolBar& b) { b.ZoomDown(); });
    // Both direction buttons hang under one object, so the bar can address the pair through
    // directionSelector. Their x positions count from this object's left edge: 0 to 86 and 92 to
    // 178, within its 180.
    Object* selector = engine::ui::CreateUIObject("DirectionSelector", row);
    Place(selector, {0, 0}, {0, 1}, {0, 0.5f}, {180, 0}, {184, 0});
    bar->directionSelector = selector;
    bar->northButton = AddButton(*selector, "NorthButton", "minimap-north", 86, 0);
    // Direction mode 0 belongs to the north button and mode 1 to the free one; the numbers must
    // agree with what SetDirectionMode expects.
    Bind(bar->northButton.get(), bar, [](World::MiniMapToolBar& b) { b.SetDirectionMode(0); });
    bar->freeDirectionButton = AddButton(*selector, "FreeButton", "minimap-free", 86, 92);
    Bind(bar->freeDirectionButton.get(), bar, [](World::MiniMapToolBar& b) { b.SetDirectionMode(1); });
}

// The scale bar at the lower left of the map and the compass at its upper right.
void BuildScale(Object& content, World::MiniMap& map, const World::SiteData* site) {
    // The scale and the compass are children of the content, not of the viewport, so the
    // viewport's mask does not cut them and they do not move with the map root.
    Object* scale = engine::ui::CreateUIObject("Scale", &content);
    Place(scale, {0, 0}, {0, 0}, {0, 0}, {172, 36}, {kInset + 6, kInset + 6});
    auto* plate = scale->AddComponent<engine::ui::Image>();  // keeps the text legible on any ground
    plate->color = {1, 1, 1, 0.6f};
    plate->raycastTarget = false;
    auto* bar = scale->AddComponent<World::MiniMapScale>();
    bar->miniMap = &map;
    // Without a site the component keeps its own default levels.
    if (site) bar->scaleLevels = site->minimap.scaleLevels;
    // The line starts 6 units inside the plate, so at full length it ends at 166 and leaves the
    // same 6 units free on the right of the 172 wide plate. Change the two widths together.
    bar->maxLineLength = 160;
    Object* line = engine::ui::CreateUIObject("ScaleLine", scale);
    // The pivot is at the lower left, so a change of the line's width moves only its right end.
    // The line takes up heights 6 to 10 of the plate, and the text begins at 11.
    Place(line, {0, 0}, {0, 0}, {0, 0}, {100, 4}, {6, 6});
    auto* lineImage = line->AddComponent<engine::ui::Image>();
    lineImage->color = {0.1f, 0.1f, 0.1f, 1};
    lineImage->raycastTarget = false;
    bar->scaleLine = line;
    Object* label = engine::ui::CreateUIObject("ScaleText", scale);
    Place(label, {0, 0}, {0, 0}, {0, 0}, {120, 22}, {6, 11});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 16;
    text->color = {0.08f, 0.08f, 0.08f, 1};
    text->alignment = engine::ui::TextAnchor::LowerLeft;
    text->raycastTarget = false;
    bar->scaleText = text;

    // The compass turns with the map; its arrow points along the holder's x
    // axis and its "N" sits upright beyond the tip.
    Object* compass = engine::ui::CreateUIObject("Compass", &content);
    // Anchored to the content's upper left corner, with the centre 30 to the right and 34 + 8 + 30
    // = 72 down. Measured from the viewport's corner that is 22 in and 30 down. The pivot is the
    // centre, so turning the holder keeps it in place.
    Place(compass, {0, 1}, {0, 1}, {0.5f, 0.5f}, {24, 24}, {kInset + 22, -kToolBarHeight - kInset - 30});
    bar->directionHolder = compass;
    // The map shows world +z downward while it is not turned, and the site's
    // north is +z: the arrow (pointing along +x) turns a quarter clockwise.
    bar->directionOffset = -90;
    Object* arrow = engine::ui::CreateUIObject("Arrow", compass);
    engine::ui::GetRectTransform(arrow)->Stretch();
    auto* dial = arrow->AddComponent<engine::ui::Image>();
    dial->sprite = "icons/map-player.png";
    dial->color = {0.85f, 0.15f, 0.15f, 1};
    dial->raycastTarget = false;
    Object* north = engine::ui::CreateUIObject("NorthLabel", compass);
    // Placed 21 units along the holder's x axis, past the arrow's tip at 12 (half of 24), so it
    // travels round with the holder. The scale gets the label as a separate object, which lets it
    // be turned back upright on its own.
    Place(north, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {21, 0});
    bar->northLabel = north;
    engine::ui::Text* n = AddLabel(*north, "Text", 15);
    n->SetText("N");
    n->color = {0.85f, 0.15f, 0.15f, 1};
}

// Opens the information panel of what a map marker stands for under the
// map's canvas: a building (an inspectable itself), any other inspectable,
// or a focal point.
void OpenLandmarkPanel(engine::Component* target, Object* canvas) {
    using namespace Functions::Inspection;
    // A marker with no target or a map with no canvas opens nothing.
    if (!target || !canvas) return;
    // Focal points are tested first because they go to their own OpenInspectionPanel overload.
    if (auto* point = dynamic_cast<FocalPoint*>(target)) {
        OpenInspectionPanel(*canvas, *point);
        return;
    }
    // The target is only known as a Component, so the interface has to be found at run time. The
    // cast gives null for a component that is not inspectable, and then no panel opens.
    IInspectable* inspectable = dynamic_cast<IInspectable*>(target);
    if (inspectable) OpenInspectionPanel(*canvas, *inspectable);
}

// Builds the window top down: frame, viewport with the map component, map root with the picture,
// then the scale and the tool bar. Those last two take a reference to the map, so the map must
// exist before them.
void BuildMapWindow(Object& root) {
    UI::MakeInterfaceObject(root);
    UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = kMapWindowSize, .minSize = {300, 300}});
    Object& content = *parts.content;
    // May be null. The map then keeps its default view bounds and the scale its default levels,
    // and the window is still built.
    const World::SiteData* site = Site(root.runtime());

    Object* view = engine::ui::CreateUIObject("Viewport", &content);
    engine::ui::GetRectTransform(view)->Stretch({kInset, kInset}, {kInset, kToolBarHeight + kInset});
    // Cuts the map root and everything below it at the viewport's edges, since the map can be
    // larger than the viewport or moved partly out of it.
    view->AddComponent<engine::ui::RectMask2D>();
    view->AddComponent<engine::ui::Image>()->color = kViewportColour;
    auto* map = view->AddComponent<World::MiniMap>();
    map->viewport = view;
    if (site) {
        map->mapMinViewPointInWorldSpace = site->minimap.mapMinViewPointInWorldSpace;
        map->mapMaxViewPointInWorldSpace = site->minimap.mapMaxViewPointInWorldSpace;
    }
    Object* mapRoot = engine::ui::CreateUIObject("MapRoot", view);
    // The map root is centred in the viewport, and the picture stretches over it, so the picture
    // follows each move, turn and resize of the root. The 100 by 100 is only its size at creation.
    Place(mapRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    map->mapRoot = mapRoot;
    Object* picture = engine::ui::CreateUIObject("MapImage", mapRoot);
    engine::ui::GetRectTransform(picture)->Stretch();
    auto* image = picture->AddComponent<engine::ui::Image>();
    // Refers to the picture by id alone; BuildMiniMap stores it in the renderer under the same id.
    image->sprite = kSiteMapPicture;
    // Leaves pointer hits over the picture to the viewport's own image, which is on the object
    // that carries the map component.
    image->raycastTarget = false;
    map->mapImage = picture;

    BuildScale(content, *map, site);
    BuildToolBar(content, *map);
    map->showInspection = OpenLandmarkPanel;
    root.AddComponent<World::MapFunctionWindow>()->miniMap = map;
}

void BuildPlayerSign(Object& root) {
    UI::MakeInterfaceObject(root);
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kPlayerSignSize);
    // syncRotation keeps its default here, whereas the building and scenery markers switch it off
    // for the sake of their names.
    root.AddComponent<World::MiniMapObject>();
    auto* image = root.AddComponent<engine::ui::Image>();
    image->sprite = "icons/map-player.png";
    image->color = kPlayerSignColour;
    // The arrow lets clicks through to a marker lying beneath it.
    image->raycastTarget = false;
    root.AddComponent<Modes::PersonViewMode::PlayerSignMiniMapElement>();
}

// A clickable picture with its localized name below it.
World::MiniMapLandmarkPoint* BuildLandmarkPoint(Object& parent, World::MiniMapObject* placed, const char* sprite,
                                                engine::Color colour) {
    // Shared by the building and scenery markers. `placed` is the MiniMapObject on the marker's
    // root. Only the picture reacts to clicks, because the label below it takes no raycasts.
    Object* o = engine::ui::CreateUIObject("NamePoint", &parent);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kMarkSize);
    auto* picture = o->AddComponent<engine::ui::Image>();
    picture->color = colour;
    auto* point = o->AddComponent<World::MiniMapLandmarkPoint>();
    point->_miniMapObject = placed;
    point->pointSprite = sprite;
    point->pointImage = picture;
    // As in Bind, the listener checks a Ref, so it never calls a point that is gone.
    engine::Ref<World::MiniMapLandmarkPoint> ref(point);
    o->AddComponent<engine::ui::Button>()->onClick.AddListener([ref] {
        if (World::MiniMapLandmarkPoint* p = ref.get()) p->OnClick();
    });
    Object* label = engine::ui::CreateUIObject("Label", o);
    // Hangs from the middle of the picture's lower edge with a gap of 1 unit. Its width of 200
    // leaves room for names far wider than the 22 unit picture.
    Place(label, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {200, 22}, {0, -1});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->color = kMarkLabelColour;
    text->alignment = engine::ui::TextAnchor::UpperCenter;
    text->raycastTarget = false;
    // No text id is set here, as the template does not know which place it will mark.
    label->AddComponent<UI::Basic::Localization::LocalizedText>();
    point->label = text;
    point->labelMinFontSize = 13;
    point->labelMaxFontSize = 18;
    point->fontSizeMultiplier = 3;
    return point;
}

// A building's marker: a house at its centre point with its name; for a
// building with an interior also a plate above it naming the floor in view,
// shown once the map is zoomed in to the building's inside view.
void BuildBuildingMarker(Object& root) {
    UI::MakeInterfaceObject(root);
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kMarkSize);
    auto* placed = root.AddComponent<World::MiniMapObject>();
    placed->syncRotation = false;  // names stay upright when the map turns
    auto* marker = root.AddComponent<World::MiniMapBuilding>();
    marker->buildingNamePoint = BuildLandmarkPoint(root, placed, "icons/map-building.png", kBuildingMarkColour);
    // Makes the plate of one floor on demand and returns it as a child of the marker. The index
    // counts from 0 while the object's name counts from 1, so index 0 gives "Floor 1".
    marker->makeFloorObject = [](World::MiniMapBuilding& b, int index) {
        Object* plate = engine::ui::CreateUIObject("Floor " + std::to_string(index + 1), &b.object());
        Place(plate, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {44, 18}, {0, 2});
        auto* back = plate->AddComponent<engine::ui::Image>();
        back->color = kFloorMarkColour;
        back->raycastTarget = false;
        engine::ui::Text* text = AddLabel(*plate, "Text", 13);
        auto* name = text->object().AddComponent<UI::Basic::Localization::LocalizedText>();
        const auto* building = b.targetBuildingController.get();
        // With no target building or an index past its floors, the plate is still made but gets no
        // floor name. A negative index fails the test too, since the cast turns it into a huge
        // number.
        if (building && static_cast<size_t>(index) < building->floors.size())
            name->text = UI::Basic::Localization::LocalizedString(building->floors[static_cast<size_t>(index)].floorName);
        // The plates of all floors take the same place above the house, so each starts hidden and
        // has to be activated when its floor is in view.
        plate->SetActive(false);
        return plate;
    };
}

// A scenery spot's marker: its picture by type and its focal point's name,
// fading in above the spot's zoom level.
void BuildScenerySpotMarker(Object& root) {
    UI::MakeInterfaceObject(root);
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kMarkSize);
    auto* placed = root.AddComponent<World::MiniMapObject>();
    placed->syncRotation = false;
    auto* marker = root.AddComponent<World::MiniMapScenerySpot>();
    auto* group = root.AddComponent<engine::ui::CanvasGroup>();
    // The group sits on the root, so its alpha covers picture and label together. Starting at 0
    // keeps a new marker from flashing up before its zoom level has been looked at.
    group->alpha = 0;
    marker->canvasGroup = group;
    // The first sprite only fills the place until the spot's type is known; the full table is
    // copied into spotSprites below. The table's order is therefore part of the site data's
    // meaning of spotType.
    marker->landmarkPoint = BuildLandmarkPoint(root, placed, kScenerySpotSprites[0], kSpotMarkColour);
    marker->spotSprites.assign(std::begin(kScenerySpotSprites), std::end(kScenerySpotSprites));
}

// One ScenerySpot on the focal point of every scenery spot of the site.
void BuildScenerySpots(engine::Runtime& rt, const World::SiteData& site) {
    // Needs the focal points to exist already. An entry whose focal point is not found is skipped,
    // and the others are still placed.
    for (const auto& s : site.minimap.scenerySpots) {
        Functions::Inspection::FocalPoint* point = FindSiteFocalPoint(rt, s.focalPoint);
        if (!point) continue;
        // The component goes on the focal point's own object, so it shares that object's position
        // and lifetime. It names its marker template by id, which BuildMiniMap has registered
        // before this runs.
        auto* spot = point->object().AddComponent<World::ScenerySpot>();
        spot->focalPoint = point;
        spot->scenerySpotTemplate = kMiniMapScenerySpotTemplate;
        spot->spotType = s.spotType;
        spot->minimumZoomLevel = s.minimumZoomLevel;
    }
}

}  // namespace

// Registers only the builder functions. Each runs when its template is instantiated, so nothing is
// created here.
void RegisterMiniMapTemplates(engine::Runtime& rt) {
    rt.RegisterTemplate(kMapWindowTemplate, BuildMapWindow);
    rt.RegisterTemplate(kMiniMapPlayerSignTemplate, BuildPlayerSign);
    rt.RegisterTemplate(kMiniMapBuildingTemplate, BuildBuildingMarker);
    rt.RegisterTemplate(kMiniMapScenerySpotTemplate, BuildScenerySpotMarker);
}

void BuildMiniMap(engine::Runtime& rt, engine::Object* site, bool server) {
    // Done before the check below, so the templates are registered on every call, even when the
    // registry already exists.
    RegisterMiniMapTemplates(rt);
    // A second call stops here and adds no second registry, spots or picture.
    if (World::MapManager::Instance) return;
    Object* registryObject = rt.CreateObject("MapManager");
    auto* registry = registryObject->AddComponent<World::MapManager>();
    auto* root = site ? site->GetComponent<World::SiteRoot>() : nullptr;
    // Without a site root the registry stays in the scene, but it has no corner locators, and
    // neither spots nor a picture are made.
    if (!root) return;
    const World::SiteData::Minimap& m = root->data.minimap;
    // The locators are children of the registry's object and go with it. Their positions are the
    // world points of the map's lower left and upper right corners.
    Object* lb = Object::Create("LocatorLeftBottom", registryObject);
    lb->transform().SetPosition(m.locatorLeftBottom);
    Object* rt2 = Object::Create("LocatorRightTop", registryObject);
    rt2->transform().SetPosition(m.locatorRightTop);
    registry->locatorLeftBottom = lb;
    registry->locatorRightTop = rt2;
    // A server needs just the registry and its corners.
    if (server) return;
    BuildScenerySpots(rt, root->data);
    // Without a render system no picture is drawn. The picture uses the same two corners as the
    // locators, so marker positions and the drawn ground agree; change them together.
    if (auto* render = rt.GetSystem<engine::render::RenderSystem>())
        render->pictures().Set(kSiteMapPicture,
                               World::DrawSiteMapPicture(root->data, m.locatorLeftBottom, m.locatorRightTop));
}

// Makes a new unit on each call, so every function group can hold its own. The window is given as
// a template id, so RegisterMiniMapTemplates must have run before the unit opens it.
std::shared_ptr<UI::FunctionUnit> MapFunctionUnit(engine::Object& controlTarget) {
    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->icon = "icons/map.png";
    unit->functionName = UI::Basic::Localization::LocalizedString(std::string("fw-map"));
    unit->functionWindow = kMapWindowTemplate;
    unit->controlTarget = &controlTarget;
    unit->buttonName = "MapButton";
    return unit;
}

}  // namespace Velmara3D::Scenes
