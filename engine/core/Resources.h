#pragma once
// Resources: assets addressed by a path without extension ("balance", "Icons/Weapons/glock").
// Text and bytes come from files under the root folder; templates are registered by
// content/ at start-up; other kinds (pictures, audio clips, the mixer) come from typed
// loaders that their modules register, and are cached by path. A missing resource is
// none plus one error line "Resource not found: <path>" (none at all through the Find
// lookups), never a crash. Paths that try
// to leave the root ("..", absolute paths) are refused the same way.
// Registry and root belong to the current App (a new App starts with a fresh registry).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

class Resources {
public:
    // Root folder of the assets. Default: $TREVANE_ASSETS_DIR, else an "assets" folder next
    // to the executable (NextToExecutable), else, in development builds only, the source
    // tree's assets folder, else "assets" in the working folder.
    static void SetRoot(std::string folder);
    static const std::string& Root();
    static std::string DefaultRoot();
    // The folder called `folder` beside the running program, or in <prefix>/share/trevane
    // when the program is <prefix>/bin/trevane; "" when neither exists.
    static std::string NextToExecutable(std::string_view folder);

    // File path of an existing resource file (path + first extension that exists, or
    // path itself if it names a file), or nullopt. Does not log.
    static std::optional<std::string> Resolve(std::string_view path, const std::vector<std::string>& extensions);
    // Text by path: tries .json, .csv, .txt (then the path as given).
    static std::optional<std::string> LoadText(std::string_view path);
    // The optional lookups: as LoadText / Load, but a missing resource writes no line, for
    // callers that report the absence in their own words (or not at all). A damaged file
    // is still reported by its loader.
    static std::optional<std::string> FindText(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Find(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path,
                                                              const std::vector<std::string>& extensions);

    // Templates (object trees) by path; content registers them at start-up.
    static void RegisterObject(std::string path, GameObject* templ);
    static GameObject* LoadTemplate(std::string_view path);
    // Templates registered under folder (and its subfolders) whose root carries a T,
    // sorted by path.
    template <class T>
    static void LoadAll(std::string_view folder, std::vector<T*>& out);
    // Every template path under folder (sorted); LoadAll is built on it.
    static void TemplatePathsUnder(std::string_view folder, std::vector<std::string>& out);

    // Typed assets: a module registers how to load a T from a resource path.
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader);
    // Puts a ready asset under path (e.g. the mixer, built in code).
    template <class T>
    static void Register(std::string path, std::shared_ptr<T> asset);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    static void ReportMissing(std::string_view path);
    // Checks a resource path: relative, without "..". Logs and returns false otherwise.
    static bool IsSafePath(std::string_view path);

    struct State {
        std::string root;
        std::map<std::string, Ref<GameObject>, std::less<>> templates;
        std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
        std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    };

private:
    static State* CurrentState();
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path, bool reportMissing);
    static void RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset);
    static void RegisterLoaderErased(std::type_index type,
                                     std::function<std::shared_ptr<void>(const std::string&)> loader);
};

template <class T>
void Resources::LoadAll(std::string_view folder, std::vector<T*>& out) {
    out.clear();
    std::vector<std::string> paths;
    TemplatePathsUnder(folder, paths);
    for (const std::string& p : paths) {
        State* s = CurrentState();
        auto it = s->templates.find(p);
        if (it == s->templates.end()) continue;
        if (GameObject* g = it->second.Get())
            if (T* t = g->GetComponent<T>()) out.push_back(t);
    }
}

template <class T>
void Resources::RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
    RegisterLoaderErased(
        std::type_index(typeid(T)),
        [loader = std::move(loader)](const std::string& p) -> std::shared_ptr<void> { return loader(p); });
}

template <class T>
void Resources::Register(std::string path, std::shared_ptr<T> asset) {
    RegisterErased(std::type_index(typeid(T)), std::move(path), std::move(asset));
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path, true));
}

template <class T>
std::shared_ptr<T> Resources::Find(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path, false));
}

}  // namespace Engine
