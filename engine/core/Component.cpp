/*
 * Forwards lookups to the owning GameObject, so a component must be attached before they are
 * called.
 */
#include "engine/core/Component.h"

#include "engine/core/Transform.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace Engine
