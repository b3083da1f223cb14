// Resources: text by path, refused paths, templates by folder and kind, typed loaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Each test gets its own folder of small files on disk, points Resources at it and removes it
// afterwards. Lookups by path, by folder and by kind are then checked for their result and,
// through Log::Capture, for the exact number of error lines. Loaders and templates are registered
// in memory beside the files, and the last test shows that registered templates do not carry over
// to a new App.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests running side by side do not
        // overwrite or delete each other's files.
        root = fs::temp_directory_path() /
               ("trevane-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Texts");
        Write("balance.json", "{\"enemyCoin\": 3}");
        Write("languages.csv", "id,en\n");
        Write("Texts/readme.txt", "hello");
        Write("secret.json", "outside");  // reachable only through ".." from Texts
        // This root contains ".." and leads back to the temporary folder itself. The rule against
        // ".." must therefore look at the requested path and not at the joined one, or every
        // lookup here would fail.
        Resources::SetRoot((root / "Texts").string() + "/..");
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read straight away. An existing file is replaced, and the parent folder has to exist
    // already.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    App app;
    fs::path root;
};

TEST_F(ResourcesTest, TextByPathWithoutExtension) {
    struct Case {
        const char* path;
        const char* text;
    };
    for (const Case& c : {Case{"balance", "{\"enemyCoin\": 3}"}, Case{"languages", "id,en\n"},
                          Case{"Texts/readme", "hello"}, Case{"Texts/readme.txt", "hello"}}) {
        auto text = Resources::LoadText(c.path);
        ASSERT_TRUE(text) << c.path;
        EXPECT_EQ(*text, c.text) << c.path;
    }
}

TEST_F(ResourcesTest, MissingOrEscapingPathIsNoneWithOneErrorLine) {
    // A missing name, a climb out of the root, an absolute path, a climb that stays inside the
    // root, and an empty path. "Texts/../secret" leads to a file that does exist, so it is the
    // form of the path that gets it refused.
    for (const char* path : {"nothing", "Texts/../../etc/passwd", "/etc/hostname", "Texts/../secret", ""}) {
        // A new capture per path makes the count of 1 apply to that path alone.
        Log::Capture cap;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_EQ(cap.Count(LogLevel::Error), 1u) << path;
        EXPECT_TRUE(cap.Contains(std::string("Resource not found: ") + path)) << path;
    }
}

TEST_F(ResourcesTest, TextAboveOneMebibyteIsRefusedInOneLine) {
    Write("big.csv", std::string(1024 * 1024, 'x'));
    // One byte past the limit. The file of exactly 1,048,576 bytes still loads, so the limit is
    // inclusive.
    Write("bigger.csv", std::string(1024 * 1024 + 1, 'x'));
    Log::Capture cap;
    const auto big = Resources::LoadText("big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size(), 1024u * 1024u);
    EXPECT_FALSE(Resources::LoadText("bigger"));
    EXPECT_FALSE(Resources::FindText("bigger")) << "the quiet lookup refuses it the same way";
    // One line per refused call: even the quiet lookup reports an oversized file, since the file
    // exists and something is wrong with it.
    EXPECT_EQ(cap.Count(LogLevel::Error), 2u);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Resource bigger is larger than 1024 KiB; not loaded"), 2u);
}

TEST_F(ResourcesTest, OptionalLookupsFindWhatExistsAndStayQuietAboutWhatDoesNot) {
    Write("balance.json", "{}");
    struct Thing {};
    Resources::RegisterLoader<Thing>([](const std::string& p) -> std::shared_ptr<Thing> {
        // The loader reports damage itself and then returns null, just as for a missing item. Find
        // adds no line of its own, so the count goes from 0 to 1.
        if (p == "broken") Log::Error("Thing: broken is damaged");
        return p == "here" ? std::make_shared<Thing>() : nullptr;
    });
    Log::Capture cap;
    EXPECT_EQ(Resources::FindText("balance"), std::optional<std::string>("{}"));
    EXPECT_TRUE(Resources::Find<Thing>("here"));
    EXPECT_FALSE(Resources::FindText("nothing"));
    // LoadText logs an error for a path with "..", while the quiet lookup refuses it without a
    // word.
    EXPECT_FALSE(Resources::FindText("../secret"));
    EXPECT_FALSE(Resources::Find<Thing>("nothing"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 0u);
    // A damaged resource is still reported, by its loader, once.
    EXPECT_FALSE(Resources::Find<Thing>("broken"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(cap.Contains("Thing: broken is damaged"));
}

struct Effect : ComponentT<Effect> {};
struct Other : ComponentT<Other> {};

TEST_F(ResourcesTest, LoadAllFindsTemplatesOfOneKindUnderAFolderSorted) {
    // Registers a template under a path, with a component of one kind or the other, so that folder
    // and kind can be tested apart.
    auto make = [](const char* path, bool effect) {
        GameObject* t = Templates::Create(path);
        if (effect)
            t->AddComponent<Effect>();
        else
            t->AddComponent<Other>();
        Resources::RegisterObject(path, t);
        return t;
    };
    GameObject* ice = make("Effects/IceEffect", true);
    GameObject* fire = make("Effects/FireEffect", true);
    GameObject* nested = make("Effects/Big/AcidEffect", true);
    // Right folder but wrong kind. The next one is the right kind in a folder whose name merely
    // begins with "Effects", which a plain prefix comparison would let in.
    make("Effects/NotAnEffect", false);
    make("EffectsOld/FireEffect", true);

    std::vector<Effect*> found;
    Resources::LoadAll<Effect>("Effects", found);
    // The order follows the path and not the order of creation: "Big/AcidEffect", "FireEffect",
    // "IceEffect". Subfolders are included.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(&found[0]->GetGameObject(), nested);
    EXPECT_EQ(&found[1]->GetGameObject(), fire);
    EXPECT_EQ(&found[2]->GetGameObject(), ice);
    // The vector still holds three entries from the first call. A size of 3 and not 6 shows that
    // it is refilled, and that a trailing slash makes no difference.
    Resources::LoadAll<Effect>("Effects/", found);
    EXPECT_EQ(found.size(), 3u);

    EXPECT_EQ(Resources::LoadTemplate("Effects/FireEffect"), fire);
    Log::Capture cap;
    EXPECT_EQ(Resources::LoadTemplate("Effects/Missing"), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);
}

struct Picture {
    std::string file;
};

TEST_F(ResourcesTest, TypedLoaderIsCachedAndMissingIsNone) {
    int loads = 0;
    // Captures the local counter by reference, so this loader must not be called after the test
    // body has ended.
    Resources::RegisterLoader<Picture>([&](const std::string& path) -> std::shared_ptr<Picture> {
        ++loads;
        auto file = Resources::Resolve(path, {".txt"});
        return file ? std::make_shared<Picture>(Picture{*file}) : nullptr;
    });
    auto a = Resources::Load<Picture>("Texts/readme");
    auto b = Resources::Load<Picture>("Texts/readme");
    ASSERT_TRUE(a);
    // Equal shared pointers mean the same object: the second Load came from the cache and the
    // loader ran once.
    EXPECT_EQ(a, b);
    EXPECT_EQ(loads, 1);

    Log::Capture cap;
    EXPECT_EQ(Resources::Load<Picture>("Texts/none"), nullptr);
    // A kind without a loader also costs one error line, which together with the missing file
    // makes two.
    EXPECT_EQ(Resources::Load<int>("Texts/readme"), nullptr) << "no loader for this kind";
    EXPECT_EQ(cap.Count(LogLevel::Error), 2u);

    // An object registered directly is found by its name with no file behind it.
    Resources::Register<Picture>("Mixer", std::make_shared<Picture>(Picture{"built in code"}));
    EXPECT_EQ(Resources::Load<Picture>("Mixer")->file, "built in code");
}

TEST_F(ResourcesTest, NewAppStartsWithAnEmptyRegistry) {
    Resources::RegisterObject("Effects/x", Templates::Create("x"));
    {
        // Takes in both the report about the nested App and the error for the missing template.
        Log::Capture cap;
        App fresh;
        EXPECT_EQ(Resources::LoadTemplate("Effects/x"), nullptr);
    }
}

}  // namespace
