// What the page's own test reads off the running game: one JSON object per call, with the
// scene, the coins, the number of error lines logged, the centres of the buttons it taps and,
// in a fight, the joystick and the drag that turns the view onto the nearest enemy. Positions
// are canvas pixels with the origin at the bottom left, as the engine's pointer input takes them.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "harness/Aim.h"
#include "harness/Pointer.h"
#include "kit/UtilsCamera.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/GameUI.h"
#include "screens/Joy.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr const char* kButtons[] = {"Merge", "Next",  "Play",  "Item0", "Item1",
                                    "Item2", "Item3", "Item4", "Item5", "Item6"};

// The middle of a UI element in screen pixels; false for anything that is not one.
bool Centre(const Engine::GameObject& element, Vector2& out) {
    if (element.GetComponent<Engine::RectTransform>() == nullptr) return false;
    out = Trevane::Harness::Centre(element);
    return true;
}

std::string Point(const Vector2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

Trevane::Enemy* NearestEnemy(const Vector3& from) {
    const auto* level = Trevane::LevelController::instance();
    if (level == nullptr) return nullptr;
    Trevane::Enemy* best = nullptr;
    float bestDistance = 1e9f;
    for (Trevane::Enemy* e : Trevane::Enemy::EnemiesBySector(level->CurrentSector())) {
        const float d = Vector3::Distance(from, e->GetTransform().Position());
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

// The joystick drag from its centre that aims at the nearest enemy's chest.
bool AimAtNearest(const Olvesk::GameKit::Joy& joy, Vector2& out) {
    const Engine::Camera* camera = Olvesk::GameKit::Utils::Helpers::MainCamera();
    Trevane::Player* player = Trevane::Player::Instance();
    if (camera == nullptr || player == nullptr || !Trevane::Player::EnemiesClose()) return false;
    Trevane::Enemy* target = NearestEnemy(player->GetTransform().Position());
    if (target == nullptr) return false;
    out = Trevane::Harness::AimDrag(camera->GetTransform(), *target, joy.maxDist);
    return true;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* trevane_web_probe() {
    static std::string json;
    using Olvesk::GameKit::GameController;
    json = "{\"scene\":" + std::to_string(Engine::SceneManager::GetActiveScene().buildIndex);
    json += ",\"width\":" + std::to_string(Engine::Screen::Width());
    json += ",\"height\":" + std::to_string(Engine::Screen::Height());
    json += ",\"coins\":" + std::to_string(GameController::Coins());
    json += ",\"state\":" + std::to_string(static_cast<int>(GameController::GameState()));
    json += ",\"errors\":" + std::to_string(Engine::Log::ErrorCount());
    json += ",\"buttons\":{";
    bool first = true;
    for (const char* name : kButtons) {
        Engine::GameObject* obj = Engine::GameObject::Find(name);
        Vector2 c;
        if (obj == nullptr || !Centre(*obj, c)) continue;
        json += std::string(first ? "" : ",") + "\"" + name + "\":" + Point(c);
        first = false;
    }
    json += "}";
    if (auto* ui = Trevane::GameUI::Instance(); ui != nullptr && ui->Joy() != nullptr) {
        Vector2 c, drag;
        if (Centre(ui->Joy()->GetGameObject(), c)) json += ",\"joystick\":" + Point(c);
        if (AimAtNearest(*ui->Joy(), drag)) json += ",\"aim\":" + Point(drag);
    }
    json += "}";
    return json.c_str();
}
