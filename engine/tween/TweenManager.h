// SPDX-License-Identifier: MIT
#pragma once
// Runs tweens: values animated from a start to an end over a duration with an
// easing, written through a setter every step. The runtime owns one manager
// and calls Tick once per frame, after LateUpdate; tests own their own and tick
// it by hand. Main thread only; callbacks run inside Tick.
//
// A tween made with a start value applies it on its first step; one made with
// a getter reads its start when it starts (after its delay). Each Tick moves a
// tween by its clock's delta; the step that reaches the duration writes the
// exact end value, then runs onComplete, and the tween is gone. A duration of
// 0 writes the end value on the next Tick. Tweens started or killed from a
// callback take effect at once, but a tween started during Tick is first
// stepped by the next Tick.
//
// Failures never leave Tick: a setter, getter or predicate that throws drops
// its tween and the error goes to the error sink (standard error until one is
// set); an exception from onComplete is reported the same way.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class TweenManager {
  public:
    using ErrorSink = std::function<void(const std::string& line)>;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts a tween from `from` to `to` over `duration` seconds (negative or
    // non-finite counts as 0). Returns its handle; an empty setter starts nothing and
    // returns an invalid handle (and reports it to the error sink).
    TweenHandle To(float from, float to, float duration, std::function<void(float)> setter,
                   TweenOptions options = {});
    TweenHandle To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter,
                   TweenOptions options = {});
    TweenHandle To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter,
                   TweenOptions options = {});
    TweenHandle To(Color from, Color to, float duration, std::function<void(Color)> setter,
                   TweenOptions options = {});

    // The same, starting from whatever `getter` returns when the tween starts,
    // for "from the current value" animations. An empty getter starts nothing.
    TweenHandle To(std::function<float()> getter, float to, float duration,
                   std::function<void(float)> setter, TweenOptions options = {});
    TweenHandle To(std::function<Vector2()> getter, Vector2 to, float duration,
                   std::function<void(Vector2)> setter, TweenOptions options = {});
    TweenHandle To(std::function<Vector3()> getter, Vector3 to, float duration,
                   std::function<void(Vector3)> setter, TweenOptions options = {});
    TweenHandle To(std::function<Color()> getter, Color to, float duration,
                   std::function<void(Color)> setter, TweenOptions options = {});

    // Stops the tween where it is, without its completion callback. True when
    // it was still running.
    bool Kill(TweenHandle handle);
    // Stops every running tween whose options named `target`; returns how
    // many. KillTarget(nullptr) stops nothing.
    int KillTarget(const void* target);

    bool IsActive(TweenHandle handle) const;
    // Running tweens, delayed ones and ones started since the last Tick included.
    std::size_t ActiveCount() const;

    // Advances every tween: Game-clock tweens by `scaledDelta`, Real-clock
    // tweens by `unscaledDelta` (seconds; negative or non-finite count as 0).
    // A Tick from inside a callback of this manager is ignored and reported.
    void Tick(float scaledDelta, float unscaledDelta);

    // Where dropped tweens are reported, one line each; an empty sink restores
    // standard error.
    void SetErrorSink(ErrorSink sink);

  private:
    struct Tween;  // one running tween; defined with the manager's code

    // Shared body of the To overloads; an empty getter means "start at from".
    template <class T>
    TweenHandle Make(std::function<T()> getter, T from, T to, float duration,
                     std::function<void(T)> setter, TweenOptions options);
    TweenHandle RefuseWithoutGetter();
    TweenHandle Add(std::unique_ptr<Tween> tween);
    void Step(Tween& tween, float delta);
    void RemoveDead();  // frees ended tweens, except in tweens_ while Tick walks it
    void Complete(Tween& tween);
    void Report(const Tween& tween, const char* what, const char* error);
    Tween* Find(TweenHandle handle) const;

    std::vector<std::unique_ptr<Tween>> tweens_;  // stepped by Tick, in start order
    std::vector<std::unique_ptr<Tween>> added_;   // started since the last Tick began
    std::uint64_t nextId_ = 1;
    bool ticking_ = false;
    ErrorSink errorSink_;
};

}  // namespace engine
