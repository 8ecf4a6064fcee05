// SPDX-License-Identifier: MIT
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Drives the engine one frame at a time: clock, queued scene changes, starts, fixed steps,
// updates, systems, routines and finally deferred destroys. The runtime owns scenes, and through
// them objects, as well as systems and routine tasks. Its component lists hold weak Refs, and
// passes walk snapshots, so a callback may create or destroy things midway. Destroy and the async
// scene calls only queue work for a later point in Step, while DestroyImmediate, LoadSceneNow and
// Instantiate act within the call.
Runtime* gCurrent = nullptr;
}

Runtime::Runtime()
    : persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")),
      defaultScene_(std::make_unique<Scene>(-1, "Untitled")) {
    persistent_->loaded_ = true;
    defaultScene_->loaded_ = true;
    activeScene_ = defaultScene_.get();
    // Runtimes can nest: the previous one is remembered and becomes current again when this one is
    // destroyed, if this one is still current then.
    previousCurrent_ = gCurrent;
    gCurrent = this;
}

// The newest scene goes first and the persistent one last, so persistent objects still exist while
// callbacks of the other scenes run. Tasks left after that, such as routines without an owner, are
// freed before the systems are released.
Runtime::~Runtime() {
    // The list is read anew on each turn because callbacks run by DestroyImmediate can change it.
    auto destroyAll = [this](Scene& s) {
        while (!s.roots_.empty()) DestroyImmediate(s.roots_.back().get());
    };
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) destroyAll(**it);
    destroyAll(*defaultScene_);
    destroyAll(*persistent_);
    for (auto& t : tasks_) {
        t->finished = true;
        if (t->root) t->root.destroy();
    }
    tasks_.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

Runtime* Runtime::Current() { return gCurrent; }

// ---------------------------------------------------------------- frame loop

void Runtime::Step(double realDt) {
    if (realDt < 0) realDt = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = realDt;
    time_.unscaledTime += realDt;
    // The clamp comes before the scale and leaves unscaled time alone. With a maximum of 0.25, a
    // scale of 2 and a real delta of 1, deltaTime is 0.5 while unscaledTime gains the full second.
    time_.deltaTime = std::min(realDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    ProcessSceneOps();
    RunStage(FrameStage::Input);
    RunStarts();

    fixedAccumulator_ += time_.deltaTime;
    const double fixed = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.02;
    // Bounds the fixed steps of one frame: a maximum delta of 0.25 and a step of 0.1 give
    // ceil(2.5) + 1 = 4.
    const int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime / fixed)) + 1;
    // Each fixed step overwrites time and deltaTime with fixed-clock values, so the frame's own
    // values are kept here and put back before Update.
    const double frameTime = time_.time, frameDelta = time_.deltaTime;
    int steps = 0;
    // The small tolerance keeps rounding in the accumulator from holding back a step that is due.
    while (fixedAccumulator_ + 1e-9 >= fixed && steps < maxSteps) {
        fixedAccumulator_ -= fixed;
        ++steps;
        time_.inFixedStep = true;
        time_.fixedTime += fixed;
        time_.time = time_.fixedTime;
        time_.deltaTime = fixed;
        RunCallbacks(&Component::FixedUpdate, "FixedUpdate");
        RunStage(FrameStage::FixedStep);
        ResumeRoutines(WaitKind::FixedStep);
        time_.inFixedStep = false;
    }
    // After hitting the limit the backlog is cut to one step at most. With a limit of 4, a step of
    // 0.1 and 1.0 accumulated, 0.6 would remain and becomes 0.1, so slow frames do not pile up
    // work.
    if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, fixed);
    time_.time = frameTime;
    time_.deltaTime = frameDelta;

    RunCallbacks(&Component::Update, "Update");
    RunStage(FrameStage::Update);
    // None as the pass kind stands for the Update pass, which serves the NextFrame, Seconds,
    // RealSeconds and Until waits.
    ResumeRoutines(WaitKind::None);
    RunCallbacks(&Component::LateUpdate, "LateUpdate");
    RunStage(FrameStage::LateUpdate);
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Render);
    ResumeRoutines(WaitKind::EndOfFrame);
    RunStage(FrameStage::EndOfFrame);
    FlushDestroys();
}

void Runtime::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

// Ten additions of 0.1 give slightly less than 1, and without the tolerance StepSeconds(1, 0.1)
// would run an eleventh step. The delta must be positive for elapsed to advance.
void Runtime::StepSeconds(double seconds, double dt) {
    double elapsed = 0;
    while (elapsed + 1e-9 < seconds && !quitRequested_) {
        Step(dt);
        elapsed += dt;
    }
}

// A negative maxFrames means no limit. The result is the exit code after Quit, or 0 when the frame
// limit ends the loop.
int Runtime::Run(long maxFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long frames = 0;
    while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Step(frames == 0 ? 0.0 : dt);
        ++frames;
        if (targetFrameRate_ > 0) {
            // The deadline counts from the start of the frame, so work time is included: at 50
            // frames per second, 5 ms of work leaves about 15 ms of sleep. A frame that overran
            // does not sleep.
            auto next = now + std::chrono::duration_cast<clock::duration>(
                                  std::chrono::duration<double>(1.0 / targetFrameRate_));
            std::this_thread::sleep_until(next);
        }
    }
    return quitRequested_ ? exitCode_ : 0;
}

// The first call decides the exit code. The frame in progress still runs to its end, as the loops
// test the flag between steps.
void Runtime::Quit(int exitCode) {
    if (quitRequested_) return;
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Runtime::AddSystem(std::shared_ptr<RuntimeSystem> system) {
    if (system) systems_.push_back(std::move(system));
}

void Runtime::RemoveSystem(RuntimeSystem* system) {
    std::erase_if(systems_, [system](auto& s) { return s.get() == system; });
}

// The snapshot shares ownership, so a system removed during the stage stays alive and still gets
// this stage's call. A system added meanwhile is first called in the next stage. An exception from
// one system is logged and the others still run.
void Runtime::RunStage(FrameStage stage) {
    auto snapshot = systems_;
    for (auto& s : snapshot) {
        try {
            s->OnStage(stage, *this);
        } catch (const std::exception& e) {
            Log::Exception("[Runtime.System]", e);
        }
    }
}

void Runtime::Register(Component* c) {
    components_.emplace_back(c);
    pendingStart_.emplace_back(c);
}

// Runs Start once per component, before the fixed steps and updates of the frame. The pending list
// is moved out first because Start may create components, which register into the emptied list.
void Runtime::RunStarts() {
    if (pendingStart_.empty()) return;
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Ref<Component>> keep;
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        // A component with createdFrame_ 10 can start in frame 11 at the earliest. One that is
        // inactive, disabled or not yet awoken stays pending and is tested again each frame.
        if (c->createdFrame_ >= time_.frameCount || !c->isActiveAndEnabled() || !c->awoken_) {
            keep.push_back(ref);
            continue;
        }
        c->started_ = true;
        detail::Guard(c, &Component::Start, "Start");
    }
    // Components registered by the Start calls above are already in pendingStart_.
    keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_ = std::move(keep);
}

// Dead Refs are purged first, then a copy is walked, since callbacks may register components and
// reallocate the list. The state is tested just before each call, so a component destroyed,
// disabled or deactivated earlier in the pass is skipped.
void Runtime::RunCallbacks(void (Component::*fn)(), const char* name) {
    std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
    auto snapshot = components_;
    for (auto& ref : snapshot) {
        Component* c = ref.get();
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy()) detail::Guard(c, fn, name);
    }
}

// ---------------------------------------------------------------- objects

Object* Runtime::CreateObject(std::string name, Object* parent) {
    std::unique_ptr<Object> o(new Object(*this, std::move(name)));
    Object* raw = o.get();
    if (parent) {
        raw->scene_ = parent->scene_;
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(o));
    } else {
        Scene* s = activeScene_ ? activeScene_ : defaultScene_.get();
        raw->scene_ = s;
        // Roots made while their scene is being built stay inactive in the hierarchy until
        // BuildScene activates them together.
        raw->activeInHierarchy_ = !s->building_;
        s->roots_.push_back(std::move(o));
    }
    return raw;
}

// The flag makes repeated requests harmless, and the queue holds a Ref, so an object destroyed at
// once before the flush is simply skipped.
void Runtime::Destroy(Object* o) {
    if (!o || o->destroying_) return;
    o->destroying_ = true;
    destroyObjects_.emplace_back(o);
}

void Runtime::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    destroyComponents_.emplace_back(c);
}

namespace {
// Lists the subtree with parents before their children, the order in which the callbacks run.
void MarkBeingDestroyed(Object* o, std::vector<Object*>& order) {
    order.push_back(o);
    for (Object* c : o->children()) MarkBeingDestroyed(c, order);
}
}  // namespace

// Runs OnDisable over the whole subtree, then OnDestroy over the whole subtree, and only then
// detaches and frees the object. No OnDestroy therefore runs before the last OnDisable.
void Runtime::DestroyImmediate(Object* o) {
    if (!o || o->beingDestroyed_) return;
    std::vector<Object*> subtree;
    MarkBeingDestroyed(o, subtree);
    // Marked before any callback runs, so a callback that destroys a member of this subtree again
    // returns at once.
    for (Object* x : subtree) x->beingDestroyed_ = true;
    Ref<Object> self(o);
    // Callbacks first, parents before children, while everything still exists.
    for (Object* x : subtree) {
        // Indexed on purpose: a callback may add a component, and growing the vector would
        // invalidate iterators.
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                detail::Guard(c, &Component::OnDisable, "OnDisable");
            }
            StopRoutinesOf(c);
        }
    }
    for (Object* x : subtree)
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->awoken_) detail::Guard(c, &Component::OnDestroy, "OnDestroy");
            // Stopped a second time because OnDisable or OnDestroy may have started new routines.
            StopRoutinesOf(c);
        }
    if (!self) return;
    // The owning list is looked up only after the callbacks, as they may have reparented the
    // object or changed its siblings.
    auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
    if (it == list.end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    // Every handle reads as none before the first destructor runs, so destructors cannot reach
    // half-destroyed objects through a Ref.
    for (Object* x : subtree) {
        for (auto& c : x->components_) c->MarkDead();
        x->MarkDead();
    }
    owned.reset();
}

void Runtime::DestroyImmediate(Component* c) {
    if (!c || !c->object_) return;
    Object* o = c->object_;
    auto it = std::find_if(o->components_.begin(), o->components_.end(),
                           [c](auto& p) { return p.get() == c; });
    if (it == o->components_.end()) return;
    Ref<Component> ref(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        detail::Guard(c, &Component::OnDisable, "OnDisable");
    }
    // OnDisable may already have destroyed the component, so the Ref is tested before the pointer
    // is used again.
    if (ref && c->awoken_) detail::Guard(c, &Component::OnDestroy, "OnDestroy");
    if (!ref) return;
    StopRoutinesOf(c);
    // Searched again because the callbacks may have added or removed components, which invalidates
    // the earlier iterator.
    it = std::find_if(o->components_.begin(), o->components_.end(), [c](auto& p) { return p.get() == c; });
    if (it == o->components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    o->components_.erase(it);
    owned->MarkDead();
}

void Runtime::FlushDestroys() {
    // Destroys requested while flushing happen in the same pass.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Each round takes both queues away before working on them, so new requests land in fresh
        // queues and trigger another round. Components go before objects, and entries already
        // freed read as none.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (r) DestroyImmediate(r.get());
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (r) DestroyImmediate(r.get());
    }
}

void Runtime::DontDestroyOnLoad(Object* o) {
    if (!o) return;
    if (o->parent_) {
        Log::Warning("[Runtime.DontDestroyOnLoad] only works for root objects; moving its root.");
        o = o->root();
    }
    if (o->scene_ == persistent_.get()) return;
    auto& list = o->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    // The scene pointers of the subtree change together with the owning list, because
    // DestroyImmediate uses a root's scene_ to find its owner.
    o->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
}

// ---------------------------------------------------------------- templates

void Runtime::RegisterTemplate(std::string id, TemplateBuilder builder, bool active) {
    templates_[std::move(id)] = TemplateEntry{std::move(builder), active};
}

bool Runtime::HasTemplate(std::string_view id) const { return templates_.find(id) != templates_.end(); }

// Builds the object while inactive and activates it at the end if the template asks for it. An
// unknown id or a std::exception from the builder is logged and gives null, with the partial
// object destroyed.
Object* Runtime::Instantiate(std::string_view id, Object* parent) {
    auto it = templates_.find(id);
    if (it == templates_.end()) {
        Log::Error("[Runtime.Instantiate] Unknown template \"" + std::string(id) + "\".");
        return nullptr;
    }
    TemplateEntry entry = it->second;  // the builder may register templates
    Object* o = CreateObject(std::string(id), parent);
    o->templateId_ = std::string(id);
    // Children created by the builder inherit this inactive state, so the tree becomes active as a
    // whole in SetActive below.
    o->activeSelf_ = false;
    o->activeInHierarchy_ = false;
    try {
        entry.build(*o);
    } catch (const std::exception& e) {
        Log::Exception("[Runtime.Instantiate] " + std::string(id), e);
        DestroyImmediate(o);
        return nullptr;
    }
    if (entry.active) o->SetActive(true);
    return o;
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    sceneBuilders_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

// Only queues the load, and returns null for an unregistered index. The caller can hold the scene
// back through allowSceneActivation on the returned operation.
std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!sceneBuilders_.count(buildIndex)) {
        Log::Error("[Runtime.LoadSceneAsync] No scene with build index " + std::to_string(buildIndex) + ".");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    sceneOps_.push_back(SceneOp{buildIndex, false, mode, op, time_.frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode) {
    const int buildIndex = SceneBuildIndex(sceneName);
    if (buildIndex < 0) {
        Log::Error("[Runtime.LoadSceneAsync] No scene named \"" + std::string(sceneName) + "\".");
        return nullptr;
    }
    return LoadSceneAsync(buildIndex, mode);
}

int Runtime::SceneBuildIndex(std::string_view sceneName) const {
    for (const auto& [index, entry] : sceneBuilders_)
        if (entry.name == sceneName) return index;
    return -1;
}

std::shared_ptr<AsyncOperation> Runtime::UnloadSceneAsync(int buildIndex) {
    if (!GetSceneByBuildIndex(buildIndex)) {
        Log::Error("[Runtime.UnloadSceneAsync] Scene " + std::to_string(buildIndex) + " is not loaded.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    sceneOps_.push_back(SceneOp{buildIndex, true, LoadSceneMode::Single, op, time_.frameCount});
    return op;
}

Scene* Runtime::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    if (!sceneBuilders_.count(buildIndex)) {
        Log::Error("[Runtime.LoadSceneNow] No scene with build index " + std::to_string(buildIndex) + ".");
        return nullptr;
    }
    BuildScene(buildIndex, mode);
    return GetSceneByBuildIndex(buildIndex);
}

// Handles at most the front operation per frame, so a load held back by allowSceneActivation also
// holds back those queued behind it.
void Runtime::ProcessSceneOps() {
    if (sceneOps_.empty()) return;
    SceneOp& front = sceneOps_.front();
    // A load queued in frame 10 reaches progress 0.9 in frame 11 and is built in frame 12 at the
    // earliest. An unload completes in frame 11.
    if (time_.frameCount <= front.queuedFrame) return;
    auto finish = [this](SceneOp op) {
        op.op->progress = 1;
        op.op->isDone = true;
        for (auto& cb : op.op->completed) {
            try {
                cb();
            } catch (const std::exception& e) {
                Log::Exception("[AsyncOperation.completed]", e);
            }
        }
    };
    if (front.unload) {
        // Copied and removed from the queue first, since callbacks may queue more operations and
        // invalidate the front reference.
        SceneOp op = front;
        sceneOps_.erase(sceneOps_.begin());
        if (Scene* s = GetSceneByBuildIndex(op.buildIndex)) UnloadScene(s);
        finish(op);
        return;
    }
    if (front.op->progress < 0.9f) {
        front.op->progress = 0.9f;  // "loaded", waiting for activation
        return;
    }
    if (!front.op->allowSceneActivation) return;
    SceneOp op = front;
    sceneOps_.erase(sceneOps_.begin());
    BuildScene(op.buildIndex, op.mode);
    finish(op);
}

void Runtime::BuildScene(int buildIndex, LoadSceneMode mode) {
    // A copy, so the builder may register scenes without disturbing the entry in use. The index
    // must be registered, as at() throws otherwise.
    const SceneEntry entry = sceneBuilders_.at(buildIndex);
    // Single mode empties the loaded scenes and the default scene, but leaves the persistent
    // scene's objects alone.
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadScene(scenes_.back().get());
        while (!defaultScene_->roots_.empty()) DestroyImmediate(defaultScene_->roots_.back().get());
    }
    scenes_.push_back(std::make_unique<Scene>(buildIndex, entry.name));
    Scene* s = scenes_.back().get();
    Scene* previousActive = activeScene_;
    // Made active for the build so that objects created without a parent land in this scene.
    activeScene_ = s;
    s->building_ = true;
    try {
        entry.build(*s, *this);
    } catch (const std::exception& e) {
        // A builder that throws does not cancel the load: the scene stays, with whatever was built
        // so far.
        Log::Exception("[Runtime.LoadScene] " + entry.name, e);
    }
    s->building_ = false;
    s->loaded_ = true;
    // Refs to a copy of the root list, because activation callbacks may destroy, reparent or
    // create roots. A root that gained a parent meanwhile is skipped below.
    std::vector<Ref<Object>> roots;
    for (auto& r : s->roots_) roots.emplace_back(r.get());
    // Every root is active before the first Awake runs, as in a loaded scene.
    for (auto& r : roots)
        if (r && !r->parent_ && r->activeSelf_) r->MarkActiveTree();
    for (auto& r : roots)
        if (r && !r->parent_ && r->activeInHierarchy_) r->RunActivationCallbacks();
    // Loading B additively while A is active leaves A active. If only the default scene was
    // active, B stays the active one.
    if (mode == LoadSceneMode::Additive && previousActive && previousActive != defaultScene_.get())
        activeScene_ = previousActive;
    sceneLoaded(s, mode);
}

void Runtime::UnloadScene(Scene* s) {
    while (!s->roots_.empty()) DestroyImmediate(s->roots_.back().get());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
    if (it == scenes_.end()) return;
    // Kept alive here until sceneUnloaded has run, so listeners get a valid pointer although the
    // scene is no longer listed.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    owned->loaded_ = false;
    // The oldest scene still loaded takes over, or the default scene when none is left.
    if (activeScene_ == s) activeScene_ = scenes_.empty() ? defaultScene_.get() : scenes_.front().get();
    sceneUnloaded(owned.get());
}

Scene* Runtime::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->buildIndex_ == buildIndex) return s.get();
    return nullptr;
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

std::vector<Scene*> Runtime::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(defaultScene_.get());
    out.push_back(persistent_.get());
    return out;
}

// An inactive object hides its whole subtree from the search. A parent is tested before its
// children, and the first match ends it.
void Runtime::FindInTree(Object* o, std::string_view name, Object*& found) {
    if (found || !o->activeInHierarchy()) return;
    if (o->name() == name) {
        found = o;
        return;
    }
    for (Object* c : o->children()) FindInTree(c, name, found);
}

Object* Runtime::FindObject(std::string_view name) const {
    Object* found = nullptr;
    // Loaded scenes are searched in load order, then the default scene, then the persistent one,
    // which decides between equal names.
    for (Scene* s : AllScenes())
        for (auto& r : s->roots_) FindInTree(r.get(), name, found);
    return found;
}

// ---------------------------------------------------------------- routines

RoutineHandle Runtime::StartRoutine(Routine routine, Component* owner) {
    if (!routine) return {};
    // Returning here destroys the routine argument, so its coroutine frame is freed without having
    // run.
    if (owner && !owner->object_->activeInHierarchy()) {
        Log::Warning("[Runtime.StartRoutine] Routine couldn't be started because the object \"" +
                     owner->object_->name() + "\" is inactive.");
        return {};
    }
    auto t = std::make_shared<RoutineTask>();
    t->root = routine.release();
    t->root.promise().task = t.get();
    t->current = t->root;
    t->runtime = this;
    if (owner) {
        t->owner = owner;
        t->ownerBlock = owner->handleBlock();
        owner->routineCount_++;
    }
    tasks_.push_back(t);
    // Runs up to the first wait within this call. A routine that ends without waiting is already
    // off the list when its handle is returned, and the handle reads as not running.
    Resume(t);
    return RoutineHandle(t);
}

// Continues the innermost routine, then frees the task if it ended or was stopped. Callers must
// pass a shared pointer of their own, not an element of tasks_, because the erase below would
// destroy that element while it is in use.
void Runtime::Resume(const std::shared_ptr<RoutineTask>& t) {
    if (!t->finished && !t->stopRequested) {
        t->wait = WaitKind::None;
        // While set, StopRoutinesOf and CollectStoppedRoutines leave the task alone, since
        // destroying a coroutine that is running is undefined behaviour.
        t->executing = true;
        t->current.resume();
        t->executing = false;
    }
    if (t->finished || t->stopRequested) {
        t->finished = true;
        if (t->root) {
            // Destroying the root also frees the awaited children, as each is held by the awaiter
            // in its parent's frame.
            auto root = std::exchange(t->root, {});
            root.destroy();
        }
        // The block is tested first because the owner may have been destroyed by the time its
        // routine ends.
        if (t->owner && t->ownerBlock && t->ownerBlock->alive) t->owner->routineCount_--;
        t->owner = nullptr;
        std::erase(tasks_, t);
    }
}

void Runtime::ResumeRoutines(WaitKind kind) {
    if (tasks_.empty()) return;
    auto snapshot = tasks_;
    const uint64_t frame = time_.frameCount;
    for (auto& t : snapshot) {
        if (t->finished) continue;
        if (t->stopRequested) {
            Resume(t);  // frees it
            continue;
        }
        // A dead owner or inactive object ends the routine here at the latest. The alive test must
        // come first, as it guards the access to the owner.
        if (t->owner && !(t->ownerBlock->alive && t->owner->object_->activeInHierarchy())) {
            t->stopRequested = true;
            Resume(t);
            continue;
        }
        bool ready = false;
        switch (t->wait) {
            case WaitKind::NextFrame: ready = kind == WaitKind::None && frame > t->sinceFrame; break;
            case WaitKind::GameSeconds:
                // A 0.5 second wait begun at time 10 gets until = 10.5 and resumes in the first
                // later frame whose time reaches that, even if the wait is zero or negative.
                ready = kind == WaitKind::None && frame > t->sinceFrame && time_.time + 1e-9 >= t->until;
                break;
            case WaitKind::RealSeconds:
                ready = kind == WaitKind::None && frame > t->sinceFrame && time_.unscaledTime + 1e-9 >= t->until;
                break;
            case WaitKind::Until:
                if (kind == WaitKind::None && frame > t->sinceFrame) {
                    try {
                        // An empty predicate counts as true. One that throws ends the whole
                        // routine chain instead of being tested again.
                        ready = !t->predicate || t->predicate();
                    } catch (const std::exception& e) {
                        Log::Exception("[Routine.Until]", e);
                        t->stopRequested = true;
                        Resume(t);
                        continue;
                    }
                }
                break;
            // No frame test here: a wait begun in one fixed step can resume in the next step of
            // the same frame. The snapshot keeps it from resuming twice in one pass.
            case WaitKind::FixedStep: ready = kind == WaitKind::FixedStep; break;
            case WaitKind::EndOfFrame: ready = kind == WaitKind::EndOfFrame; break;
            case WaitKind::None: break;
        }
        if (ready) Resume(t);
    }
}

void Runtime::StopRoutinesOf(Component* owner) {
    if (!owner || owner->routineCount_ <= 0) return;
    auto snapshot = tasks_;
    for (auto& t : snapshot) {
        if (t->owner != owner || t->finished) continue;
        t->stopRequested = true;
        // A routine that is running, for example one that destroys its own component, is only
        // flagged, and its own Resume frees it once it suspends.
        if (!t->executing) Resume(t);
    }
}

void Runtime::CollectStoppedRoutines() {
    // The copy is needed because Resume erases from tasks_ and also keeps each task alive through
    // its own cleanup.
    auto snapshot = tasks_;
    for (auto& t : snapshot)
        if (t->stopRequested && !t->executing) Resume(t);
}

}  // namespace engine
