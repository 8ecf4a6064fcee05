// SPDX-License-Identifier: MIT
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <iterator>
#include <utility>

#include "engine/tween/Easing.h"

namespace engine {
namespace {
// Moves values over time, one step per Tick. The To overloads pass through Make, which wraps
// getter and setter in a channel and queues the tween in added_; Tick moves that queue into
// tweens_ and steps the live entries. Callbacks may start or kill tweens during a Tick, so an
// ended tween is only marked dead, and RemoveDead erases it from tweens_ once ticking_ is false.
// Exceptions caught in a step end that tween and go to errorSink_. Negative or non-finite
// durations, delays and deltas count as 0.
float ValidSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

// Progress is not limited here, because Back and Elastic leave [0, 1]: from 0 to 10 at progress
// 1.1 gives 11.
float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Color LerpValue(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

// The typed part of a tween: where the value comes from and goes to.
class Channel {
  public:
    virtual ~Channel() = default;
    virtual void Start() = 0;             // reads the start value if it has a getter
    virtual void Apply(float eased) = 0;  // writes the value at eased progress
    virtual void Finish() = 0;            // writes the exact end value
};

// With a getter, from_ is only a placeholder until Start overwrites it; without one it is the
// caller's start value.
template <class T>
class ValueChannel final : public Channel {
  public:
    ValueChannel(std::function<T()> getter, T from, T to, std::function<void(T)> setter)
        : getter_(std::move(getter)), from_(from), to_(to), setter_(std::move(setter)) {}
    // Runs when the delay is over, so changes made to the value while the tween waited are picked
    // up.
    void Start() override {
        if (getter_) from_ = getter_();
    }
    void Apply(float eased) override { setter_(LerpValue(from_, to_, eased)); }
    // Writes to_ itself, since from + (to - from) * 1 can miss it by a rounding error.
    void Finish() override { setter_(to_); }

  private:
    std::function<T()> getter_;
    T from_;
    T to_;
    std::function<void(T)> setter_;
};

void WriteToStandardError(const std::string& line) { std::cerr << line << '\n'; }
}  // namespace

struct TweenManager::Tween {
    std::uint64_t id = 0;
    std::unique_ptr<Channel> channel;
    TweenOptions options;
    // Counts down on the tween's own clock; elapsed stays 0 until it is used up.
    float delayLeft = 0;
    float duration = 0;
    float elapsed = 0;
    bool started = false;
    // Lookups, counting and Tick treat a dead tween as gone even while it still sits in a list.
    bool dead = false;
};

TweenManager::TweenManager() : errorSink_(WriteToStandardError) {}
TweenManager::~TweenManager() = default;

template <class T>
TweenHandle TweenManager::Make(std::function<T()> getter, T from, T to, float duration,
                               std::function<void(T)> setter, TweenOptions options) {
    // Calling an empty std::function would throw at the first write, so the tween is refused up
    // front and the caller gets the invalid handle.
    if (!setter) {
        errorSink_("TweenManager: a tween without a setter was not started");
        return {};
    }
    auto tween = std::make_unique<Tween>();
    tween->channel =
        std::make_unique<ValueChannel<T>>(std::move(getter), from, to, std::move(setter));
    // Read before options is moved into the tween.
    tween->delayLeft = ValidSeconds(options.delay);
    tween->duration = ValidSeconds(duration);
    tween->options = std::move(options);
    return Add(std::move(tween));
}

TweenHandle TweenManager::RefuseWithoutGetter() {
    errorSink_("TweenManager: a tween without a getter was not started");
    return {};
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
    // Each tween takes a fresh id, so a handle to an ended tween does not match a later one.
    tween->id = nextId_++;
    TweenHandle handle{tween->id};
    added_.push_back(std::move(tween));
    return handle;
}

TweenHandle TweenManager::To(float from, float to, float duration,
                             std::function<void(float)> setter, TweenOptions options) {
    return Make<float>({}, from, to, duration, std::move(setter), std::move(options));
}
TweenHandle TweenManager::To(Vector2 from, Vector2 to, float duration,
                             std::function<void(Vector2)> setter, TweenOptions options) {
    return Make<Vector2>({}, from, to, duration, std::move(setter), std::move(options));
}
TweenHandle TweenManager::To(Vector3 from, Vector3 to, float duration,
                             std::function<void(Vector3)> setter, TweenOptions options) {
    return Make<Vector3>({}, from, to, duration, std::move(setter), std::move(options));
}
TweenHandle TweenManager::To(Color from, Color to, float duration,
                             std::function<void(Color)> setter, TweenOptions options) {
    return Make<Color>({}, from, to, duration, std::move(setter), std::move(options));
}

TweenHandle TweenManager::To(std::function<float()> getter, float to, float duration,
                             std::function<void(float)> setter, TweenOptions options) {
    if (!getter) return RefuseWithoutGetter();
    // The end value also fills the start value, which the getter replaces before the first write.
    return Make<float>(std::move(getter), to, to, duration, std::move(setter), std::move(options));
}
TweenHandle TweenManager::To(std::function<Vector2()> getter, Vector2 to, float duration,
                             std::function<void(Vector2)> setter, TweenOptions options) {
    if (!getter) return RefuseWithoutGetter();
    return Make<Vector2>(std::move(getter), to, to, duration, std::move(setter),
                         std::move(options));
}
TweenHandle TweenManager::To(std::function<Vector3()> getter, Vector3 to, float duration,
                             std::function<void(Vector3)> setter, TweenOptions options) {
    if (!getter) return RefuseWithoutGetter();
    return Make<Vector3>(std::move(getter), to, to, duration, std::move(setter),
                         std::move(options));
}
TweenHandle TweenManager::To(std::function<Color()> getter, Color to, float duration,
                             std::function<void(Color)> setter, TweenOptions options) {
    if (!getter) return RefuseWithoutGetter();
    return Make<Color>(std::move(getter), to, to, duration, std::move(setter), std::move(options));
}

// Searches both lists, so a tween can be found before its first Tick. A dead one yields null,
// which makes a second Kill return false.
TweenManager::Tween* TweenManager::Find(TweenHandle handle) const {
    if (!handle.IsValid()) return nullptr;
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& tween : *list) {
            if (tween->id == handle.id) return tween->dead ? nullptr : tween.get();
        }
    }
    return nullptr;
}

// Stops the tween where it is: the end value is not written and onComplete does not run.
bool TweenManager::Kill(TweenHandle handle) {
    Tween* tween = Find(handle);
    if (!tween) return false;
    tween->dead = true;
    RemoveDead();
    return true;
}

int TweenManager::KillTarget(const void* target) {
    // A null target would otherwise match tweens whose options carry a null target.
    if (!target) return 0;
    int killed = 0;
    for (auto* list : {&tweens_, &added_}) {
        for (auto& tween : *list) {
            if (!tween->dead && tween->options.target == target) {
                tween->dead = true;
                ++killed;
            }
        }
    }
    if (killed > 0) RemoveDead();
    return killed;
}

void TweenManager::RemoveDead() {
    auto dead = [](const std::unique_ptr<Tween>& t) { return t->dead; };
    std::erase_if(added_, dead);  // never walked by Tick, safe at any time
    // During a Tick, erasing here would shift the indexes of the loop and could destroy the tween
    // whose callback is running. Tick calls this again after clearing ticking_.
    if (!ticking_) std::erase_if(tweens_, dead);
}

bool TweenManager::IsActive(TweenHandle handle) const { return Find(handle) != nullptr; }

std::size_t TweenManager::ActiveCount() const {
    auto live = [](const std::unique_ptr<Tween>& t) { return !t->dead; };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

void TweenManager::SetErrorSink(ErrorSink sink) {
    // An empty sink restores the default, so errorSink_ can be called without a check.
    errorSink_ = sink ? std::move(sink) : ErrorSink(WriteToStandardError);
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
    // A nested Tick would change tweens_ under the outer loop and step tweens twice in one frame.
    if (ticking_) {
        errorSink_("TweenManager: Tick called from a tween callback was ignored");
        return;
    }
    ticking_ = true;
    // Tweens started during this Tick land in added_ and wait for the next one.
    std::move(added_.begin(), added_.end(), std::back_inserter(tweens_));
    // The moved-from pointers are null and must go before a callback makes Find walk this list.
    added_.clear();
    float gameDelta = ValidSeconds(scaledDelta);
    float realDelta = ValidSeconds(unscaledDelta);
    // Index loop: callbacks may append to added_ but never touch tweens_.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = *tweens_[i];
        // A callback of an earlier tween in this same Tick may have killed it.
        if (tween.dead) continue;
        Step(tween, tween.options.clock == TweenClock::Game ? gameDelta : realDelta);
    }
    ticking_ = false;
    RemoveDead();
}

void TweenManager::Step(Tween& tween, float delta) {
    try {
        // Checked before getter, setter and completion callback, so none of them runs once alive
        // reports false, even during the delay.
        if (tween.options.alive && !tween.options.alive()) {
            tween.dead = true;
            return;
        }
        if (!tween.started) {
            // With a delay of 0.5 and steps of 0.2, two steps leave 0.1; the third starts the
            // tween and passes the remaining 0.1 on to elapsed.
            if (tween.delayLeft > delta) {
                tween.delayLeft -= delta;
                return;
            }
            delta -= tween.delayLeft;  // the rest of this step counts toward the tween
            tween.delayLeft = 0;
            tween.started = true;
            tween.channel->Start();
        }
        tween.elapsed += delta;
        // A duration of 0 ends here on the first step after the delay, so the division below never
        // sees 0.
        if (tween.elapsed >= tween.duration) {
            tween.channel->Finish();
            if (!tween.dead) Complete(tween);  // the setter may have killed it
            tween.dead = true;
            return;
        }
        tween.channel->Apply(Ease(tween.options.ease, tween.elapsed / tween.duration));
    } catch (const std::exception& e) {
        // Dropping the tween keeps a failing callback from throwing again every frame; the other
        // tweens still get their step.
        tween.dead = true;
        Report(tween, "dropped", e.what());
    } catch (...) {
        tween.dead = true;
        Report(tween, "dropped", "unknown exception");
    }
}

// Catches its own exceptions, so a failing onComplete is reported as such and not as a dropped
// tween: the end value has already been written.
void TweenManager::Complete(Tween& tween) {
    tween.dead = true;  // before the callback, so it sees the tween as ended
    if (!tween.options.onComplete) return;
    try {
        tween.options.onComplete();
    } catch (const std::exception& e) {
        Report(tween, "completion callback failed", e.what());
    } catch (...) {
        Report(tween, "completion callback failed", "unknown exception");
    }
}

void TweenManager::Report(const Tween& tween, const char* what, const char* error) {
    errorSink_("TweenManager: tween " + std::to_string(tween.id) + " " + what + ": " + error);
}

}  // namespace engine
