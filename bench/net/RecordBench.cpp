// SPDX-License-Identifier: MIT
// Encode and decode throughput of typical records, each beside a memcpy of
// the same bytes as the floor: a chat line, and a player list of 100 accounts.

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Serializer.h"
#include "src/accounts/UserAccount.h"

namespace {

using namespace engine::net;
using Velmara3D::AccountManagement::UserAccount;

// Laid out like the chat line: a class record of a bool, a long and two strings.
struct ChatLine {
    bool isSpecialMessage = false;
    int64_t sentTimeStamp = 0;
    std::string message;
    std::string senderUserId;
};

}  // namespace

template <>
struct engine::net::Serializer<ChatLine> : ClassRecordSerializer<ChatLine> {
    static void WriteBody(RecordWriter& w, const ChatLine& m) {
        WriteFields(w, m.isSpecialMessage, m.sentTimeStamp, m.message, m.senderUserId);
    }
    static bool ReadBody(RecordReader& r, ChatLine& m) {
        return ReadFields(r, m.isSpecialMessage, m.sentTimeStamp, m.message, m.senderUserId);
    }
};

namespace {

ChatLine SampleChat() {
    ChatLine c;
    // Local-time flag and 100-ns ticks: takes the nine-byte form.
    c.sentTimeStamp = static_cast<int64_t>((uint64_t{1} << 63) | 638712345678901234ull);
    c.message = "Meet at the north fountain in five minutes, 在北边的喷泉见";
    c.senderUserId = "4711";
    return c;
}

std::vector<std::optional<UserAccount>> SamplePlayers() {
    std::vector<std::optional<UserAccount>> list;
    for (int i = 0; i < 100; ++i)
        list.push_back(UserAccount{"测试用户" + std::to_string(i), std::to_string(100000 + i),
                                   "avatars/" + std::to_string(100000 + i) + ".png"});
    return list;
}

template <class T>
void Encoding(benchmark::State& state, const T& value) {
    RecordWriter w(4096);
    for (auto _ : state) {
        w.Clear();
        Serializer<T>::Write(w, value);
        benchmark::DoNotOptimize(w.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.Size()));
    state.counters["bytes"] = static_cast<double>(w.Size());
}

template <class T>
void Decoding(benchmark::State& state, const T& value) {
    const auto bytes = *Encode(value);
    for (auto _ : state) {
        RecordReader r(bytes);
        T out{};
        bool ok = Serializer<T>::Read(r, out);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class T>
void Copying(benchmark::State& state, const T& value) {
    const auto bytes = *Encode(value);
    std::vector<uint8_t> to(bytes.size());
    for (auto _ : state) {
        std::memcpy(to.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ChatEncode(benchmark::State& s) { Encoding(s, std::optional<ChatLine>(SampleChat())); }
void BM_ChatDecode(benchmark::State& s) { Decoding(s, std::optional<ChatLine>(SampleChat())); }
void BM_ChatMemcpy(benchmark::State& s) { Copying(s, std::optional<ChatLine>(SampleChat())); }
void BM_Players100Encode(benchmark::State& s) { Encoding(s, SamplePlayers()); }
void BM_Players100Decode(benchmark::State& s) { Decoding(s, SamplePlayers()); }
void BM_Players100Memcpy(benchmark::State& s) { Copying(s, SamplePlayers()); }

BENCHMARK(BM_ChatEncode);
BENCHMARK(BM_ChatDecode);
BENCHMARK(BM_ChatMemcpy);
BENCHMARK(BM_Players100Encode);
BENCHMARK(BM_Players100Decode);
BENCHMARK(BM_Players100Memcpy);

}  // namespace
