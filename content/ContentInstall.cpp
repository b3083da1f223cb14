/*
 * Fills the current App with the game's scenes and templates: first the build list, then the
 * template groups, five of which draw on one shared set of meshes.
 */
#include "content/ContentInstall.h"

#include "content/ScenesBuildList.h"
#include "content/TemplateMeshes.h"
#include "content/TemplatesBuildings.h"
#include "content/TemplatesEffects.h"
#include "content/TemplatesEnemies.h"
#include "content/TemplatesPlanks.h"
#include "content/TemplatesProjectiles.h"
#include "content/TemplatesProps.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace Trevane::Content {

void Install() {
    // Checked before anything is registered, so a call made too early logs an error and changes
    // nothing, rather than leaving a half-filled registry.
    if (Engine::App::Current() == nullptr) {
        Engine::Log::Error("Content::Install needs a running App; nothing installed");
        return;
    }
    Engine::SceneManager::SetBuildList(ScenesBuildList::Entries());
    // The meshes outlive this call through the templates' renderers.
    const TemplateMeshes meshes;
    TemplatesBuildings::Register(meshes);
    TemplatesPlanks::Register(meshes);
    TemplatesEnemies::Register(meshes);
    TemplatesProps::Register(meshes);
    TemplatesProjectiles::Register(meshes);
    TemplatesEffects::Register();
}

}  // namespace Trevane::Content
