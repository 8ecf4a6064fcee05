// SPDX-License-Identifier: MIT
#include "src/ui/function_bar/PlanFunctionBar.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmara3D::UI {
namespace {

// Units get only an icon, since these tests plan entries and open no windows.
std::shared_ptr<FunctionGroup> Group(std::string id, std::vector<std::string> units) {
    auto g = std::make_shared<FunctionGroup>();
    g->groupId = std::move(id);
    for (auto& name : units) {
        auto u = std::make_shared<FunctionUnit>();
        u->icon = name;
        g->functions.push_back(u);
    }
    return g;
}

// "|" for a separator, the unit's icon for a button.
std::string Row(const std::vector<FunctionBarEntry>& entries) {
    std::string row;
    for (auto& e : entries) {
        if (!row.empty()) row += " ";
        // The kind is checked first because a separator has no unit to read an icon from.
        row += e.kind == FunctionBarEntry::Kind::Separator ? std::string("|") : e.unit->icon;
    }
    return row;
}

TEST(PlanFunctionBarTest, NewestGroupFirstWithSeparatorsBetweenGroups) {
    // Index 0 is the newest: B was registered after A.
    auto a = Group("a", {"A1", "A2"});
    auto b = Group("b", {"B1", "B2"});
    EXPECT_EQ(Row(PlanFunctionBar({b, a}, false)), "B1 B2 | A1 A2");
    EXPECT_EQ(Row(PlanFunctionBar({}, false)), "");
}

// In the second case the empty group is skipped in the middle, and D1's group brings the only
// separator, hence "C1 | D1" and not two separators in a row.
TEST(PlanFunctionBarTest, AnEmptyFirstGroupStillCountsAsFirst) {
    auto empty = Group("e", {});
    auto c = Group("c", {"C1"});
    EXPECT_EQ(Row(PlanFunctionBar({empty, c}, false)), "| C1");
    // An empty group after the first adds no separator of its own.
    EXPECT_EQ(Row(PlanFunctionBar({c, empty, Group("d", {"D1"})}, false)), "C1 | D1");
}

// A hidden group differs from an empty one: it does not count as first, so the person group after
// it gives "P1" and not "| P1".
TEST(PlanFunctionBarTest, MultiplayerGroupsShowOnlyInMultiplayer) {
    auto mp = Group(kMultiplayerGroupId, {"Chat"});
    auto person = Group("person", {"P1"});
    EXPECT_EQ(Row(PlanFunctionBar({mp, person}, false)), "P1");
    EXPECT_EQ(Row(PlanFunctionBar({person, mp}, false)), "P1");
    EXPECT_EQ(Row(PlanFunctionBar({mp, person}, true)), "Chat | P1");
}

// Two groups of one unit give three entries: B1's button, a separator, A1's button. The separator
// belongs to the group it precedes, here a, and its unit is null.
TEST(PlanFunctionBarTest, EntriesNameTheirGroupAndUnit) {
    auto a = Group("a", {"A1"});
    auto b = Group("b", {"B1"});
    auto entries = PlanFunctionBar({b, a}, false);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].group, b);
    EXPECT_EQ(entries[0].unit, b->functions[0]);
    EXPECT_EQ(entries[1].group, a);
    EXPECT_EQ(entries[1].unit, nullptr);
    EXPECT_EQ(entries[2].unit, a->functions[0]);
}

}  // namespace
}  // namespace Velmara3D::UI
