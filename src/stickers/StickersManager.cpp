// SPDX-License-Identifier: MIT
#include "src/stickers/StickersManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/stickers/StickerLimits.h"

namespace Velmara3D::Multiplayer::Stickers {

using engine::net::NetworkConnection;
using Type = BlogUpdateInfo::BlogUpdateType;

// Runs the sticker service on both ends of a connection: Server_ commands arrive from clients, and
// ClientCall_ handlers receive the answers and notices. A command asks the store, then queues its
// answer in outbox_ instead of sending it. Change notices raised by the store join the same queue.
// FlushOutbox commits the store first and sends the queue afterwards, so no client hears of a
// change that is not yet on disk. On the client, each answer is passed on to the matching callback
// action.
StickersManager::StickersManager() {
    RegisterCall(kServerGetAllStickers, &StickersManager::Server_GetAllStickers);
    RegisterCall(kServerGetStickerDataById, &StickersManager::Server_GetStickerDataById);
    RegisterCall(kServerPostSticker, &StickersManager::Server_PostSticker);
    RegisterCall(kServerDeleteSticker, &StickersManager::Server_DeleteSticker);
    RegisterCall(kServerLike, &StickersManager::Server_Like);
    RegisterCall(kServerDislike, &StickersManager::Server_Dislike);
    RegisterCall(kServerGetAllStickersByUploaderId, &StickersManager::Server_GetAllStickersByUploaderId);
    RegisterCall(kServerGetLikeCountById, &StickersManager::Server_GetLikeCountById);
    RegisterCall(kServerGetCommentCountById, &StickersManager::Server_GetCommentCountById);
    RegisterCall(kServerGetAllCommentsByBlogId, &StickersManager::Server_GetAllCommentsByBlogId);
    RegisterCall(kServerPostComment, &StickersManager::Server_PostComment);
    RegisterCall(kClientCallUpdateSticker, &StickersManager::ClientCall_UpdateSticker);
    RegisterCall(kClientCallBackGetAllStickers, &StickersManager::ClientCallBack_GetAllStickers);
    RegisterCall(kClientCallBackGetStickersById, &StickersManager::ClientCallBack_GetStickersById);
    RegisterCall(kClientCallBackPostSticker, &StickersManager::ClientCallBack_PostSticker);
    RegisterCall(kClientCallBackDeleteSticker, &StickersManager::ClientCallBack_DeleteSticker);
    RegisterCall(kClientCallBackLike, &StickersManager::ClientCallBack_Like);
    RegisterCall(kClientCallBackDislike, &StickersManager::ClientCallBack_Dislike);
    RegisterCall(kClientCallBackGetAllStickersByUploaderId,
                 &StickersManager::ClientCallBack_GetAllStickersByUploaderId);
    RegisterCall(kClientCallBackGetLikeCountById, &StickersManager::ClientCallBack_GetLikeCountById);
    RegisterCall(kClientCallBackGetCommentCountById,
                 &StickersManager::ClientCallBack_GetCommentCountById);
    RegisterCall(kClientCallBackGetAllCommentsByBlogId,
                 &StickersManager::ClientCallBack_GetAllCommentsByBlogId);
    RegisterCall(kClientCallBackPostComment, &StickersManager::ClientCallBack_PostComment);
}

void StickersManager::Awake() { Instance = this; }

void StickersManager::Start() {
    // The store raises this event inside the changing call, so a notice is queued before the
    // answer to the command that caused it.
    if (auto* store = Store())
        hooks_ += store->OnStickersUpdate.Subscribe(
            [this](const BlogUpdateInfo& info) { Server_UpdateStickers(info); });
    if (auto* net = Network()) {
        hooks_ += net->OnConnectionAuthenticationSucceeded.Subscribe(
            [this](int code) { ClientConnectedToServer(code); });
        hooks_ += net->OnClientDisconnectedFromServer.Subscribe(
            [this](NetworkConnection* conn) {
                // Drops the rate limits with their connection, so the map does not grow with every
                // client that ever joined.
                if (conn) limits_.erase(conn->connectionId());
            });
    }
}

void StickersManager::OnDestroy() {
    // The last chance to commit and send what is queued; when the commit fails, the queue goes
    // unsent. The hooks are cleared afterwards because their handlers capture this object.
    FlushOutbox();
    hooks_.Clear();
    if (Instance == this) Instance = nullptr;
}

// The reference set on this component wins over the global instance. Both may be null, so callers
// test the result before using it.
StickersDataProxy* StickersManager::Store() const {
    if (auto* s = serverLocalStickersData.get()) return s;
    return StickersDataProxy::Instance;
}

VelmaraNetworkManager* StickersManager::Network() const {
    if (auto* n = networkManager.get()) return n;
    return VelmaraNetworkManager::singleton;
}

double StickersManager::FrameTime() const { return runtime().time().time; }

void StickersManager::ClientConnectedToServer(int) {
    auto* road = MultiplayerManager::Instance;
    // A process running purely as a server has no sticker view to fill. Without a
    // MultiplayerManager the initialization still runs.
    if (road && road->currentNetworkMode == NetworkMode::MultiplayerServer) return;
    OnInitializeStickers();
}

void StickersManager::Server_UpdateStickers(const BlogUpdateInfo& info) {
    // The notice is copied into the closure, since the caller's reference need not live until the
    // queue is flushed.
    outbox_.push_back([this, info] { SendClientRpc(kClientCallUpdateSticker, info); });
}

void StickersManager::FlushOutbox() {
    // With nothing queued there is no commit either, so the store is written from here only when
    // an answer or notice waits for it.
    if (outbox_.empty()) return;
    // A failed commit leaves the whole queue in place and in order. Without a store there is
    // nothing to commit, and the queued failure answers still go out.
    if (auto* store = Store(); store && !store->Commit()) return;  // retried next frame
    // The queue is moved out before sending, so anything queued during a send lands in the emptied
    // outbox_ for the next flush and does not disturb this loop.
    auto due = std::move(outbox_);
    outbox_.clear();
    for (auto& send : due) send();
}

// Queues an answer for one client. The argument types are taken from the call alone, because
// type_identity_t keeps args out of deduction; each value is then converted to the type the call
// declares. The closure copies the values but holds the call by reference, so the call must
// outlive the queue, as the constants passed here do.
template <class... Args>
void StickersManager::Reply(NetworkConnection* sender, const engine::net::RemoteCall<Args...>& call,
                            std::type_identity_t<Args>... args) {
    if (!sender) return;
    // The id is kept instead of the pointer, since the connection may be gone by the time the
    // queue is flushed. It is looked up again then.
    const engine::net::ConnectionId to = sender->connectionId();
    outbox_.push_back([this, to, &call, args...] {
        auto* id = identity();
        auto* manager = id ? id->manager() : nullptr;
        NetworkConnection* conn = manager ? manager->FindConnection(to) : nullptr;
        if (conn) SendTargetRpc(conn, call, args...);  // a connection gone meanwhile gets nothing
    });
}

// The account of the connection decides who is acting, not an id sent in the request. An empty
// result means no known user, and the commands that change data refuse it.
std::string StickersManager::ActingUser(NetworkConnection* sender) {
    if (!sender) return {};
    auto account = VelmaraNetworkManager::AccountOf(*sender);
    return account ? account->userId : std::string();
}

// A token bucket per connection and kind of request; which selects the bucket inside Limits. With
// a burst of 10 and a refill of 1 second, ten quick posts empty it. A try 0.5 seconds later finds
// 0.5 tokens and is refused, and one after another 0.5 seconds finds 1 and passes.
bool StickersManager::Take(NetworkConnection* sender, Bucket Limits::*which, double burst,
                           double refillSeconds) {
    if (!sender) return false;
    // The entry is created on the first request of a connection.
    Bucket& b = limits_[sender->connectionId()].*which;
    // Unscaled time keeps the refill independent of any scaling of game time.
    const double now = runtime().time().unscaledTime;
    // A negative time marks a bucket not used before, which starts full.
    if (b.at < 0) {
        b.tokens = burst;
    } else {
        b.tokens = std::min(burst, b.tokens + (now - b.at) / refillSeconds);
    }
    // The time moves on even when the request is refused. The fraction earned so far stays in
    // tokens, so frequent tries lose nothing.
    b.at = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

// ---- commands

void StickersManager::Server_GetAllStickers(NetworkConnection* sender) {
    auto* store = Store();
    const std::vector<SimplifiedBlogData>* all = store ? store->GetAllStickers() : nullptr;
    // The data is checked before the limit, so a request that finds no data costs no token.
    if (!all || !Take(sender, &Limits::listings, kListingBurst, kListingRefillSeconds))
        return Reply(sender, kClientCallBackGetAllStickers, Summaries{}, kStickerFailed);
    // The list is copied because the store's pointer holds only until the next change, while the
    // answer waits in the queue.
    Reply(sender, kClientCallBackGetAllStickers, Summaries(*all), kStickerOk);
}

void StickersManager::Server_GetStickerDataById(NetworkConnection* sender, int32_t stickerId) {
    auto* store = Store();
    std::optional<Blog> b = store ? store->GetStickerDataById(stickerId) : std::nullopt;
    const int32_t code = b ? kStickerOk : kStickerFailed;
    Reply(sender, kClientCallBackGetStickersById, std::move(b), code);
}

void StickersManager::Server_PostSticker(NetworkConnection* sender,
                                         std::optional<StickerPostData> data, int32_t identifier) {
    auto* store = Store();
    const std::string user = ActingUser(sender);
    // The order matters: a request without data or a known user stops before Take and costs no
    // token, but one that the store itself refuses has already paid. Stickers and comments draw on
    // the same bucket. The user passed on is the connection's, not data->senderUserId.
    const bool ok = store && data && !user.empty() &&
                    Take(sender, &Limits::posts, kPostBurst, kPostRefillSeconds) &&
                    store->PostSticker(data->stickerTitle, data->stickerContent,
                                       data->worldPosition, data->worldRotation, data->colorId, user);
    Reply(sender, kClientCallBackPostSticker, ok ? kStickerOk : kStickerFailed, identifier);
}

void StickersManager::Server_DeleteSticker(NetworkConnection* sender, int32_t stickerId,
                                           int32_t identifier) {
    auto* store = Store();
    const std::string user = ActingUser(sender);
    // Read before the deletion, both to compare the uploader and because the notice below needs
    // the summary of a record that will be gone.
    std::optional<Blog> b = store ? store->GetStickerDataById(stickerId) : std::nullopt;
    // Only the uploader may delete. A set b implies a store, so the store needs no test of its own
    // here.
    const bool ok = b && !user.empty() && b->uploaderId == user && store->DeleteSticker(stickerId);
    if (ok) {
        BlogUpdateInfo info;
        info.updateType = Type::DeleteSticker;
        info.blogData = SimplifiedBlogData(*b);
        // Queued ahead of the answer, so the deleting client is sent the notice first.
        Server_UpdateStickers(info);
    }
    Reply(sender, kClientCallBackDeleteSticker, ok ? kStickerOk : kStickerFailed, identifier);
}

void StickersManager::Server_Like(NetworkConnection* sender, std::optional<LikeInfo> data,
                                  int32_t identifier) {
    auto* store = Store();
    const std::string user = ActingUser(sender);
    // Only the record's id is taken from the request; the user id in data->b is ignored.
    const bool ok = store && data && !user.empty() && store->Like(data->a, user);
    Reply(sender, kClientCallBackLike, ok ? kStickerOk : kStickerFailed, identifier);
}

void StickersManager::Server_Dislike(NetworkConnection* sender, std::optional<LikeInfo> data,
                                     int32_t identifier) {
    auto* store = Store();
    const std::string user = ActingUser(sender);
    const bool ok = store && data && !user.empty() && store->Dislike(data->a, user);
    Reply(sender, kClientCallBackDislike, ok ? kStickerOk : kStickerFailed, identifier);
}

void StickersManager::Server_GetAllStickersByUploaderId(NetworkConnection* sender,
                                                        std::string uploaderId) {
    auto* store = Store();
    // An uploader lookup without a store gives no list, which is sent as a failure; an empty list
    // from the store is still a success.
    Summaries list = store ? store->GetAllStickersByUploaderId(uploaderId) : std::nullopt;
    const int32_t code = list ? kStickerOk : kStickerFailed;
    Reply(sender, kClientCallBackGetAllStickersByUploaderId, std::move(list), code);
}

void StickersManager::Server_GetLikeCountById(NetworkConnection* sender, int32_t stickerId) {
    auto* store = Store();
    std::optional<int32_t> n = store ? store->GetLikeCountById(stickerId) : std::nullopt;
    // The count is 0 both for a sticker without likes and for a failed lookup, so the client must
    // read the code to tell them apart.
    Reply(sender, kClientCallBackGetLikeCountById, n.value_or(0),
          n ? kStickerOk : kStickerFailed);
}

void StickersManager::Server_GetCommentCountById(NetworkConnection* sender, int32_t stickerId) {
    auto* store = Store();
    std::optional<int32_t> n = store ? store->GetCommentCountById(stickerId) : std::nullopt;
    Reply(sender, kClientCallBackGetCommentCountById, n.value_or(0),
          n ? kStickerOk : kStickerFailed);
}

void StickersManager::Server_GetAllCommentsByBlogId(NetworkConnection* sender,
                                                    std::optional<IntAndBool> data,
                                                    int32_t callBackIdentifier) {
    auto* store = Store();
    // A request that arrives without its record is answered like a failed lookup: no list and the
    // failure code.
    Blogs list = store && data ? store->GetAllCommentsByBlogId(data->a, data->b) : std::nullopt;
    const int32_t code = list ? kStickerOk : kStickerFailed;
    // The identifier goes back unchanged, so the client can match the answer to its request.
    Reply(sender, kClientCallBackGetAllCommentsByBlogId, std::move(list), code, callBackIdentifier);
}

void StickersManager::Server_PostComment(NetworkConnection* sender,
                                         std::optional<CommentPostData> data, int32_t identifier) {
    auto* store = Store();
    const std::string user = ActingUser(sender);
    // Works as in Server_PostSticker, shared bucket included: 6 stickers and 4 comments in quick
    // succession use up the burst of 10.
    const bool ok = store && data && !user.empty() &&
                    Take(sender, &Limits::posts, kPostBurst, kPostRefillSeconds) &&
                    store->PostComment(data->commentData, user, data->attachmentId);
    Reply(sender, kClientCallBackPostComment, ok ? kStickerOk : kStickerFailed, identifier);
}

// ---- calls on a client

void StickersManager::ClientCall_UpdateSticker(std::optional<BlogUpdateInfo> info) {
    // A notice without a record is dropped, so ClientOnUpdateSticker can count on having one.
    if (info) ClientOnUpdateSticker(*info);
}
void StickersManager::ClientCallBack_GetAllStickers(Summaries data, int32_t code) {
    // The list is absent when the code reports a failure, so listeners should look at the code
    // before using it.
    _clientCallBackActionGetAllStickers(data, code);
}
void StickersManager::ClientCallBack_GetStickersById(std::optional<Blog> data, int32_t code) {
    _clientCallBackActionGetStickersById(data, code);
}
void StickersManager::ClientCallBack_PostSticker(int32_t code, int32_t identifier) {
    // The answer carries no sticker, only the result and the identifier that the client sent
    // along. The new record itself is announced through the update notice.
    _clientCallBackActionPostSticker(code, identifier);
}
void StickersManager::ClientCallBack_DeleteSticker(int32_t code, int32_t identifier) {
    _clientCallBackActionDeleteSticker(code, identifier);
}
void StickersManager::ClientCallBack_Like(int32_t code, int32_t identifier) {
    _clientCallBackActionLike(code, identifier);
}
void StickersManager::ClientCallBack_Dislike(int32_t code, int32_t identifier) {
    _clientCallBackActionDislike(code, identifier);
}
void StickersManager::ClientCallBack_GetAllStickersByUploaderId(Summaries data, int32_t code) {
    _clientCallBackActionGetAllStickersByUploaderId(data, code);
}
void StickersManager::ClientCallBack_GetLikeCountById(int32_t data, int32_t code) {
    // Carries no identifier or sticker id, so the listener has to know from its own state which
    // sticker was asked about.
    _clientCallBackActionGetLikeCountById(data, code);
}
void StickersManager::ClientCallBack_GetCommentCountById(int32_t data, int32_t code) {
    _clientCallBackActionGetCommentCountById(data, code);
}
void StickersManager::ClientCallBack_GetAllCommentsByBlogId(Blogs data, int32_t code,
                                                            int32_t callBackIdentifier) {
    _clientCallBackActionGetAllCommentsByBlogId(data, code, callBackIdentifier);
}
void StickersManager::ClientCallBack_PostComment(int32_t code, int32_t identifier) {
    _clientCallBackActionPostComment(code, identifier);
}

}  // namespace Velmara3D::Multiplayer::Stickers
