#pragma once

// LanguageManager: the game's texts by string id and language (static service).
//
// Init (the start-up hook after the first scene has loaded) reads the text resource
// "languages", a comma-separated table: a header of language codes, then one row per
// id with a text per language (see Parse for the cell rules). GetString answers in the
// language of Settings::LangCode(); an id or language that is not there is logged and
// answered with the id itself. Reload rebuilds the table and notifies onReload, which
// StringRead labels subscribe to.
//
// A row whose id is already in the table, or that holds more texts than the header has
// codes, stops the loading at that row with one error line; the rows before it stay.

#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Olvesk::GameKit {

class LanguageManager {
public:
    using OnReload = Engine::Event<>;

    // Called after every Reload, in subscription order.
    static OnReload onReload;

    // The languages the game offers and each one's own name, in the same order.
    static const std::vector<std::string> LangCodes;
    static const std::vector<std::string> LangNames;

    // Build-time switch: when set, Init stores overrideLanguageKey as the language.
    static bool overrideLanguage;
    static std::string overrideLanguageKey;

    // Start-up hook: run once by the start sequence after the first scene has loaded.
    static void Init();

    // Splits one line of the table into cells: quotes group a cell (commas kept, no
    // quote inside), a comma after a closing quote only separates, an unquoted cell
    // needs at least one character, the last character ends the last cell.
    static std::vector<std::string> Parse(std::string_view str);

    // Rebuilds the table from the loaded resource, then calls every onReload subscriber.
    static void Reload();
    // The player's choice of language: stored in the settings (saved) and applied to every
    // label at once through Reload.
    static void SetLanguage(const std::string& code);
    // The text of id in the current language, or id itself (with an information line).
    static std::string GetString(const std::string& id);
    // True once Init has created the table (even from a missing or empty resource).
    static bool IsLoaded();
    // The text of id in language langCode, or nothing; quiet (no log line).
    static std::optional<std::string> Find(const std::string& id, const std::string& langCode);
    // The text of id in the current language with "{0}" replaced by arg; fallback (formatted
    // the same way) when the table has no such text, so a screen never shows a raw id.
    static std::string Format(const std::string& id, const std::string& arg, const std::string& fallback);
    // Every id of the table (tests walk them).
    static std::vector<std::string> Ids();

    // Back to the state before Init (tests; a fresh run). Subscribers stay.
    static void ResetStatics();

private:
    using Row = std::unordered_map<std::string, std::string>;
    struct State {
        std::optional<std::string> languageFile;
        std::optional<std::unordered_map<std::string, Row>> strings;
    };
    static State& S();
    static void Load();
};

}  // namespace Olvesk::GameKit
