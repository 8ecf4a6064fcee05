// SPDX-License-Identifier: MIT
#include "src/stickers/world/StickerPool.h"

namespace Velmara3D::Multiplayer::Stickers {

// Maps sticker data onto reusable slots. The live entries stay packed at the front of the vector
// and count_ marks where the spares begin, so searches stop there. Apply either queues a notice or
// passes it to ApplyNow, depending on loading_, and FinishLoad replays the queue once the loaded
// list is in place.
StickerSlot* StickerPool::FindShown(int32_t id) const {
    for (int i = 0; i < count_; ++i)
        if (instances_[i]->Data().id == id) return instances_[i];
    return nullptr;
}

void StickerPool::BeginLoad() {
    for (auto* s : instances_) s->SetShown(false);
    loading_ = true;
    held_.clear();
}

void StickerPool::FinishLoad(const std::vector<SimplifiedBlogData>& stickers) {
    const size_t n = stickers.size();
    while (instances_.size() < n) instances_.push_back(instanceNew());
    // With five slots and three stickers, slots 0 to 2 are shown, 3 and 4 are hidden and count_
    // becomes 3. count_ must be set before the replay, since FindShown relies on it.
    for (size_t i = 0; i < n; ++i) {
        instances_[i]->SetShown(true);
        instances_[i]->Show(stickers[i]);
    }
    for (size_t i = n; i < instances_.size(); ++i) instances_[i]->SetShown(false);
    count_ = static_cast<int>(n);
    loading_ = false;
    auto held = std::move(held_);
    held_.clear();
    for (const auto& info : held) ApplyNow(info);
}

void StickerPool::FailLoad() {
    // The slots hidden by BeginLoad stay as spares and are reused from index 0.
    loading_ = false;
    held_.clear();
    count_ = 0;
}

void StickerPool::Apply(const BlogUpdateInfo& info) {
    if (loading_)
        held_.push_back(info);
    else
        ApplyNow(info);
}

void StickerPool::Add(const SimplifiedBlogData& data) {
    while (static_cast<size_t>(count_) >= instances_.size()) instances_.push_back(instanceNew());
    StickerSlot* s = instances_[count_];
    s->SetShown(true);
    s->Show(data);
    ++count_;
}

void StickerPool::ApplyNow(const BlogUpdateInfo& info) {
    using T = BlogUpdateInfo::BlogUpdateType;
    if (!info.blogData) return;
    const SimplifiedBlogData& data = *info.blogData;
    switch (info.updateType) {
        case T::UpdateSticker:
            if (auto* s = FindShown(data.id)) s->Show(data);
            break;
        case T::AddSticker:
            if (auto* s = FindShown(data.id))
                s->Show(data);
            else
                Add(data);
            break;
        case T::DeleteSticker:
            for (int i = 0; i < count_; ++i) {
                if (instances_[i]->Data().id != data.id) continue;
                StickerSlot* s = instances_[i];
                // Erasing moves later entries down, so no gap opens: live ids 5, 7, 9 without 7
                // become 5, 9 with count_ 2. The slot leaves the vector before Discard, so the
                // pool keeps no pointer to a destroyed object.
                instances_.erase(instances_.begin() + i);
                --count_;
                s->Discard();
                break;
            }
            break;
        default:
            break;
    }
}

}  // namespace Velmara3D::Multiplayer::Stickers
