// SPDX-License-Identifier: MIT
#include "engine/ui/UiTweens.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine::ui {

// Starts tweens that read and write one property of an interface object, and advances them through
// one manager per runtime. Each helper gives the manager a getter, a setter and options that Bind
// has completed with a target and a liveness test. The manager moves only at the Tweens stage,
// with both scaled and unscaled time.
void TweenSystem::OnStage(FrameStage stage, Runtime& rt) {
    if (stage != FrameStage::Tweens) return;
    manager.Tick(static_cast<float>(rt.time().deltaTime), static_cast<float>(rt.time().unscaledDeltaTime));
}

TweenManager& Tweens(Runtime& rt) {
    // Later calls find the system added by the first, so the error sink is attached once.
    if (auto* s = rt.GetSystem<TweenSystem>()) return s->manager;
    auto s = std::make_shared<TweenSystem>();
    s->manager.SetErrorSink([](const std::string& line) { Log::Error("[Tween] " + line); });
    rt.AddSystem(s);
    return s->manager;
}

namespace {
// Binds a tween to a handleable thing: it targets `target` and dies with it.
TweenOptions Bind(TweenOptions o, const Handleable& h, const void* target) {
    // Held weakly, so a running tween does not keep the handle block in existence.
    std::weak_ptr<HandleBlock> block = h.handleBlock();
    o.target = target;
    // The getters and setters capture raw pointers, and this test reports when those have gone
    // stale. A test supplied by the caller is kept, and both must hold.
    o.alive = [block, prev = std::move(o.alive)] {
        auto b = block.lock();
        return b && b->alive && (!prev || prev());
    };
    return o;
}
}  // namespace

TweenHandle TweenScale(Object& o, Vector3 to, float duration, TweenOptions options) {
    Transform* t = &o.transform();
    return Tweens(o.runtime())
        .To([t] { return t->localScale(); }, to, duration, [t](Vector3 v) { t->SetLocalScale(v); },
            Bind(std::move(options), o, &o));
}

TweenHandle TweenAnchoredPosition(Object& o, Vector2 to, float duration, TweenOptions options) {
    RectTransform* r = GetRectTransform(&o);
    if (!r) {
        Log::Warning("[UiTweens.TweenAnchoredPosition] \"" + o.name() + "\" has no RectTransform.");
        return {};
    }
    return Tweens(o.runtime())
        .To([r] { return r->anchoredPosition(); }, to, duration, [r](Vector2 v) { r->SetAnchoredPosition(v); },
            Bind(std::move(options), o, &o));
}

TweenHandle TweenAlpha(CanvasGroup& g, float to, float duration, TweenOptions options) {
    // Lifetime follows the component, but the target is its object, which is the key KillTweens
    // looks up.
    CanvasGroup* p = &g;
    return Tweens(g.runtime())
        .To([p] { return p->alpha; }, to, duration, [p](float v) { p->alpha = v; },
            Bind(std::move(options), g, &g.object()));
}

TweenHandle TweenColor(Graphic& g, Color to, float duration, TweenOptions options) {
    Graphic* p = &g;
    return Tweens(g.runtime())
        .To([p] { return p->color; }, to, duration, [p](Color c) { p->color = c; },
            Bind(std::move(options), g, &g.object()));
}

int KillTweens(Runtime& rt, const Object& o) { return Tweens(rt).KillTarget(&o); }

}  // namespace engine::ui
