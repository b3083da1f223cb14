#pragma once

// NotificationManager: carries the id of a notification service for the scene; it has
// no behaviour of its own.

#include "engine/core/ComponentT.h"

#include <string>

namespace Olvesk::GameKit {

class NotificationManager : public Engine::ComponentT<NotificationManager> {
public:
    std::string id;
};

}  // namespace Olvesk::GameKit
