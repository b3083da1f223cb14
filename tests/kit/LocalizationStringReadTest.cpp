// StringRead on a text label: composition, case conversion by language, Change, and
// following LanguageManager::Reload while enabled.

#include "LocalizationTestTable.h"

#include "kit/StringRead.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {

using LocalizationTesting::LocalizationFixture;
using Olvesk::GameKit::LanguageManager;
using Olvesk::GameKit::StringRead;
using CaseTypes = StringRead::CaseTypes;

class LocalizationStringRead : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // The Turkish title starts with a dotted i, which the upper-case test at the end depends
        // on.
        Load("key,en,ru,tr\ntitle,Play,Играть,ileri\nquit,Quit,Выход,çıkış\n");
        Language("en");
    }

    // A label with a StringRead beside it, after its first frame.
    StringRead* Label(const std::string& id, CaseTypes caseType = CaseTypes::None, std::string prefix = "",
                      std::string postfix = "") {
        Engine::GameObject* go = Engine::GameObject::Create("Label");
        text = go->AddComponent<Engine::Text>();
        // A value no test expects, so a label that was never written to can't pass.
        text->text = "placeholder";
        StringRead* read = go->AddComponent<StringRead>();
        read->target = text;
        read->id = id;
        read->caseType = caseType;
        read->prefix = std::move(prefix);
        read->postfix = std::move(postfix);
        // The fields are filled in before this first frame, so the component composes its text
        // from the finished settings.
        app->Step(1.0f / 60.0f);
        return read;
    }

    // Points at the label made last; each call of Label replaces it.
    Engine::Text* text = nullptr;
};

TEST_F(LocalizationStringRead, ComposesPrefixTextAndPostfixInTheChosenCase) {
    // The case applies to the composed string, not just to the looked-up text: "Level " and "Play"
    // become "LEVEL PLAY".
    Label("title", CaseTypes::Upper, "Level ");
    EXPECT_EQ(text->text, "LEVEL PLAY");

    Label("title", CaseTypes::Lower, "", " NOW");
    EXPECT_EQ(text->text, "play now");

    Label("title", CaseTypes::None, "[", "]");
    EXPECT_EQ(text->text, "[Play]");

    Label("missing");
    EXPECT_EQ(text->text, "missing") << "an unknown id shows as itself";
}

TEST_F(LocalizationStringRead, ChangeKeepsWhatItIsNotGiven) {
    StringRead* read = Label("title", CaseTypes::None, "Level ", "!");
    // With two arguments the second is the postfix, and the prefix "Level " stays.
    read->Change("quit", "?");
    EXPECT_EQ(text->text, "Level Quit?");
    read->Change("title");
    EXPECT_EQ(text->text, "Level Play?");
    // With three arguments the second is the prefix and the third the postfix, so the same
    // position means something else than in the two-argument call above.
    read->Change("quit", "<", ">");
    EXPECT_EQ(text->text, "<Quit>");
}

TEST_F(LocalizationStringRead, FollowsReloadOnlyWhileEnabled) {
    StringRead* read = Label("title");
    Language("ru");
    EXPECT_EQ(text->text, "Play") << "a language change shows after the next Reload";
    LanguageManager::Reload();
    EXPECT_EQ(text->text, "Играть");

    // While disabled the component misses the Reload below and keeps its Russian text, even though
    // the language is English again.
    read->SetEnabled(false);
    Language("en");
    LanguageManager::Reload();
    EXPECT_EQ(text->text, "Играть");

    read->SetEnabled(true);  // enabling refreshes at once
    EXPECT_EQ(text->text, "Play");

    // Destroying the object has to end its subscription, or the next Reload would call into a
    // component that no longer exists.
    Engine::DestroyImmediate(&read->GetGameObject());
    EXPECT_NO_THROW(LanguageManager::Reload());
}

TEST_F(LocalizationStringRead, TargetWithoutATextPropertyStaysInactive) {
    Engine::GameObject* go = Engine::GameObject::Create("NotALabel");
    StringRead* read = go->AddComponent<StringRead>();
    // A Transform is a valid component but has no text to set, so reloads must pass over it
    // quietly.
    read->target = &go->GetTransform();
    read->id = "title";
    app->Step(1.0f / 60.0f);
    EXPECT_NO_THROW(read->Reload());
    EXPECT_NO_THROW(LanguageManager::Reload());

    // The second form of the same problem: the target was never assigned.
    StringRead* none = Engine::GameObject::Create("NoTarget")->AddComponent<StringRead>();
    app->Step(1.0f / 60.0f);
    EXPECT_NO_THROW(none->Reload());
}

TEST(LocalizationCase, UsesTheLanguagesOwnRules) {
    struct Case {
        const char* text;
        const char* lang;
        CaseTypes caseType;
        const char* expected;
    };
    // The same word "ileri" gives "İLERİ" in Turkish and "ILERI" in English, so the language must
    // reach the conversion. The German row shows that the result may be longer: one ß becomes SS.
    const Case cases[] = {
        {"Играть ещё", "ru", CaseTypes::Upper, "ИГРАТЬ ЕЩЁ"},
        {"ПОБЕДА!", "ru", CaseTypes::Lower, "победа!"},
        {"ileri, kılıç", "tr", CaseTypes::Upper, "İLERİ, KILIÇ"},  // dotted and dotless i
        {"İLERİ DIŞ", "tr", CaseTypes::Lower, "ileri dış"},
        {"ileri", "en", CaseTypes::Upper, "ILERI"},
        {"ΟΔΟΣ", "el", CaseTypes::Lower, "οδος"},  // final sigma
        {"Schließen", "de", CaseTypes::Upper, "SCHLIESSEN"},
        {"ゲーム開始", "ja", CaseTypes::Upper, "ゲーム開始"},
    };
    for (const Case& c : cases) {
        const std::string got =
            c.caseType == CaseTypes::Upper ? StringRead::ToUpper(c.text, c.lang) : StringRead::ToLower(c.text, c.lang);
        EXPECT_EQ(got, c.expected) << c.text << " in " << c.lang;
    }
}

TEST_F(LocalizationStringRead, UpperCaseFollowsTheCurrentLanguage) {
    // Set before the label is made, so its first frame already uses Turkish for both the lookup
    // and the case rules.
    Language("tr");
    Label("title", CaseTypes::Upper);
    EXPECT_EQ(text->text, "İLERİ");
}

}  // namespace
