// SPDX-License-Identifier: MIT
#pragma once
// The sticker records shared by the store, the network service and the
// client's sticker layers. A `Blog` with attachmentId 0 is a sticker; any other
// is a comment on the record whose id its attachmentId names. Threads are
// trees held as parent links in one flat list; ids are unique across
// stickers and comments. Plain values: each side builds its own copy.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace Velmara3D::Multiplayer::Stickers {

// A calendar date and clock reading, without any time zone.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

struct Blog {
    int32_t id = 0;
    int32_t colorId = 0;
    std::string uploaderId;
    // Whole seconds from 1970-01-01 00:00:00 to the server's local clock
    // reading at creation (equals Unix time only where the zone is UTC).
    int64_t uploadTimeStamp = 0;
    std::optional<std::string> title;  // none in comments
    std::string content;
    std::vector<std::string> likesId;  // each user at most once, in liking order
    int32_t attachmentId = 0;          // 0: a sticker; else the answered record's id
    int32_t commentCount = 0;          // every comment below, direct and indirect
    engine::Vector3 positionInWorld;
    engine::Vector3 rotationInWorld;  // Euler angles in degrees

    // The clock reading `uploadTimeStamp` seconds after 1970-01-01 00:00:00,
    // with no zone conversion: the server's local time at creation.
    DateTime UploadTime() const;
    bool operator==(const Blog&) const = default;
};

// What the clients keep for the world's sticker objects: no text, no likers.
struct SimplifiedBlogData {
    engine::Vector3 positionInWorld;
    engine::Vector3 rotationInWorld;
    int32_t colorId = 0;
    int32_t id = 0;
    std::string uploaderId;
    int32_t likeCount = 0;
    int32_t commentCount = 0;
    int64_t uploadTimeStamp = 0;
    std::optional<std::string> title;

    SimplifiedBlogData() = default;
    // The summary of a record: likeCount is the number of its likers.
    SimplifiedBlogData(const Blog& blog);  // NOLINT: the records convert implicitly
    bool operator==(const SimplifiedBlogData&) const = default;
};

// The persisted root of the store.
struct BlogData {
    std::vector<Blog> blogs;    // every sticker and comment, in creation order
    int32_t currentUniqueId = 1;  // the id of the next new record
    // The summaries of the stickers, in list order; never persisted.
    std::vector<SimplifiedBlogData> stickersList;
};

// The calendar reading `seconds` after 1970-01-01 00:00:00 (proleptic
// Gregorian, no zone); negative stamps read before 1970.
DateTime ClockReadingFromStamp(int64_t seconds);
// Seconds from 1970-01-01 00:00:00 to a clock reading, no zone.
int64_t StampFromClockReading(const DateTime& reading);
// The creation stamp of a record made at `now`: the local clock reading in
// this process's time zone, counted as if it were UTC.
int64_t LocalClockStamp(std::time_t now);

}  // namespace Velmara3D::Multiplayer::Stickers
