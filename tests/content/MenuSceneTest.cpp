// The menu scene as the game builds it, headless: the shop panel holds the selection rows and
// both of its buttons, and Next hides the panel with everything in it.

#include <string>

#include "ContentFixture.h"
#include "content/ScenesBuildList.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "screens/MenuGUI.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Trevane::Content::ScenesBuildList;

class MenuSceneTest : public ContentFixture {
protected:
    GameObject& Element(const char* name) {
        GameObject* obj = GameObject::Find(name);
        EXPECT_NE(obj, nullptr) << name;
        return *obj;
    }

    static bool Inside(const GameObject& child, const GameObject& holder) {
        for (const Engine::Transform* t = &child.GetTransform(); t != nullptr; t = t->Parent())
            if (t == &holder.GetTransform()) return true;
        return false;
    }

    // Screen rectangle of an element: x0, y0, x1, y1.
    static void Rect(const GameObject& element, float out[4]) {
        Engine::Vector3 c[4];
        element.GetComponent<Engine::RectTransform>()->GetWorldCorners(c);
        out[0] = c[0].x;
        out[1] = c[0].y;
        out[2] = c[2].x;
        out[3] = c[2].y;
    }
};

TEST_F(MenuSceneTest, NextStandsInTheShopPanelAndGoesWithItWhenPressed) {
    Start(ScenesBuildList::kMenu);
    Run(45);  // the cover fades away and lets touches through
    Trevane::MenuGUI* menu = Trevane::MenuGUI::Instance();
    ASSERT_NE(menu, nullptr);
    GameObject* holder = menu->mergeMenuHolder.Get();
    GameObject* next = menu->nextButton.Get();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(next, nullptr);
    GameObject* merge = menu->mergeButton.Get();
    ASSERT_NE(merge, nullptr);
    for (const char* name : {"Item0", "Item3"}) EXPECT_TRUE(Inside(Element(name), *holder)) << name;
    EXPECT_TRUE(Inside(*merge, *holder));
    EXPECT_TRUE(Inside(*next, *holder)) << "Next belongs to the panel it hides";

    // Owned from the start: the first weapon and the first booster.
    Tap(Element("Item0"));
    Tap(Element("Item3"));
    Run(1);
    ASSERT_TRUE(merge->ActiveInHierarchy());
    Tap(*merge);
    for (int i = 0; i < 240 && !next->ActiveInHierarchy(); ++i) Run(1);
    ASSERT_TRUE(next->ActiveInHierarchy()) << "Next after the merge";
    // It is drawn within the panel.
    float n[4], p[4];
    Rect(*next, n);
    Rect(*holder, p);
    EXPECT_GE(n[0], p[0]);
    EXPECT_GE(n[1], p[1]);
    EXPECT_LE(n[2], p[2]);
    EXPECT_LE(n[3], p[3]);

    Tap(*next);
    EXPECT_EQ(GameController::GameState(), GameStates::Game);
    EXPECT_FALSE(holder->ActiveInHierarchy());
    EXPECT_FALSE(next->ActiveInHierarchy()) << "Next is hidden once pressed";
    EXPECT_EQ(GameObject::Find("Next"), nullptr);
    EXPECT_EQ(ErrorLines(), "");
}

}  // namespace
}  // namespace ContentTest
