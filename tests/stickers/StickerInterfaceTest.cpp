// SPDX-License-Identifier: MIT
// The sticker interface's own rules: where a sticker may be placed, the
// editors' counters and submit buttons, the closing routine with its draft
// file, and the posting mode's way through editing, pasting and the post's
// answers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/accounts/AccountManager.h"
#include "src/stickers/ui/CommentHolder.h"
#include "src/stickers/ui/CommentWritingDialog.h"
#include "src/stickers/ui/EditorTemplates.h"
#include "src/stickers/ui/PlacementVerdict.h"
#include "src/stickers/ui/StickerPostingModeController.h"
#include "src/stickers/ui/StickerReadingDialog.h"
#include "src/stickers/ui/StickersFunctionWindow.h"

namespace Velmara3D::Multiplayer::Stickers {
namespace {

namespace fs = std::filesystem;
// Drives the sticker placement rules, editors, comment items and posting mode inside an in-process
// engine runtime, with no server or real user files. EditorFixture owns the runtime, a signed-in
// account, a canvas and a scratch directory; the table fixtures and PostingModeTest build on it.
// The UI tests assign hooks such as askSaveDraft, requestPost and postSticker, which stand where a
// question box or a network call would be, and count how often they run. Time moves only when a
// test calls Step, so a check on deferred work has to come after enough frames of this length: 30
// frames are half a second.
constexpr double kFrame = 1.0 / 60;

// ---- placement

struct VerdictCase {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the table.
    const char* name;
    bool hit;
    float distance;
    const char* tag;
    Placement verdict;
};

class PlacementVerdictTable : public ::testing::TestWithParam<VerdictCase> {};

// Tags matter only once the distance has passed. A sticker hit at 0.05 gives TooClose, while the
// same tag at 1.5 gives Conflict; swapping the two checks would break the first of these.
TEST_P(PlacementVerdictTable, DecidesInTheOrderDistanceThenTags) {
    const VerdictCase& c = GetParam();
    EXPECT_EQ(PlacementVerdict(c.hit, c.distance, c.tag, kPostRayMinDistance), c.verdict);
}

// The minimum itself is accepted: 0.1 is Allowed and 0.09 is TooClose, so the comparison with
// kPostRayMinDistance has to be strict. The first row has distance 0 and still expects TooFar,
// which shows that a missed ray is decided before its meaningless distance is looked at.
const VerdictCase kVerdictCases[] = {
    {"NothingHitIsTooFar", false, 0, "Untagged", Placement::TooFar},
    {"AHitAtExactlyTheMinimumIsValid", true, 0.1f, "Untagged", Placement::Allowed},
    {"AHitAt9CentimetresIsTooClose", true, 0.09f, "Untagged", Placement::TooClose},
    {"AnotherStickerIsAConflict", true, 1.5f, "Sticker", Placement::Conflict},
    {"ANearStickerIsTooCloseNotAConflict", true, 0.05f, "Sticker", Placement::TooClose},
    {"AForbiddenAreaIsProhibited", true, 2.9f, "StickerForbiddenArea", Placement::Forbidden},
};
INSTANTIATE_TEST_SUITE_P(Placement, PlacementVerdictTable, ::testing::ValuesIn(kVerdictCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Turns the preview's local z axis onto the surface normal. Roll may spin the sticker about that
// axis but must not tilt it, so the same forward vector is expected for all three rolls.
TEST(PlacementRotation, LooksOutOfWallsFloorsAndCeilingsAndNeverGivesANonFiniteRotation) {
    // Two walls, a floor and a ceiling. The last two are the hard ones: their normals are parallel
    // to the world's up axis, where a look rotation built from that axis alone has no defined
    // sideways direction.
    const engine::Vector3 normals[] = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (engine::Vector3 n : normals)
        for (float roll : {0.0f, 45.0f, -170.0f}) {
            const engine::Quaternion q = PlacementRotation(n, roll);
            const engine::Vector3 forward = q * engine::Vector3{0, 0, 1};
            EXPECT_NEAR(forward.x, n.x, 1e-4) << n.x << "," << n.y << "," << n.z << " roll " << roll;
            EXPECT_NEAR(forward.y, n.y, 1e-4) << n.x << "," << n.y << "," << n.z << " roll " << roll;
            EXPECT_NEAR(forward.z, n.z, 1e-4) << n.x << "," << n.y << "," << n.z << " roll " << roll;
            // Euler angles are checked as well as the forward vector, because the conversion can
            // itself yield NaN when the pitch is straight up or down.
            EXPECT_TRUE(IsFinite(q.EulerAngles()));
        }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A normal with a NaN component and one of zero length cannot be normalised. No particular
    // rotation is expected for them, only one whose angles are finite.
    for (engine::Vector3 bad : {engine::Vector3{nan, 0, 1}, engine::Vector3{0, 0, 0}})
        EXPECT_TRUE(IsFinite(PlacementRotation(bad, 10).EulerAngles()));
}

// Both conditions are needed: a shared room as host or client, and a signed-in user. The second
// loop passes true for the user, so there the mode alone causes the refusal.
TEST(StickersFunctionWindow, PostingIsOpenOnlyToASignedInUserOfASharedRoom) {
    using M = NetworkMode;
    for (M mode : {M::MultiplayerHost, M::MultiplayerClient}) {
        EXPECT_TRUE(StickersFunctionWindow::CanPost(mode, true));
        EXPECT_FALSE(StickersFunctionWindow::CanPost(mode, false)) << "a visitor";
    }
    for (M mode : {M::SinglePlayerHost, M::MultiplayerServer, M::Disconnected})
        EXPECT_FALSE(StickersFunctionWindow::CanPost(mode, true));
}

// ---- editors

// A runtime with a signed-in user and a canvas-like root for the editors.
class EditorFixture : public ::testing::Test {
  protected:
    // Derived fixtures that override this must call it first, since they use the canvas, the
    // account and the directory made here.
    void SetUp() override {
        auto* accounts = rt.CreateObject("Accounts")->AddComponent<AccountManagement::AccountManager>();
        accounts->isLogin = true;
        accounts->currentUserAccount = AccountManagement::UserAccount{"Alice", "alice", ""};
        canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        // The process id keeps parallel test runs apart and the test name keeps tests within a run
        // apart. For a parameterised test that name contains a slash, so the path gains a level,
        // which create_directories builds along with its parent.
        dir = fs::temp_directory_path() /
              ("velmara-sticker-ui-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run with the same process id may have left, so that a
        // stale draft cannot change a result.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Step();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Advances the runtime by whole frames of fixed length, which makes routines and window
    // transitions run the same way on a slow machine as on a fast one.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kFrame);
    }
    // Answers the save-draft question at once with `answer`, counting the asks.
    std::function<engine::Routine(DraftEditor::Answer)> Answering(int answer) {
        // The captures live in the closure and not in the coroutine's frame, so the std::function
        // holding this lambda has to outlive the routine it starts. Here the editor's askSaveDraft
        // member keeps it.
        return [this, answer](DraftEditor::Answer a) -> engine::Routine {
            ++asked;
            a(answer);
            co_return;
        };
    }
    // A missing file reads as an empty string, so comparing the result with a non-empty draft also
    // proves that the file exists.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Declared before the raw pointers into it. Objects created by the tests belong to the
    // runtime, and the fixtures never delete them.
    engine::Runtime rt;
    engine::Object* canvas = nullptr;
    fs::path dir;
    int asked = 0;
};

struct CounterCase {
    const char* name;
    bool comment;       // the comment editor, else the sticker editor's content
    size_t asciiChars;  // 'a's
    int emojis;         // each two UTF-16 units
    bool shown;
};

class EditorCounterTable : public EditorFixture, public ::testing::WithParamInterface<CounterCase> {};

// The threshold itself stays hidden: 3500 characters hide the sticker counter and 3501 show it;
// for comments the pair is 800 and 801.
TEST_P(EditorCounterTable, TheContentCounterShowsOnlyAboveItsThreshold) {
    const CounterCase& c = GetParam();
    std::string text(c.asciiChars, 'a');
    // One emoji is four UTF-8 bytes, two UTF-16 units and one code point, and the rows tell these
    // apart. 798 letters and an emoji make 800 units, hidden, where bytes would give 802 and show
    // it. 799 and an emoji make 801 units, shown, where code points would give 800 and hide it.
    for (int i = 0; i < c.emojis; ++i) text += "\xF0\x9F\x98\x80";  // U+1F600
    engine::ui::Text* counter = nullptr;
    if (c.comment) {
        RegisterCommentWritingDialogTemplate(rt);
        auto* editor = rt.Instantiate(kCommentWritingDialogTemplate, canvas)->GetComponent<CommentWritingDialog>();
        Step();
        editor->contentInputField->SetText(text);
        counter = editor->contentLengthHolder.get();
    } else {
        StickerWritingDialog* editor = BuildStickerWritingDialog(*canvas);
        editor->OpenWindow(std::nullopt);
        Step();
        editor->contentInputField->SetText(text);
        counter = editor->contentLengthHolder.get();
    }
    // The counter follows the text from a frame update, so frames must pass between SetText and
    // the check.
    Step(2);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->object().activeSelf(), c.shown) << counter->text();
}

const CounterCase kCounterCases[] = {
    {"Sticker3500IsHidden", false, 3500, 0, false},
    {"Sticker3501IsShown", false, 3501, 0, true},
    {"StickerEmojiCountsTwo", false, 3499, 1, true},
    {"Comment800IsHidden", true, 800, 0, false},
    {"Comment801IsShown", true, 801, 0, true},
    {"CommentEmojiCountsTwo", true, 798, 1, false},
    {"CommentEmojiTipsOver", true, 799, 1, true},
};
INSTANTIATE_TEST_SUITE_P(Editors, EditorCounterTable, ::testing::ValuesIn(kCounterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shown and exceeded use different comparisons. Exceeded already holds when the length equals the
// limit, 50 of 50, whereas shown needs a length above the third argument; with -1 even an empty
// field passes.
TEST(EditorCounter, ReadsAsExceededFromTheLimitOn) {
    EXPECT_FALSE(Counter(49, 50, -1).exceeded);
    EXPECT_TRUE(Counter(50, 50, -1).exceeded);
    EXPECT_TRUE(Counter(50, 50, -1).shown) << "the title counter always shows";
    EXPECT_EQ(Counter(50, 50, -1).text, "50/50");
}

// The button state and the submit handler are checked separately. SubmitButton is called directly,
// past the disabled button, so the handler has to test the fields itself, and it must also ignore
// a press that arrives after the first submit has been accepted.
TEST_F(EditorFixture, TheStickerEditorSubmitsOnlyWithATitleAndAText) {
    StickerWritingDialog* editor = BuildStickerWritingDialog(*canvas);
    int submitted = 0;
    auto hook = editor->OnSubmit.Subscribe([&](const StickerWritingDialog::BlogSubmitInfo&) { ++submitted; });
    editor->OpenWindow(std::nullopt);
    editor->titleInputField->SetText("标题 Title");
    Step();
    EXPECT_FALSE(editor->submitButton->interactable());
    editor->SubmitButton();
    EXPECT_EQ(submitted, 0);
    editor->contentInputField->SetText("text");
    Step();
    EXPECT_TRUE(editor->submitButton->interactable());
    editor->SubmitButton();
    editor->SubmitButton();  // a second press while it closes
    EXPECT_EQ(submitted, 1);
}

struct CloseCase {
    const char* name;
    std::string text;  // typed into the content ("" leaves the editor empty)
    int answer;
    // Whether the question is expected at all. When false, the answer in the row must have no
    // effect.
    bool asked;
    bool discarded;
    // Existence only: true covers both the old file left alone after Cancel and the new one
    // written after Yes.
    bool fileAfter;  // an old draft was there before
    bool stillOpen;
};

class DraftCloseTable : public EditorFixture, public ::testing::WithParamInterface<CloseCase> {};

// An old draft is on disk before the editor opens, so deleting, keeping and overwriting it can be
// told apart. The second CloseWindow must not start another closing routine, or the question would
// be asked twice.
TEST_P(DraftCloseTable, TheAnswerDecidesTheDraftFileAndWhetherTheEditorCloses) {
    const CloseCase& c = GetParam();
    StickerWritingDialog* editor = BuildStickerWritingDialog(*canvas);
    editor->draftPath = dir / "StickerDraft.json";
    ASSERT_TRUE(engine::WriteFileAtomic(editor->draftPath, R"({"title":"old","content":"old"})"));
    editor->askSaveDraft = Answering(c.answer);
    int discards = 0;
    auto hook = editor->OnDiscard.Subscribe([&] { ++discards; });
    editor->OpenWindow(std::nullopt);
    // Lets the opening finish first, so the close starts from a fully open window.
    Step(30);
    editor->contentInputField->SetText(c.text);
    editor->CloseWindow(true);
    editor->CloseWindow(true);  // a second close while the first runs
    Step(60);
    EXPECT_EQ(asked, c.asked ? 1 : 0);
    EXPECT_EQ(discards, c.discarded ? 1 : 0);
    EXPECT_EQ(fs::exists(editor->draftPath), c.fileAfter);
    // The expected title is empty although the old draft's was "old": opening with nullopt does
    // not bring the file's title into the fields. The text is pasted into the JSON without
    // escaping, so table texts must not contain quotes or backslashes.
    if (c.answer == kDraftAnswerYes && c.asked)
        EXPECT_EQ(Read(editor->draftPath), R"({"title":"","content":")" + c.text + R"("})");
    EXPECT_EQ(editor->mainWindow->pageState == UI::Basic::PageState::Open, c.stillOpen);
    if (c.stillOpen) EXPECT_EQ(editor->content(), c.text);
}

// The last row answers Yes on purpose. With nothing typed the question is skipped, so a draft
// written from that answer would be an error; the old file is deleted instead.
const CloseCase kCloseCases[] = {
    {"CancelKeepsTheEditorOpenWithItsText", "draft text", kDraftAnswerCancel, true, false, true, true},
    {"YesWritesTheDraftAndCloses", "draft text", kDraftAnswerYes, true, true, true, false},
    {"NoDeletesTheDraftAndCloses", "draft text", kDraftAnswerNo, true, true, false, false},
    {"AnEmptyEditorDeletesTheDraftWithoutAsking", "", kDraftAnswerYes, false, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Editors, DraftCloseTable, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A comment has no title field, so its draft stores null where the sticker editor stores an empty
// string.
TEST_F(EditorFixture, AKeptCommentDraftHasANullTitleAndTheEditorGoesAway) {
    RegisterCommentWritingDialogTemplate(rt);
    engine::Object* o = rt.Instantiate(kCommentWritingDialogTemplate, canvas);
    auto* editor = o->GetComponent<CommentWritingDialog>();
    editor->draftPath = dir / "StickerCommentDraft.json";
    editor->askSaveDraft = Answering(kDraftAnswerYes);
    Blog target;
    target.id = 4;
    target.attachmentId = 1;  // a comment
    // The target is set before OpenWindow, since the reply line is checked as part of the opened
    // editor. Its non-zero attachmentId marks it as a comment, which selects the text for replying
    // to a comment.
    editor->replyTarget = target;
    editor->replyTargetUserName = "Bob";
    editor->OpenWindow(std::nullopt);
    Step(30);
    EXPECT_EQ(editor->replyInfoHolder->text.id, std::optional<std::string>("sticker-comment-write-attach-reply"));
    editor->contentInputField->SetText("回复 reply");
    editor->CloseWindow(true);
    Step(60);
    // The path is built from dir again because the editor object has been destroyed by now and its
    // draftPath must not be read.
    EXPECT_EQ(Read(dir / "StickerCommentDraft.json"), R"({"title":null,"content":"回复 reply"})");
    EXPECT_TRUE(canvas->children().empty()) << "the comment editor destroys itself once closed";
}

// Runs one fresh editor per result code. The outcome depends only on the code handed to done; the
// text, target and double press are the same in each pass.
TEST_F(EditorFixture, AFailedCommentKeepsItsEditorAndTextAndASentOneClosesIt) {
    RegisterCommentWritingDialogTemplate(rt);
    for (int code : {kStickerTimedOut, kStickerFailed, kStickerOk}) {
        SCOPED_TRACE(code);
        engine::Object* o = rt.Instantiate(kCommentWritingDialogTemplate, canvas);
        auto* editor = o->GetComponent<CommentWritingDialog>();
        int posts = 0;
        // Suspends for a frame before answering, which leaves the editor in its submitting state
        // while the second press arrives. posts is captured by reference, so the editor must be
        // finished with before the loop body ends.
        editor->requestPost = [&posts, code](std::string, std::string sender, int32_t parent,
                                             StickersManager::CodeResult done) -> engine::Routine {
            ++posts;
            EXPECT_EQ(sender, "alice");
            EXPECT_EQ(parent, 7);
            co_await engine::NextFrame();
            done(code);
        };
        Blog target;
        target.id = 7;
        editor->replyTarget = target;
        editor->OpenWindow(std::nullopt);
        Step(30);
        editor->contentInputField->SetText("评论 comment");
        editor->SubmitButton();
        editor->SubmitButton();  // one post at a time
        Step(60);
        EXPECT_EQ(posts, 1);
        if (code == kStickerOk) {
            EXPECT_TRUE(canvas->children().empty()) << "a sent comment's editor goes away";
        } else {
            ASSERT_FALSE(canvas->children().empty());
            EXPECT_EQ(editor->content(), "评论 comment");
            // The flag has to be cleared after a failure, otherwise the user could not press
            // submit again with the text that was kept.
            EXPECT_FALSE(editor->_submitting);
            EXPECT_EQ(editor->mainWindow->pageState, UI::Basic::PageState::Open);
            // A failed editor stays on the canvas, so it is removed by hand; a leftover child
            // would break the empty-canvas check of the successful pass.
            rt.DestroyImmediate(o);
        }
    }
}

// ---- comment items

Blog Record(int32_t id, int32_t parent, const char* author, const char* text) {
    Blog b;
    b.id = id;
    b.attachmentId = parent;
    b.uploaderId = author;
    b.content = text;
    return b;
}

BlogUpdateInfo AddComment(const Blog& record) {
    BlogUpdateInfo info;
    info.updateType = BlogUpdateInfo::BlogUpdateType::AddComment;
    info.commentData = record;
    return info;
}

// A reply's thread is found through its attachmentId. Record 11 points at comment 10 and is listed
// directly; 12 points at 11 and belongs only because 11 is already known; 13 points at 99 and is
// dropped. No frame runs between the notices, so 11 must be remembered at once and not when its
// line is drawn.
TEST_F(EditorFixture, AReplyToAReplyAnnouncedRightAfterItIsListedAndOtherThreadsAreNot) {
    StickersUIManager* ui = BuildStickersUIManager(rt);
    RegisterStickerReadingTemplates(rt);
    Step();
    auto* item = rt.Instantiate(kCommentItemTemplate, canvas)->GetComponent<CommentHolder>();
    // Answers with an empty list, so lines found later can only come from the notices. It is
    // installed before SetDataAndInit so that no load can start without it.
    item->requestReplies = [](int32_t, StickersManager::BlogsResult done) -> engine::Routine {
        done(std::vector<Blog>{}, kStickerOk);
        co_return;
    };
    // The account manager knows the debug accounts "debug-0".."debug-4".
    item->SetDataAndInit(Record(10, 1, "debug-0", "first"), nullptr);
    Step(5);
    ASSERT_TRUE(item->repliesLoaded());
    // In one frame: a reply to the comment, a reply to that reply, a reply elsewhere.
    ui->ClientOnUpdateSticker(AddComment(Record(11, 10, "debug-1", "a")));
    ui->ClientOnUpdateSticker(AddComment(Record(12, 11, "debug-2", "b")));
    ui->ClientOnUpdateSticker(AddComment(Record(13, 99, "debug-2", "elsewhere")));
    Step(10);
    auto lines = item->replicationLayoutRoot->GetComponentsInChildren<CommentReplicationHolder>(true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->mainData.id, 11);
    // isReply is false for an answer to the comment itself and true for an answer to another
    // reply, which is when replyToName is needed.
    EXPECT_FALSE(lines[0]->isReply);
    EXPECT_EQ(lines[0]->userName, "测试用户1");
    EXPECT_EQ(lines[1]->mainData.id, 12);
    EXPECT_TRUE(lines[1]->isReply);
    EXPECT_EQ(lines[1]->userName, "测试用户2");
    EXPECT_EQ(lines[1]->replyToName, "测试用户1");
}

// newLikeCount is left unset, so a line cannot take the expected total from the notice.
BlogUpdateInfo LikeNotice(BlogUpdateInfo::BlogUpdateType type, int32_t target, const char* user) {
    BlogUpdateInfo info;
    info.updateType = type;
    info.likeTargetId = target;
    info.likeFromUserId = user;
    return info;
}

// The line starts at 1 because bob is already among its likers. The notices run against the same
// line, so the expected counts build on each other: 1, 1, 2, 2, 1.
TEST_F(EditorFixture, AReplyLineCountsOnlyTheUsersOwnLikesOnceAndAVisitorCannotLike) {
    using T = BlogUpdateInfo::BlogUpdateType;
    StickersUIManager* ui = BuildStickersUIManager(rt);
    RegisterStickerReadingTemplates(rt);
    Step();
    engine::Object* o = rt.Instantiate(kCommentReplicationTemplate, canvas);
    auto* line = o->GetComponent<CommentReplicationHolder>();
    line->mainData = Record(21, 20, "debug-1", "reply");
    line->mainData.likesId = {"bob"};
    line->userName = "测试用户1";
    line->SetDataAndInit(nullptr);
    o->SetActive(true);
    Step();
    EXPECT_EQ(line->likeCountHolder->text(), "1");
    EXPECT_TRUE(line->likeButton->interactable());
    const std::pair<BlogUpdateInfo, const char*> steps[] = {
        {LikeNotice(T::Like, 21, "chen"), "1"},    // another user's like leaves the line alone
        {LikeNotice(T::Like, 22, "alice"), "1"},   // another record
        {LikeNotice(T::Like, 21, "alice"), "2"},   // the user's own
        {LikeNotice(T::Like, 21, "alice"), "2"},   // told twice, counted once
        {LikeNotice(T::Dislike, 21, "alice"), "1"},
    };
    for (const auto& [notice, count] : steps) {
        ui->ClientOnUpdateSticker(notice);
        EXPECT_EQ(line->likeCountHolder->text(), count) << *notice.likeFromUserId << " on " << notice.likeTargetId;
    }
    // Both parts of the account state are cleared, the login flag and the account itself, so
    // neither can make the visitor look signed in.
    AccountManagement::AccountManager::Instance->isLogin = false;  // a visitor now
    AccountManagement::AccountManager::Instance->currentUserAccount.reset();
    line->UpdateLikeInfo();
    EXPECT_FALSE(line->likeButton->interactable());
    // Called directly, past the disabled button, so the handler must refuse a visitor on its own.
    line->LikeButtonClicked();
    EXPECT_FALSE(line->liking()) << "a visitor sends nothing";
}

// ---- the posting mode

class PostingModeTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        engine::Object* root = rt.CreateObject("PostingMode");
        mode = root->AddComponent<StickerPostingModeController>();
        dialog = BuildStickerWritingDialog(*canvas);
        // Points the draft into the scratch directory before the mode starts, because entering the
        // mode reads this file.
        dialog->draftPath = dir / "StickerDraft.json";
        mode->stickerWritingDialog = dialog;
        engine::Object* preview = rt.CreateObject("Preview");
        mode->stickerPreview = preview->AddComponent<StickerForPreview>();
        mode->leave = [this] { ++left; };
        mode->showMessage = [this](const std::string& id) { messages.push_back(id); };
        // The request is recorded at once, but answer is read a frame later. A test may therefore
        // set answer up to the moment it calls Post, and posting() can be observed as true in
        // between.
        mode->postSticker = [this](StickerPostingModeController::PostRequest r,
                                   StickerPostingModeController::PostResult done) -> engine::Routine {
            posts.push_back(r);
            co_await engine::NextFrame();
            done(answer);
        };
        Step();
    }
    // Expects the mode to have opened the editor already. A frame runs after typing so the editor
    // sees the new texts, and another after the press so the mode can react.
    void Submit(const std::string& title, const std::string& text) {
        dialog->titleInputField->SetText(title);
        dialog->contentInputField->SetText(text);
        Step();
        dialog->SubmitButton();
        Step();
    }

    StickerPostingModeController* mode = nullptr;
    StickerWritingDialog* dialog = nullptr;
    int left = 0;
    int answer = kStickerOk;
    std::vector<std::string> messages;
    std::vector<StickerPostingModeController::PostRequest> posts;
};

// The draft file says "draft" while the submitted text is different. Going back must show the
// submitted text, so returning to the editor may not fill the fields from the file again.
TEST_F(PostingModeTest, EnteringFillsTheEditorFromTheDraftAndSubmitGoesToPastingCancelBack) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "StickerDraft.json", R"({"title":"便签","content":"draft"})"));
    mode->OnModeInitializedAsLocalPlayer({});
    Step();
    EXPECT_EQ(dialog->title(), "便签");
    EXPECT_EQ(dialog->content(), "draft");
    EXPECT_EQ(mode->currentState, StickerPostingModeController::State::Editing);
    Submit("便签 Title", "Hello 你好");
    EXPECT_EQ(mode->currentState, StickerPostingModeController::State::Pasting);
    EXPECT_EQ(mode->currentTitle, std::optional<std::string>("便签 Title"));
    mode->BackToDialog();
    Step(30);
    EXPECT_EQ(mode->currentState, StickerPostingModeController::State::Editing);
    EXPECT_EQ(dialog->mainWindow->pageState, UI::Basic::PageState::Open);
    EXPECT_EQ(dialog->content(), "Hello 你好") << "the fields keep their texts";
}

struct AnswerCase {
    const char* name;
    int code;
    const char* message;
    bool leaves;
};

class PostingAnswerTable : public PostingModeTest, public ::testing::WithParamInterface<AnswerCase> {};

// A failed post must lose nothing: the draft file stays, the mode remains in Pasting, and
// posting() drops back to false so the user can try again.
TEST_P(PostingAnswerTable, OnlyASuccessfulPostDeletesTheDraftAndLeaves) {
    const AnswerCase& c = GetParam();
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "StickerDraft.json", R"({"title":"t","content":"c"})"));
    mode->OnModeInitializedAsLocalPlayer({});
    Step();
    Submit("t", "c");
    answer = c.code;
    // Set by hand because the scene has no wall to hit. Post follows without a Step, since the
    // verdict belongs to a frame and the next one may replace it.
    mode->available = true;  // the verdict of a frame that found a wall
    mode->currentColorId = 2;
    mode->Post();
    mode->Post();  // one post at a time
    EXPECT_TRUE(mode->posting());
    Step(3);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].title, "t");
    EXPECT_EQ(posts[0].userId, "alice");
    EXPECT_EQ(posts[0].colorId, 2);
    // Compares the whole list, so a second message for the same answer would fail too.
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(left, c.leaves ? 1 : 0);
    EXPECT_EQ(fs::exists(dir / "StickerDraft.json"), !c.leaves);
    EXPECT_FALSE(mode->posting());
    if (!c.leaves) EXPECT_EQ(mode->currentState, StickerPostingModeController::State::Pasting);
}

const AnswerCase kAnswerCases[] = {
    {"PostedLeavesTheMode", kStickerOk, "mode-sticker-posting-succeed", true},
    {"TimedOutStaysPasting", kStickerTimedOut, "mode-sticker-posting-timeout", false},
    {"FailedStaysPasting", kStickerFailed, "mode-sticker-posting-failed", false},
};
INSTANTIATE_TEST_SUITE_P(Posting, PostingAnswerTable, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Submit comes first so that the mode has a title and a text, leaving the placement as the reason
// for refusal. The first Post fails on available; the second has available set but a NaN in one
// coordinate.
TEST_F(PostingModeTest, NothingIsPostedWhereThePlacementIsRefusedOrNotFinite) {
    mode->OnModeInitializedAsLocalPlayer({});
    Submit("t", "c");
    mode->available = false;
    mode->Post();
    mode->available = true;
    mode->stickerPreview->object().transform().SetPosition({std::nanf(""), 0, 0});
    mode->Post();
    Step(3);
    EXPECT_TRUE(posts.empty());
}

// The state is restored without entering the mode first, and the fields, colour and state must all
// come from the string.
TEST_F(PostingModeTest, TheModeStateRoundTripsAndRestoresPasting) {
    const std::string state =
        R"({"currentTitle":"Hi","currentContent":"There","currentColorId":2,"currentState":"Pasting"})";
    mode->DeserializeModeState(state);
    Step();
    EXPECT_EQ(dialog->title(), "Hi");
    EXPECT_EQ(dialog->content(), "There");
    EXPECT_EQ(mode->currentColorId, 2);
    EXPECT_EQ(mode->currentState, StickerPostingModeController::State::Pasting);
    // Compared as text, so key order and compact spacing are part of the format, not just the
    // values.
    EXPECT_EQ(mode->SerializeModeState(), std::optional<std::string>(state));
    mode->DeserializeModeState(std::string(R"({"currentColorId":1,"currentState":"Flying"})"));
    EXPECT_EQ(mode->currentState, StickerPostingModeController::State::Pasting) << "a bad name changes no state";
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::Stickers
