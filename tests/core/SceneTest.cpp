// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Registers scenes and templates as small builder lambdas, creates them by index or name, and
// checks which objects exist afterwards. LoadSceneNow and Instantiate finish within the call,
// while the asynchronous loads need the runtime to be stepped before their result can be seen.
// This component counts the Awake calls that can already find an object named "second", which
// tells whether waking waits for the builder to finish. The counter is static and shared by all
// instances, so the test resets it first.
struct Marker : Component {
    static inline int awakeSeeingSibling = 0;
    void Awake() override {
        if (runtime().FindObject("second")) ++awakeSeeingSibling;
    }
};
}  // namespace

TEST(Scenes, AsyncLoadReportsProgressAndSingleReplacesAdditiveKeeps) {
    Runtime rt;
    rt.RegisterScene(0, "A", [](Scene&, Runtime&) { Object::Create("inA"); });
    rt.RegisterScene(1, "B", [](Scene&, Runtime&) { Object::Create("inB"); });
    rt.LoadSceneNow(0);
    Object* keeper = Object::Create("keeper");
    rt.DontDestroyOnLoad(keeper);
    auto op = rt.LoadSceneAsync(1, LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    rt.Step(0.01);
    // Loading takes two frames: the first brings the progress to 0.9, and the second activates the
    // scene and sets isDone.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    rt.Step(0.01);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(rt.FindObject("inA"), nullptr);
    EXPECT_NE(rt.FindObject("inB"), nullptr);
    // An additive load leaves the earlier scene active, so the index is still 0.
    EXPECT_EQ(rt.activeScene()->buildIndex(), 0);

    auto unload = rt.UnloadSceneAsync(1);
    rt.Step(0.01);
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(rt.FindObject("inB"), nullptr);

    rt.LoadSceneAsync(1, LoadSceneMode::Single);
    rt.StepFrames(2);
    EXPECT_EQ(rt.FindObject("inA"), nullptr);
    EXPECT_NE(rt.FindObject("inB"), nullptr);
    // Replacing the scenes removed inA, but keeper was taken out of that by DontDestroyOnLoad.
    EXPECT_NE(rt.FindObject("keeper"), nullptr);
    EXPECT_EQ(rt.LoadSceneAsync(7), nullptr);
}

TEST(Scenes, LoadByTheRegisteredName) {
    Runtime rt;
    // The indices 3 and 5 leave gaps, so a lookup by name must return the registered number and
    // not the position in the list.
    rt.RegisterScene(3, "Login", [](Scene&, Runtime&) { Object::Create("inLogin"); });
    rt.RegisterScene(5, "Main", [](Scene&, Runtime&) { Object::Create("inMain"); });
    EXPECT_EQ(rt.SceneBuildIndex("Main"), 5);
    EXPECT_EQ(rt.SceneBuildIndex("main"), -1) << "names are compared exactly";
    auto op = rt.LoadSceneAsync("Main");
    ASSERT_TRUE(op);
    rt.StepFrames(2);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(rt.GetSceneByBuildIndex(5), nullptr);
    EXPECT_NE(rt.FindObject("inMain"), nullptr);
    EXPECT_EQ(rt.FindObject("inLogin"), nullptr);
    EXPECT_EQ(rt.LoadSceneAsync("Lobby"), nullptr);
}

TEST(Scenes, ActivationWaitsForTheWholeSceneAndTemplates) {
    Runtime rt;
    Marker::awakeSeeingSibling = 0;
    rt.RegisterScene(0, "A", [](Scene&, Runtime&) {
        // The component is added before "second" exists. The count reaches 1 only if Awake is held
        // back until the whole builder has returned.
        Object::Create("first")->AddComponent<Marker>();
        Object::Create("second");
    });
    rt.LoadSceneNow(0);
    EXPECT_EQ(Marker::awakeSeeingSibling, 1);

    rt.RegisterTemplate("thing", [](Object& root) {
        Object* child = Object::Create("second", &root);
        child->AddComponent<Marker>();
    });
    rt.RegisterTemplate("hidden", [](Object&) {}, /*active=*/false);
    Object* t = rt.Instantiate("thing");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->activeInHierarchy());
    EXPECT_EQ(Marker::awakeSeeingSibling, 2);
    EXPECT_FALSE(rt.Instantiate("hidden")->activeSelf());
    ScopedLogCapture logs;
    EXPECT_EQ(rt.Instantiate("missing"), nullptr);
    EXPECT_TRUE(logs.Contains("missing"));
}
