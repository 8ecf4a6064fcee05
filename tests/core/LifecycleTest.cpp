// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Appends "<name>.<Callback>" to a shared list for every callback it gets.
class Recorder : public Component {
public:
    // The log is borrowed, so it must stay valid until the last callback, OnDestroy, has been
    // recorded.
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Runs after "Update" has been logged, so whatever it triggers appears behind this component's
    // own entry. Empty means nothing extra happens.
    std::function<void()> onUpdate;
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) { log_->push_back(name_ + "." + what); }
    std::vector<std::string>* log_;
    std::string name_;
};

using Log_ = std::vector<std::string>;

}  // namespace

TEST(Lifecycle, OrderOverTheFirstFramesAndDestroy) {
    Log_ log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    Object* o = Object::Create("a");
    o->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable run inside AddComponent because the object is active; Start is held back
    // until the first frame.
    EXPECT_EQ(log, (Log_{"a.Awake", "a.OnEnable"}));
    log.clear();
    rt.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(log, (Log_{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    log.clear();
    rt.Destroy(o);
    EXPECT_TRUE(log.empty()) << "destroy is deferred to the end of the frame";
    rt.Step(0.01);  // no fixed step this frame
    // The marked object still gets its whole frame, and the teardown callbacks follow LateUpdate,
    // with OnDisable before OnDestroy. Start does not come again.
    EXPECT_EQ(log, (Log_{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, ComponentCreatedDuringAFrameStartsInTheNextOne) {
    Log_ log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    Object* o = Object::Create("a");
    auto* a = o->AddComponent<Recorder>(&log, "a");
    bool added = false;
    a->onUpdate = [&] {
        // The flag limits this to one new component; without it the second frame would add another
        // and change the expected list.
        if (!added) {
            added = true;
            o->AddComponent<Recorder>(&log, "b");
        }
    };
    rt.Step(0.001);  // frames shorter than a fixed step keep FixedUpdate out of the list
    // The new component wakes at once, between a's Update and LateUpdate, but gets no LateUpdate
    // of its own in this frame because it has not started yet.
    EXPECT_EQ(log, (Log_{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                         "a.LateUpdate"}));
    log.clear();
    rt.Step(0.001);
    // The pending Start runs before the Update of any component, so b.Start precedes even
    // a.Update.
    EXPECT_EQ(log, (Log_{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, DestroyedMidFrameStillFinishesTheFrame) {
    Log_ log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    auto* ra = a->AddComponent<Recorder>(&log, "a");
    b->AddComponent<Recorder>(&log, "b");
    rt.Step(0.001);
    log.clear();
    // Here a updates before b, so b is marked while its own Update is still to come. It
    // nevertheless receives both Update and LateUpdate.
    ra->onUpdate = [&] { rt.Destroy(b); };
    rt.Step(0.001);
    EXPECT_EQ(log, (Log_{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                         "b.OnDestroy"}));
    log.clear();
    // The immediate form destroys a while its Update is still on the call stack: OnDisable and
    // OnDestroy fire inside that call, and a gets no LateUpdate.
    ra->onUpdate = [&] { rt.DestroyImmediate(a); };
    rt.Step(0.001);
    EXPECT_EQ(log, (Log_{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectsWakeOnFirstActivation) {
    Log_ log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    Object* parent = Object::Create("p");
    parent->SetActive(false);
    Object* child = Object::Create("c", parent);
    child->AddComponent<Recorder>(&log, "c");
    // A full frame passes without any callback, because a component under an inactive parent is
    // not even awakened.
    rt.Step(0.01);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    // Activating the parent reaches down to the child and runs both callbacks within SetActive,
    // with no Step needed.
    EXPECT_EQ(log, (Log_{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "c.OnDisable");
    // The child's own flag was never cleared; activeInHierarchy is false only because the parent
    // is off.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST(Lifecycle, RefReadsNoneAfterDestroyAndIdsAreNeverReused) {
    Runtime rt;
    Object* o = Object::Create("a");
    auto* c = o->AddComponent<Component>();
    Ref<Object> ro(o);
    Ref<Component> rc(c);
    int64_t id = o->GetInstanceID();
    rt.Destroy(o);
    rt.Destroy(o);  // idempotent
    // Destroy only marks the object, so the reference stays valid until the frame ends and reads
    // as null after that.
    EXPECT_TRUE(ro);
    rt.Step(0.01);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(ro.get(), nullptr);
    Object* n = Object::Create("b");
    // A strictly greater id means that a remembered id of a destroyed object cannot match a newer
    // one.
    EXPECT_GT(n->GetInstanceID(), id);
    rt.DestroyImmediate(n);
    rt.DestroyImmediate(n == nullptr ? nullptr : static_cast<Object*>(nullptr));
}

TEST(Lifecycle, FindsComponentsByTypeAndInterfaceIncludingInactive) {
    // IThing does not derive from Component, so a search for it has to match a component by an
    // interface it also implements.
    struct IThing {
        virtual ~IThing() = default;
    };
    struct Thing : Component, IThing {};
    Runtime rt;
    Object* root = Object::Create("root");
    Object* hidden = Object::Create("hidden", root);
    hidden->SetActive(false);
    hidden->AddComponent<Thing>();
    EXPECT_EQ(root->GetComponentInChildren<IThing>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<IThing>(true), nullptr);
    EXPECT_EQ(rt.FindObjectsOfType<Thing>().size(), 0u);
    EXPECT_EQ(rt.FindObjectsOfType<Thing>(true).size(), 1u);
    // Unlike the component searches above, Find by name returns an inactive child without being
    // asked to include it.
    EXPECT_EQ(root->Find("hidden"), hidden);
    EXPECT_EQ(root->Find("nope/x"), nullptr);
}

TEST(Lifecycle, ExceptionsInCallbacksAreLoggedNotPropagated) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Runtime rt;
    ScopedLogCapture logs;
    Object::Create("t")->AddComponent<Thrower>();
    // Two frames give two log entries, which shows that a component that threw is still updated in
    // the next frame.
    EXPECT_NO_THROW(rt.StepFrames(2));
    EXPECT_EQ(logs.Count("boom"), 2);
}

TEST(Lifecycle, ReparentingKeepsWorldPosition) {
    Runtime rt;
    Object* a = Object::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalEulerAngles({0, 90, 0});
    Object* b = Object::Create("b");
    b->transform().SetLocalPosition({10, 0, 5});
    // Without a second argument SetParent keeps the world place, so the local one must be worked
    // out anew: b lies (0, 0, 5) from a, which after a's 90 degree yaw is local (-5, 0, 0).
    b->SetParent(a);
    Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // +z of a points along world +x after a 90 degree yaw.
    Vector3 f = a->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
}
