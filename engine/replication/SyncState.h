// SPDX-License-Identifier: MIT
#pragma once
// Synced values and lists of a networked component. The writer (the server)
// changes them; changes are marked dirty and sent to the other peers at the
// end of the frame; readers apply them and raise `onChanged`. Register each
// with NetworkBehaviour::RegisterSync in a fixed order in the constructor:
// the order is the wire order.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/net/Serializer.h"

namespace engine::net {

// Type-erased base that NetworkBehaviour serialises.
class SyncObject {
public:
    virtual ~SyncObject() = default;
    bool dirty() const { return dirty_; }
    // The whole state (spawn, late joiners).
    virtual void WriteFull(RecordWriter& w) const = 0;
    virtual bool ReadFull(RecordReader& r) = 0;
    // What changed since the last ClearChanges.
    virtual void WriteDelta(RecordWriter& w) const = 0;
    virtual bool ReadDelta(RecordReader& r) = 0;
    virtual void ClearChanges() { dirty_ = false; }

protected:
    void MarkDirty() { dirty_ = true; }

private:
    bool dirty_ = false;
};

template <Serializable T>
class SyncVar : public SyncObject {
public:
    SyncVar() = default;
    explicit SyncVar(T initial) : value_(std::move(initial)) {}

    const T& value() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }
    // Sets the value; an unchanged value is not sent again.
    void Set(T v) {
        if (v == value_) return;
        T old = std::exchange(value_, std::move(v));
        MarkDirty();
        onChanged(old, value_);
    }
    SyncVar& operator=(T v) {
        Set(std::move(v));
        return *this;
    }

    // (old value, new value), on the writer and on every reader.
    Event<const T&, const T&> onChanged;

    void WriteFull(RecordWriter& w) const override { Serializer<T>::Write(w, value_); }
    bool ReadFull(RecordReader& r) override { return Apply(r); }
    void WriteDelta(RecordWriter& w) const override { Serializer<T>::Write(w, value_); }
    bool ReadDelta(RecordReader& r) override { return Apply(r); }

private:
    bool Apply(RecordReader& r) {
        T v{};
        if (!Serializer<T>::Read(r, v)) return false;
        if (!(v == value_)) {
            T old = std::exchange(value_, std::move(v));
            onChanged(old, value_);
        }
        return true;
    }
    T value_{};
};

enum class SyncListOp : uint8_t { Add = 0, Insert = 1, Set = 2, RemoveAt = 3, Clear = 4 };

template <Serializable T>
class SyncList : public SyncObject {
public:
    const std::vector<T>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Add(T v) { Do(SyncListOp::Add, items_.size(), std::move(v)); }
    void Insert(size_t i, T v) { Do(SyncListOp::Insert, i, std::move(v)); }
    void SetAt(size_t i, T v) { Do(SyncListOp::Set, i, std::move(v)); }
    void RemoveAt(size_t i) { Do(SyncListOp::RemoveAt, i, T{}); }
    void Clear() { Do(SyncListOp::Clear, 0, T{}); }
    // Replaces the whole list as one clear plus adds.
    void Assign(const std::vector<T>& v) {
        Clear();
        for (auto& x : v) Add(x);
    }

    // (operation, index, item) on the writer and on every reader, after the change.
    Event<SyncListOp, size_t, const T&> onChanged;

    void WriteFull(RecordWriter& w) const override { Serializer<std::vector<T>>::Write(w, items_); }
    bool ReadFull(RecordReader& r) override {
        std::vector<T> v;
        if (!Serializer<std::vector<T>>::Read(r, v)) return false;
        items_ = std::move(v);
        onChanged(SyncListOp::Clear, 0, T{});
        for (size_t i = 0; i < items_.size(); ++i) onChanged(SyncListOp::Add, i, items_[i]);
        return true;
    }
    void WriteDelta(RecordWriter& w) const override {
        w.WriteVarUInt(ops_.size());
        for (auto& op : ops_) {
            w.WriteByte(static_cast<uint8_t>(op.op));
            w.WriteVarUInt(op.index);
            if (op.op == SyncListOp::Add || op.op == SyncListOp::Insert || op.op == SyncListOp::Set)
                Serializer<T>::Write(w, op.item);
        }
    }
    bool ReadDelta(RecordReader& r) override {
        auto count = r.ReadVarUInt();
        if (!count || *count > r.Remaining()) return r.Fail(RecordError::CountTooLarge);
        for (uint64_t i = 0; i < *count; ++i) {
            auto op = r.ReadByte();
            auto index = r.ReadVarUInt();
            if (!op || !index || *op > 4) return r.Fail(RecordError::ValueOutOfRange);
            T item{};
            auto kind = static_cast<SyncListOp>(*op);
            // Each entry the list grows by comes out of the record's memory
            // budget, as the entries of a whole list read at once do.
            if ((kind == SyncListOp::Add || kind == SyncListOp::Insert) && !r.ChargeMemory(sizeof(T))) return false;
            if ((kind == SyncListOp::Add || kind == SyncListOp::Insert || kind == SyncListOp::Set) &&
                !Serializer<T>::Read(r, item))
                return false;
            if (!ApplyOp(kind, static_cast<size_t>(*index), std::move(item))) return r.Fail(RecordError::ValueOutOfRange);
        }
        return true;
    }
    void ClearChanges() override {
        ops_.clear();
        SyncObject::ClearChanges();
    }

private:
    struct Op {
        SyncListOp op;
        size_t index;
        T item;
    };
    void Do(SyncListOp op, size_t index, T item) {
        if (!ApplyOp(op, index, item)) return;
        ops_.push_back({op, op == SyncListOp::Add ? items_.size() - 1 : index, std::move(item)});
        MarkDirty();
    }
    // False for an index outside the list (nothing changes).
    bool ApplyOp(SyncListOp op, size_t index, T item) {
        switch (op) {
            case SyncListOp::Add: items_.push_back(std::move(item)); index = items_.size() - 1; break;
            case SyncListOp::Insert:
                if (index > items_.size()) return false;
                items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
                break;
            case SyncListOp::Set:
                if (index >= items_.size()) return false;
                items_[index] = std::move(item);
                break;
            case SyncListOp::RemoveAt: {
                if (index >= items_.size()) return false;
                T removed = std::move(items_[index]);
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
                onChanged(op, index, removed);
                return true;
            }
            case SyncListOp::Clear: items_.clear(); break;
        }
        onChanged(op, index, op == SyncListOp::Clear ? T{} : items_[index]);
        return true;
    }
    std::vector<T> items_;
    std::vector<Op> ops_;
};

}  // namespace engine::net
