// SPDX-License-Identifier: MIT
// The sticker store: what it loads and repairs, the notices of each change,
// threads and their counts, what it refuses, and that every committed change
// survives the process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/stickers/BlogJson.h"
#include "src/stickers/ServerLocalStickersData.h"
#include "src/stickers/StickerLimits.h"

namespace Velmara3D::Multiplayer::Stickers {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using Type = BlogUpdateInfo::BlogUpdateType;

// The process id keeps runs side by side apart, the test name keeps the tests of one run apart.
// The name of a parameterised test holds a slash, so its folder lies two levels deep.
// current_test_info() is null outside a running test, so call this from SetUp or a test body, not
// from a constructor of static data.
std::string TestDir() {
    return (fs::temp_directory_path() /
            ("velmara-stickers-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
        .string();
}

// Gives each test an empty folder, a runtime made on first use and a record of the notices raised.
// Open() can be called again after rt_.reset() to load the same folder a second time, as the torn
// journal test does.
class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = TestDir();
        // A folder left by an earlier process with the same id would otherwise be loaded as this
        // test's store.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The runtime goes first, and the store in it with it, so that no store is still at work
        // in the folder when it is removed.
        rt_.reset();
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / "blogData.json"; }
    // ASSERT_TRUE leaves only this helper: a failed write marks the test as failed, but the caller
    // runs on.
    void WriteStore(const std::string& text) const { ASSERT_TRUE(engine::WriteFileAtomic(File(), text)); }
    // The file must exist, and text that is not JSON throws and so fails the test. The json type
    // here keeps the order of keys, and comparing two such objects compares that order too.
    json ReadStore() const { return json::parse(*engine::ReadFile(File())); }

    // A store on this test's folder, loaded, its notices recorded.
    ServerLocalStickersData& Open() {
        if (!rt_) rt_ = std::make_unique<engine::Runtime>();
        auto* store = rt_->CreateObject("store")->AddComponent<ServerLocalStickersData>();
        // Folder, clock and subscription are set before Load(), which reads the folder at once.
        // Subscribing first also means that a notice raised by loading would be recorded, and the
        // notice test would then see more than its one AddSticker.
        store->folder = dir_;
        // A fixed clock makes the upload stamp predictable: the notice test compares it with
        // LocalClockStamp of the same number.
        store->now = [] { return std::time_t{1700000000}; };
        // Each notice is copied into the list, so a test can read it after the call that raised it
        // has returned.
        subs_ += store->OnStickersUpdate.Subscribe([this](const BlogUpdateInfo& i) { notices_.push_back(i); });
        store->Load();
        return *store;
    }
    std::vector<Type> NoticeTypes() const {
        std::vector<Type> t;
        for (const auto& n : notices_) t.push_back(n.updateType);
        return t;
    }
    static std::vector<int32_t> Ids(const std::vector<Blog>& blogs) {
        std::vector<int32_t> ids;
        for (const auto& b : blogs) ids.push_back(b.id);
        return ids;
    }
    // One sticker that passes every check, posted by alice. It is static and takes the store, so
    // the forked child can use it on a store of its own.
    static bool Post(ServerLocalStickersData& s, const std::string& title = "t") {
        return s.PostSticker(title, "content", {1, 2, 3}, {0, 90, 0}, 2, "alice");
    }

    fs::path dir_;
    std::unique_ptr<engine::Runtime> rt_;
    // The notices since the last clear(), in the order they were raised. Tests clear the list
    // between steps so that indexes start at 0 again.
    std::vector<BlogUpdateInfo> notices_;
    engine::SubscriptionBag subs_;
};

// Text of a store file with bare records. The counter is written as given and may contradict the
// ids: Records({1, 2, 3}, 1) holds ids up to 3 and still says that 1 is next, which is what the
// repair cases need.
std::string Records(const std::vector<int>& ids, int counter) {
    json blogs = json::array();
    for (int id : ids) blogs.push_back({{"id", id}, {"content", "x"}, {"attachmentId", 0}});
    return json{{"blogs", blogs}, {"currentUniqueId", counter}}.dump();
}

// ---- loading

struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // none: no file
    int counter;                      // after the load
    size_t records;
    // When false, the file must stay byte for byte as it was, even where the load raised the
    // counter in memory.
    bool writtenBack;                 // the file now holds the loaded store
};
// GoogleTest finds this by its argument type. Without it a failing case would be printed as raw
// bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class StoreLoadTest : public StoreFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StoreLoadTest, LoadsTheCounterAndRecordsAndWritesANewStoreAtOnce) {
    const LoadCase& c = GetParam();
    if (c.file) WriteStore(*c.file);
    // The capture has to be in place before Open(), because the lines looked for below are written
    // while loading.
    engine::ScopedLogCapture log;
    auto& store = Open();
    ASSERT_TRUE(store.HasData());
    EXPECT_EQ(store.blogData().currentUniqueId, c.counter);
    EXPECT_EQ(store.blogData().blogs.size(), c.records);
    EXPECT_TRUE(log.Contains("[ServerLocalStickersData.Start] Initializing stickers data..."));
    if (c.writtenBack) {
        // Both sides are parsed first, so spacing and line breaks in the file do not matter.
        EXPECT_EQ(ReadStore(), json::parse(BlogDataToJson(store.blogData(), false)));
    } else {
        EXPECT_EQ(*engine::ReadFile(File()), *c.file) << "a sound file is not rewritten at load";
        EXPECT_TRUE(log.Contains(
            "[ServerLocalStickersData.ReadBlogDataFromFile] Successfully read blog data from json file."));
    }
}

// The counter is the id the next record gets, so it must lie above every id in use. With ids 1 to
// 5 a stored 1 becomes 5 + 1 = 6, while a stored 10 is already above 5 and stays. With no counter
// and the single id 3 it becomes 4. An empty list starts afresh at 1, although the file said 7.
const LoadCase kLoadCases[] = {
    {"MissingFileGivesANewStore", std::nullopt, 1, 0, true},
    {"EmptyListGivesANewStoreWhateverTheCounter", R"({"blogs":[],"currentUniqueId":7})", 1, 0, true},
    {"CounterBelowTheHighestIdIsRaised", Records({1, 2, 3, 4, 5}, 1), 6, 5, false},
    {"CounterAboveTheHighestIdIsKept", Records({1, 2, 3, 4, 5}, 10), 10, 5, false},
    {"MissingCounterIsTheHighestIdPlusOne", R"({"blogs":[{"id":3}]})", 4, 1, false},
};
// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Files, StoreLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFixture, AnUnreadableFileIsMovedAsideNamedInTheLogAndNeverOverwritten) {
    const std::string garbage = "{\"blogs\": [ this is not a store";
    WriteStore(garbage);
    engine::ScopedLogCapture log;
    auto& store = Open();
    ASSERT_TRUE(store.HasData());
    EXPECT_TRUE(store.blogData().blogs.empty());
    std::vector<fs::path> aside;
    // The name goes on after the dash, so it is found by its beginning: rfind with position 0
    // matches only at the start of the string.
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().rfind("blogData.json.unreadable-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*engine::ReadFile(aside[0]), garbage);
    EXPECT_TRUE(log.Contains("it was kept as " + aside[0].string()));
    // A post and a close write blogData.json anew. The kept copy is read again afterwards to prove
    // that neither of them touches it.
    ASSERT_TRUE(Post(store));
    store.Close();
    EXPECT_EQ(*engine::ReadFile(aside[0]), garbage);
    EXPECT_EQ(ReadStore()["blogs"].size(), 1u);
}

// The second record with id 1 takes the counter's 6, which moves the counter to 7. In the cycle 3
// -> 4 -> 3 the link of 4, the higher id, is cut, so 4 becomes the top with 3 below it and 5 below
// 3.
TEST_F(StoreFixture, RepeatedIdsAndParentCyclesAreRepairedAtLoad) {
    // 1 and 1 again; 3 -> 4 -> 3 form a cycle below nothing; 5 answers 3.
    WriteStore(R"({"blogs":[{"id":1,"content":"a"},{"id":1,"content":"b"},)"
               R"({"id":3,"attachmentId":4},{"id":4,"attachmentId":3},{"id":5,"attachmentId":3}],)"
               R"("currentUniqueId":6})");
    engine::ScopedLogCapture log;
    auto& store = Open();
    const auto& blogs = store.blogData().blogs;
    ASSERT_EQ(blogs.size(), 5u);
    EXPECT_EQ(blogs[0].id, 1);
    EXPECT_EQ(blogs[1].id, 6) << "the later repeat gets a fresh id";
    EXPECT_EQ(store.blogData().currentUniqueId, 7);
    EXPECT_EQ(blogs[3].attachmentId, -1) << "the newest record of the cycle is cut";
    EXPECT_TRUE(log.Contains("Repaired the stickers data: the repeated id 1 became 6."));
    EXPECT_TRUE(log.Contains("the parent link of 4 to 3 closed a cycle and was cut"));
    EXPECT_EQ(Ids(*store.GetAllCommentsByBlogId(4, true)), (std::vector<int32_t>{3, 5}));
    // A comment below the cycle walks up and ends.
    ASSERT_TRUE(store.PostComment("reply", "bob", 5));
    // The new comment adds one to each record on the way up from 5: to 5, 3 and 4. Record 3 shows
    // 1 although 5 was already below it, because the load takes the stored count, absent here, and
    // does not count again.
    EXPECT_EQ(store.GetStickerDataById(3)->commentCount, 1);
    EXPECT_EQ(store.GetStickerDataById(4)->commentCount, 1);
    // Record 4 has lost its parent but is not taken for a sticker: the two listed are 1 and the
    // repaired 6.
    EXPECT_EQ(store.GetAllStickers()->size(), 2u);
}

TEST_F(StoreFixture, ASecondStoreOnTheFolderServesNothingAndSaysWhy) {
    auto& first = Open();
    ASSERT_TRUE(first.HasData());
    std::string why;
    engine::ScopedLogCapture log;
    // The second store lives in the same process and even the same runtime, so the lock has to
    // hold between two stores and not just between two programs.
    auto* second = rt_->CreateObject("second")->AddComponent<ServerLocalStickersData>();
    second->folder = dir_;
    // Set before Load(), since the callback is called from there.
    second->onLockFailed = [&why](const std::string& w) { why = w; };
    EXPECT_FALSE(second->Load());
    EXPECT_TRUE(second->lockFailed());
    EXPECT_NE(why.find("in use by another program"), std::string::npos) << why;
    EXPECT_TRUE(log.Contains("No stickers are served"));
    EXPECT_FALSE(second->PostSticker("t", "c", {}, {}, 0, "alice"));
    // Null means that there is no store to ask. A loaded store without stickers returns an empty
    // list instead, as the notice test shows after its delete.
    EXPECT_EQ(second->GetAllStickers(), nullptr);
    EXPECT_FALSE(second->GetCommentCountById(1));
}

// ---- changes and their notices

TEST_F(StoreFixture, EachChangeRaisesItsNoticesInOrderAndNoChangeRaisesNone) {
    auto& store = Open();
    ASSERT_TRUE(Post(store));
    EXPECT_EQ(NoticeTypes(), (std::vector<Type>{Type::AddSticker}));
    EXPECT_EQ(notices_[0].blogData->id, 1);
    EXPECT_EQ(notices_[0].blogData->uploadTimeStamp, LocalClockStamp(1700000000));
    notices_.clear();
    ASSERT_TRUE(store.PostComment("hi", "bob", 1));
    // A comment also changes the count of what it answers, so the parent's new summary follows in
    // a second notice.
    EXPECT_EQ(NoticeTypes(), (std::vector<Type>{Type::AddComment, Type::UpdateSticker}));
    EXPECT_EQ(notices_[0].commentData->id, 2);
    EXPECT_FALSE(notices_[0].commentData->title);
    EXPECT_EQ(notices_[1].blogData->commentCount, 1);
    notices_.clear();
    ASSERT_TRUE(store.Like(1, "bob"));
    EXPECT_EQ(NoticeTypes(), (std::vector<Type>{Type::Like, Type::UpdateSticker}));
    EXPECT_EQ(notices_[0].likeTargetId, 1);
    EXPECT_EQ(notices_[0].likeFromUserId, std::optional<std::string>("bob"));
    EXPECT_EQ(notices_[0].newLikeCount, 1);
    // The like notice carries only the target, the user and the new count. The whole record comes
    // with the UpdateSticker after it.
    EXPECT_FALSE(notices_[0].blogData);
    EXPECT_EQ(notices_[1].blogData->likeCount, 1);
    EXPECT_EQ(store.GetAllStickers()->at(0).likeCount, 1);
    // Brings the number of uncommitted changes to 0, so that the calls below can be seen to add
    // none.
    ASSERT_TRUE(store.Commit());
    notices_.clear();
    // A second like and withdrawing a like that is not there change nothing.
    EXPECT_TRUE(store.Like(1, "bob"));
    EXPECT_TRUE(store.Dislike(1, "carol"));
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(store.uncommitted(), 0u);
    ASSERT_TRUE(store.Dislike(1, "bob"));
    EXPECT_EQ(NoticeTypes(), (std::vector<Type>{Type::Dislike, Type::UpdateSticker}));
    EXPECT_EQ(notices_[0].newLikeCount, 0);
    notices_.clear();
    ASSERT_TRUE(store.DeleteSticker(1));
    EXPECT_TRUE(notices_.empty());
    EXPECT_TRUE(store.GetAllStickers()->empty());
    EXPECT_TRUE(store.GetStickerDataById(2)) << "the comments of a deleted sticker stay";
    // The two are the withdrawn like and the delete. The post, the comment and the first like were
    // committed above.
    EXPECT_EQ(store.uncommitted(), 2u);
}

TEST_F(StoreFixture, ThreadsCountEveryCommentBelowAndListDepthFirst) {
    auto& store = Open();
    ASSERT_TRUE(Post(store));                     // S  1
    ASSERT_TRUE(store.PostComment("c1", "b", 1));  // C1 2
    ASSERT_TRUE(store.PostComment("c2", "b", 1));  // C2 3
    notices_.clear();
    ASSERT_TRUE(store.PostComment("r1", "b", 2));  // R1 4, after C2
    EXPECT_EQ(notices_.back().blogData->id, 2) << "the notice carries the direct parent's summary";
    // The tree is 1 with children 2 and 3, and 4 below 2. Depth first puts 4 right after its
    // parent, ahead of the older 3.
    EXPECT_EQ(Ids(*store.GetAllCommentsByBlogId(1, true)), (std::vector<int32_t>{2, 4, 3}));
    EXPECT_EQ(Ids(*store.GetAllCommentsByBlogId(1, false)), (std::vector<int32_t>{2, 3}));
    // Two different counts: this one takes direct answers only, 2 and 3, while commentCount takes
    // everything below, 2, 3 and 4.
    EXPECT_EQ(*store.GetCommentCountById(1), 2);
    EXPECT_EQ(store.GetStickerDataById(1)->commentCount, 3);
    EXPECT_EQ(store.GetStickerDataById(2)->commentCount, 1);
    EXPECT_EQ(store.GetAllStickers()->at(0).commentCount, 3);
    EXPECT_EQ(*store.GetCommentCountById(99), 0);
    EXPECT_TRUE(store.GetAllCommentsByBlogId(99, true)->empty());
    // Comments count as the uploader's entries too: b wrote 2, 3 and 4, and the sticker itself is
    // alice's.
    EXPECT_EQ(store.GetAllStickersByUploaderId("b")->size(), 3u);
    // An unknown id has no like count at all, whereas its comment count is 0 and its comment list
    // is empty.
    EXPECT_FALSE(store.GetLikeCountById(99));
}

TEST_F(StoreFixture, AVeryDeepThreadListsWithoutRecursion) {
    // A chain of 100k replies, each answering the one before.
    constexpr int kDepth = 100000;
    // The chain is written as a file because each post walks up to the top: posting it would take
    // about 100000 * 100000 / 2, or 5 billion, steps. Record i answers i - 1 and has 100001 - i
    // records below it, so record 2 stores 99999 and the last one 0.
    json blogs = json::array();
    blogs.push_back({{"id", 1}, {"title", "t"}, {"content", "s"}, {"commentCount", kDepth}});
    for (int i = 2; i <= kDepth + 1; ++i)
        blogs.push_back({{"id", i}, {"content", "r"}, {"attachmentId", i - 1},
                         {"commentCount", kDepth + 1 - i}});
    WriteStore(json{{"blogs", blogs}, {"currentUniqueId", kDepth + 2}}.dump());
    auto& store = Open();
    auto all = store.GetAllCommentsByBlogId(1, true);
    ASSERT_EQ(all->size(), size_t{kDepth});
    EXPECT_EQ(all->front().id, 2);
    EXPECT_EQ(all->back().id, kDepth + 1);
    // This one walk passes every record of the chain, so it must be a loop as well. The top's
    // count goes from 100000 to 100001.
    ASSERT_TRUE(store.PostComment("last", "b", kDepth + 1));
    EXPECT_EQ(store.GetStickerDataById(1)->commentCount, kDepth + 1);
}

struct Refusal {
    const char* name;
    std::function<bool(ServerLocalStickersData&)> change;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// n must be at least 2, as n - 2 would wrap below that. Units(5) is the pair and three letters: 5
// units, but 7 bytes and 4 characters. A limit measured in bytes would refuse a text that just
// fits, and one measured in characters would let a text through that is one unit too long.
std::string Units(size_t n) {  // n UTF-16 units, one of them a pair
    std::string s = "\xF0\x9F\x98\x80";  // U+1F600: two units
    s.append(n - 2, 'a');
    return s;
}

// Each case spoils one argument of a call that would otherwise succeed, so a refusal has a single
// cause. The test posts one sticker first, which gets id 1, so comments on 1 have a target and 42
// is unknown.
const Refusal kRefusals[] = {
    {"NaNPosition", [](auto& s) { return s.PostSticker("t", "c", {kNaN, 0, 0}, {}, 0, "a"); }},
    {"InfiniteRotation", [](auto& s) { return s.PostSticker("t", "c", {}, {0, kInf, 0}, 0, "a"); }},
    {"EmptyTitle", [](auto& s) { return s.PostSticker("", "c", {}, {}, 0, "a"); }},
    {"EmptyContent", [](auto& s) { return s.PostSticker("t", "", {}, {}, 0, "a"); }},
    {"TitleOverItsLimit",
     [](auto& s) { return s.PostSticker(Units(kMaxStickerTitleLength + 1), "c", {}, {}, 0, "a"); }},
    {"ContentOverItsLimit",
     [](auto& s) { return s.PostSticker("t", Units(kMaxStickerContentLength + 1), {}, {}, 0, "a"); }},
    {"TextThatIsNotUtf8", [](auto& s) { return s.PostSticker("t", "\xFF", {}, {}, 0, "a"); }},
    {"NoAuthor", [](auto& s) { return s.PostSticker("t", "c", {}, {}, 0, ""); }},
    {"EmptyComment", [](auto& s) { return s.PostComment("", "a", 1); }},
    {"CommentOverItsLimit", [](auto& s) { return s.PostComment(Units(kMaxCommentLength + 1), "a", 1); }},
    {"CommentOnNothing", [](auto& s) { return s.PostComment("c", "a", 0); }},
    {"CommentOnAnUnknownId", [](auto& s) { return s.PostComment("c", "a", 42); }},
    {"LikeOfAnUnknownId", [](auto& s) { return s.Like(42, "a"); }},
    {"DislikeOfAnUnknownId", [](auto& s) { return s.Dislike(42, "a"); }},
    {"DeleteOfAnUnknownId", [](auto& s) { return s.DeleteSticker(42); }},
};

class StoreRefusalTest : public StoreFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StoreRefusalTest, ChangesNothingRaisesNothingAndWritesNothing) {
    auto& store = Open();
    ASSERT_TRUE(Post(store));
    ASSERT_TRUE(store.Commit());
    notices_.clear();
    // The text includes the counter, so this also proves that a refused post uses up no id.
    const auto before = BlogDataToJson(store.blogData(), false);
    EXPECT_FALSE(GetParam().change(store));
    EXPECT_EQ(BlogDataToJson(store.blogData(), false), before);
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(store.uncommitted(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Inputs, StoreRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The refusals above use the same texts one unit longer. Together they fix each limit to the exact
// unit.
TEST_F(StoreFixture, TextsAtTheirLimitsAreAccepted) {
    auto& store = Open();
    ASSERT_TRUE(store.PostSticker(Units(kMaxStickerTitleLength), Units(kMaxStickerContentLength),
                                  {}, {}, 0, "a"));
    EXPECT_TRUE(store.PostComment(Units(kMaxCommentLength), "a", 1));
}

// ---- durability

TEST_F(StoreFixture, EveryCommittedChangeSurvivesAProcessThatDiesWithoutClosing) {
    // The child reports only through its exit code. It must leave by _exit: a normal return would
    // run the fixture's TearDown and delete the folder the parent is about to load.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's store is never closed: its journal is all that is left.
        engine::Runtime rt;
        auto* s = rt.CreateObject("store")->AddComponent<ServerLocalStickersData>();
        s->folder = dir_;
        // The ids run 1, 2 and then 3 for the comment on 1. Deleting 2 leaves 1 and 3, with 4 as
        // the next id.
        bool ok = s->Load() && Post(*s) && s->Commit() && Post(*s, "second") &&
                  s->PostComment("hi", "bob", 1) && s->Like(1, "bob") && s->Commit() &&
                  s->DeleteSticker(2) && s->Commit();
        Post(*s, "never committed");  // in memory only: it was never answered
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // The parent opens the folder only after the child has ended, as two live stores cannot share
    // it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto& store = Open();
    EXPECT_EQ(Ids(store.blogData().blogs), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(store.GetStickerDataById(1)->likesId, (std::vector<std::string>{"bob"}));
    EXPECT_EQ(store.GetStickerDataById(1)->commentCount, 1);
    // The uncommitted post would have taken id 4, so a counter still at 4 shows that no trace of
    // it was kept.
    EXPECT_EQ(store.blogData().currentUniqueId, 4);
    // The load folded the journal into the file, which holds the same store.
    EXPECT_TRUE(ListJournals(dir_).size() <= 1u);
    EXPECT_EQ(ReadStore(), json::parse(BlogDataToJson(store.blogData(), false)));
}

TEST_F(StoreFixture, AGrownJournalIsFoldedInTheBackgroundAndTheOldFileKeptAsBackup) {
    auto& store = Open();
    store.foldJournalBytes = 1;  // fold after every commit
    ASSERT_TRUE(Post(store));
    ASSERT_TRUE(store.Commit());
    // The fold runs beside this thread, so its end is polled for: 500 waits of 10 ms, about 5
    // seconds at most.
    for (int i = 0; i < 500 && store.foldsDone() < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(store.foldsDone(), 1u);
    EXPECT_EQ(ReadStore()["blogs"].size(), 1u);
    // The backup is the file as it was before the fold: the empty store that the first load wrote.
    EXPECT_EQ(json::parse(*engine::ReadFile(dir_ / "blogData.json.bak"))["blogs"].size(), 0u);
    EXPECT_EQ(ListJournals(dir_), (std::vector<uint64_t>{store.journalNumber()}));
    ASSERT_TRUE(Post(store, "second"));
    // The second post was not committed, yet it is in the file afterwards: closing saves pending
    // changes before it folds the journals away.
    store.Close();
    EXPECT_EQ(ReadStore()["blogs"].size(), 2u);
    EXPECT_TRUE(ListJournals(dir_).empty());
}

TEST_F(StoreFixture, ATornLastJournalLineIsDroppedAndTheRestReplayed) {
    {
        auto& store = Open();
        ASSERT_TRUE(Post(store));
        ASSERT_TRUE(store.Commit());
        // Simulate a crash: the journal stays, nothing is folded.
        ASSERT_TRUE(engine::AppendToFile(JournalPath(dir_, store.journalNumber()), "{\"put\":{\"id\":9"));
        const auto journal = JournalPath(dir_, store.journalNumber());
        // The copy is taken before Close(), which folds the journal and removes it. Putting the
        // copy back afterwards gives the folder the look of a process that died.
        const auto copy = *engine::ReadFile(journal);
        store.Close();
        rt_.reset();
        // The file goes back to an empty store, so sticker 1 can come from nowhere but the
        // journal.
        ASSERT_TRUE(engine::WriteFileAtomic(File(), R"({"blogs":[],"currentUniqueId":1})"));
        ASSERT_TRUE(engine::WriteFileAtomic(journal, copy));
    }
    engine::ScopedLogCapture log;
    auto& again = Open();
    EXPECT_EQ(Ids(again.blogData().blogs), (std::vector<int32_t>{1}));
    // A cut last line is what a crash normally leaves, so it is dropped without the message about
    // skipped lines.
    EXPECT_FALSE(log.Contains("Skipped line"));
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::Stickers
