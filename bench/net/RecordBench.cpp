// SPDX-License-Identifier: MIT
// Encode and decode throughput of the record encoding on the records the
// program sends, each beside msgpack-c on the same values (packed the way a
// msgpack user would: an account as an array of three strings or nil, a
// vector as an array of three floats) and a memcpy of our encoded bytes as
// the floor. Decoding builds the same C++ values on both sides.
//
// After the runs a table gives, per record, the throughput in GB/s of our
// bytes (msgpack's in its own bytes) and each time as a multiple of memcpy.
// The table uses CPU time, which a busy machine disturbs less than wall time.

#include <benchmark/benchmark.h>
#include <msgpack.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/net/Serializer.h"
#include "src/accounts/UserAccount.h"

namespace {

using namespace engine::net;
using Velmara3D::AccountManagement::UserAccount;
using Accounts = std::vector<std::optional<UserAccount>>;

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

// ---------------------------------------------------------------- sample records

std::optional<ChatLine> SampleChat() {
    ChatLine c;
    // Local-time flag and 100-ns ticks: takes the nine-byte form.
    c.sentTimeStamp = static_cast<int64_t>((uint64_t{1} << 63) | 638712345678901234ull);
    c.message = "Meet at the north fountain in five minutes, 在北边的喷泉见";
    c.senderUserId = "4711";
    return c;
}

Accounts SampleAccounts(int n) {
    Accounts list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.push_back(UserAccount{"测试用户" + std::to_string(i), std::to_string(100000 + i),
                                   "avatars/" + std::to_string(100000 + i) + ".png"});
    return list;
}

std::vector<engine::Vector3> SampleVectors() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-500, 500);
    std::vector<engine::Vector3> v(50000);
    for (auto& p : v) p = {d(rng), d(rng) * 0.1f, d(rng)};
    return v;
}

// Ids 1 to 100,000 in shuffled order: every length of the variable form, in
// no order a branch predictor could learn.
std::vector<int32_t> SampleIntegers() {
    std::vector<int32_t> v(100000);
    for (int i = 0; i < 100000; ++i) v[i] = i + 1;
    std::shuffle(v.begin(), v.end(), std::mt19937(11));
    return v;
}

// About 60 KB of Chinese text with some punctuation and digits.
std::string SampleChinese() {
    const std::string phrase = "在北边的喷泉见，图书馆三楼的自习室今天开放到晚上十点。";
    std::string s;
    while (s.size() + phrase.size() + 4 <= 60000) s += phrase + std::to_string(s.size() % 97);
    return s;
}

// ---------------------------------------------------------------- msgpack forms

void Pack(msgpack_packer& pk, const std::string& s) {
    msgpack_pack_str(&pk, s.size());
    msgpack_pack_str_body(&pk, s.data(), s.size());
}
void Pack(msgpack_packer& pk, const std::optional<ChatLine>& c) {
    if (!c) return (void)msgpack_pack_nil(&pk);
    msgpack_pack_array(&pk, 4);
    c->isSpecialMessage ? msgpack_pack_true(&pk) : msgpack_pack_false(&pk);
    msgpack_pack_int64(&pk, c->sentTimeStamp);
    Pack(pk, c->message);
    Pack(pk, c->senderUserId);
}
void Pack(msgpack_packer& pk, const Accounts& list) {
    msgpack_pack_array(&pk, list.size());
    for (const auto& a : list) {
        if (!a) {
            msgpack_pack_nil(&pk);
            continue;
        }
        msgpack_pack_array(&pk, 3);
        Pack(pk, a->userName);
        Pack(pk, a->userId);
        Pack(pk, a->avatarPath);
    }
}
void Pack(msgpack_packer& pk, const std::vector<engine::Vector3>& v) {
    msgpack_pack_array(&pk, v.size());
    for (const auto& p : v) {
        msgpack_pack_array(&pk, 3);
        msgpack_pack_float(&pk, p.x);
        msgpack_pack_float(&pk, p.y);
        msgpack_pack_float(&pk, p.z);
    }
}
void Pack(msgpack_packer& pk, const std::vector<int32_t>& v) {
    msgpack_pack_array(&pk, v.size());
    for (int32_t x : v) msgpack_pack_int32(&pk, x);
}

bool Unpack(const msgpack_object& o, std::string& out) {
    if (o.type != MSGPACK_OBJECT_STR) return false;
    out.assign(o.via.str.ptr, o.via.str.size);
    return true;
}
bool Unpack(const msgpack_object& o, std::optional<ChatLine>& out) {
    if (o.type == MSGPACK_OBJECT_NIL) return out.reset(), true;
    if (o.type != MSGPACK_OBJECT_ARRAY || o.via.array.size != 4) return false;
    const msgpack_object* f = o.via.array.ptr;
    ChatLine& c = out.emplace();
    c.isSpecialMessage = f[0].type == MSGPACK_OBJECT_BOOLEAN && f[0].via.boolean;
    c.sentTimeStamp = f[1].type == MSGPACK_OBJECT_NEGATIVE_INTEGER ? f[1].via.i64
                                                                  : static_cast<int64_t>(f[1].via.u64);
    return Unpack(f[2], c.message) && Unpack(f[3], c.senderUserId);
}
bool Unpack(const msgpack_object& o, Accounts& out) {
    if (o.type != MSGPACK_OBJECT_ARRAY) return false;
    out.clear();
    out.reserve(o.via.array.size);
    for (uint32_t i = 0; i < o.via.array.size; ++i) {
        const msgpack_object& e = o.via.array.ptr[i];
        auto& a = out.emplace_back();
        if (e.type == MSGPACK_OBJECT_NIL) continue;
        if (e.type != MSGPACK_OBJECT_ARRAY || e.via.array.size != 3) return false;
        UserAccount& u = a.emplace();
        if (!Unpack(e.via.array.ptr[0], u.userName) || !Unpack(e.via.array.ptr[1], u.userId) ||
            !Unpack(e.via.array.ptr[2], u.avatarPath))
            return false;
    }
    return true;
}
bool Unpack(const msgpack_object& o, std::vector<engine::Vector3>& out) {
    if (o.type != MSGPACK_OBJECT_ARRAY) return false;
    out.resize(o.via.array.size);
    for (uint32_t i = 0; i < o.via.array.size; ++i) {
        const msgpack_object& e = o.via.array.ptr[i];
        if (e.type != MSGPACK_OBJECT_ARRAY || e.via.array.size != 3) return false;
        out[i] = {static_cast<float>(e.via.array.ptr[0].via.f64),
                  static_cast<float>(e.via.array.ptr[1].via.f64),
                  static_cast<float>(e.via.array.ptr[2].via.f64)};
    }
    return true;
}
bool Unpack(const msgpack_object& o, std::vector<int32_t>& out) {
    if (o.type != MSGPACK_OBJECT_ARRAY) return false;
    out.resize(o.via.array.size);
    for (uint32_t i = 0; i < o.via.array.size; ++i) {
        const msgpack_object& e = o.via.array.ptr[i];
        out[i] = e.type == MSGPACK_OBJECT_NEGATIVE_INTEGER ? static_cast<int32_t>(e.via.i64)
                                                           : static_cast<int32_t>(e.via.u64);
    }
    return true;
}

struct MsgpackBuffer {
    msgpack_sbuffer sbuf;
    msgpack_packer pk;
    MsgpackBuffer() {
        msgpack_sbuffer_init(&sbuf);
        msgpack_packer_init(&pk, &sbuf, msgpack_sbuffer_write);
    }
    ~MsgpackBuffer() { msgpack_sbuffer_destroy(&sbuf); }
};

template <class T>
std::vector<char> MsgpackBytes(const T& value) {
    MsgpackBuffer b;
    Pack(b.pk, value);
    return {b.sbuf.data, b.sbuf.data + b.sbuf.size};
}

// ---------------------------------------------------------------- benchmarks

void Fail(benchmark::State& state, const char* what) { state.SkipWithError(what); }

template <class T>
void OurEncode(benchmark::State& state, const T& value) {
    RecordWriter w(4096);
    for (auto _ : state) {
        w.Clear();
        Serializer<T>::Write(w, value);
        benchmark::DoNotOptimize(w.Bytes().data());
        benchmark::ClobberMemory();
    }
    if (!w.Ok()) return Fail(state, "cannot encode");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.Size()));
}

template <class T>
void OurDecode(benchmark::State& state, const T& value) {
    const auto bytes = *Encode(value);
    for (auto _ : state) {
        RecordReader r(bytes);
        T out{};
        bool ok = Serializer<T>::Read(r, out);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
        if (!ok) return Fail(state, "cannot decode");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class T>
void MsgpackEncode(benchmark::State& state, const T& value) {
    MsgpackBuffer b;
    for (auto _ : state) {
        b.sbuf.size = 0;
        Pack(b.pk, value);
        benchmark::DoNotOptimize(b.sbuf.data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.sbuf.size));
}

template <class T>
void MsgpackDecode(benchmark::State& state, const T& value) {
    const auto bytes = MsgpackBytes(value);
    msgpack_unpacked result;
    msgpack_unpacked_init(&result);
    for (auto _ : state) {
        size_t offset = 0;
        if (msgpack_unpack_next(&result, bytes.data(), bytes.size(), &offset) != MSGPACK_UNPACK_SUCCESS)
            return Fail(state, "cannot unpack");
        T out{};
        bool ok = Unpack(result.data, out);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
        if (!ok) return Fail(state, "cannot convert");
    }
    msgpack_unpacked_destroy(&result);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class T>
void Memcpy(benchmark::State& state, const T& value) {
    const auto bytes = *Encode(value);
    // The copy goes half a page away from the source: the library's copy of
    // a few kilobytes is many times slower on this machine when source and
    // target sit at nearly the same offset in their pages, which would make
    // the floor depend on where the allocator put them.
    std::vector<uint8_t> room(bytes.size() + 8192);
    const auto distance = (reinterpret_cast<uintptr_t>(room.data()) -
                           reinterpret_cast<uintptr_t>(bytes.data())) % 4096;
    uint8_t* to = room.data() + (2048 + 4096 - distance) % 4096;
    for (auto _ : state) {
        std::memcpy(to, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The floor of decoding an account list into these C++ values: only the
// allocations a decode makes and frees (the list, and every string too long
// to sit inside its object: the avatar paths of 18 bytes, the names of 16 or
// more), with no parsing, checking or copying.
void AccountAllocations(benchmark::State& state, const Accounts& value) {
    const size_t bytes = Encode(value)->size();
    for (auto _ : state) {
        Accounts out;
        out.reserve(value.size());
        for (const auto& a : value) {
            UserAccount& u = out.emplace_back().emplace();
            if (a->userName.size() > u.userName.capacity()) u.userName.reserve(a->userName.size());
            if (a->userId.size() > u.userId.capacity()) u.userId.reserve(a->userId.size());
            if (a->avatarPath.size() > u.avatarPath.capacity()) u.avatarPath.reserve(a->avatarPath.size());
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

struct Case {
    const char* name;
    size_t ourBytes = 0;
    size_t msgpackBytes = 0;
};
std::vector<Case> gCases;

template <class T>
void RegisterCase(const char* name, T value) {
    static std::vector<std::shared_ptr<void>> keep;
    auto held = std::make_shared<T>(std::move(value));
    keep.push_back(held);
    const T& v = *held;
    gCases.push_back({name, Encode(v)->size(), MsgpackBytes(v).size()});
    const std::string base = std::string("Record/") + name + "/";
    benchmark::RegisterBenchmark((base + "encode").c_str(), [&v](benchmark::State& s) { OurEncode(s, v); });
    benchmark::RegisterBenchmark((base + "decode").c_str(), [&v](benchmark::State& s) { OurDecode(s, v); });
    benchmark::RegisterBenchmark((base + "msgpack_encode").c_str(),
                                 [&v](benchmark::State& s) { MsgpackEncode(s, v); });
    benchmark::RegisterBenchmark((base + "msgpack_decode").c_str(),
                                 [&v](benchmark::State& s) { MsgpackDecode(s, v); });
    benchmark::RegisterBenchmark((base + "memcpy").c_str(), [&v](benchmark::State& s) { Memcpy(s, v); });
    if constexpr (std::is_same_v<T, Accounts>)
        benchmark::RegisterBenchmark((base + "allocations_only").c_str(),
                                     [&v](benchmark::State& s) { AccountAllocations(s, v); });
}

// Keeps the time per iteration of every run for the table at the end.
class Collector : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                nsPerIteration[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintTable(const Collector& c) {
    std::printf("\n%-22s %9s %9s | %8s %8s | %8s %8s | %8s | %s\n", "record", "bytes", "msgpack",
                "enc GB/s", "dec GB/s", "mp enc", "mp dec", "memcpy", "times memcpy: enc dec mp-enc mp-dec");
    for (const Case& k : gCases) {
        const std::string base = std::string("Record/") + k.name + "/";
        auto ns = [&](const char* op) {
            auto it = c.nsPerIteration.find(base + op);
            return it == c.nsPerIteration.end() ? 0.0 : it->second;
        };
        const double enc = ns("encode"), dec = ns("decode"), menc = ns("msgpack_encode"),
                     mdec = ns("msgpack_decode"), mem = ns("memcpy");
        if (enc == 0 || dec == 0 || mem == 0 || menc == 0 || mdec == 0) continue;
        auto gbs = [](size_t bytes, double t) { return static_cast<double>(bytes) / t; };
        std::printf("%-22s %9zu %9zu | %8.2f %8.2f | %8.2f %8.2f | %8.2f | %6.1f %5.1f %6.1f %6.1f\n",
                    k.name, k.ourBytes, k.msgpackBytes, gbs(k.ourBytes, enc), gbs(k.ourBytes, dec),
                    gbs(k.msgpackBytes, menc), gbs(k.msgpackBytes, mdec), gbs(k.ourBytes, mem),
                    enc / mem, dec / mem, menc / mem, mdec / mem);
    }
    for (const Case& k : gCases) {
        const auto it = c.nsPerIteration.find(std::string("Record/") + k.name + "/allocations_only");
        if (it != c.nsPerIteration.end() && it->second > 0)
            std::printf("%-22s decode floor, allocations only: %8.2f GB/s\n", k.name,
                        static_cast<double>(k.ourBytes) / it->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterCase("chat line", SampleChat());
    RegisterCase("100 accounts", SampleAccounts(100));
    RegisterCase("10k accounts", SampleAccounts(10000));
    RegisterCase("50k vectors", SampleVectors());
    RegisterCase("100k integers", SampleIntegers());
    RegisterCase("60 KB Chinese text", SampleChinese());
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintTable(collector);
    benchmark::Shutdown();
    return 0;
}
