#pragma once
// DataBase: the static catalogue of effect templates. Init, a start-up hook that runs right
// after the code is loaded, takes every Effect template from the resource folder "Effects"
// (those whose Count() is true, in the order the resource system returns them); the
// catalogue then stays as it is for the whole run. It holds handles to templates that the
// resource registry owns: a template that has gone reads as absent.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "kit/Effect.h"
#include "kit/ScriptableAssets.h"

namespace Olvesk::GameKit {

class DataBase {
public:
    static constexpr std::string_view kEffectsFolder = "Effects";

    static void Init();

    // Every template of kind T under path whose Count() is true, in resource order.
    template <class T>
    static void LoadDataMono(std::vector<Engine::Ref<T>>& t, std::string_view path) {
        std::vector<T*> found;
        Engine::Resources::LoadAll<T>(path, found);
        t.clear();
        for (T* e : found)
            if (e && e->Count()) t.emplace_back(e);
    }

    // The same for data assets (see ScriptableAssets).
    template <class T>
    static void LoadDataScriptable(std::vector<std::shared_ptr<T>>& t, std::string_view path) {
        std::vector<std::shared_ptr<T>> found;
        ScriptableAssets::LoadAll<T>(path, found);
        t.clear();
        for (auto& e : found)
            if (e && e->Count()) t.push_back(std::move(e));
    }

    // The first template whose object name is id (exact, case-sensitive), or null.
    static Effect* GetEffect(std::string_view id);

    static const std::vector<Engine::Ref<Effect>>& Effects() { return State().effects; }
    // Empties the catalogue, as before Init.
    static void ResetStatics() { State() = {}; }

private:
    struct Catalogue {
        std::vector<Engine::Ref<Effect>> effects;
    };
    static Catalogue& State();
};

}  // namespace Olvesk::GameKit
