#include "app/GameInstall.h"

#include "content/ContentInstall.h"
#include "engine/core/App.h"
#include "engine/core/Startup.h"
#include "flow/FlowStartup.h"
#include "kit/DataBase.h"
#include "kit/LanguageManager.h"

namespace Trevane {

void InstallGame(Engine::App& /*app*/) {
    using namespace Olvesk::GameKit;
    // The order inside each phase matters only where noted in FlowStartup: the save store
    // loads before the volume step reads the settings.
    FlowStartup::Register();
    Engine::Startup::AfterCodeLoaded().Add(&DataBase::Init);
    Engine::Startup::AfterFirstScene().Add(&LanguageManager::Init);
    Content::Install();  // the build list and the templates
}

}  // namespace Trevane
