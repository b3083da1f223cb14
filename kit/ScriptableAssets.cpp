/*
 * Keeps assets in a path-keyed map inside an engine subsystem. Register creates that subsystem on
 * demand, while Under only looks for it and yields an empty list when there is none. The map's key
 * order is what sorts the results.
 */
#include "kit/ScriptableAssets.h"

#include <map>

#include "engine/core/EngineHooks.h"
#include "engine/core/Subsystem.h"

namespace Olvesk::GameKit {

namespace {

// Lives in the App's subsystem list, so the registry goes with the App.
class Registry final : public Engine::Subsystem {
public:
    std::map<std::string, std::shared_ptr<DBEntryScriptable>, std::less<>> assets;
};

bool IsUnder(std::string_view path, std::string_view folder) {
    if (folder.empty()) return true;
    // A path equal to the folder is not under it, and this length check also keeps the index below
    // in range.
    if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder) return false;
    // The match must end at a separator: "ui" takes "ui/a" but not "uikit/a".
    return folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace

void ScriptableAssets::Register(std::string path, std::shared_ptr<DBEntryScriptable> asset) {
    if (Registry* r = Engine::EngineHooks::GetOrAdd<Registry>()) r->assets[std::move(path)] = std::move(asset);
}

void ScriptableAssets::Under(std::string_view folder, std::vector<std::shared_ptr<DBEntryScriptable>>& out) {
    out.clear();
    Registry* r = Engine::EngineHooks::Find<Registry>();
    if (!r) return;
    for (const auto& [path, asset] : r->assets)
        if (asset && IsUnder(path, folder)) out.push_back(asset);
}

}  // namespace Olvesk::GameKit
