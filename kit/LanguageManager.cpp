/*
 * Looks up translated texts by id and language code in a table read from the "languages" resource.
 * Init comes first: it creates the table and keeps the file's text, which Load passes to
 * LanguageTable and Reload can parse again without the resource system. The chosen code lives in
 * Settings, so lookups use a new code at once, while onReload lets listeners fetch their texts
 * again.
 */
#include "kit/LanguageManager.h"

#include "kit/LanguageTable.h"

#include "flow/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"

#include <cstddef>

namespace Olvesk::GameKit {

namespace {

constexpr const char* MissingKey = "The given key was not present in the dictionary.";
constexpr const char* NoTable = "Object reference not set to an instance of an object.";

}  // namespace

LanguageManager::OnReload LanguageManager::onReload;

const std::vector<std::string> LanguageManager::LangCodes = {"en", "ru", "de", "es", "fr", "hi",      "it",     "ja",
                                                             "ko", "pl", "pt", "th", "tr", "zh_Hans", "zh_Hant"};

// Parallel to LangCodes: index 2 is "de" there and "Deutsch" here, so a language is added or moved
// in both lists together.
const std::vector<std::string> LanguageManager::LangNames = {"English",   "Русский",  "Deutsch", "Español", "français",
                                                             "हिन्दी",     "Italiano", "日本語",  "한국어",  "polski",
                                                             "Português", "ไทย",      "Türkçe",  "汉语",    "漢語"};

bool LanguageManager::overrideLanguage = false;
std::string LanguageManager::overrideLanguageKey = "en";

LanguageManager::State& LanguageManager::S() {
    static State state;
    static const bool owned = Engine::Statics::Register(&LanguageManager::ResetStatics);
    (void)owned;
    return state;
}

void LanguageManager::ResetStatics() {
    S() = State{};
    overrideLanguage = false;
    overrideLanguageKey = "en";
}

void LanguageManager::Init() {
    // Written before the code is checked below, so an unknown override also ends up as English.
    if (overrideLanguage) Settings::SetLangCode(overrideLanguageKey);
    State& s = S();
    // Replaces any earlier table with an empty one. If the resource is missing the table stays
    // empty, yet IsLoaded answers true.
    s.strings.emplace();
    s.languageFile = Engine::Resources::LoadText("languages");
    Load();
    // A code from another build or a hand-edited save: English rather than raw ids.
    const std::string& code = Settings::LangCode();
    if (std::find(LangCodes.begin(), LangCodes.end(), code) == LangCodes.end()) {
        Engine::Log::Info("LanguageManager: unknown language code \"" + code + "\", using English");
        Settings::SetLangCode("en");
    }
}

void LanguageManager::SetLanguage(const std::string& code) {
    // Stored before Reload, so listeners that call GetString already get the new language.
    Settings::SetLangCode(code);
    Reload();
}

std::vector<std::string> LanguageManager::Parse(std::string_view str) { return LanguageTable::Parse(str); }

void LanguageManager::Load() {
    State& s = S();
    if (!s.languageFile) return;
    if (!s.strings) s.strings.emplace();
    std::vector<std::string> errors;
    LanguageTable::Read(*s.languageFile, *s.strings, errors);
    for (const std::string& line : errors) Engine::Log::Error(line);
}

void LanguageManager::Reload() {
    Load();
    onReload.Invoke();
}

// Never fails: a missing table, id or translation logs the reason and returns the id itself as the
// text. Find makes the same lookup silently and returns nullopt.
std::string LanguageManager::GetString(const std::string& id) {
    const State& s = S();
    const char* reason = nullptr;
    if (!s.strings) {
        reason = NoTable;
    } else {
        auto row = s.strings->find(id);
        if (row != s.strings->end()) {
            auto text = row->second.find(Settings::LangCode());
            if (text != row->second.end()) return text->second;
        }
        reason = MissingKey;
    }
    Engine::Log::Info(id + " - " + reason);
    return id;
}

bool LanguageManager::IsLoaded() { return S().strings.has_value(); }

std::optional<std::string> LanguageManager::Find(const std::string& id, const std::string& langCode) {
    const State& s = S();
    if (!s.strings) return std::nullopt;
    auto row = s.strings->find(id);
    if (row == s.strings->end()) return std::nullopt;
    auto text = row->second.find(langCode);
    if (text == row->second.end()) return std::nullopt;
    return text->second;
}

std::string LanguageManager::Format(const std::string& id, const std::string& arg, const std::string& fallback) {
    std::string text = Find(id, Settings::LangCode()).value_or(fallback);
    // Only the first placeholder is replaced: "Level {0}" with "7" gives "Level 7". A text without
    // one is returned unchanged, and the fallback is filled in the same way.
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

std::vector<std::string> LanguageManager::Ids() {
    std::vector<std::string> ids;
    // Before Init there is no table, and the list comes back empty.
    if (const auto& strings = S().strings)
        for (const auto& row : *strings) ids.push_back(row.first);
    return ids;
}

}  // namespace Olvesk::GameKit
