// SPDX-License-Identifier: MIT
#include "engine/automation/FindUiObject.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine::automation {
namespace {

// Finds an object by a slash-separated path of names and, when there is none, explains where the
// path breaks. FindUiObject searches below root canvases first and turns to the scenes' root
// objects only if that gave nothing, while Walk gathers the candidates into a Matches.
// DescribeMissing repeats that search on ever shorter prefixes. The split names are views into the
// caller's path, so the path must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (true) {
        size_t slash = path.find('/');
        // Without a slash this takes the whole rest. Empty names are kept: "A/" splits into "A"
        // and "", so the result has at least one entry.
        names.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return names;
        path.remove_prefix(slash + 1);
    }
}

// Names need not be unique, so the first active match wins and the first inactive one is the
// fallback.
struct Matches {
    Object* first = nullptr;
    Object* firstActive = nullptr;
    void Add(Object* o) {
        if (!first) first = o;
        if (!firstActive && o->activeInHierarchy()) firstActive = o;
    }
    Object* best() const { return firstActive ? firstActive : first; }
};

// Every object below `o` along names[at..], into `out`.
void Walk(Object* o, const std::vector<std::string_view>& names, size_t at, Matches& out) {
    // An object being destroyed hides everything below it as well.
    if (o->destroying()) return;
    if (at == names.size()) {
        out.Add(o);
        return;
    }
    // Follows each child of that name, not just the first, so a dead end under one twin does not
    // hide a match under another.
    for (Object* child : o->children())
        if (child->name() == names[at]) Walk(child, names, at + 1, out);
}

std::vector<Scene*> ScenesOf(Runtime& rt) {
    std::vector<Scene*> scenes = rt.loadedScenes();
    Scene* active = rt.activeScene();
    // The active scene is added only if it is not listed already. The persistent scene comes last,
    // so among equal matches the loaded scenes win.
    if (active && std::find(scenes.begin(), scenes.end(), active) == scenes.end())
        scenes.push_back(active);
    scenes.push_back(&rt.persistentScene());
    return scenes;
}

}  // namespace

Object* FindUiObject(Runtime& runtime, std::string_view path) {
    if (path.empty()) return nullptr;
    std::vector<std::string_view> names = SplitPath(path);
    Matches matches;
    for (ui::Canvas* canvas : runtime.FindObjectsOfType<ui::Canvas>(true)) {
        Object& o = canvas->object();
        // The canvas itself has matched names[0], so the walk starts at index 1.
        if (canvas->isRootCanvas() && o.name() == names[0]) Walk(&o, names, 1, matches);
    }
    // Even an inactive match under a canvas is returned before the scene roots are tried.
    if (matches.best()) return matches.best();
    for (Scene* scene : ScenesOf(runtime))
        for (Object* root : scene->GetRootObjects())
            if (root->name() == names[0]) Walk(root, names, 1, matches);
    return matches.best();
}

std::string DescribeMissing(Runtime& runtime, std::string_view path) {
    if (FindUiObject(runtime, path)) return {};
    std::vector<std::string_view> names = SplitPath(path);
    // The longest prefix that still finds an object tells where the path breaks.
    for (size_t n = names.size() - 1; n > 0; --n) {
        // The names point into `path`, so the prefix length is the end of name n - 1. For
        // "Canvas/Panel/Ok" and n = 2 that is 7 + 5 = 12, giving "Canvas/Panel", and names[2] is
        // the missing child.
        std::string_view prefix = path.substr(
            0, static_cast<size_t>(names[n - 1].data() - path.data()) + names[n - 1].size());
        Object* found = FindUiObject(runtime, prefix);
        if (!found) continue;
        std::string children;
        // Children being destroyed are left out, as Walk would not find them either.
        for (Object* child : found->children())
            if (!child->destroying()) children += (children.empty() ? "" : ", ") + child->name();
        return std::string(prefix) + " has no child \"" + std::string(names[n]) +
               "\" (its children: " + (children.empty() ? "none" : children) + ")";
    }
    // Reached when not even the first name is found, and also for an empty path, which splits into
    // one empty name.
    return "no root canvas or root object is named \"" + std::string(names[0]) + "\"";
}

}  // namespace engine::automation
