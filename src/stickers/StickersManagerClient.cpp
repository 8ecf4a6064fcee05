// SPDX-License-Identifier: MIT
// The client half of the sticker service: one step routine per request. Each
// hooks a handler on its reply hook, sends its command, waits once per frame
// until a matching reply came or more than `timeout` seconds of frame time
// passed, unhooks and calls back once. The handler lives in the routine's
// frame: a routine that is stopped unhooks it as the frame goes, so no reply
// reaches freed state.
#include "src/stickers/StickersManager.h"

namespace Velmara3D::Multiplayer::Stickers {

// Turns a command and its later reply into one routine that can be awaited. The request methods
// pack their arguments and pass a send function to one of two shared waiters; the comment listing
// waits by itself, because its reply hook carries a third argument. Posts, likes, dislikes and
// deletions recognise their reply by a request number, while the other reads go by the returned
// record or take what the hook delivers. In all of them the handler is hooked before the command
// goes out, so a reply cannot arrive unheard.
engine::Routine StickersManager::NumberedRequest(CallBack& hook, std::function<void(int)> send,
                                                 CodeResult result, float timeout) {
    // Preset to the timeout code, so a wait that ends without a matching reply reports 300 with no
    // extra branch.
    int code = kStickerTimedOut;
    bool ok = false;
    const double begin = FrameTime();
    // The counter is shared by all numbered requests: if it stands at 7, this one takes 7 and the
    // next takes 8, even when that is of another kind.
    const int number = GetIdentifier();
    // The hook reaches all pending requests of its kind, hence the number check. The subscription
    // is declared after the variables it refers to, so it is destroyed before them when the
    // routine is stopped early.
    engine::Subscription handler = hook.Subscribe([&code, &ok, number](int c, int identifier) {
        if (identifier != number) return;
        code = c;
        ok = true;
    });
    send(number);
    // The comparison is strict: begun at 10 s with a timeout of 5, the wait lasts through a frame
    // at exactly 15 s and ends at the first one after it.
    co_await engine::Until([&] { return ok || FrameTime() - begin > timeout; });
    // Unhook before the callback, which may run arbitrary code, such as starting another request;
    // the outcome can no longer change from here on.
    handler.Reset();
    if (result) result(code);
}

// Waiter for replies without a request number. With an empty `accept` a reply completes the
// request whatever it holds; otherwise a refused reply is ignored and the wait goes on. On a
// timeout the callback receives `preset` with code 300, so callers must look at the code before
// the data.
template <class Data>
engine::Routine StickersManager::AnyReplyRequest(engine::Event<const Data&, int>& hook,
                                                 std::function<void()> send,
                                                 std::function<void(const Data&, int)> result,
                                                 Data preset, float timeout,
                                                 std::function<bool(const Data&)> accept) {
    Data data = std::move(preset);
    int code = kStickerTimedOut;
    bool ok = false;
    const double begin = FrameTime();
    // `accept` is a by-value parameter of a coroutine and so lives in its frame; capturing it by
    // reference holds for as long as the handler does.
    engine::Subscription handler =
        hook.Subscribe([&data, &code, &ok, &accept](const Data& d, int c) {
            if (accept && !accept(d)) return;
            // The copy is needed because the callback runs later, when `d` may no longer exist.
            data = d;
            code = c;
            ok = true;
        });
    send();
    co_await engine::Until([&] { return ok || FrameTime() - begin > timeout; });
    handler.Reset();
    // `data` belongs to this frame, so a callback must copy whatever it wants to keep.
    if (result) result(data, code);
}

engine::Routine StickersManager::Client_GetAllStickers_Coroutine(SummariesResult result,
                                                                 float timeout) {
    return AnyReplyRequest<Summaries>(
        _clientCallBackActionGetAllStickers, [this] { SendCommand(kServerGetAllStickers); },
        std::move(result), std::nullopt, timeout, {});
}

engine::Routine StickersManager::Client_GetStickerDataById_Coroutine(int32_t stickerId,
                                                                     BlogResult result,
                                                                     float timeout) {
    // Only the record asked for completes the read (a failure carries none).
    return AnyReplyRequest<std::optional<Blog>>(
        _clientCallBackActionGetStickersById,
        [this, stickerId] { SendCommand(kServerGetStickerDataById, stickerId); }, std::move(result),
        std::nullopt, timeout,
        [stickerId](const std::optional<Blog>& b) { return !b || b->id == stickerId; });
}

// Matches on the id sent along with the command, not on a request number: a wait for 7 passes over
// a reply marked 9. The id may be a comment's as well as a sticker's; CommentHolder passes that of
// its own comment.
engine::Routine StickersManager::Client_GetAllCommentsByBlogId_Coroutine(int32_t stickerId,
                                                                         bool includeChildren,
                                                                         BlogsResult result,
                                                                         float timeout) {
    Blogs data;
    int code = kStickerTimedOut;
    bool ok = false;
    const double begin = FrameTime();
    engine::Subscription handler = _clientCallBackActionGetAllCommentsByBlogId.Subscribe(
        [&data, &code, &ok, stickerId](const Blogs& d, int c, int callBackIdentifier) {
            if (callBackIdentifier != stickerId) return;
            data = d;
            code = c;
            ok = true;
        });
    SendCommand(kServerGetAllCommentsByBlogId, IntAndBool{stickerId, includeChildren}, stickerId);
    co_await engine::Until([&] { return ok || FrameTime() - begin > timeout; });
    handler.Reset();
    if (result) result(data, code);
}

engine::Routine StickersManager::Client_PostSticker_Coroutine(
    std::string stickerTitle, std::string stickerContent, engine::Vector3 worldPosition,
    engine::Vector3 worldRotation, std::string senderUserId, int32_t colorId, CodeResult result,
    float timeout) {
    // The fields are filled by position, in another order than the parameters: content before
    // title, rotation before position. Both pairs share a type, so a mix-up would still compile.
    StickerPostData data{std::move(stickerContent), std::move(stickerTitle), colorId,
                         worldRotation,             worldPosition,           std::move(senderUserId)};
    // This method is not a coroutine itself and its locals end at the return, so the send function
    // must own a copy of the data.
    return NumberedRequest(
        _clientCallBackActionPostSticker,
        [this, data](int number) { SendCommand(kServerPostSticker, data, number); },
        std::move(result), timeout);
}

engine::Routine StickersManager::Client_PostComment_Coroutine(std::string commentData,
                                                              std::string senderId,
                                                              int32_t attachmentId,
                                                              CodeResult result, float timeout) {
    CommentPostData data{std::move(commentData), std::move(senderId), attachmentId};
    return NumberedRequest(
        _clientCallBackActionPostComment,
        [this, data](int number) { SendCommand(kServerPostComment, data, number); },
        std::move(result), timeout);
}

engine::Routine StickersManager::Client_Like_Coroutine(int32_t stickerId, std::string userId,
                                                       CodeResult result, float timeout) {
    LikeInfo data{stickerId, std::move(userId)};
    return NumberedRequest(
        _clientCallBackActionLike,
        [this, data](int number) { SendCommand(kServerLike, data, number); }, std::move(result),
        timeout);
}

engine::Routine StickersManager::Client_Dislike_Coroutine(int32_t stickerId, std::string userId,
                                                          CodeResult result, float timeout) {
    LikeInfo data{stickerId, std::move(userId)};
    return NumberedRequest(
        _clientCallBackActionDislike,
        [this, data](int number) { SendCommand(kServerDislike, data, number); }, std::move(result),
        timeout);
}

engine::Routine StickersManager::Client_DeleteSticker_Coroutine(int32_t stickerId,
                                                                CodeResult result, float timeout) {
    return NumberedRequest(
        _clientCallBackActionDeleteSticker,
        [this, stickerId](int number) { SendCommand(kServerDeleteSticker, stickerId, number); },
        std::move(result), timeout);
}

engine::Routine StickersManager::Client_GetAllStickersByUploaderId_Coroutine(
    std::string uploaderId, SummariesResult result, float timeout) {
    return AnyReplyRequest<Summaries>(
        _clientCallBackActionGetAllStickersByUploaderId,
        [this, uploaderId] { SendCommand(kServerGetAllStickersByUploaderId, uploaderId); },
        std::move(result), std::nullopt, timeout, {});
}

engine::Routine StickersManager::Client_GetLikeCountById_Coroutine(int32_t stickerId,
                                                                   CountResult result,
                                                                   float timeout) {
    // The preset count is 0, so a timeout yields 0 with code 300; only the code tells it from a
    // record that really has no likes.
    return AnyReplyRequest<int>(
        _clientCallBackActionGetLikeCountById,
        [this, stickerId] { SendCommand(kServerGetLikeCountById, stickerId); }, std::move(result),
        0, timeout, {});
}

engine::Routine StickersManager::Client_GetCommentCountById_Coroutine(int32_t stickerId,
                                                                      CountResult result,
                                                                      float timeout) {
    return AnyReplyRequest<int>(
        _clientCallBackActionGetCommentCountById,
        [this, stickerId] { SendCommand(kServerGetCommentCountById, stickerId); },
        std::move(result), 0, timeout, {});
}

}  // namespace Velmara3D::Multiplayer::Stickers
