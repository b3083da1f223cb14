#pragma once

// StringRead: shows one looked-up text on a label beside it.
//
// The text is prefix + LanguageManager::GetString(id) + postfix, optionally in lower or
// upper case (by the current language's rules, full Unicode), written into the
// target's "text" property. The property is found by name on the target's runtime
// type on the first frame (types with a field table: Engine::Text and whatever else is
// registered with RegisterTarget) and reused; a target without one leaves the
// component inactive. While enabled it follows LanguageManager::onReload.

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <typeindex>

namespace Olvesk::GameKit {

class StringRead : public Engine::ComponentT<StringRead> {
public:
    enum class CaseTypes { None = 0, Lower = 1, Upper = 2 };

    // Writes a string into one component's "text" property.
    struct TextProperty {
        std::function<void(Engine::Component& target, const std::string& text)> set;
    };

    Engine::Ref<Engine::Component> target;
    std::string id;
    CaseTypes caseType = CaseTypes::None;
    std::string prefix;
    std::string postfix;

    StringRead() = default;
    // A copy starts unsubscribed and looks its target's property up again.
    StringRead(const StringRead& other);
    StringRead& operator=(const StringRead&) = delete;

    void Reload();
    void Change(std::string newId);
    void Change(std::string newId, std::string newPostfix);
    void Change(std::string newId, std::string newPrefix, std::string newPostfix);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Makes label type T a possible target: T::Table() must list a writable "text".
    template <class T>
    static void RegisterTarget() {
        const auto* field = T::Table().Find("text");
        if (!field || !field->set) return;
        RegisterProperty(typeid(T), TextProperty{[field](Engine::Component& c, const std::string& text) {
                             field->set(static_cast<T&>(c), text);
                         }});
    }

    // Case conversion of UTF-8 text by the rules of a language code ("tr", "en", ...).
    static std::string ToLower(const std::string& text, const std::string& langCode);
    static std::string ToUpper(const std::string& text, const std::string& langCode);

private:
    static void RegisterProperty(std::type_index type, TextProperty property);
    static const TextProperty* FindProperty(const Engine::Component& target);

    const TextProperty* textProperty = nullptr;  // run-time only
    Engine::SubscriptionId subscription_ = 0;
};

}  // namespace Olvesk::GameKit
