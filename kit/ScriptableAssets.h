#pragma once
// ScriptableAssets: the current App's data assets by resource path, so that a catalogue can
// load "every asset of one kind under a folder" the way templates are loaded. Content
// registers the assets at start-up; a new App starts with none. The engine's resource
// registry keeps typed assets without a way to list them, hence this small kit-side list.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/DBEntryScriptable.h"

namespace Olvesk::GameKit {

class ScriptableAssets {
public:
    // Puts asset under path (a later registration of the same path replaces it).
    static void Register(std::string path, std::shared_ptr<DBEntryScriptable> asset);

    // Assets of kind T registered under folder or its subfolders, sorted by path.
    template <class T>
    static void LoadAll(std::string_view folder, std::vector<std::shared_ptr<T>>& out) {
        std::vector<std::shared_ptr<DBEntryScriptable>> all;
        Under(folder, all);
        out.clear();
        for (auto& a : all)
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
    }

private:
    static void Under(std::string_view folder, std::vector<std::shared_ptr<DBEntryScriptable>>& out);
};

}  // namespace Olvesk::GameKit
