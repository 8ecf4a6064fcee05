// SPDX-License-Identifier: MIT
#pragma once
// The sticker service: carries all sticker traffic between the clients and
// the room's server. Clients send commands, which the server runs against
// the store and answers to the sending connection only; every change of the
// store is broadcast to every client as a change notice. On a client it
// hands replies to the pending requests (the Client_..._Coroutine routines)
// and raises ClientOnUpdateSticker and OnInitializeStickers.
//
// The acting user of a post, like or comment is the account the sending
// connection authenticated with, never a field of the request; a connection
// without one (a visitor) may read only. A record is deleted only for its
// author. Posts, comments and full listings are rate-limited per connection.
// Nothing about a change leaves before the store has it on disk: the
// notices (first) and the replies of a frame are held until the store's
// commit at the end of the frame succeeds.
//
// A networked scene component, one per scene, placed with a scene id; no
// owner is needed to send it commands. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/stickers/StickerWire.h"
#include "src/stickers/StickersDataProxy.h"

namespace Velmara3D::Multiplayer::Stickers {

// Seconds every caller in the program waits for a reply.
inline constexpr float kStickerRequestTimeoutSeconds = 5;
// Result codes.
inline constexpr int kStickerOk = 0;
inline constexpr int kStickerFailed = 1;
inline constexpr int kStickerTimedOut = 300;

#define VELMARA_STICKERS "Velmara3D.Multiplayer.Stickers."
#define VELMARA_STICKERS_MANAGER "System.Void Velmara3D.Multiplayer.Stickers.StickersManager::"
// The networking layer's connection type, as signatures name it.
#define VELMARA_CONNECTION "engine.net.NetworkConnection"

class StickersManager : public engine::net::NetworkBehaviour {
  public:
    using StickerPostData = Stickers::StickerPostData;
    using LikeInfo = Stickers::LikeInfo;
    using IntAndBool = Stickers::IntAndBool;
    using CommentPostData = Stickers::CommentPostData;
    using Summaries = std::optional<std::vector<SimplifiedBlogData>>;
    using Blogs = std::optional<std::vector<Blog>>;
    // Replies that carry a result code and a request number.
    using CallBack = engine::Event<int /*callBackCode*/, int /*identifier*/>;
    template <class... A>
    using Call = engine::net::RemoteCall<A...>;
    static constexpr auto kCommand = engine::net::CallKind::Command;
    static constexpr auto kTarget = engine::net::CallKind::TargetRpc;

    // ---- commands (client to server; any connection)
    static inline const Call<> kServerGetAllStickers{
        VELMARA_STICKERS_MANAGER "Server_GetAllStickers(" VELMARA_CONNECTION ")", kCommand, false};
    static inline const Call<int32_t> kServerGetStickerDataById{
        VELMARA_STICKERS_MANAGER "Server_GetStickerDataById(System.Int32)", kCommand, false};
    static inline const Call<std::optional<StickerPostData>, int32_t> kServerPostSticker{
        VELMARA_STICKERS_MANAGER "Server_PostSticker(" VELMARA_STICKERS
                                 "StickersManager/StickerPostData,System.Int32," VELMARA_CONNECTION ")",
        kCommand, false};
    static inline const Call<int32_t, int32_t> kServerDeleteSticker{
        VELMARA_STICKERS_MANAGER "Server_DeleteSticker(System.Int32,System.Int32)", kCommand, false};
    static inline const Call<std::optional<LikeInfo>, int32_t> kServerLike{
        VELMARA_STICKERS_MANAGER "Server_Like(" VELMARA_STICKERS "StickersManager/LikeInfo,System.Int32)",
        kCommand, false};
    static inline const Call<std::optional<LikeInfo>, int32_t> kServerDislike{
        VELMARA_STICKERS_MANAGER "Server_Dislike(" VELMARA_STICKERS
                                 "StickersManager/LikeInfo,System.Int32)",
        kCommand, false};
    static inline const Call<std::string> kServerGetAllStickersByUploaderId{
        VELMARA_STICKERS_MANAGER "Server_GetAllStickersByUploaderId(System.String)", kCommand, false};
    static inline const Call<int32_t> kServerGetLikeCountById{
        VELMARA_STICKERS_MANAGER "Server_GetLikeCountById(System.Int32)", kCommand, false};
    static inline const Call<int32_t> kServerGetCommentCountById{
        VELMARA_STICKERS_MANAGER "Server_GetCommentCountById(System.Int32)", kCommand, false};
    static inline const Call<std::optional<IntAndBool>, int32_t> kServerGetAllCommentsByBlogId{
        VELMARA_STICKERS_MANAGER "Server_GetAllCommentsByBlogId(" VELMARA_STICKERS
                                 "StickersManager/IntAndBool,System.Int32)",
        kCommand, false};
    static inline const Call<std::optional<CommentPostData>, int32_t> kServerPostComment{
        VELMARA_STICKERS_MANAGER "Server_PostComment(" VELMARA_STICKERS
                                 "StickersManager/CommentPostData,System.Int32)",
        kCommand, false};

    // ---- replies (server to the sending connection only)
    static inline const Call<Summaries, int32_t> kClientCallBackGetAllStickers{
        VELMARA_STICKERS_MANAGER "ClientCallBack_GetAllStickers(" VELMARA_CONNECTION "," VELMARA_STICKERS
                                 "SimplifiedBlogData[],System.Int32)",
        kTarget};
    static inline const Call<std::optional<Blog>, int32_t> kClientCallBackGetStickersById{
        VELMARA_STICKERS_MANAGER "ClientCallBack_GetStickersById(" VELMARA_STICKERS "Blog,System.Int32)",
        kTarget};
    static inline const Call<int32_t, int32_t> kClientCallBackPostSticker{
        VELMARA_STICKERS_MANAGER "ClientCallBack_PostSticker(" VELMARA_CONNECTION
                                 ",System.Int32,System.Int32)",
        kTarget};
    static inline const Call<int32_t, int32_t> kClientCallBackDeleteSticker{
        VELMARA_STICKERS_MANAGER "ClientCallBack_DeleteSticker(System.Int32,System.Int32)", kTarget};
    static inline const Call<int32_t, int32_t> kClientCallBackLike{
        VELMARA_STICKERS_MANAGER "ClientCallBack_Like(System.Int32,System.Int32)", kTarget};
    static inline const Call<int32_t, int32_t> kClientCallBackDislike{
        VELMARA_STICKERS_MANAGER "ClientCallBack_Dislike(System.Int32,System.Int32)", kTarget};
    static inline const Call<Summaries, int32_t> kClientCallBackGetAllStickersByUploaderId{
        VELMARA_STICKERS_MANAGER "ClientCallBack_GetAllStickersByUploaderId(" VELMARA_STICKERS
                                 "SimplifiedBlogData[],System.Int32)",
        kTarget};
    static inline const Call<int32_t, int32_t> kClientCallBackGetLikeCountById{
        VELMARA_STICKERS_MANAGER "ClientCallBack_GetLikeCountById(System.Int32,System.Int32)", kTarget};
    static inline const Call<int32_t, int32_t> kClientCallBackGetCommentCountById{
        VELMARA_STICKERS_MANAGER "ClientCallBack_GetCommentCountById(System.Int32,System.Int32)",
        kTarget};
    static inline const Call<Blogs, int32_t, int32_t> kClientCallBackGetAllCommentsByBlogId{
        VELMARA_STICKERS_MANAGER "ClientCallBack_GetAllCommentsByBlogId(" VELMARA_STICKERS
                                 "Blog[],System.Int32,System.Int32)",
        kTarget};
    static inline const Call<int32_t, int32_t> kClientCallBackPostComment{
        VELMARA_STICKERS_MANAGER "ClientCallBack_PostComment(System.Int32,System.Int32)", kTarget};

    // ---- the change notice (server to every client)
    static inline const Call<std::optional<BlogUpdateInfo>> kClientCallUpdateSticker{
        VELMARA_STICKERS_MANAGER "ClientCall_UpdateSticker(" VELMARA_STICKERS "BlogUpdateInfo)",
        engine::net::CallKind::ClientRpc};

    static inline StickersManager* Instance = nullptr;

    engine::Ref<StickersDataProxy> serverLocalStickersData;  // null: StickersDataProxy::Instance
    engine::Ref<VelmaraNetworkManager> networkManager;       // null: VelmaraNetworkManager::singleton
    engine::Event<const BlogUpdateInfo&> ClientOnUpdateSticker;
    engine::Event<> OnInitializeStickers;

    // Reply hooks; the pending requests hook their handlers here.
    engine::Event<const Summaries&, int> _clientCallBackActionGetAllStickers;
    engine::Event<const std::optional<Blog>&, int> _clientCallBackActionGetStickersById;
    CallBack _clientCallBackActionPostSticker;
    CallBack _clientCallBackActionDeleteSticker;
    CallBack _clientCallBackActionLike;
    CallBack _clientCallBackActionDislike;
    engine::Event<const Summaries&, int> _clientCallBackActionGetAllStickersByUploaderId;
    engine::Event<const int&, int> _clientCallBackActionGetLikeCountById;
    engine::Event<const int&, int> _clientCallBackActionGetCommentCountById;
    engine::Event<const Blogs&, int, int> _clientCallBackActionGetAllCommentsByBlogId;
    CallBack _clientCallBackActionPostComment;
    int _identifier = 0;  // the next request number

    StickersManager();
    void Awake() override;
    void Start() override;
    void LateUpdate() override { FlushOutbox(); }
    void OnDestroy() override;

    // The current request number, then counts up.
    int GetIdentifier() { return _identifier++; }
    // Handler of the authentication event: raises OnInitializeStickers
    // except on a dedicated server.
    void ClientConnectedToServer(int code);
    // Handler of the store's notices: broadcasts the notice once the store
    // has it on disk.
    void Server_UpdateStickers(const BlogUpdateInfo& info);
    // Sends what waits for the store's disk write, when the write succeeded.
    void FlushOutbox();
    size_t outboxSize() const { return outbox_.size(); }

    // ---- client requests; every callback may be empty and runs once, in a
    // later frame than the start: with the reply, or with code 300 after
    // `timeout` seconds of frame time. A stopped routine unhooks its handler
    // and never calls back.
    using SummariesResult = std::function<void(const Summaries&, int)>;
    using BlogResult = std::function<void(const std::optional<Blog>&, int)>;
    using BlogsResult = std::function<void(const Blogs&, int)>;
    using CodeResult = std::function<void(int)>;
    using CountResult = std::function<void(int, int)>;
    engine::Routine Client_GetAllStickers_Coroutine(SummariesResult result, float timeout);
    engine::Routine Client_GetStickerDataById_Coroutine(int32_t stickerId, BlogResult result,
                                                        float timeout);
    engine::Routine Client_GetAllCommentsByBlogId_Coroutine(int32_t stickerId, bool includeChildren,
                                                            BlogsResult result, float timeout);
    engine::Routine Client_PostSticker_Coroutine(std::string stickerTitle, std::string stickerContent,
                                                 engine::Vector3 worldPosition,
                                                 engine::Vector3 worldRotation,
                                                 std::string senderUserId, int32_t colorId,
                                                 CodeResult result, float timeout);
    engine::Routine Client_PostComment_Coroutine(std::string commentData, std::string senderId,
                                                 int32_t attachmentId, CodeResult result,
                                                 float timeout);
    engine::Routine Client_Like_Coroutine(int32_t stickerId, std::string userId, CodeResult result,
                                          float timeout);
    engine::Routine Client_Dislike_Coroutine(int32_t stickerId, std::string userId,
                                             CodeResult result, float timeout);
    engine::Routine Client_DeleteSticker_Coroutine(int32_t stickerId, CodeResult result,
                                                   float timeout);
    engine::Routine Client_GetAllStickersByUploaderId_Coroutine(std::string uploaderId,
                                                                SummariesResult result,
                                                                float timeout);
    engine::Routine Client_GetLikeCountById_Coroutine(int32_t stickerId, CountResult result,
                                                      float timeout);
    engine::Routine Client_GetCommentCountById_Coroutine(int32_t stickerId, CountResult result,
                                                         float timeout);

  private:
    struct Bucket {
        double tokens = 0;
        double at = -1;  // real time of the last refill; < 0: full
    };
    struct Limits {
        Bucket posts, listings;
    };

    StickersDataProxy* Store() const;
    VelmaraNetworkManager* Network() const;
    double FrameTime() const;
    // The user id of the connection's account; empty for a visitor.
    static std::string ActingUser(engine::net::NetworkConnection* sender);
    bool Take(engine::net::NetworkConnection* sender, Bucket Limits::*bucket, double burst,
              double refillSeconds);
    // Queues a targeted reply to `sender` for the next flush.
    template <class... Args>
    void Reply(engine::net::NetworkConnection* sender, const engine::net::RemoteCall<Args...>& call,
               std::type_identity_t<Args>... args);
    engine::Routine NumberedRequest(CallBack& hook, std::function<void(int number)> send,
                                    CodeResult result, float timeout);
    template <class Data>
    engine::Routine AnyReplyRequest(engine::Event<const Data&, int>& hook,
                                    std::function<void()> send, std::function<void(const Data&, int)> result,
                                    Data preset, float timeout, std::function<bool(const Data&)> accept);

    // Command handlers (server).
    void Server_GetAllStickers(engine::net::NetworkConnection* sender);
    void Server_GetStickerDataById(engine::net::NetworkConnection* sender, int32_t stickerId);
    void Server_PostSticker(engine::net::NetworkConnection* sender, std::optional<StickerPostData> data,
                            int32_t identifier);
    void Server_DeleteSticker(engine::net::NetworkConnection* sender, int32_t stickerId,
                              int32_t identifier);
    void Server_Like(engine::net::NetworkConnection* sender, std::optional<LikeInfo> data,
                     int32_t identifier);
    void Server_Dislike(engine::net::NetworkConnection* sender, std::optional<LikeInfo> data,
                        int32_t identifier);
    void Server_GetAllStickersByUploaderId(engine::net::NetworkConnection* sender,
                                           std::string uploaderId);
    void Server_GetLikeCountById(engine::net::NetworkConnection* sender, int32_t stickerId);
    void Server_GetCommentCountById(engine::net::NetworkConnection* sender, int32_t stickerId);
    void Server_GetAllCommentsByBlogId(engine::net::NetworkConnection* sender,
                                       std::optional<IntAndBool> data, int32_t callBackIdentifier);
    void Server_PostComment(engine::net::NetworkConnection* sender, std::optional<CommentPostData> data,
                            int32_t identifier);
    // Client call handlers.
    void ClientCall_UpdateSticker(std::optional<BlogUpdateInfo> info);
    void ClientCallBack_GetAllStickers(Summaries data, int32_t code);
    void ClientCallBack_GetStickersById(std::optional<Blog> data, int32_t code);
    void ClientCallBack_PostSticker(int32_t code, int32_t identifier);
    void ClientCallBack_DeleteSticker(int32_t code, int32_t identifier);
    void ClientCallBack_Like(int32_t code, int32_t identifier);
    void ClientCallBack_Dislike(int32_t code, int32_t identifier);
    void ClientCallBack_GetAllStickersByUploaderId(Summaries data, int32_t code);
    void ClientCallBack_GetLikeCountById(int32_t data, int32_t code);
    void ClientCallBack_GetCommentCountById(int32_t data, int32_t code);
    void ClientCallBack_GetAllCommentsByBlogId(Blogs data, int32_t code, int32_t callBackIdentifier);
    void ClientCallBack_PostComment(int32_t code, int32_t identifier);

    std::vector<std::function<void()>> outbox_;
    std::unordered_map<engine::net::ConnectionId, Limits> limits_;
    engine::SubscriptionBag hooks_;
};

#undef VELMARA_STICKERS
#undef VELMARA_STICKERS_MANAGER
#undef VELMARA_CONNECTION

}  // namespace Velmara3D::Multiplayer::Stickers
