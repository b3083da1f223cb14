// LevelHud: the level run reads the stick from, and writes health and hits to, whatever HUD
// is published, not only the game screen; a destroyed HUD reads as none.

#include <gtest/gtest.h>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "level/DamageInfo.h"
#include "level/LevelHud.h"
#include "tests/level/PlayerTestScene.h"

namespace {

using Engine::GameObject;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Trevane::DamageInfo;
using Trevane::LevelController;
using Trevane::LevelHud;

class RecordingHud : public Engine::ComponentT<RecordingHud>, public LevelHud {
public:
    Engine::Vector2 StickValue() const override { return stick; }
    bool StickPressing() const override { return pressing; }
    void SetDamageIndicator(float alpha) override { damageAlpha = alpha; }
    void SetHealthBar(float fill) override { healthFill = fill; }
    void Hit() override { ++hits; }

    Engine::Vector2 stick;
    bool pressing = false;
    float damageAlpha = -1.0f;
    float healthFill = -1.0f;
    int hits = 0;
};

class LevelHudTest : public PlayerTestScene::Fixture {};

TEST_F(LevelHudTest, PlayerAndEnemiesTalkToThePublishedHudOnly) {
    GameController::StartGame();
    LevelController* level = GameObject::Create("Level")->AddComponent<LevelController>();
    level->SetEnabled(false);
    RecordingHud* hud = GameObject::Create("Hud")->AddComponent<RecordingHud>();
    EXPECT_EQ(LevelHud::Current(), nullptr);
    LevelHud::Publish(hud);
    ASSERT_EQ(LevelHud::Current(), hud);

    Trevane::Player* player = MakePlayer();
    Trevane::Enemy* enemy = MakeEnemy({0, 0, 50}, 0);
    app->Step(1.0f / 60.0f);
    player->Damage(DamageInfo(25.0f, BoosterTypes::None, {}));
    hud->stick = {10.0f, 0.0f};  // full turn to the right, scaled per frame by the player
    const float yawBefore = player->GetTransform().EulerAngles().y;
    app->Step(1.0f / 60.0f);
    ASSERT_LT(player->HPRatio(), 1.0f);
    EXPECT_FLOAT_EQ(hud->healthFill, player->HPRatio());
    EXPECT_FLOAT_EQ(hud->damageAlpha, (1.0f - player->HPRatio()) * 0.5f);
    EXPECT_NE(player->GetTransform().EulerAngles().y, yawBefore);

    enemy->Damage(DamageInfo(1.0f, BoosterTypes::None, {}));
    EXPECT_EQ(hud->hits, 1);

    Engine::DestroyImmediate(&hud->GetGameObject());
    EXPECT_EQ(LevelHud::Current(), nullptr);
    enemy->Damage(DamageInfo(1.0f, BoosterTypes::None, {}));  // no HUD: nothing to signal, no crash
}

}  // namespace
