// SPDX-License-Identifier: MIT
// Moving many objects to the end of their siblings at once gives the order
// that moving them one by one gives; and the transform change count moves
// with every change of place and of parent, and only then.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Runs two parameterised suites over small object hierarchies. The first builds the same tree
// twice, moves the named objects singly in one and with a single call in the other, and compares
// both as one printed line of names. The second applies one action to a fresh pair of objects and
// compares two change stamps with the count read just before it. Object::Create takes no runtime
// argument, so each tree and test body makes its Runtime before its objects.
std::string Names(const std::vector<Object*>& objects) {
    std::string out;
    for (Object* o : objects) out += o->name() + " ";
    return out;
}

// Two parents with children a..f and g..h, and roots r1..r3.
struct Tree {
    // Declared first so that it is constructed before the initialisers of p and q call
    // Object::Create, and destroyed after the other members.
    Runtime rt;
    Object* p = Object::Create("p");
    Object* q = Object::Create("q");
    // Holds the children and r1 to r3 but not p and q, so Named cannot find the two parents.
    std::vector<Object*> all;
    Tree() {
        for (const char* n : {"a", "b", "c", "d", "e", "f"}) all.push_back(Object::Create(n, p));
        for (const char* n : {"g", "h"}) all.push_back(Object::Create(n, q));
        for (const char* n : {"r1", "r2", "r3"}) all.push_back(Object::Create(n));
    }
    // Gives null for an unknown name, and the test dereferences the result unchecked, so a case
    // may name only a to h and r1 to r3.
    Object* Named(const std::string& n) const {
        for (Object* o : all)
            if (o->name() == n) return o;
        return nullptr;
    }
    // An untouched tree reads "a b c d e f | g h | p q r1 r2 r3 ": p and q have no parent either,
    // so they count among the roots.
    std::string Order() const {
        return Names(p->children()) + "| " + Names(q->children()) + "| " +
               Names(rt.activeScene()->GetRootObjects());
    }
};

struct MoveCase {
    std::string name;
    std::vector<std::string> moved;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase; failures then show the case name instead of raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SetAsLastSiblings : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SetAsLastSiblings, GivesTheOrderOfOneByOneMoves) {
    std::string want;
    {
        // The inner block ends this tree, and its runtime with it, before atOnce creates another,
        // so two runtimes are not alive together.
        Tree oneByOne;
        for (const std::string& n : GetParam().moved) oneByOne.Named(n)->SetAsLastSibling();
        want = oneByOne.Order();
    }
    Tree atOnce;
    std::vector<Object*> moved;
    for (const std::string& n : GetParam().moved) moved.push_back(atOnce.Named(n));
    // For a, b, a, c the single moves leave p with d e f b a c: the second move of a puts it
    // behind b, so the batch call must let the last mention of an object decide.
    Object::SetAsLastSiblings(moved);
    EXPECT_EQ(atOnce.Order(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetAsLastSiblings,
    ::testing::Values(MoveCase{"None", {}}, MoveCase{"AlreadyLast", {"f"}},
                      MoveCase{"ReversedHalf", {"c", "b", "a"}},
                      MoveCase{"InterleavedParentsAndRoots", {"b", "g", "r1", "a", "r2", "d"}},
                      MoveCase{"TwiceTakesTheLaterPlace", {"a", "b", "a", "c"}},
                      MoveCase{"EveryChild", {"f", "e", "d", "c", "b", "a", "h", "g"}}),
    [](const auto& info) { return info.param.name; });

struct ChangeCase {
    std::string name;
    std::function<void(Object& o, Object& other)> act;
    bool changes;       // the global count moves
    bool chainChanges;  // o's chain reads as changed
    // The default keeps o a root, so a case names this only when it needs other as the parent.
    bool oUnderOther = false;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class TransformChangeCount : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TransformChangeCount, MovesWithEveryChangeOfPlaceOrParent) {
    Runtime rt;
    Object* o = Object::Create("o");
    Object* other = Object::Create("other");
    // Starting away from the origin makes the later SetPosition({1, 0, 0}) a real move.
    other->transform().SetPosition({5, 0, 0});
    if (GetParam().oUnderOther) o->SetParent(other, false);
    // Read after the setup, so that creating, placing and parenting the objects do not count as
    // the change under test.
    const uint64_t before = Transform::ChangeCount();
    GetParam().act(*o, *other);
    EXPECT_EQ(Transform::ChangeCount() != before, GetParam().changes);
    // ChainChangedAt is compared on the same scale as the global count: a value above the earlier
    // count means that o or something above it changed since.
    EXPECT_EQ(o->transform().ChainChangedAt() > before, GetParam().chainChanges);
}

// AnotherObjectMovedLeavesTheChainAlone and TheParentMoved run the same action and differ only in
// whether o hangs under other, which isolates the effect of the chain.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformChangeCount,
    ::testing::Values(
        ChangeCase{"ReadingChangesNothing",
                   [](Object& o, Object&) {
                       (void)o.transform().position();
                       (void)o.transform().rotation();
                       (void)o.transform().lossyScale();
                   },
                   false, false},
        ChangeCase{"SetPosition", [](Object& o, Object&) { o.transform().SetPosition({1, 2, 3}); }, true, true},
        ChangeCase{"SetLocalPosition", [](Object& o, Object&) { o.transform().SetLocalPosition({1, 0, 0}); }, true,
                   true},
        ChangeCase{"SetLocalRotation",
                   [](Object& o, Object&) { o.transform().SetLocalRotation(Quaternion::Euler({0, 90, 0})); }, true,
                   true},
        ChangeCase{"SetRotation",
                   [](Object& o, Object&) { o.transform().SetRotation(Quaternion::Euler({0, 90, 0})); }, true, true},
        ChangeCase{"SetLocalScale", [](Object& o, Object&) { o.transform().SetLocalScale({2, 2, 2}); }, true, true},
        ChangeCase{"SetLocalEulerAngles",
                   [](Object& o, Object&) { o.transform().SetLocalEulerAngles({0, 45, 0}); }, true, true},
        ChangeCase{"Rotate", [](Object& o, Object&) { o.transform().Rotate({0, 10, 0}); }, true, true},
        ChangeCase{"NewParentKeepingLocalPlace",
                   [](Object& o, Object& other) { o.SetParent(&other, false); }, true, true},
        ChangeCase{"SiblingOrderChangesNothing", [](Object& o, Object&) { o.SetAsFirstSibling(); }, false, false},
        ChangeCase{"AnotherObjectMovedLeavesTheChainAlone",
                   [](Object&, Object& other) { other.transform().SetPosition({1, 0, 0}); }, true, false},
        ChangeCase{"TheParentMoved", [](Object&, Object& other) { other.transform().SetPosition({1, 0, 0}); }, true,
                   true, true},
        ChangeCase{"ANewObjectLeavesTheChainAlone", [](Object&, Object&) { Object::Create("new"); }, true, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
