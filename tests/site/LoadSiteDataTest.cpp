// SPDX-License-Identifier: MIT
// Site files that must be refused, each with the key path and the reason
// given, built by changing one thing in a small valid site.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "src/world/site/LoadSiteData.h"

namespace Velmara3D::World {
namespace {

using engine::Vector2;
using engine::Vector3;

using nlohmann::json;

// Three nodes, two edges, one building with two floors, one focal point.
json SmallSite() {
    // Parsed afresh on each call, so a test can change its copy without touching another's.
    // Optional keys such as pointRadius and the view distances are left out to let the defaults
    // show. The minimap's left bottom corner has the larger x and z, as the loader demands, so
    // those numbers are not a slip.
    return json::parse(R"({
      "format": 1,
      "ground": {"min": [-50, -50], "max": [50, 50]},
      "roads": {
        "nodes": [{"key": "a", "position": [0, 0, 0]}, {"key": "b", "position": [20, 0, 0]},
                  {"key": "c", "position": [20, 0, 20]}],
        "edges": [{"point1": "a", "point2": "b", "areaWidth": 3},
                  {"point1": "b", "point2": "c", "areaWidth": 2}],
        "chunks": [{"id": 1, "roadNetNodes": ["a", "b", "c"]}]
      },
      "buildings": [{"buildingId": "hall", "buildingName": "hall-name",
                     "footprint": [[-10, 5], [-2, 5], [-2, 15], [-10, 15]],
                     "floors": [{"floorId": "F1", "floorName": "f1", "level": 1, "height": 3},
                                {"floorId": "F2", "floorName": "f2", "level": 2, "height": 3}],
                     "centerFocalPoint": "door"}],
      "focalPoints": [{"id": "door", "position": [-6, 1, 5], "pointNameTextId": "door-name",
                       "targetBuildingId": "hall"}],
      "minimap": {"locatorLeftBottom": [50, 0, 50], "locatorRightTop": [-50, 0, -50],
                  "mapMinViewPointInWorldSpace": [-50, 0, -50],
                  "mapMaxViewPointInWorldSpace": [50, 0, 50], "scaleLevels": [100, 10, 1]}
    })");
}

TEST(LoadSiteData, ReadsASmallSiteWithItsDefaults) {
    auto r = ParseSiteData(SmallSite().dump(), "small.json");
    // Fatal, because the next line dereferences the result; on failure the loader's message is
    // printed.
    ASSERT_TRUE(r.site) << r.error;
    const SiteData& s = *r.site;
    EXPECT_EQ(s.source, "small.json");
    ASSERT_EQ(s.edges.size(), 2u);
    EXPECT_FLOAT_EQ(s.edges[0].areaWidth, 3);
    EXPECT_FLOAT_EQ(s.nodes[0].pointRadius, 2);
    ASSERT_EQ(s.buildings.size(), 1u);
    // The height is not in the file but is the sum of the floors, 3 + 3.
    EXPECT_FLOAT_EQ(s.buildings[0].height(), 6);
    EXPECT_FLOAT_EQ(s.buildings[0].viewDistanceMin, 5);
    EXPECT_FLOAT_EQ(s.buildings[0].viewDistanceMax, 20);
    // The inspection camera's rectangle defaults to the footprint's bounds.
    EXPECT_EQ(s.buildings[0].viewFocusPointMin, (Vector2{-10, 5}));
    // The four corners span x from -10 to -2 and z from 5 to 15, which gives the two points
    // compared here.
    EXPECT_EQ(s.buildings[0].viewFocusPointMax, (Vector2{-2, 15}));
    EXPECT_EQ(s.focalPoints[0].maxObstaclesAllowed, 100);
    // -1 is what an absent key yields. Writing 0 in this site is refused, as the table below
    // shows, because there are no groups to name.
    EXPECT_EQ(s.focalPoints[0].signGroup, -1);
    // The lookup returns a pointer into the site's own node list and not a copy, so it is good
    // only while that list stays in place.
    EXPECT_EQ(s.FindNode("c"), &s.nodes[2]);
    EXPECT_EQ(s.FindNode("d"), nullptr);
}

// One row of the refusal table. A row sets either change or text and leaves the other null; the
// test never calls change when text is set.
struct BrokenCase {
    // Also becomes the test's name once other characters are replaced by underscores, so two rows
    // must still differ after that replacement.
    const char* name;
    // Changes the small site; or, when `text` is set, the whole file text.
    void (*change)(json&);
    // Null and "" are different: the empty-file row sets "", which counts as text and is parsed as
    // it stands.
    const char* text;
    // Compared as a whole, not searched for. Rows about invalid JSON include the JSON library's
    // own wording, so a library update that rewords its errors needs these strings changed.
    const char* expected;  // the message after "broken.json: "
};

// A change should break only one rule, or else the rule the loader meets first must be the one
// expected. Some values are chosen with care: 4294967296 is 2^32 and would become 0, a permitted
// value, if cut to 32 bits before the range check. The crossing footprint's sides 0 and 2 are the
// two diagonals of a square and meet at (5, 5). The thin one encloses 10 * 0.05 / 2 = 0.25.
const BrokenCase kBroken[] = {
    {"missing key", [](json& j) { j["roads"]["edges"][1].erase("areaWidth"); }, nullptr,
     "roads.edges[1].areaWidth: missing"},
    {"missing section", [](json& j) { j.erase("minimap"); }, nullptr, "minimap: missing"},
    {"wrong type", [](json& j) { j["buildings"][0]["floors"][1]["height"] = "3"; }, nullptr,
     "buildings[0].floors[1].height: must be a number, not a string"},
    {"wrong type of a vector",
     [](json& j) {
         // The right type with the wrong length, so the count is reported and not the type.
         j["roads"]["nodes"][0]["position"] = json::array({0, 0});
     },
     nullptr, "roads.nodes[0].position: must hold 3 numbers, not 2"},
    {"fraction for a whole number", [](json& j) { j["buildings"][0]["floors"][0]["level"] = 1.5; },
     nullptr, "buildings[0].floors[0].level: must be a whole number"},
    {"unknown node", [](json& j) { j["roads"]["edges"][1]["point2"] = "z"; }, nullptr,
     "roads.edges[1].point2: names no node \"z\""},
    {"unknown chunk node", [](json& j) { j["roads"]["chunks"][0]["roadNetNodes"][2] = "q"; },
     nullptr, "roads.chunks[0].roadNetNodes[2]: names no node \"q\""},
    {"negative width", [](json& j) { j["roads"]["edges"][0]["areaWidth"] = -2; }, nullptr,
     "roads.edges[0].areaWidth: -2 is out of range [0.05, 50]"},
    {"zero width", [](json& j) { j["roads"]["edges"][0]["areaWidth"] = 0; }, nullptr,
     "roads.edges[0].areaWidth: 0 is out of range [0.05, 50]"},
    {"NaN", nullptr, R"({"format": 1, "ground": {"min": [NaN, 0], "max": [1, 1]}})",
     "not valid JSON: parse error at line 1, column 34: syntax error while parsing value - "
     R"(invalid literal; last read: '"min": [N')"},
    {"infinity", nullptr, R"({"format": 1, "ground": {"min": [1e999, 0]}})",
     "not valid JSON: number overflow parsing '1e999'"},
    {"coordinate too far", [](json& j) { j["focalPoints"][0]["position"][1] = 6000; }, nullptr,
     "focalPoints[0].position[1]: 6000 is out of range [-5000, 5000]"},
    {"huge whole number", [](json& j) { j["roads"]["chunks"][0]["id"] = 1e30; }, nullptr,
     "roads.chunks[0].id: must be a whole number"},
    {"integer past int range",
     [](json& j) { j["focalPoints"][0]["maxObstaclesAllowed"] = 4294967296LL; }, nullptr,
     "focalPoints[0].maxObstaclesAllowed: 4294967296 is out of range [0, 100000]"},
    {"unknown key (a misspelt optional one)",
     [](json& j) { j["roads"]["nodes"][1]["pointRadus"] = 3; }, nullptr,
     "roads.nodes[1].pointRadus: unknown key"},
    {"self edge", [](json& j) { j["roads"]["edges"][1]["point2"] = "b"; }, nullptr,
     "roads.edges[1].point2: joins a node to itself"},
    {"repeated edge, reversed",
     [](json& j) {
         // Edges have no direction: b-a repeats the a-b edge at index 0. The added edge lands at
         // index 2, and the message names its nodes in its own order.
         j["roads"]["edges"].push_back({{"point1", "b"}, {"point2", "a"}, {"areaWidth", 1}});
     },
     nullptr, "roads.edges[2]: repeats the edge between \"b\" and \"a\""},
    {"repeated node key", [](json& j) { j["roads"]["nodes"][2]["key"] = "a"; }, nullptr,
     "roads.nodes[2].key: repeats the node key \"a\""},
    {"key unfit for a path", [](json& j) { j["buildings"][0]["buildingId"] = "main/hall"; },
     nullptr,
     "buildings[0].buildingId: \"main/hall\" may hold only letters, digits, '-', '_' and '.'"},
    {"floors out of order", [](json& j) { j["buildings"][0]["floors"][1]["level"] = 1; }, nullptr,
     "buildings[0].floors[1].level: floors must be listed from the lowest level up"},
    {"repeated floor id", [](json& j) { j["buildings"][0]["floors"][1]["floorId"] = "F1"; },
     nullptr, "buildings[0].floors[1].floorId: repeats the floor id \"F1\""},
    {"no floors", [](json& j) { j["buildings"][0]["floors"] = json::array(); }, nullptr,
     "buildings[0].floors: needs at least one floor"},
    {"crossing footprint",
     [](json& j) { j["buildings"][0]["footprint"] = json::parse("[[0,0],[10,10],[10,0],[0,10]]"); },
     nullptr, "buildings[0].footprint: sides 0 and 2 cross"},
    {"footprint with a repeated corner",
     [](json& j) { j["buildings"][0]["footprint"] = json::parse("[[0,0],[10,0],[10,0],[0,10]]"); },
     nullptr, "buildings[0].footprint: corners 1 and 2 are at the same place"},
    {"footprint folding back on itself",
     [](json& j) { j["buildings"][0]["footprint"] = json::parse("[[0,0],[10,0],[5,0],[5,8]]"); },
     nullptr, "buildings[0].footprint: sides 0 and 1 overlap"},
    {"footprint thinner than a square metre",
     [](json& j) { j["buildings"][0]["footprint"] = json::parse("[[0,0],[10,0],[10,0.05]]"); },
     nullptr, "buildings[0].footprint: encloses less than the smallest area"},
    {"chunk border crossing itself",
     [](json& j) {
         // The new node completes a square with a, b and c, each side 20 long.
         j["roads"]["nodes"].push_back({{"key", "d"}, {"position", {0, 0, 20}}});
         // Taken in this order, side 0 runs from a to c and side 2 from b to d. These are the
         // square's diagonals, which cross at (10, 10); the order a, b, c, d would give a plain
         // border.
         j["roads"]["chunks"][0]["roadNetNodes"] = {"a", "c", "b", "d"};
     },
     nullptr, "roads.chunks[0].roadNetNodes: the border sides 0 and 2 cross"},
    {"two-corner footprint",
     [](json& j) { j["buildings"][0]["footprint"] = json::parse("[[0,0],[10,10]]"); }, nullptr,
     "buildings[0].footprint: needs at least 3 corners, not 2"},
    {"unknown target building", [](json& j) { j["focalPoints"][0]["targetBuildingId"] = "barn"; },
     nullptr, "focalPoints[0].targetBuildingId: names no building \"barn\""},
    {"unknown focal point", [](json& j) { j["buildings"][0]["centerFocalPoint"] = "gate"; },
     nullptr, "buildings[0].centerFocalPoint: names no focal point \"gate\""},
    {"sign group out of range", [](json& j) { j["focalPoints"][0]["signGroup"] = 0; }, nullptr,
     "focalPoints[0].signGroup: names no sign group (there are 0)"},
    {"view distances crossed", [](json& j) { j["buildings"][0]["viewDistanceMax"] = 2; }, nullptr,
     "buildings[0].viewDistanceMax: must not be below viewDistanceMin"},
    {"minimap corners swapped",
     [](json& j) { std::swap(j["minimap"]["locatorLeftBottom"], j["minimap"]["locatorRightTop"]); },
     nullptr,
     "minimap.locatorLeftBottom: must have a larger x and z than locatorRightTop (the map runs "
     "reversed)"},
    {"scale levels not longest first", [](json& j) { j["minimap"]["scaleLevels"][2] = 10; },
     nullptr, "minimap.scaleLevels[2]: lengths must be listed longest first"},
    {"scenery spot at an unknown focal point",
     [](json& j) { j["minimap"]["scenerySpots"] = json::parse(R"([{"focalPoint": "gate", "spotType": 1}])"); },
     nullptr, "minimap.scenerySpots[0].focalPoint: names no focal point \"gate\""},
    {"scenery spot type out of range",
     [](json& j) { j["minimap"]["scenerySpots"] = json::parse(R"([{"focalPoint": "door", "spotType": 16}])"); },
     nullptr, "minimap.scenerySpots[0].spotType: 16 is out of range [0, 15]"},
    {"unknown vegetation group",
     [](json& j) { j["vegetation"] = json::parse(R"([{"group": "palms", "positions": []}])"); },
     nullptr, "vegetation[0].group: \"palms\" is not a vegetation group"},
    {"door without leaves",
     [](json& j) {
         // The other keys are present, so the empty leaf list is the only thing to refuse.
         j["doors"] = json::parse(R"([{"id": "d", "position": [0, 0, 0], "closeStateText": "o",
                                       "openStateText": "c", "doors": []}])");
     },
     nullptr, "doors[0].doors: needs at least one door leaf"},
    {"toggle ids shared by a door and a switch",
     [](json& j) {
         // This door is complete, with one leaf, so that it passes and the loader gets as far as
         // the switch.
         j["doors"] = json::parse(R"([{"id": "t", "position": [0, 0, 0], "closeStateText": "o",
             "openStateText": "c", "doors": [{"position": [0, 0, 0], "closedState": [0, 0, 0],
             "openState": [0, 90, 0]}]}])");
         // Doors, fountains and switches share one set of ids, so a switch may not take a door's
         // id. The later of the two is the one reported.
         j["switches"] = json::parse(R"([{"id": "t", "position": [1, 0, 0], "closeStateText": "o",
                                          "openStateText": "c"}])");
     },
     nullptr, "switches[0].id: repeats the door, fountain or switch id \"t\""},
    {"repeated checkpoint number",
     [](json& j) {
         // The positions differ, so the shared number alone causes the refusal, and it is reported
         // at the second checkpoint.
         j["checkpoints"] = json::parse(R"([{"checkpointNumber": 2, "position": [0, 0, 0]},
                                            {"checkpointNumber": 2, "position": [5, 0, 0]}])");
     },
     nullptr, "checkpoints[1].checkpointNumber: repeats the checkpoint number 2"},
    {"wrong format version", [](json& j) { j["format"] = 2; }, nullptr,
     "format: version 2 is not 1"},
    {"root not an object", nullptr, "[1, 2]", "(root): must be an object, not an array"},
    {"empty file", nullptr, "",
     "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or a literal"},
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of BrokenCase. Without it, a failing row would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; it exists to tie the parameter type to the test below, which runs once for each
// row.
class LoadSiteDataRefuses : public testing::TestWithParam<BrokenCase> {};

TEST_P(LoadSiteDataRefuses, NamingTheFileThePathAndTheReason) {
    const BrokenCase& c = GetParam();
    // The lambda is called on the spot, and only for rows without text. NaN and infinity need the
    // text route, because the JSON library writes such numbers as null when it dumps a document.
    std::string text = c.text ? c.text : [&] {
        json j = SmallSite();
        c.change(j);
        // Turned back into text, so that a changed site passes through the same parser as a file's
        // contents would.
        return j.dump();
    }();
    auto r = ParseSiteData(text, "broken.json");
    EXPECT_FALSE(r.site);
    // The file name leads the message, followed by the key path and the reason. An exact
    // comparison also catches a right reason given at the wrong path.
    EXPECT_EQ(r.error, std::string("broken.json: ") + c.expected);
}

// Test names may hold only letters, digits and underscores and must be unique, so the generator
// replaces everything else: "repeated edge, reversed" becomes "repeated_edge__reversed".
INSTANTIATE_TEST_SUITE_P(Table, LoadSiteDataRefuses, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             std::string n;
                             // Walks the C string to its end. The cast to unsigned char matters
                             // because std::isalnum is undefined for negative values, which a
                             // plain char can have.
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// The table feeds text straight to ParseSiteData; this test goes through the file system instead.
// The error begins with the full path, and CreateSite logs the same text after its own prefix.
TEST(LoadSiteData, RefusesAMissingFileByName) {
    auto path = std::filesystem::path(VELMARA_BINARY_DIR) / "no-such-site.json";
    auto r = LoadSiteData(path);
    EXPECT_FALSE(r.site);
    EXPECT_EQ(r.error, path.string() + ": cannot be read");
}

}  // namespace
}  // namespace Velmara3D::World
