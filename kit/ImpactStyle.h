#pragma once

// ImpactStyle: the iOS impact-feedback style every vibration request carries. The
// Android path accepts it and does not use it.

namespace Olvesk::GameKit {

enum class ImpactStyle { Light = 0, Medium = 1, Heavy = 2 };

}  // namespace Olvesk::GameKit
