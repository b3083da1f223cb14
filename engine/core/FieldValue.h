#pragma once
// FieldValue: the value of a field looked up by name (see FieldTable).

#include <string>
#include <variant>

namespace Engine {

using FieldValue = std::variant<bool, int, float, double, std::string>;

}  // namespace Engine
