// SPDX-License-Identifier: MIT
#pragma once
// Wire codecs of the sticker records: each is a class record (a presence byte,
// then its fields). The wire orders differ from declaration order in two
// records: StickerPostData sends the content before the title and the
// rotation before the position; SimplifiedBlogData sends its vectors first
// (which is its declaration order).

#include "engine/net/Serializer.h"
#include "src/stickers/Blog.h"
#include "src/stickers/BlogUpdateInfo.h"
#include "src/stickers/StickerRequests.h"

namespace engine::net {

// Gives each sticker record its place in the network format by listing its fields once for writing
// and once for reading. ClassRecordSerializer is the shared base, and WriteBody and ReadBody
// supply the part that differs per record. The fields carry no names in these lists, so the two
// lists of a record must agree in order, and both ends of a connection must use the same order.
// StickersManager sends and receives these records as the arguments of its remote calls.
template <>
struct Serializer<Velmara3D::Multiplayer::Stickers::SimplifiedBlogData>
    : ClassRecordSerializer<Velmara3D::Multiplayer::Stickers::SimplifiedBlogData> {
    using T = Velmara3D::Multiplayer::Stickers::SimplifiedBlogData;
    // Adding, removing or moving a field here needs the same edit in ReadBody; otherwise every
    // later field is read from the wrong place.
    static void WriteBody(RecordWriter& w, const T& v) {
        WriteFields(w, v.positionInWorld, v.rotationInWorld, v.colorId, v.id, v.uploaderId,
                    v.likeCount, v.commentCount, v.uploadTimeStamp, v.title);
    }
    // Fills v in place and hands on the result of ReadFields, so v is only to be used when this
    // returns true.
    static bool ReadBody(RecordReader& r, T& v) {
        return ReadFields(r, v.positionInWorld, v.rotationInWorld, v.colorId, v.id, v.uploaderId,
                          v.likeCount, v.commentCount, v.uploadTimeStamp, v.title);
    }
};

// The full record, with the content and the list of likes that the summary above leaves out. Its
// order is its own: the id comes first and the vectors last, so neither codec can read the other's
// body.
template <>
struct Serializer<Velmara3D::Multiplayer::Stickers::Blog>
    : ClassRecordSerializer<Velmara3D::Multiplayer::Stickers::Blog> {
    using T = Velmara3D::Multiplayer::Stickers::Blog;
    static void WriteBody(RecordWriter& w, const T& v) {
        WriteFields(w, v.id, v.colorId, v.uploaderId, v.uploadTimeStamp, v.title, v.content,
                    v.likesId, v.attachmentId, v.commentCount, v.positionInWorld,
                    v.rotationInWorld);
    }
    static bool ReadBody(RecordReader& r, T& v) {
        return ReadFields(r, v.id, v.colorId, v.uploaderId, v.uploadTimeStamp, v.title, v.content,
                          v.likesId, v.attachmentId, v.commentCount, v.positionInWorld,
                          v.rotationInWorld);
    }
};

// One shape serves every kind of change notice, and updateType, sent last, tells which kind it is.
// A delete notice, for example, is filled by the server with blogData and updateType only.
template <>
struct Serializer<Velmara3D::Multiplayer::Stickers::BlogUpdateInfo>
    : ClassRecordSerializer<Velmara3D::Multiplayer::Stickers::BlogUpdateInfo> {
    using T = Velmara3D::Multiplayer::Stickers::BlogUpdateInfo;
    static void WriteBody(RecordWriter& w, const T& v) {
        WriteFields(w, v.blogData, v.commentData, v.likeTargetId, v.likeFromUserId,
                    v.newLikeCount, v.updateType);
    }
    static bool ReadBody(RecordReader& r, T& v) {
        return ReadFields(r, v.blogData, v.commentData, v.likeTargetId, v.likeFromUserId,
                          v.newLikeCount, v.updateType);
    }
};

// The order here is content, title, colour, rotation, position, sender. Title and content are both
// strings, and rotation and position both vectors, so swapping either pair on one side would still
// compile and read, but with the values exchanged.
template <>
struct Serializer<Velmara3D::Multiplayer::Stickers::StickerPostData>
    : ClassRecordSerializer<Velmara3D::Multiplayer::Stickers::StickerPostData> {
    using T = Velmara3D::Multiplayer::Stickers::StickerPostData;
    static void WriteBody(RecordWriter& w, const T& v) {
        WriteFields(w, v.stickerContent, v.stickerTitle, v.colorId, v.worldRotation,
                    v.worldPosition, v.senderUserId);
    }
    static bool ReadBody(RecordReader& r, T& v) {
        return ReadFields(r, v.stickerContent, v.stickerTitle, v.colorId, v.worldRotation,
                          v.worldPosition, v.senderUserId);
    }
};

// The number goes first, then the user id. The server acts on a and takes the user from the
// connection, yet b must still be read to keep the body's layout.
template <>
struct Serializer<Velmara3D::Multiplayer::Stickers::LikeInfo>
    : ClassRecordSerializer<Velmara3D::Multiplayer::Stickers::LikeInfo> {
    using T = Velmara3D::Multiplayer::Stickers::LikeInfo;
    static void WriteBody(RecordWriter& w, const T& v) { WriteFields(w, v.a, v.b); }
    static bool ReadBody(RecordReader& r, T& v) { return ReadFields(r, v.a, v.b); }
};

// Both fields go to the store's comment lookup: a as the record's id, b as the choice between all
// comments below it and the direct ones.
template <>
struct Serializer<Velmara3D::Multiplayer::Stickers::IntAndBool>
    : ClassRecordSerializer<Velmara3D::Multiplayer::Stickers::IntAndBool> {
    using T = Velmara3D::Multiplayer::Stickers::IntAndBool;
    static void WriteBody(RecordWriter& w, const T& v) { WriteFields(w, v.a, v.b); }
    static bool ReadBody(RecordReader& r, T& v) { return ReadFields(r, v.a, v.b); }
};

// Two strings stand side by side here, the text and then the sender's id, so their order cannot be
// checked by type.
template <>
struct Serializer<Velmara3D::Multiplayer::Stickers::CommentPostData>
    : ClassRecordSerializer<Velmara3D::Multiplayer::Stickers::CommentPostData> {
    using T = Velmara3D::Multiplayer::Stickers::CommentPostData;
    static void WriteBody(RecordWriter& w, const T& v) {
        WriteFields(w, v.commentData, v.senderId, v.attachmentId);
    }
    static bool ReadBody(RecordReader& r, T& v) {
        return ReadFields(r, v.commentData, v.senderId, v.attachmentId);
    }
};

}  // namespace engine::net
