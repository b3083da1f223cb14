/*
 * Fills the effect catalogue from resources and searches it by object name, in a linear scan over
 * the handles.
 */
#include "kit/DataBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

namespace Olvesk::GameKit {

DataBase::Catalogue& DataBase::State() {
    static Catalogue catalogue;
    // A static initialiser, so the reset is registered once, on first use.
    static const bool owned = Engine::Statics::Register(&DataBase::ResetStatics);
    (void)owned;
    return catalogue;
}

void DataBase::Init() { LoadDataMono(State().effects, kEffectsFolder); }

Effect* DataBase::GetEffect(std::string_view id) {
    for (const Engine::Ref<Effect>& r : State().effects) {
        Effect* e = r.Get();
        // The null test comes first because a handle may outlive its template.
        if (e && e->GetGameObject().Name() == id) return e;
    }
    return nullptr;
}

}  // namespace Olvesk::GameKit
