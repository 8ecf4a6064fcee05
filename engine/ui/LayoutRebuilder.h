// SPDX-License-Identifier: MIT
#pragma once
// Rebuilds layouts: at once (ForceRebuild) or once at the end of the frame
// for everything marked since (MarkLayoutForRebuild). A rebuild runs on the
// layout root of the object: the highest ancestor reached through a chain of
// enabled layout groups. Marked roots are rebuilt at the Render stage (and,
// for marks made later in the frame, at the EndOfFrame stage), each once,
// parents before children. Main thread only.

#include <vector>

#include "engine/core/Runtime.h"

namespace engine::ui {

class LayoutRebuilder : public RuntimeSystem {
  public:
    // Rebuilds the layout below `o` (and `o` itself, when it has a fitter) now.
    static void ForceRebuild(Object& o);
    // Same as ForceRebuild.
    static void ForceRebuildLayoutImmediate(Object& o) { ForceRebuild(o); }
    // Rebuilds `o`'s layout root at the end of this frame. Does nothing when
    // no layout controller is involved.
    static void MarkLayoutForRebuild(Object& o);
    // The runtime's rebuilder, created on first use.
    static LayoutRebuilder& Of(Runtime& rt);

    void OnStage(FrameStage stage, Runtime& rt) override;
    size_t pendingCount() const { return pending_.size(); }

  private:
    static void Rebuild(Object& root);
    std::vector<Ref<Object>> pending_;
};

}  // namespace engine::ui
