// SPDX-License-Identifier: MIT
#pragma once
// The bookkeeping of the stickers shown in the world: a pool of sticker
// objects whose first `count()` entries are live (each shows one sticker)
// and whose rest are hidden spares with old data. The pool is filled by the
// initial load and kept up to date by the service's change notices.
//
// A notice that arrives while the load is asked for but not yet applied is
// kept and applied after the load's result, so a sticker added or changed in
// that window is neither lost nor shown twice (an AddSticker for an id that
// is already shown updates that sticker). Look-ups by id see live entries
// only, never a spare's old data. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "src/stickers/BlogUpdateInfo.h"

namespace Velmara3D::Multiplayer::Stickers {

// One pooled sticker object as the pool sees it.
class StickerSlot {
  public:
    virtual ~StickerSlot() = default;
    virtual void SetShown(bool shown) = 0;
    // Takes the summary and applies it (place, colour, counts).
    virtual void Show(const SimplifiedBlogData& data) = 0;
    virtual const SimplifiedBlogData& Data() const = 0;
    // Removes the object for good; the pool forgets the slot.
    virtual void Discard() = 0;
};

class StickerPool {
  public:
    // Creates one hidden or template-state spare object; never null.
    std::function<StickerSlot*()> instanceNew;

    int count() const { return count_; }
    size_t size() const { return instances_.size(); }
    StickerSlot* at(size_t i) const { return instances_[i]; }
    bool loading() const { return loading_; }
    // The live entry showing `id`, or null.
    StickerSlot* FindShown(int32_t id) const;

    // The load was asked for: hides every object; notices are held from now on.
    void BeginLoad();
    // The load's result: shows `stickers` over the pool, hides the rest,
    // then applies the notices held since BeginLoad.
    void FinishLoad(const std::vector<SimplifiedBlogData>& stickers);
    // The load failed: nothing is shown until the next load; held notices go.
    void FailLoad();
    // One change notice: held while loading, else applied.
    void Apply(const BlogUpdateInfo& info);

  private:
    void ApplyNow(const BlogUpdateInfo& info);
    void Add(const SimplifiedBlogData& data);

    std::vector<StickerSlot*> instances_;
    int count_ = 0;
    bool loading_ = false;
    std::vector<BlogUpdateInfo> held_;
};

}  // namespace Velmara3D::Multiplayer::Stickers
