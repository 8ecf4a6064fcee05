// SPDX-License-Identifier: MIT
#pragma once
// The frame loop and everything it drives: scenes, objects, components, step
// routines, object templates and the engine systems (input, physics, tweens,
// network, rendering) that hook into fixed stages of each frame.
//
// One frame (Step): clocks -> scene loads -> Input stage -> Start of new
// components -> fixed steps (FixedUpdate, FixedStep stage, fixed-step
// routines; as many 0.02 s steps as the accumulated game time asks) ->
// Update -> step routines -> LateUpdate -> Tweens stage -> Render stage ->
// end-of-frame routines -> EndOfFrame stage -> deferred destroys.
//
// Tests create a Runtime and call Step(dt) by hand; the program calls Run().
// The runtime most recently created (and still alive) is Runtime::Current().
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

enum class FrameStage { Input, FixedStep, Update, LateUpdate, Tweens, Render, EndOfFrame };

// An engine service that runs at fixed points of the frame.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void OnStage(FrameStage stage, Runtime& runtime) = 0;
};

// Builds an object tree under a fresh root; the root is active afterwards
// unless the template is registered as inactive.
using TemplateBuilder = std::function<void(Object& root)>;
using SceneBuilder = std::function<void(Scene& scene, Runtime& runtime)>;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // ---- frame loop
    // Runs one frame that took `realDeltaSeconds` of real time.
    void Step(double realDeltaSeconds);
    // Steps `frames` frames of `dt` each.
    void StepFrames(int frames, double dt = 1.0 / 60);
    // Steps frames of `dt` until `seconds` of real time have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60);
    // Runs frames on the real clock until Quit, or `maxFrames` (< 0: no limit).
    // Returns the exit code given to Quit (0 when the frame limit ended it).
    int Run(long maxFrames = -1);
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }
    // Frames per second Run aims at; <= 0 runs unthrottled.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    uint64_t frameCount() const { return time_.frameCount; }

    // ---- systems
    void AddSystem(std::shared_ptr<RuntimeSystem> system);
    void RemoveSystem(RuntimeSystem* system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // ---- objects
    Object* CreateObject(std::string name, Object* parent = nullptr);
    void Destroy(Object* o);
    void Destroy(Component* c);
    void DestroyImmediate(Object* o);
    void DestroyImmediate(Component* c);
    // Moves a root object into the persistent scene that survives loads.
    void DontDestroyOnLoad(Object* o);

    // ---- templates
    void RegisterTemplate(std::string id, TemplateBuilder builder, bool active = true);
    bool HasTemplate(std::string_view id) const;
    // Builds the template under `parent` (null: a root of the active scene).
    // Returns null (and logs) for an unknown id.
    Object* Instantiate(std::string_view id, Object* parent = nullptr);

    // ---- scenes
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(sceneBuilders_.size()); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // The same by the name the scene was registered with; an unknown name is
    // logged and gives null, like an unknown build index.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view sceneName,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // The build index registered under `sceneName` (the first, when several
    // share it), or -1.
    int SceneBuildIndex(std::string_view sceneName) const;
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    // Loads at once (tests and the start of the program).
    Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    Scene& persistentScene() { return *persistent_; }
    std::vector<Scene*> loadedScenes() const;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // ---- finding (every loaded scene, the persistent one included)
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : AllScenes())
            for (auto& r : s->roots_)
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : AllScenes())
            for (auto& r : s->roots_) r->CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // First active object with this name in any loaded scene.
    Object* FindObject(std::string_view name) const;

    // ---- routines
    RoutineHandle StartRoutine(Routine routine, Component* owner = nullptr);
    void StopRoutinesOf(Component* owner);
    // Frees the routines that were asked to stop while not executing.
    void CollectStoppedRoutines();
    size_t runningRoutineCount() const { return tasks_.size(); }

private:
    friend class Object;
    friend class Component;
    friend void detail::SetWait(Routine::Handle, WaitKind, double, std::function<bool()>);

    void Register(Component* c);
    void RunStarts();
    void RunCallbacks(void (Component::*fn)(), const char* name);
    void RunStage(FrameStage stage);
    void ResumeRoutines(WaitKind kind);
    void Resume(const std::shared_ptr<RoutineTask>& task);
    void ProcessSceneOps();
    void FlushDestroys();
    void BuildScene(int buildIndex, LoadSceneMode mode);
    void UnloadScene(Scene* s);
    std::vector<Scene*> AllScenes() const;
    static void FindInTree(Object* o, std::string_view name, Object*& found);

    struct TemplateEntry {
        TemplateBuilder build;
        bool active = true;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    struct SceneOp {
        int buildIndex;
        bool unload;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        uint64_t queuedFrame;
    };

    Time time_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    int targetFrameRate_ = 60;
    Runtime* previousCurrent_ = nullptr;

    std::vector<std::shared_ptr<RuntimeSystem>> systems_;
    std::vector<Ref<Component>> components_;   // every live component, creation order
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;

    std::map<std::string, TemplateEntry, std::less<>> templates_;
    std::map<int, SceneEntry> sceneBuilders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    std::unique_ptr<Scene> defaultScene_;  // objects created before any scene load
    std::vector<SceneOp> sceneOps_;
};

}  // namespace engine
