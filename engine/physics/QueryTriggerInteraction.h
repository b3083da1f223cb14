#pragma once
// Whether a query hits trigger colliders: UseGlobal follows Physics::QueriesHitTriggers()
// (false unless changed), Ignore never, Collide always.

namespace Engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace Engine
