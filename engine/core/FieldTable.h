#pragma once
// FieldTable<T>: the list of a type's public fields and properties, looked up by name
// (a balance record filled from JSON by field name, a label's "text" property). Small
// and explicit: each type builds its own table once; there is no general reflection.
//   static const FieldTable<Balance>& Table() {
//       static const FieldTable<Balance> t = FieldTable<Balance>()
//           .Add("enemyCoin", &Balance::enemyCoin).Add("itemPriceStart", &Balance::itemPriceStart);
//       return t;
//   }
// Numbers convert between bool/int/float/double on Set; strings only to strings.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldValue.h"

namespace Engine {

template <class T>
class FieldTable {
public:
    struct Field {
        std::string name;
        std::function<FieldValue(const T&)> get;
        std::function<bool(T&, const FieldValue&)> set;  // null for read-only
    };

    template <class M>
    FieldTable& Add(std::string name, M T::*member) {
        Field f;
        f.name = std::move(name);
        f.get = [member](const T& o) { return FieldValue(Widen(o.*member)); };
        f.set = [member](T& o, const FieldValue& v) { return Convert(v, o.*member); };
        fields_.push_back(std::move(f));
        return *this;
    }
    template <class M>
    FieldTable& AddProperty(std::string name, std::function<M(const T&)> getter,
                            std::function<void(T&, M)> setter = {}) {
        Field f;
        f.name = std::move(name);
        f.get = [getter](const T& o) { return FieldValue(Widen(getter(o))); };
        if (setter)
            f.set = [setter](T& o, const FieldValue& v) {
                std::decay_t<M> tmp{};
                if (!Convert(v, tmp)) return false;
                setter(o, tmp);
                return true;
            };
        fields_.push_back(std::move(f));
        return *this;
    }

    const Field* Find(std::string_view name) const {
        for (const Field& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    std::optional<FieldValue> Get(const T& obj, std::string_view name) const {
        const Field* f = Find(name);
        if (!f) return std::nullopt;
        return f->get(obj);
    }
    // False when there is no such field, it is read-only, or the value does not fit.
    bool Set(T& obj, std::string_view name, const FieldValue& value) const {
        const Field* f = Find(name);
        return f && f->set && f->set(obj, value);
    }
    const std::vector<Field>& Fields() const { return fields_; }

    // Stores v into out when the kinds are compatible.
    template <class M>
    static bool Convert(const FieldValue& v, M& out) {
        if constexpr (std::is_same_v<M, std::string>) {
            if (auto* s = std::get_if<std::string>(&v)) {
                out = *s;
                return true;
            }
            return false;
        } else if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>) {
            if (std::holds_alternative<std::string>(v)) return false;
            double d = std::visit(
                [](const auto& x) -> double {
                    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                        return 0.0;
                    else
                        return static_cast<double>(x);
                },
                v);
            if constexpr (std::is_enum_v<M>)
                out = static_cast<M>(static_cast<std::underlying_type_t<M>>(d));
            else if constexpr (std::is_same_v<M, bool>)
                out = d != 0.0;
            else
                out = static_cast<M>(d);
            return true;
        } else {
            return false;
        }
    }

private:
    template <class M>
    static auto Widen(const M& v) {
        if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, float> || std::is_same_v<M, double> ||
                      std::is_same_v<M, std::string>)
            return v;
        else if constexpr (std::is_enum_v<M>)
            return static_cast<int>(v);
        else if constexpr (std::is_integral_v<M>)
            return static_cast<int>(v);
        else
            return std::string();
    }
    std::vector<Field> fields_;
};

}  // namespace Engine
