// SPDX-License-Identifier: MIT
#include "src/stickers/Blog.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    // An era is 400 years or 146097 days; subtracting 399 first makes negative years round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
    // 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01: era 4 gives 584388 and the
    // day within it is 135080, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

// Rounds down where C++ division rounds toward zero: -1 by 86400 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Flooring keeps the rest between 0 and 86399 before 1970 too: stamp -1 is day -1 with rest 86399,
// which reads 1969-12-31 23:59:59.
DateTime ClockReadingFromStamp(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t rest = seconds - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int64_t StampFromClockReading(const DateTime& r) {
    return DaysFromCivil(r.year, static_cast<unsigned>(r.month), static_cast<unsigned>(r.day)) *
               86400 +
           r.hour * 3600 + r.minute * 60 + r.second;
}

// Follows the local clock, so when daylight saving time ends, two moments an hour apart can get
// the same stamp.
int64_t LocalClockStamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return StampFromClockReading(DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, local.tm_sec});
}

DateTime Blog::UploadTime() const { return ClockReadingFromStamp(uploadTimeStamp); }

// attachmentId is not carried over, so a summary cannot tell a sticker from a comment; callers
// filter first, as BlogTable does.
SimplifiedBlogData::SimplifiedBlogData(const Blog& b)
    : positionInWorld(b.positionInWorld),
      rotationInWorld(b.rotationInWorld),
      colorId(b.colorId),
      id(b.id),
      uploaderId(b.uploaderId),
      likeCount(static_cast<int32_t>(b.likesId.size())),
      commentCount(b.commentCount),
      uploadTimeStamp(b.uploadTimeStamp),
      title(b.title) {}

}  // namespace Velmara3D::Multiplayer::Stickers
