// SPDX-License-Identifier: MIT
// The sticker layer in the world: the pool under loads and change notices
// (including notices that arrive while a load is under way), the palette
// fallback, the placed card and the posting placeholder's colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/stickers/world/StickerPool.h"
#include "src/stickers/world/StickersUIManager.h"

namespace Velmara3D::Multiplayer::Stickers {
namespace {

using Type = BlogUpdateInfo::BlogUpdateType;

// Stands in for a card in the scene and records what the pool asks of it. Discard() only sets a
// flag: the object stays alive in the test's list, so discards can be counted at the end.
struct FakeSlot : StickerSlot {
    SimplifiedBlogData data;
    bool shown = true;  // a fresh object keeps its template's state
    bool discarded = false;
    void SetShown(bool s) override { shown = s; }
    void Show(const SimplifiedBlogData& d) override { data = d; }
    const SimplifiedBlogData& Data() const override { return data; }
    void Discard() override { discarded = true; }
};

SimplifiedBlogData Sticker(int32_t id, int32_t likes = 0) {
    SimplifiedBlogData s;
    s.id = id;
    s.likeCount = likes;
    s.title = "t" + std::to_string(id);
    return s;
}

// One step of a pool's life.
struct Op {
    enum Kind { Begin, Finish, Fail, Notice } kind;
    std::vector<SimplifiedBlogData> load;  // Finish
    Type type = Type::AddSticker;          // Notice
    SimplifiedBlogData data;               // Notice
};
Op Begin() { return {Op::Begin, {}, {}, {}}; }
Op Finish(std::vector<int32_t> ids) {
    Op op{Op::Finish, {}, {}, {}};
    for (int32_t id : ids) op.load.push_back(Sticker(id));
    return op;
}
Op Fail() { return {Op::Fail, {}, {}, {}}; }
Op Notice(Type t, int32_t id, int32_t likes = 0) { return {Op::Notice, {}, t, Sticker(id, likes)}; }

struct PoolCase {
    std::string name;
    int spares;  // objects in the pool before the first step
    std::vector<Op> ops;
    // (id, likes) of the live entries in pool order
    std::vector<std::pair<int32_t, int32_t>> shown;
    // Live entries and hidden spares together. A discarded object has left the pool and is counted
    // in the next field instead.
    size_t poolSize;
    int discarded;
};

class StickerPoolTable : public ::testing::TestWithParam<PoolCase> {};

TEST_P(StickerPoolTable, LeavesTheLiveEntriesSparesAndDiscardsExpected) {
    const PoolCase& c = GetParam();
    std::vector<std::unique_ptr<FakeSlot>> made;
    StickerPool pool;
    // The pool gets plain pointers and the test keeps ownership. Growing the vector moves only the
    // unique_ptrs, so pointers the pool already holds stay valid.
    pool.instanceNew = [&made] {
        made.push_back(std::make_unique<FakeSlot>());
        return made.back().get();
    };
    // Spares from an earlier load, hidden, with old data.
    if (c.spares > 0) {
        // The first load creates the objects with ids from 100 up, the empty second one turns them
        // all into spares. They keep their old ids, which lets a case prove that notices do not
        // find them.
        pool.BeginLoad();
        std::vector<SimplifiedBlogData> old;
        for (int i = 0; i < c.spares; ++i) old.push_back(Sticker(100 + i));
        pool.FinishLoad(old);
        pool.BeginLoad();
        pool.FinishLoad({});
    }
    for (const Op& op : c.ops) {
        switch (op.kind) {
            case Op::Begin: pool.BeginLoad(); break;
            case Op::Finish: pool.FinishLoad(op.load); break;
            case Op::Fail: pool.FailLoad(); break;
            case Op::Notice: {
                BlogUpdateInfo info;
                info.updateType = op.type;
                info.blogData = op.data;
                pool.Apply(info);
                break;
            }
        }
    }
    std::vector<std::pair<int32_t, int32_t>> shown;
    // Live entries fill the front, from 0 to count() - 1, and spares follow up to size() - 1. A
    // reused spare must have been shown again to pass here.
    for (int i = 0; i < pool.count(); ++i) {
        auto* s = static_cast<FakeSlot*>(pool.at(i));
        EXPECT_TRUE(s->shown) << "live entry " << i << " is hidden";
        shown.emplace_back(s->data.id, s->data.likeCount);
    }
    // Fresh objects start out shown, so a spare passes only if the pool has hidden it.
    for (size_t i = pool.count(); i < pool.size(); ++i)
        EXPECT_FALSE(static_cast<FakeSlot*>(pool.at(i))->shown) << "spare " << i << " is shown";
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(pool.size(), c.poolSize);
    int discarded = 0;
    for (auto& m : made) discarded += m->discarded;
    EXPECT_EQ(discarded, c.discarded);
}

// Notices that arrive between Begin and Finish are held and applied in order once the load is in:
// load {1} with a held add of 7 and an update of 1 gives (1, 3), (7, 0). In the stale spare case,
// 3 first sits in the third object and the next load puts it in the first, while the third keeps
// its old 3 as a spare. The delete must discard the first, which leaves two spares.
const PoolCase kPoolCases[] = {
    {"ALoadOfZeroHidesEverySpare", 3, {Begin(), Finish({})}, {}, 3, 0},
    {"ALoadOfThreeOnOneSpareGrowsThePool", 1, {Begin(), Finish({1, 2, 3})}, {{1, 0}, {2, 0}, {3, 0}}, 3, 0},
    {"ThreeAddsOnOneSpareCreateTwoObjects", 1,
     {Begin(), Finish({}), Notice(Type::AddSticker, 4), Notice(Type::AddSticker, 5),
      Notice(Type::AddSticker, 6)},
     {{4, 0}, {5, 0}, {6, 0}}, 3, 0},
    {"AnUpdateForAnUnknownIdChangesNothing", 0,
     {Begin(), Finish({1}), Notice(Type::UpdateSticker, 9, 7)}, {{1, 0}}, 1, 0},
    {"AnUpdateForAShownIdTakesTheNewData", 0,
     {Begin(), Finish({1, 2}), Notice(Type::UpdateSticker, 2, 7)}, {{1, 0}, {2, 7}}, 2, 0},
    {"AnUpdateNeverTouchesASparesOldData", 2,
     {Begin(), Finish({1}), Notice(Type::UpdateSticker, 101, 7)}, {{1, 0}}, 2, 0},
    {"NoticesDuringTheLoadAreAppliedAfterIt", 0,
     {Begin(), Notice(Type::AddSticker, 7), Notice(Type::UpdateSticker, 1, 3), Finish({1})},
     {{1, 3}, {7, 0}}, 2, 0},
    {"AnAddAlreadyInTheLoadUpdatesInsteadOfDoubling", 0,
     {Begin(), Notice(Type::AddSticker, 1, 2), Finish({1}), Notice(Type::AddSticker, 1, 4)},
     {{1, 4}}, 1, 0},
    {"ADeleteDuringTheLoadRemovesTheLoadedSticker", 0,
     {Begin(), Notice(Type::DeleteSticker, 2), Finish({1, 2, 3})}, {{1, 0}, {3, 0}}, 2, 1},
    {"ADeleteTakesTheLiveEntryNeverAStaleSpare", 0,
     {Begin(), Finish({1, 2, 3}), Begin(), Finish({3}), Notice(Type::DeleteSticker, 3)}, {}, 2, 1},
    {"ADeleteOfAnIdOnlyASpareHoldsChangesNothing", 2,
     {Begin(), Finish({}), Notice(Type::DeleteSticker, 100)}, {}, 2, 0},
    {"LikesAndCommentsAloneChangeNothing", 0,
     {Begin(), Finish({1}), Notice(Type::Like, 1, 9), Notice(Type::AddComment, 1, 9)}, {{1, 0}}, 1, 0},
    {"AFailedLoadShowsNothingAndDropsHeldNotices", 2,
     {Begin(), Notice(Type::AddSticker, 5), Fail()}, {}, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Pool, StickerPoolTable, ::testing::ValuesIn(kPoolCases),
                         [](const auto& info) { return info.param.name; });

// ---- palette and objects

TEST(StickerPalette, OutOfRangeColourIdsFallBackToTheFirstEntry) {
    const auto palette = DefaultStickerPalette();
    ASSERT_GE(palette.size(), 3u);
    const int size = static_cast<int>(palette.size());
    // The cases sit on both edges: size - 1 is the last id with an entry of its own, while -1 and
    // size are the first ones outside and give entry 0.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {2, 2}, {size - 1, size - 1}, {size, 0}, {size + 5, 0}};
    for (auto [colorId, entry] : cases)
        EXPECT_EQ(PaletteEntry(palette, colorId, 1), &palette[entry]) << "colour id " << colorId;
    // An empty palette has no first entry to fall back to, so the result is null and callers have
    // to allow for it.
    EXPECT_EQ(PaletteEntry({}, 0, 1), nullptr);
}

class StickerObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui = BuildStickersUIManager(rt);
        rt.Step(1.0 / 60);
    }
    engine::Runtime rt;
    StickersUIManager* ui = nullptr;
};

TEST_F(StickerObjectsTest, AStickerIsACardAtItsPlaceInItsColourAndAnUnknownColourUsesEntryZero) {
    StickerObject* sticker = MakeStickerCard(rt, ui->stickersTransformParent.get());
    SimplifiedBlogData d = Sticker(3);
    d.positionInWorld = {1, 2, 3};
    d.rotationInWorld = {0, 90, 0};
    d.colorId = 2;
    sticker->Show(d);
    // The colour id indexes the manager's materials directly, so id 2 is the third one.
    EXPECT_EQ(sticker->mainRenderer->material, ui->stickerMaterials[2].material);
    const engine::Vector3 p = sticker->object().transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(sticker->object().transform().eulerAngles().y, 90, 1e-3);
    // The same card is shown again with ids just below and just above the range, so Show() must
    // also replace the material it set before.
    for (int bad : {-1, static_cast<int>(ui->stickerMaterials.size())}) {
        d.colorId = bad;
        sticker->Show(d);
        EXPECT_EQ(sticker->mainRenderer->material, ui->stickerMaterials[0].material) << bad;
    }
}

TEST_F(StickerObjectsTest, ThePreviewIsSeeThroughInItsColourRedWhenRefusedAndRepeatsChangeNothing) {
    engine::Object* o = rt.CreateObject("Preview");
    auto* renderer = o->AddComponent<engine::render::MeshRenderer>();
    auto* preview = o->AddComponent<StickerForPreview>();
    // The renderer is assigned before the first SetMaterial(), which writes the colour to it.
    preview->mainMeshRenderer = renderer;
    preview->SetMaterial(2, false);
    const engine::Color c = ui->stickerMaterials[2].material.color;
    // Only the opacity differs from the palette colour: red, green and blue are kept and alpha
    // becomes a quarter.
    EXPECT_EQ(renderer->material.color, engine::Color(c.r, c.g, c.b, 0.25f));
    renderer->material.color = engine::Color(0, 0, 1, 1);  // would be overwritten by a second apply
    preview->SetMaterial(2, false);
    EXPECT_EQ(renderer->material.color, engine::Color(0, 0, 1, 1));
    // The colour id is the same as before and only the refused flag differs. That alone must count
    // as a change, and plain red then replaces the palette colour.
    preview->SetMaterial(2, true);
    EXPECT_EQ(renderer->material.color, engine::Color(1, 0, 0, 0.25f));
}

// The service object never spawns (its connection failed): the load stops
// waiting for it instead of waiting for ever, and nothing is left held.
TEST(StickersUIManagerLoad, TheWaitForTheServiceEndsWhenTheConnectionFails) {
    engine::Runtime rt;
    engine::Object* n = rt.CreateObject("Network");
    auto* net = n->AddComponent<VelmaraNetworkManager>();
    engine::Object* s = rt.CreateObject("StickersManager");
    s->AddComponent<engine::net::NetworkIdentity>();
    auto* service = s->AddComponent<StickersManager>();
    // The network manager is never started, so the service gets no network id and the load has
    // something to wait for.
    service->networkManager = net;
    StickersUIManager* ui = BuildStickersUIManager(rt);
    ui->manager = service;
    rt.Step(1.0 / 60);
    ui->InitializeStickers();
    // The wait spans frames. After three of them the load must still be pending, or the end seen
    // below would prove nothing.
    for (int i = 0; i < 3; ++i) rt.Step(1.0 / 60);
    EXPECT_TRUE(ui->pool().loading());
    // Called directly in place of a real failed connection. The waiting load notices it in the
    // next frame, hence the one step before the check.
    net->OnDisconnectedFromServer();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(ui->pool().loading());
    EXPECT_EQ(ui->currentStickersCount(), 0);
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::Stickers
