/*
 * Keeps a label's text in step with the language tables. OnEnable subscribes to reloads, Start
 * looks up the setter for the target's type, and each reload or Change rebuilds the whole string
 * and passes it to that setter. Until Start has run, Reload returns without effect, so calls to
 * Change before then just store their values. Setters live in one process-wide map keyed by
 * runtime type, which every instance shares.
 */
#include "kit/StringRead.h"

#include "kit/LanguageManager.h"

#include "flow/Settings.h"

#include "engine/ui/Text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>
#include <utility>

namespace Olvesk::GameKit {

namespace {

// Built on first use, so registration works at any point of start-up. Map nodes do not move on
// insertion, so a pointer from FindProperty stays valid while more types are added.
std::map<std::type_index, StringRead::TextProperty>& Properties() {
    static std::map<std::type_index, StringRead::TextProperty> properties = [] {
        std::map<std::type_index, StringRead::TextProperty> built;
        if (const auto* field = Engine::Text::Table().Find("text"); field && field->set)
            built.emplace(typeid(Engine::Text),
                          StringRead::TextProperty{[field](Engine::Component& c, const std::string& text) {
                              field->set(static_cast<Engine::Text&>(c), text);
                          }});
        return built;
    }();
    return properties;
}

// ICU converts whole strings, so the length may change: upper-casing "ß" gives "SS". The locale
// matters too: "i" becomes "İ" under "tr".
template <class Convert>
std::string ConvertCase(const std::string& text, const std::string& langCode, Convert convert) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    convert(u, icu::Locale(langCode.c_str()));
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace

// textProperty and subscription_ keep their defaults; a copied subscription id would let the
// copy's OnDisable remove the original's subscription.
StringRead::StringRead(const StringRead& other)
    : ComponentT(other),
      target(other.target),
      id(other.id),
      caseType(other.caseType),
      prefix(other.prefix),
      postfix(other.postfix) {}

void StringRead::RegisterProperty(std::type_index type, TextProperty property) {
    Properties()[type] = std::move(property);
}

const StringRead::TextProperty* StringRead::FindProperty(const Engine::Component& target) {
    auto& properties = Properties();
    // typeid on a reference gives the dynamic type, and the match is exact: a class derived from a
    // registered one needs its own entry.
    auto it = properties.find(typeid(target));
    return it == properties.end() ? nullptr : &it->second;
}

std::string StringRead::ToLower(const std::string& text, const std::string& langCode) {
    return ConvertCase(text, langCode, [](icu::UnicodeString& u, const icu::Locale& l) { u.toLower(l); });
}

std::string StringRead::ToUpper(const std::string& text, const std::string& langCode) {
    return ConvertCase(text, langCode, [](icu::UnicodeString& u, const icu::Locale& l) { u.toUpper(l); });
}

void StringRead::OnEnable() {
    subscription_ = LanguageManager::onReload.Add(this, [this] { Reload(); });
    // On a later enable this catches up with reloads missed while disabled.
    Reload();
}

void StringRead::Start() {
    Engine::Component* label = target.Get();
    textProperty = label ? FindProperty(*label) : nullptr;
    Reload();
}

void StringRead::OnDisable() {
    LanguageManager::onReload.Remove(subscription_);
    subscription_ = 0;
}

void StringRead::Reload() {
    if (!textProperty) return;
    Engine::Component* label = target.Get();
    if (!label) return;  // the label was destroyed after the first frame
    // Joined before the case conversion, so prefix and postfix are converted as well.
    std::string text = prefix + LanguageManager::GetString(id) + postfix;
    if (caseType == CaseTypes::Lower)
        text = ToLower(text, Settings::LangCode());
    else if (caseType == CaseTypes::Upper)
        text = ToUpper(text, Settings::LangCode());
    textProperty->set(*label, text);
}

void StringRead::Change(std::string newId) {
    id = std::move(newId);
    Reload();
}

// The second argument is the postfix; the prefix stays as it was.
void StringRead::Change(std::string newId, std::string newPostfix) {
    id = std::move(newId);
    postfix = std::move(newPostfix);
    Reload();
}

void StringRead::Change(std::string newId, std::string newPrefix, std::string newPostfix) {
    id = std::move(newId);
    prefix = std::move(newPrefix);
    postfix = std::move(newPostfix);
    Reload();
}

}  // namespace Olvesk::GameKit
