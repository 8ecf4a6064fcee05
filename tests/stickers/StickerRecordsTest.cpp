// SPDX-License-Identifier: MIT
// The sticker records on the wire (byte for byte, nested records present and
// absent), in the store file, and their clock arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "src/stickers/BlogJson.h"
#include "src/stickers/StickerWire.h"
#include "src/stickers/StickersManager.h"

namespace Velmara3D::Multiplayer::Stickers {
namespace {

// Compares encoded sticker records with literal bytes, decodes them again, and checks the JSON
// store and the time-zone handling of stamps. Hex turns space-separated byte text into the vector
// that Encode's result is compared with. Comment and Sticker supply the sample records for the
// wire, summary and store tests, so changing one of their fields means changing the expected bytes
// as well. The clock tests alter the process-wide TZ variable and put it back, so they must not
// run beside other threads that read local time.
std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::istringstream in(text);
    std::string b;
    while (in >> b) out.push_back(static_cast<uint8_t>(std::stoul(b, nullptr, 16)));
    return out;
}
// Twelve bytes are one vector of three floats. The trailing space matters: Hex splits on
// whitespace, so without it the next pair would fuse with the last and be read as a single byte.
// It must stay above the constants that append it, because they are initialised in order of
// definition.
const std::string kZeros12 = "00 00 00 00 00 00 00 00 00 00 00 00 ";

// A non-zero attachmentId makes the record a comment. Title, colour, time and vectors keep their
// defaults, which exercises how absent and zero values are written.
Blog Comment() {
    Blog b;
    b.id = 2;
    b.uploaderId = "u";
    b.content = "c";
    b.attachmentId = 1;
    return b;
}

// Fills the fields a comment leaves out. The three likers give the summary its likeCount of 3.
Blog Sticker() {
    Blog b;
    b.id = 1;
    b.colorId = 3;
    b.uploaderId = "u";
    b.uploadTimeStamp = 100;
    b.title = "t";
    b.content = "c";
    b.likesId = {"a", "b", "c"};
    b.commentCount = 1;
    b.positionInWorld = {1, 0, 0};
    return b;
}

using AnyRecord = std::variant<StickerPostData, LikeInfo, IntAndBool, CommentPostData,
                               SimplifiedBlogData, Blog, BlogUpdateInfo,
                               std::optional<LikeInfo>, std::optional<BlogUpdateInfo>>;

// One record and the exact text of its encoding. The optional alternatives in value let a missing
// record be tested through the same path as a present one.
struct WireCase {
    std::string name;
    AnyRecord value;
    std::string bytes;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WireCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

// Sets neither blogData nor commentData, so both nested records are encoded as absent.
BlogUpdateInfo LikeNotice() {
    BlogUpdateInfo i;
    i.updateType = BlogUpdateInfo::BlogUpdateType::Like;
    i.likeTargetId = 5;
    i.likeFromUserId = "u";
    i.newLikeCount = 1;
    return i;
}
BlogUpdateInfo CommentNotice() {
    BlogUpdateInfo i;
    i.updateType = BlogUpdateInfo::BlogUpdateType::AddComment;
    i.commentData = Comment();
    return i;
}
// Built from Comment() so that its expected bytes can reuse kCommentSummary.
BlogUpdateInfo StickerNotice() {
    BlogUpdateInfo i;
    i.updateType = BlogUpdateInfo::BlogUpdateType::AddSticker;
    i.blogData = SimplifiedBlogData(Comment());
    return i;
}

// This text includes the leading presence byte, while kCommentSummary does not and has to be given
// one wherever it is used.
const std::string kCommentBlog = "01 04 00 02 00 75 00 00 00 02 00 63 01 02 00 " + kZeros12 + kZeros12;
const std::string kCommentSummary = kZeros12 + kZeros12 + "00 04 02 00 75 00 00 00 00 00";

// Strings and numbers here are written out by hand, not produced by the encoder, so a change in
// field order or width shows up even if Encode and Decode change together.
const WireCase kWireCases[] = {
    {"StickerPostDataSendsContentTitleRotationPosition",
     StickerPostData{"c", "t", 1, {0, 0, 0}, {1, 0, 0}, "u"},
     "01 02 00 63 02 00 74 02 " + kZeros12 + "00 00 80 3F 00 00 00 00 00 00 00 00 02 00 75"},
    {"LikeInfo", LikeInfo{1, "ab"}, "01 02 03 00 61 62"},
    {"IntAndBool", IntAndBool{7, true}, "01 0E 01"},
    {"CommentPostData", CommentPostData{"x", "u", 2}, "01 02 00 78 02 00 75 04"},
    {"MissingRequestIsOneZeroByte", std::optional<LikeInfo>{}, "00"},
    {"CommentHasNoTitleNoColourAndZeroVectors", Comment(), kCommentBlog},
    {"CommentSummaryStartsWithItsVectors", SimplifiedBlogData(Comment()), "01 " + kCommentSummary},
    {"StickerWithLikers", Sticker(),
     "01 02 06 02 00 75 C8 02 00 74 02 00 63 04 02 00 61 02 00 62 02 00 63 00 02 "
     "00 00 80 3F 00 00 00 00 00 00 00 00 " + kZeros12},
    {"LikeNoticeCarriesNeitherSummaryNorComment", LikeNotice(), "01 00 00 0A 02 00 75 02 04"},
    {"CommentNoticeNestsTheWholeComment", CommentNotice(), "01 00 " + kCommentBlog + " 00 00 00 00 08"},
    {"StickerNoticeNestsTheSummary", StickerNotice(), "01 01 " + kCommentSummary + " 00 00 00 00 00 00"},
    {"MissingNotice", std::optional<BlogUpdateInfo>{}, "00"},
};

class StickerWireTest : public ::testing::TestWithParam<WireCase> {};

// std::visit recovers the static type of the record, so Encode and Decode are instantiated for
// exactly that type, including the optional ones. An ASSERT inside the lambda leaves only the
// lambda, which is the whole test body.
TEST_P(StickerWireTest, WritesTheExactBytesAndReadsThemBack) {
    const WireCase& c = GetParam();
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            auto bytes = engine::net::Encode(v);
            ASSERT_TRUE(bytes);
            EXPECT_EQ(*bytes, Hex(c.bytes));
            auto back = engine::net::Decode<T>(*bytes);
            ASSERT_TRUE(back);
            EXPECT_TRUE(*back == v);
            // Every truncation is refused rather than read as something else.
            for (size_t n = 0; n + 1 < bytes->size(); ++n)
                EXPECT_FALSE(engine::net::Decode<T>({bytes->data(), n})) << "cut at " << n;
        },
        c.value);
}

INSTANTIATE_TEST_SUITE_P(Records, StickerWireTest, ::testing::ValuesIn(kWireCases),
                         [](const auto& info) { return info.param.name; });

// Adding one to the count keeps a missing array apart from an empty one: none is 0, an empty array
// is 1, and one summary is 2 followed by the element with its own presence byte.
TEST(StickerWireArrays, ArraysAreCountPlusOneAndNoneIsZero) {
    using Summaries = StickersManager::Summaries;
    EXPECT_EQ(*engine::net::Encode(Summaries{}), Hex("00"));
    EXPECT_EQ(*engine::net::Encode(Summaries{std::vector<SimplifiedBlogData>{}}), Hex("01"));
    EXPECT_EQ(*engine::net::Encode(Summaries{{SimplifiedBlogData(Comment())}}),
              Hex("02 01 " + kCommentSummary));
}

// The list a, b, c becomes the number 3; the title and position are copied across unchanged.
TEST(StickerRecords, TheSummaryCountsLikersAndCarriesNoTextOrList) {
    SimplifiedBlogData s(Sticker());
    EXPECT_EQ(s.likeCount, 3);
    EXPECT_EQ(s.id, 1);
    EXPECT_EQ(s.colorId, 3);
    EXPECT_EQ(s.commentCount, 1);
    EXPECT_EQ(s.title, std::optional<std::string>("t"));
    EXPECT_EQ(s.positionInWorld, engine::Vector3(1, 0, 0));
}

// Ids have only 16 bits, so two different calls could share one, and a receiver could not tell
// them apart. insert reports a duplicate through second, and the message names the signature that
// collided. The list is kept by hand: a new call is covered only once it is added here.
TEST(StickerRecords, TheCallIdsAreDistinct) {
    std::set<uint16_t> ids;
    for (const auto* info : {&StickersManager::kServerGetAllStickers.info,
                             &StickersManager::kServerGetStickerDataById.info,
                             &StickersManager::kServerPostSticker.info,
                             &StickersManager::kServerDeleteSticker.info,
                             &StickersManager::kServerLike.info, &StickersManager::kServerDislike.info,
                             &StickersManager::kServerGetAllStickersByUploaderId.info,
                             &StickersManager::kServerGetLikeCountById.info,
                             &StickersManager::kServerGetCommentCountById.info,
                             &StickersManager::kServerGetAllCommentsByBlogId.info,
                             &StickersManager::kServerPostComment.info,
                             &StickersManager::kClientCallBackGetAllStickers.info,
                             &StickersManager::kClientCallBackGetStickersById.info,
                             &StickersManager::kClientCallBackPostSticker.info,
                             &StickersManager::kClientCallBackDeleteSticker.info,
                             &StickersManager::kClientCallBackLike.info,
                             &StickersManager::kClientCallBackDislike.info,
                             &StickersManager::kClientCallBackGetAllStickersByUploaderId.info,
                             &StickersManager::kClientCallBackGetLikeCountById.info,
                             &StickersManager::kClientCallBackGetCommentCountById.info,
                             &StickersManager::kClientCallBackGetAllCommentsByBlogId.info,
                             &StickersManager::kClientCallBackPostComment.info,
                             &StickersManager::kClientCallUpdateSticker.info})
        EXPECT_TRUE(ids.insert(info->id()).second) << info->signature;
    // Pins the exact spelling, including the slash before the nested LikeInfo type and the missing
    // space after the comma.
    EXPECT_EQ(StickersManager::kServerLike.info.signature,
              "System.Void Velmara3D.Multiplayer.Stickers.StickersManager::Server_Like("
              "Velmara3D.Multiplayer.Stickers.StickersManager/LikeInfo,System.Int32)");
}

// ---- the store file

TEST(StickerJson, TheStoreHasTwoKeysAndEachRecordItsKeysInOrder) {
    BlogData data;
    data.blogs = {Sticker(), Comment()};
    data.currentUniqueId = 3;
    data.stickersList = {SimplifiedBlogData(Sticker())};
    // ordered_json keeps keys as they stand in the text. The plain json type sorts them, which
    // would hide a wrong order.
    auto root = nlohmann::ordered_json::parse(BlogDataToJson(data, false));
    std::vector<std::string> keys;
    for (auto& [k, v] : root.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"blogs", "currentUniqueId"}));
    EXPECT_EQ(root["currentUniqueId"], 3);
    keys.clear();
    for (auto& [k, v] : root["blogs"][1].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "colorId", "uploaderId", "uploadTimeStamp",
                                              "title", "content", "likesId", "attachmentId",
                                              "commentCount", "positionInWorld",
                                              "rotationInWorld"}));
    // A missing title is written as an explicit null; the key is not dropped.
    EXPECT_TRUE(root["blogs"][1]["title"].is_null());
    EXPECT_EQ(root["blogs"][0]["title"], "t");
    EXPECT_EQ(root["blogs"][0]["likesId"], nlohmann::ordered_json({"a", "b", "c"}));
    // Whole numbers keep their decimal point, so 1 is stored as 1.0.
    EXPECT_EQ(root["blogs"][0]["positionInWorld"].dump(), R"({"x":1.0,"y":0.0,"z":0.0})");
    // Indented and compact forms hold the same store.
    const std::string pretty = BlogDataToJson(data, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::ordered_json::parse(pretty), root);
    auto back = ParseBlogData(pretty);
    ASSERT_TRUE(back.data);
    EXPECT_EQ(back.data->blogs, data.blogs);
    EXPECT_TRUE(back.data->stickersList.empty());
}

// Absent keys are tolerated and take defaults: no likers, no title. A key that is present with the
// wrong type is an error.
TEST(StickerJson, ARecordWithoutLikersReadsAsNoneAndAWrongTypeIsRefused) {
    auto ok = ParseBlogData(R"({"blogs":[{"id":4,"content":"x"}],"currentUniqueId":5})");
    ASSERT_TRUE(ok.data);
    EXPECT_TRUE(ok.data->blogs[0].likesId.empty());
    EXPECT_FALSE(ok.data->blogs[0].title);
    // The cases go from the outside in: no JSON at all, a wrong root, a wrong list, a wrong field,
    // a wrong list element. The last is a number far too large for an integer, which must be
    // refused and not cast.
    for (const char* bad : {"", "[]", "{\"blogs\":3}", R"({"blogs":[{"id":"one"}]})",
                            R"({"blogs":[{"likesId":[1]}]})", R"({"currentUniqueId":1e40})"}) {
        auto r = ParseBlogData(bad);
        EXPECT_FALSE(r.data) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
}

// ---- clock arithmetic

class ZoneTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // The pointer from getenv may become stale when setenv runs, so the value is copied into a
        // string first. An unset variable is stored as nullopt, which keeps it distinct from one
        // set to an empty string.
        const char* old = std::getenv("TZ");
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("TZ", GetParam(), 1);
        // Makes the C library pick up the new variable; setenv alone changes only the environment.
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved_;
};

// The stamp already holds a clock reading, so no zone offset may be applied on the way out. The
// same four results are expected in each zone.
TEST_P(ZoneTest, UploadTimeIsTheStampsClockReadingWhateverTheZone) {
    Blog b;
    b.uploadTimeStamp = 0;
    EXPECT_EQ(b.UploadTime(), (DateTime{1970, 1, 1, 0, 0, 0}));
    b.uploadTimeStamp = 86400;
    EXPECT_EQ(b.UploadTime(), (DateTime{1970, 1, 2, 0, 0, 0}));
    b.uploadTimeStamp = 1704096000;
    EXPECT_EQ(b.UploadTime(), (DateTime{2024, 1, 1, 8, 0, 0}));
    // Before the epoch the division must round down. -1 belongs to day -1 at second 86399, which
    // is 23:59:59 on 31 December 1969; rounding towards zero would pick day 0 with a negative
    // second.
    b.uploadTimeStamp = -1;
    EXPECT_EQ(b.UploadTime(), (DateTime{1969, 12, 31, 23, 59, 59}));
}

// POSIX zone strings have their sign reversed: CST-8 and NZST-12 lie ahead of UTC, EST5EDT behind
// it. The third also carries daylight-saving rules.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneTest,
                         ::testing::Values("UTC0", "CST-8", "EST5EDT,M3.2.0,M11.1.0", "NZST-12"),
                         [](const auto& info) {
                             // Test names allow only letters, digits and underscores, so "CST-8"
                             // becomes "CST_8". The cast is needed because isalnum is undefined
                             // for negative char values.
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// Adds the zone's offset to the Unix time: 1704067200 + 8 * 3600 = 1704096000. UploadTime reads
// that stamp back as 08:00, so the two together preserve the writer's local clock. With UTC0 the
// offset is zero and the stamp is unchanged.
TEST(StickerClock, TheCreationStampCountsTheLocalClockAsIfItWereUtc) {
    const char* old = std::getenv("TZ");
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", "CST-8", 1);  // eight hours ahead of UTC
    tzset();
    // 2024-01-01 08:00 local is 00:00 UTC, Unix time 1704067200.
    EXPECT_EQ(LocalClockStamp(1704067200), 1704096000);
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(LocalClockStamp(1704067200), 1704067200);
    // EXPECT failures do not end the test, so this restore is still reached and later tests see
    // the original zone.
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::Stickers
