// SPDX-License-Identifier: MIT
// libFuzzer target for the record reader. The first byte picks a record
// shape, the rest is read as that record. Whatever the bytes, reading must
// not crash, leak or allocate beyond the input's size and the memory budget;
// a value that reads must write again, and read back to the same bytes; and
// the fast UTF-8 check must agree with the plain one on every input.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/Protocol.h"
#include "engine/net/Serializer.h"
#include "engine/net/Utf8.h"
#include "src/accounts/UserAccount.h"

namespace {

using namespace engine::net;
using Velmara3D::AccountManagement::UserAccount;

// Shaped like the chat line and the handshake request, to reach nested
// records, longs and strings together.
struct ChatLike {
    bool isSpecialMessage = false;
    int64_t sentTimeStamp = 0;
    std::string message;
    std::string senderUserId;
};

struct RequestLike {
    std::optional<UserAccount> account;
    std::optional<std::string> version;
};

struct Mixed {
    std::optional<int32_t> a;
    uint32_t b = 0;
    std::vector<std::optional<std::vector<float>>> c;
    engine::Quaternion d;
    engine::Color e;
    std::optional<std::vector<uint8_t>> f;
    int16_t g = 0;
};

}  // namespace

template <>
struct engine::net::Serializer<ChatLike> : ClassRecordSerializer<ChatLike> {
    static void WriteBody(RecordWriter& w, const ChatLike& m) {
        WriteFields(w, m.isSpecialMessage, m.sentTimeStamp, m.message, m.senderUserId);
    }
    static bool ReadBody(RecordReader& r, ChatLike& m) {
        return ReadFields(r, m.isSpecialMessage, m.sentTimeStamp, m.message, m.senderUserId);
    }
};

template <>
struct engine::net::Serializer<RequestLike> {
    static void Write(RecordWriter& w, const RequestLike& m) {
        WriteFields(w, m.account, m.version);
    }
    static bool Read(RecordReader& r, RequestLike& m) {
        return ReadFields(r, m.account, m.version);
    }
};

template <>
struct engine::net::Serializer<Mixed> {
    static void Write(RecordWriter& w, const Mixed& m) {
        WriteFields(w, m.a, m.b, m.c, m.d, m.e, m.f, m.g);
    }
    static bool Read(RecordReader& r, Mixed& m) {
        return ReadFields(r, m.a, m.b, m.c, m.d, m.e, m.f, m.g);
    }
};

namespace {

template <class T>
void Check(std::span<const uint8_t> input) {
    RecordReader r(input);
    T value{};
    const bool read = Serializer<T>::Read(r, value);
    if (read != r.Ok()) std::abort();  // a failed read must leave the reader failed
    if (!read) return;
    auto bytes = Encode(value);
    if (!bytes) std::abort();  // what was read is within every limit
    RecordReader again(*bytes);
    T second{};
    if (!Serializer<T>::Read(again, second) || !again.AtEnd()) std::abort();
    if (Encode(second) != bytes) std::abort();
}

template <NetworkMessage M>
void CheckMessage(std::span<const uint8_t> packet) {
    auto message = DecodeMessageBody<M>(packet);
    if (!message) return;
    // Compared as bytes: long forms of numbers re-encode shorter, and a NaN
    // never equals itself.
    auto bytes = EncodeMessage(*message);
    if (!bytes) std::abort();
    auto second = DecodeMessageBody<M>(*bytes);
    if (!second || EncodeMessage(*second) != bytes) std::abort();
}

void CheckPacket(std::span<const uint8_t> packet) {
    auto id = PeekMessageId(packet);
    if (!id) return;
    if (*id == MessageIdOf<SpawnMessage>())
        CheckMessage<SpawnMessage>(packet);
    else if (*id == MessageIdOf<UnspawnMessage>())
        CheckMessage<UnspawnMessage>(packet);
    else if (*id == MessageIdOf<CallMessage>())
        CheckMessage<CallMessage>(packet);
    else if (*id == MessageIdOf<SyncMessage>())
        CheckMessage<SyncMessage>(packet);
    else if (*id == MessageIdOf<ReadyMessage>())
        CheckMessage<ReadyMessage>(packet);
    else if (*id == MessageIdOf<AddPlayerMessage>())
        CheckMessage<AddPlayerMessage>(packet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (IsValidUtf8(text) != IsValidUtf8Scalar(text)) std::abort();
    const std::span<const uint8_t> input(data + 1, size - 1);
    switch (data[0] % 10) {
        case 0:
            Check<std::optional<UserAccount>>(input);
            break;
        case 1:
            Check<std::vector<std::optional<UserAccount>>>(input);
            break;
        case 2:
            Check<RequestLike>(input);
            break;
        case 3:
            Check<std::optional<ChatLike>>(input);
            break;
        case 4:
            Check<Mixed>(input);
            break;
        case 5:
            Check<std::vector<std::string>>(input);
            break;
        case 6:
            Check<std::optional<std::vector<int64_t>>>(input);
            break;
        case 7:
            Check<std::vector<engine::Vector3>>(input);
            break;
        case 8:
            Check<std::vector<int32_t>>(input);
            break;
        default:
            CheckPacket(input);
            break;
    }
    return 0;
}
