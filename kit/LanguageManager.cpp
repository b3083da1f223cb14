#include "kit/LanguageManager.h"

#include "kit/LanguageTable.h"

#include "flow/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <cstddef>

namespace Olvesk::GameKit {

namespace {

constexpr const char* MissingKey = "The given key was not present in the dictionary.";
constexpr const char* NoTable = "Object reference not set to an instance of an object.";

} // namespace

LanguageManager::OnReload LanguageManager::onReload;

const std::vector<std::string> LanguageManager::LangCodes = {
    "en", "ru", "de", "es", "fr", "hi", "it", "ja", "ko", "pl", "pt", "th", "tr", "zh_Hans", "zh_Hant"};

const std::vector<std::string> LanguageManager::LangNames = {
    "English", "Русский",   "Deutsch", "Español", "français", "हिन्दी", "Italiano", "日本語",
    "한국어",  "polski",    "Português", "ไทย",   "Türkçe",  "汉语",   "漢語"};

bool LanguageManager::overrideLanguage = false;
std::string LanguageManager::overrideLanguageKey = "en";

LanguageManager::State& LanguageManager::S()
{
    static State state;
    return state;
}

void LanguageManager::Reset()
{
    S() = State{};
    overrideLanguage = false;
    overrideLanguageKey = "en";
}

void LanguageManager::Init()
{
    if (overrideLanguage)
        Settings::SetLangCode(overrideLanguageKey);
    State& s = S();
    s.strings.emplace();
    s.languageFile = Engine::Resources::LoadText("languages");
    Load();
}

std::vector<std::string> LanguageManager::Parse(std::string_view str)
{
    return LanguageTable::Parse(str);
}

void LanguageManager::Load()
{
    State& s = S();
    if (!s.languageFile)
        return;
    if (!s.strings)
        s.strings.emplace();
    std::vector<std::string> errors;
    LanguageTable::Read(*s.languageFile, *s.strings, errors);
    for (const std::string& line : errors)
        Engine::Log::Error(line);
}

void LanguageManager::Reload()
{
    Load();
    onReload.Invoke();
}

std::string LanguageManager::GetString(const std::string& id)
{
    const State& s = S();
    const char* reason = nullptr;
    if (!s.strings) {
        reason = NoTable;
    } else {
        auto row = s.strings->find(id);
        if (row != s.strings->end()) {
            auto text = row->second.find(Settings::LangCode());
            if (text != row->second.end())
                return text->second;
        }
        reason = MissingKey;
    }
    Engine::Log::Info(id + " - " + reason);
    return id;
}

bool LanguageManager::IsLoaded()
{
    return S().strings.has_value();
}

} // namespace Olvesk::GameKit
