// SPDX-License-Identifier: MIT
#include "src/app/GizmoHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::Debugging {
namespace {

// Checks how debug shapes are queued on a GizmoHelper and handed to a drawing pass. The static
// DrawGizmo goes through Instance and needs a started helper, since starting creates the queue;
// without one the shape is dropped and an error logged. DrawGizmoNonStatic works on the helper it
// is called on and creates the queue if needed. DrawQueuedGizmos passes the records to a callback
// in queue order and empties the queue, and shapes that no pass has drawn are cleared by the next
// frame.
class GizmoHelperTest : public testing::Test {
protected:
    engine::Runtime rt;
};

// What a drawing pass draws from each record: a line between its two ends, a dot around its
// centre with its radius, each in its own colour, whichever way it was queued.
TEST_F(GizmoHelperTest, TheDrawingPassDrawsEachLineBetweenItsEndsAndEachDotWithItsRadius) {
    auto* helper = engine::Object::Create("Gizmos")->AddComponent<GizmoHelper>();
    // The step starts the helper; before that the static call below would drop its line.
    rt.Step(1.0 / 60);
    // The type of the second argument picks the shape: a Vector3 makes a line to that end, a float
    // makes a dot with that radius.
    GizmoHelper::DrawGizmo(Gizmo({1, 2, 3}, engine::Vector3{4, 5, 6}, engine::Color::Red()));
    helper->DrawGizmoNonStatic(Gizmo({7, 8, 9}, 0.5f, engine::Color::Blue()));
    std::vector<std::string> drawn;
    auto text = [](engine::Vector3 v) {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
               std::to_string(static_cast<int>(v.z));
    };
    helper->DrawQueuedGizmos([&](const Gizmo& g) {
        // An unexpected colour becomes "?", so a mismatch shows up in the compared text.
        const std::string colour = g.color == engine::Color::Red() ? "red" : g.color == engine::Color::Blue() ? "blue" : "?";
        if (g.gizmoType == GizmoType::Line)
            drawn.push_back("line " + text(g.pos1) + " to " + text(g.pos2) + " " + colour);
        else
            drawn.push_back("dot " + text(g.pos1) + " r " + std::to_string(g.r).substr(0, 3) + " " + colour);
    });
    // The radius 0.5 prints as "0.500000" and is cut to its first three characters, "0.5".
    EXPECT_EQ(drawn, (std::vector<std::string>{"line 1,2,3 to 4,5,6 red", "dot 7,8,9 r 0.5 blue"}));
}

TEST_F(GizmoHelperTest, DrawingPassTakesQueuedGizmosInOrderAndEmptiesTheQueue) {
    auto* helper = engine::Object::Create("Gizmos")->AddComponent<GizmoHelper>();
    EXPECT_EQ(GizmoHelper::Instance, helper);
    rt.Step(1.0 / 60);  // started: the queue exists
    GizmoHelper::DrawGizmo(Gizmo({0, 0, 0}, engine::Vector3{1, 0, 0}, engine::Color::Red()));
    GizmoHelper::DrawGizmo(Gizmo({2, 0, 0}, 0.25f, engine::Color::Green()));

    std::vector<GizmoType> drawn;
    helper->DrawQueuedGizmos([&](const Gizmo& g) { drawn.push_back(g.gizmoType); });
    EXPECT_EQ(drawn, (std::vector<GizmoType>{GizmoType::Line, GizmoType::Dot}));
    drawn.clear();
    // A second pass in the same frame finds nothing, so no shape is drawn twice.
    helper->DrawQueuedGizmos([&](const Gizmo& g) { drawn.push_back(g.gizmoType); });
    EXPECT_TRUE(drawn.empty());
}

TEST_F(GizmoHelperTest, QueueStaysBoundedWithoutADrawingPass) {
    auto* helper = engine::Object::Create("Gizmos")->AddComponent<GizmoHelper>();
    rt.Step(1.0 / 60);
    // Five more than the limit are queued within one frame, because a step in between would clear
    // the queue. Only the resulting count is checked, not which shapes are kept.
    for (size_t i = 0; i < GizmoHelper::kMaxQueuedGizmos + 5; ++i) {
        GizmoHelper::DrawGizmo(Gizmo({0, 0, 0}, 1.0f, engine::Color::White()));
    }
    EXPECT_EQ(helper->_gizmoToDraw->size(), GizmoHelper::kMaxQueuedGizmos);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(helper->_gizmoToDraw->empty()) << "undrawn gizmos end with their frame";
}

TEST_F(GizmoHelperTest, QueueingWithoutAHelperIsReportedOnceAndDropped) {
    engine::ScopedLogCapture log;
    GizmoHelper::DrawGizmo(Gizmo({0, 0, 0}, 1.0f, engine::Color::White()));
    GizmoHelper::DrawGizmo(Gizmo({0, 0, 0}, 1.0f, engine::Color::White()));
    EXPECT_EQ(log.Count("[GizmoHelper.DrawGizmo]"), 1);

    auto* helper = engine::Object::Create("Gizmos")->AddComponent<GizmoHelper>();
    // The helper is awake, so Instance is set, but it has no queue yet. This case is logged
    // although the missing helper was already reported above.
    GizmoHelper::DrawGizmo(Gizmo({0, 0, 0}, 1.0f, engine::Color::White()));
    EXPECT_EQ(log.Count("[GizmoHelper.DrawGizmo]"), 2) << "awake but not started yet";
    // Unlike the static call just before it, this one keeps its shape even though the helper has
    // not started.
    helper->DrawGizmoNonStatic(Gizmo({0, 0, 0}, 1.0f, engine::Color::White()));
    ASSERT_TRUE(helper->_gizmoToDraw.has_value()) << "the non-static form creates the queue";
    EXPECT_EQ(helper->_gizmoToDraw->size(), 1u);
}

}  // namespace
}  // namespace Velmara3D::Debugging
