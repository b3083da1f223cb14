// Content::Install: the build list and every level template in the registry, and templates
// that fit the generator's layout once a level is built from them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ContentFixture.h"
#include "content/ContentInstall.h"
#include "content/LevelTemplates.h"
#include "content/RoofGeometry.h"
#include "content/ScenesBuildList.h"
#include "content/TemplatePaths.h"
#include "engine/core/Resources.h"
#include "engine/core/Startup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "flow/FlowStartup.h"
#include "level/Enemy.h"
#include "level/Generator.h"
#include "level/Helicopter.h"
#include "level/Player.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Engine::Transform;
using Trevane::Content::LevelTemplates;
using Trevane::Content::RoofGeometry;
using Trevane::Content::ScenesBuildList;
using Trevane::Content::TemplatePaths;

// Each test calls Install or Start itself instead of having it done in SetUp. That leaves the last
// test free to start the level with no templates registered.
class InstallTest : public ContentFixture {};

TEST_F(InstallTest, SetsTheBuildListInIndexOrder) {
    Trevane::Content::Install();
    // The count is asserted first because the entries are dereferenced without a null check below.
    ASSERT_EQ(Engine::SceneManager::SceneCountInBuildSettings(), 3);
    EXPECT_EQ(Engine::SceneManager::BuildEntry(ScenesBuildList::kStart)->name, "Start");
    EXPECT_EQ(Engine::SceneManager::BuildEntry(ScenesBuildList::kMenu)->name, "Menu");
    EXPECT_EQ(Engine::SceneManager::BuildEntry(ScenesBuildList::kLevel)->name, "Level");
    EXPECT_EQ(ErrorLines(), "");
}

// Gathers the listed paths into one vector so buildings, planks, enemies, the entrance and the
// helicopter all pass the same checks. A template added to one of the three arrays is covered
// without a change here; a new single path has to be pushed by hand.
TEST_F(InstallTest, RegistersEveryTemplateAsAVisibleSolidTemplate) {
    Trevane::Content::Install();
    std::vector<std::string_view> paths(TemplatePaths::kBuildings.begin(), TemplatePaths::kBuildings.end());
    paths.insert(paths.end(), TemplatePaths::kPlanks.begin(), TemplatePaths::kPlanks.end());
    paths.insert(paths.end(), TemplatePaths::kEnemies.begin(), TemplatePaths::kEnemies.end());
    paths.push_back(TemplatePaths::kEntrance);
    paths.push_back(TemplatePaths::kHelicopter);
    for (std::string_view path : paths) {
        SCOPED_TRACE(std::string(path));
        GameObject* t = Engine::Resources::LoadTemplate(path);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->IsTemplate());
        // A template is a pattern to copy from, so it must not be active in a scene itself.
        EXPECT_FALSE(t->ActiveInHierarchy());
        std::vector<Engine::MeshRenderer*> renderers;
        t->GetComponentsInChildren(renderers, true);
        // Without this, a template with no renderer would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(renderers.empty());
        for (Engine::MeshRenderer* r : renderers) {
            ASSERT_NE(r->mesh, nullptr);
            EXPECT_TRUE(r->mesh->IsValid());
            EXPECT_GT(r->mesh->TriangleCount(), 0u);
        }
        // The collider must sit on the template's root object, while the meshes may be on its
        // children.
        EXPECT_NE(t->GetComponent<Engine::Collider>(), nullptr);
    }
    // The folders hold exactly the listed templates, so a folder lookup sees the same set.
    std::vector<std::string> under;
    Engine::Resources::TemplatePathsUnder(TemplatePaths::kEnemiesFolder, under);
    EXPECT_EQ(under.size(), TemplatePaths::kEnemies.size());
    EXPECT_EQ(ErrorLines(), "");
}

// Compares every enemy template with the last one, taken as the boss, and with its neighbour in
// the list. List order therefore matters: moving an entry in kEnemies can break these checks even
// if no template changed.
TEST_F(InstallTest, EnemiesAreEntitiesWithTheBossLastAndBiggest) {
    Trevane::Content::Install();
    const LevelTemplates t = LevelTemplates::Load();
    ASSERT_EQ(t.enemies.size(), TemplatePaths::kEnemies.size());
    // The generator needs templates 0..3 for its highest index and one more for the boss.
    ASSERT_GE(t.enemies.size(), 5u);
    const Trevane::Enemy& boss = *t.enemies.back().Get();
    const auto* bossCapsule = boss.GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(bossCapsule, nullptr);
    for (std::size_t i = 0; i < t.enemies.size(); ++i) {
        const Trevane::Enemy& e = *t.enemies[i].Get();
        SCOPED_TRACE(e.GetGameObject().Name());
        EXPECT_EQ(e.GetGameObject().Layer(), Engine::LayerMask::NameToLayer("Entity"));
        const auto* capsule = e.GetComponent<Engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        // The enemy's own reference must point at the capsule on the same object, not just at some
        // collider.
        EXPECT_EQ(e.coll.Get(), capsule);
        ASSERT_TRUE(e.rigid);
        EXPECT_TRUE(e.rigid->IsKinematic());
        // Standing on its pivot: the capsule's bottom is at the feet.
        EXPECT_NEAR(capsule->Center().y - capsule->Height() * 0.5f, 0.0f, 1e-4f);
        // Skips the last entry, because the boss compared with itself would fail the strict
        // less-than.
        if (i + 1 < t.enemies.size()) {
            EXPECT_LT(capsule->Height(), bossCapsule->Height());
            EXPECT_LT(e.maxHP, boss.maxHP);
        }
        // Equal health is allowed between neighbours: 10, 10, 20 passes while 10, 8, 20 fails at
        // the second entry. Only the boss has to be strictly above the rest.
        if (i > 0) {
            EXPECT_GE(e.maxHP, t.enemies[i - 1].Get()->maxHP);  // weakest first
        }
    }
    EXPECT_EQ(boss.GetGameObject().Name(), "Boss");
}

TEST_F(InstallTest, HelicopterRotorsBelongToTheHelicopter) {
    Trevane::Content::Install();
    GameObject* heli = Engine::Resources::LoadTemplate(TemplatePaths::kHelicopter);
    ASSERT_NE(heli, nullptr);
    auto* h = heli->GetComponent<Trevane::Helicopter>();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->bladesMain);
    ASSERT_TRUE(h->bladesSecondary);
    // Both fields set to the same part would pass the other checks, so they are compared here.
    EXPECT_NE(h->bladesMain.Get(), h->bladesSecondary.Get());
    EXPECT_TRUE(h->bladesMain->IsChildOf(heli->GetTransform()));
    EXPECT_TRUE(h->bladesSecondary->IsChildOf(heli->GetTransform()));
    EXPECT_GT(h->bladesSpeed, 0.0f);
}

// A generated level from these templates: planks bridge two roofs, enemies stand on roof
// level, the entrance hut and the helicopter stay on their roofs, and no parapet blocks a
// plank's way onto a roof.
TEST_F(InstallTest, TemplatesFitTheGeneratedLayout) {
    // Saved before Start so that the level is built from this progress. The LevelSize cases give 8
    // buildings at index 18 and still 8 at 500, so 21 lies where the count no longer grows. A
    // chain of 8 roofs takes 7 planks.
    SaveProgress(21, 0);  // 8 buildings: seven planks
    Start(ScenesBuildList::kLevel);
    Run(1);
    auto* generator = Engine::FindObjectOfType<Trevane::Generator>();
    ASSERT_NE(generator, nullptr);
    const Transform& root = generator->GetTransform();
    std::vector<Engine::Bounds> roofs, parapets, planks;
    std::vector<const Trevane::Enemy*> enemies;
    std::vector<Engine::BoxCollider*> boxes;
    // Sorts the generator's direct children into roofs, parapets, planks and enemies.
    // rfind(prefix, 0) == 0 means "starts with", so names with anything after the prefix still
    // match, and renaming a building or plank template would empty its list.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const GameObject& child = root.GetChild(i)->GetGameObject();
        if (child.Name().rfind("Building", 0) == 0) {
            child.GetComponents(boxes);  // the tower first, then the parapet segments
            // Relies on the order of the colliders: if a parapet segment came first, its top would
            // be measured as the roof height.
            roofs.push_back(boxes.front()->Bounds());
            for (std::size_t b = 1; b < boxes.size(); ++b) parapets.push_back(boxes[b]->Bounds());
        }
        if (child.Name().rfind("Plank", 0) == 0) planks.push_back(child.GetComponent<Engine::BoxCollider>()->Bounds());
        if (const auto* e = child.GetComponent<Trevane::Enemy>()) enemies.push_back(e);
    }
    // Exact counts come first, so the loops below cannot pass by running over too few boxes.
    ASSERT_EQ(roofs.size(), 8u);
    ASSERT_EQ(planks.size(), 7u);
    for (const Engine::Bounds& roof : roofs) EXPECT_NEAR(roof.Max().y, RoofGeometry::kRoofY, 1e-4f);
    for (const Engine::Bounds& plank : planks) {
        int touching = 0;
        for (const Engine::Bounds& roof : roofs) {
            // A plank's bottom may lie up to 0.001 off the roof height (checked below). One
            // resting 0.0005 above would miss the plain roof box, but it meets the box raised by
            // 0.05.
            Engine::Bounds rest = roof;  // the roof surface, slightly thickened upwards
            rest.SetMinMax(roof.Min(), roof.Max() + Engine::Vector3{0.0f, 0.05f, 0.0f});
            touching += rest.Intersects(plank) ? 1 : 0;
        }
        // One touch means an end hangs in the air; three mean the plank also runs over a roof it
        // should not reach.
        EXPECT_EQ(touching, 2) << "plank at " << plank.center.x << ", " << plank.center.z;
        // Checked against the parapets of all buildings, not only the two the plank joins.
        for (const Engine::Bounds& parapet : parapets) EXPECT_FALSE(parapet.Intersects(plank)) << "plank blocked";
        EXPECT_NEAR(plank.Min().y, RoofGeometry::kRoofY, 1e-3f);
    }
    ASSERT_FALSE(enemies.empty());
    // Position is the enemy's pivot. The enemy template test puts the capsule's bottom at that
    // pivot, so together they place the feet on the roof.
    for (const Trevane::Enemy* e : enemies) EXPECT_NEAR(e->GetTransform().Position().y, RoofGeometry::kRoofY, 1e-4f);

    // True when the box lies wholly inside one roof in x and z and its bottom is not more than
    // 0.001 below that roof's top. A box that straddles two roofs fails, since no single roof
    // contains it.
    auto onSomeRoof = [&](const Engine::Bounds& b) {
        for (const Engine::Bounds& roof : roofs)
            if (b.Min().x >= roof.Min().x && b.Max().x <= roof.Max().x && b.Min().z >= roof.Min().z &&
                b.Max().z <= roof.Max().z && b.Min().y >= roof.Max().y - 1e-3f)
                return true;
        return false;
    };
    // Looked up by name because these two are not among the generator's children sorted above, as
    // the IsChildOf checks confirm.
    GameObject* entrance = GameObject::Find("Entrance");
    GameObject* heli = GameObject::Find("Helicopter");
    ASSERT_NE(entrance, nullptr);
    ASSERT_NE(heli, nullptr);
    EXPECT_FALSE(entrance->GetTransform().IsChildOf(root));
    EXPECT_FALSE(heli->GetTransform().IsChildOf(root));
    EXPECT_TRUE(onSomeRoof(entrance->GetComponent<Engine::BoxCollider>()->Bounds()));
    EXPECT_TRUE(onSomeRoof(heli->GetComponent<Engine::BoxCollider>()->Bounds()));
    EXPECT_EQ(ErrorLines(), "");
}

// The HUD shows the chosen weapon and booster by these pictures; they ship in assets/.
TEST_F(InstallTest, AssetsHoldEveryIconTheHudNames) {
    for (const char* path :
         {"Icons/Weapons/glock", "Icons/Weapons/rifle", "Icons/Weapons/shotgun", "Icons/Boosters/fireBooster",
          "Icons/Boosters/iceBooster", "Icons/Boosters/dirtBooster", "Icons/Boosters/acidBooster"}) {
        SCOPED_TRACE(path);
        std::shared_ptr<Engine::Texture2D> icon = Engine::Resources::Load<Engine::Texture2D>(path);
        ASSERT_NE(icon, nullptr);
        // Icons must be square and at least 64 pixels wide: 64x64 passes, 128x64 and 32x32 fail.
        EXPECT_EQ(icon->Width(), icon->Height());
        EXPECT_GE(icon->Width(), 64);
    }
    EXPECT_EQ(ErrorLines(), "");
}

// Without the templates (content not installed) the level scene still loads and runs: the
// registry names what is missing, the generator refuses, and nothing else breaks.
TEST_F(InstallTest, LevelWithoutTemplatesRunsOnWithClearErrors) {
    // Does the start by hand, setting the scene list and the flow but registering no templates.
    // The list is set before RunAll, which is given an index into it.
    Engine::SceneManager::SetBuildList(ScenesBuildList::Entries());
    Olvesk::GameKit::FlowStartup::Register();
    Engine::Startup::RunAll(ScenesBuildList::kLevel);
    Run(30);
    EXPECT_TRUE(Log().Contains("Resource not found: Level/Buildings/BuildingBrick"));
    // At least one, as the test does not fix how many lines the generator writes. ErrorLines is
    // not compared with an empty string here because errors are expected.
    EXPECT_GE(Log().Count(Engine::LogLevel::Error, "Generator"), 1u);
    auto* player = Engine::FindObjectOfType<Trevane::Player>();
    ASSERT_NE(player, nullptr);
    // With no layout built there is no route, so the player exists but has an empty path.
    EXPECT_TRUE(player->path.empty());
    // After 30 frames the level must still be the active scene, so the failed build neither
    // stopped the run nor sent it elsewhere.
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kLevel);
}

}  // namespace
}  // namespace ContentTest
