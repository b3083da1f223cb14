/*
 * Plays the game through touches on its own screen elements: it buys items, picks a weapon and
 * booster, aims in the level and records each attempt. BeforeFrame drives it, first noting a scene
 * change, then checking for a stall, then running MenuFrame or LevelFrame. Both take small steps,
 * and nextAction_ spaces their presses. A finger held on the look stick is tracked by holding_ and
 * holdAt_, and LetGo lifts it whenever aiming stops. The finished attempt stays in current_, where
 * ChoosePair reads the last pair.
 */
#include "harness/Bot.h"

#include <cstdio>

#include "content/ScenesBuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "flow/ItemCatalogue.h"
#include "harness/Aim.h"
#include "harness/Pointer.h"
#include "kit/UtilsCamera.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/GameUI.h"
#include "screens/Joy.h"
#include "screens/MenuGUI.h"

namespace Trevane::Harness {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Olvesk::GameKit::ItemCatalogue;
using Olvesk::GameKit::WeaponTypes;
using Trevane::Content::ScenesBuildList;

namespace {

constexpr int kWeapons = ItemCatalogue::WeaponCount;
constexpr int kBoosters = ItemCatalogue::BoosterCount;
// Seconds after a scene appears before the first touch: the cover fades and lets touches through.
constexpr float kSettle = 1.0f;
// Seconds between two menu or panel presses, so each one's effect shows before the next.
constexpr float kPressGap = 0.25f;
constexpr float kPanelGap = 1.0f;

// True means the element was found and touched, not that the touch had an effect.
bool TapElement(const char* name) {
    const GameObject* element = GameObject::Find(name);
    if (element == nullptr) return false;
    Tap(Centre(*element));
    return true;
}

bool TapItem(int slot) {
    // Room for "Item", the longest int with its sign (11 characters) and the closing zero.
    char name[16];
    std::snprintf(name, sizeof name, "Item%d", slot);
    return TapElement(name);
}

}  // namespace

// WeaponFromName searches through these same names and CsvLine prints them, so a changed spelling
// changes both input and output.
const char* WeaponName(WeaponTypes weapon) {
    switch (weapon) {
        case WeaponTypes::Pistol: return "pistol";
        case WeaponTypes::Rifle: return "rifle";
        case WeaponTypes::Shotgun: return "shotgun";
        default: return "none";
    }
}

const char* BoosterName(BoosterTypes booster) {
    switch (booster) {
        case BoosterTypes::Fire: return "fire";
        case BoosterTypes::Ice: return "ice";
        case BoosterTypes::Dirt: return "dirt";
        case BoosterTypes::Acid: return "acid";
        default: return "none";
    }
}

WeaponTypes WeaponFromName(const std::string& name) {
    for (int i = 0; i < kWeapons; ++i)
        if (name == WeaponName(static_cast<WeaponTypes>(i))) return static_cast<WeaponTypes>(i);
    // An unknown name, and "none" itself, gives None, which ChoosePair takes as a free choice.
    return WeaponTypes::None;
}

BoosterTypes BoosterFromName(const std::string& name) {
    for (int i = 0; i < kBoosters; ++i)
        if (name == BoosterName(static_cast<BoosterTypes>(i))) return static_cast<BoosterTypes>(i);
    return BoosterTypes::None;
}

// The seed fixes the random sequence, so the same seed and the same course of play repeat the same
// picks.
Bot::Bot(BotConfig config) : config_(config), rng_(config.seed) {}

void Bot::BeforeFrame() {
    ++frames_;
    // Presses are timed by unscaled time, so their waits run on even when game time stands still.
    const float now = Engine::Time::UnscaledTime();
    const int scene = Engine::SceneManager::GetActiveScene().buildIndex;
    if (scene != scene_) {
        scene_ = scene;
        sceneSince = now;
        nextAction_ = now + kSettle;
        pairChosen_ = false;
        nextPressed_ = false;
        holding_ = false;  // the old scene's joystick is gone with its touch
        // TrackProgress picks this up below in the same frame, so a scene change counts as
        // progress.
        progress_ = true;
        if (scene == ScenesBuildList::kMenu) ++menuVisits_;
    }
    // Stalls are counted in game time: a pause (the watcher's Esc in a window) is no stall.
    TrackProgress(Engine::Time::GameTime());
    // The finger is lifted before the bot goes idle, so no touch stays down after the end.
    if (Finished()) {
        LetGo();
        return;
    }
    if (scene == ScenesBuildList::kMenu)
        MenuFrame(now);
    else if (scene == ScenesBuildList::kLevel)
        LevelFrame(now);
}

// Compares a snapshot of the game with the last frame's. A difference restarts the stall clock;
// once the gap exceeds stallSeconds, stalled_ is set and nothing here clears it.
void Bot::TrackProgress(float now) {
    bool progress = progress_;
    progress_ = false;
    const int state = static_cast<int>(GameController::GameState());
    const int coins = GameController::Coins();
    int shop = 0;
    for (int slot = 0; slot < GameController::SlotCount; ++slot)
        if (GameController::IsBought(slot)) shop |= 1 << slot;
    // Packs the menu's choice above the bought bits so that one comparison covers both. Slots 0
    // and 3 give 1 + 8 = 9, the pistol adds 2000 and a booster of value 0 adds 200000: 202009. The
    // bits must stay below 1000, which allows nine slots. The + 2 keeps None (-1) from adding
    // zero.
    if (const MenuGUI* menu = MenuGUI::Instance())
        shop += (static_cast<int>(menu->SelectedWeapon()) + 2) * 1000 +
                (static_cast<int>(menu->SelectedBooster()) + 2) * 100000 + (menu->Merged() ? 10000000 : 0);
    const LevelController* level = LevelController::instance();
    // -1 sets "no level" apart from a level with no kills yet.
    const int kills = level ? level->Enemies : -1;
    if (state != lastState_ || coins != lastCoins_ || shop != lastShop_ || kills != lastKills_) progress = true;
    lastState_ = state;
    lastCoins_ = coins;
    lastShop_ = shop;
    lastKills_ = kills;
    if (const Player* player = Player::Instance()) {
        const Vector3 at = player->GetTransform().Position();
        // The stored position moves only when the distance is passed, so slow movement adds up:
        // steps of 0.2 in one line count at the third.
        if (Vector3::Distance(at, lastPosition_) > 0.5f) {
            lastPosition_ = at;
            progress = true;
        }
        if (player->HP() != lastHP_) {
            lastHP_ = player->HP();
            progress = true;
        }
    }
    if (progress) lastProgress_ = now;
    if (now - lastProgress_ > config_.stallSeconds) stalled_ = true;
}

void Bot::ChoosePair() {
    std::vector<WeaponTypes> weapons;
    std::vector<BoosterTypes> boosters;
    for (int i = 0; i < kWeapons; ++i)
        if (GameController::IsBought(ItemCatalogue::Weapons[static_cast<std::size_t>(i)].slot))
            weapons.push_back(static_cast<WeaponTypes>(i));
    for (int i = 0; i < kBoosters; ++i)
        if (GameController::IsBought(ItemCatalogue::Boosters[static_cast<std::size_t>(i)].slot))
            boosters.push_back(static_cast<BoosterTypes>(i));
    // A configured weapon or booster stands; None leaves the choice to the picks below.
    wantWeapon_ = config_.weapon;
    wantBooster_ = config_.booster;
    // A different pair than last time where there is a choice: step on by a random nonzero amount.
    const auto pick = [this](std::size_t count, std::size_t last) -> std::size_t {
        // Also keeps the remainder below from dividing by zero when there is one item.
        if (count <= 1) return 0;
        // With three items and last = 2, the random part is 0 or 1, giving (3 + 0) % 3 = 0 or (3 +
        // 1) % 3 = 1, never 2 again.
        return (last + 1 + rng_() % (count - 1)) % count;
    };
    if (wantWeapon_ == WeaponTypes::None && !weapons.empty()) {
        // If the last weapon is not in the list this stays 0, and the first entry is the one
        // passed over.
        std::size_t last = 0;
        for (std::size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i] == current_.weapon) last = i;
        wantWeapon_ = weapons[pick(weapons.size(), last)];
    }
    if (wantBooster_ == BoosterTypes::None && !boosters.empty()) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < boosters.size(); ++i)
            if (boosters[i] == current_.booster) last = i;
        wantBooster_ = boosters[pick(boosters.size(), last)];
    }
    pairChosen_ = true;
}

// Makes at most one press per call. Each stage returns after its press, so the next stage is
// reached only when the earlier ones have nothing left to do: buy, select weapon, select booster,
// merge, go on.
void Bot::MenuFrame(float now) {
    const MenuGUI* menu = MenuGUI::Instance();
    // After "Next" the bot touches nothing more until a new scene clears nextPressed_.
    if (menu == nullptr || nextPressed_ || now < nextAction_) return;
    nextAction_ = now + kPressGap;
    // Shop: the cheapest locked item the balance covers, one per press.
    int cheapest = -1;
    for (int slot = 0; slot < GameController::SlotCount; ++slot) {
        if (GameController::IsBought(slot) || !GameController::CoinsEnough(GameController::GetItemPrice(slot)))
            continue;
        // The strict comparison keeps the lower slot when two prices are equal.
        if (cheapest < 0 || GameController::GetItemPrice(slot) < GameController::GetItemPrice(cheapest))
            cheapest = slot;
    }
    if (cheapest >= 0) {
        TapItem(cheapest);
        return;
    }
    // Chosen only after the shopping is done, so items just bought can be picked too, and once per
    // scene, so the target does not change between presses.
    if (!pairChosen_) ChoosePair();
    if (wantWeapon_ != WeaponTypes::None && menu->SelectedWeapon() != wantWeapon_) {
        TapItem(ItemCatalogue::SlotOf(wantWeapon_));
        return;
    }
    if (wantBooster_ != BoosterTypes::None && menu->SelectedBooster() != wantBooster_) {
        TapItem(ItemCatalogue::SlotOf(wantBooster_));
        return;
    }
    if (!menu->Merged()) {
        TapElement("Merge");
        return;
    }
    // If the element is not there yet, the flag stays false and the press is tried again after
    // kPressGap.
    if (TapElement("Next")) nextPressed_ = true;
}

void Bot::LevelFrame(float now) {
    const GameStates state = GameController::GameState();
    if (state == GameStates::Game) {
        // The first frame in the Game state opens the attempt and stores the starting values;
        // later frames only aim.
        if (!attemptOpen_) {
            attemptOpen_ = true;
            current_ = BotAttempt{};
            current_.number = static_cast<int>(attempts_.size()) + 1;
            current_.level = GameController::LevelIndex();
            current_.weapon = GameController::SelectedWeapon;
            current_.booster = GameController::SelectedBooster;
            attemptStart_ = Engine::Time::GameTime();
            attemptFrame_ = frames_;
            // The driver keeps counting across restarts in place: count from here.
            const LevelController* level = LevelController::instance();
            startKills_ = level ? level->Enemies : 0;
            startCoins_ = level ? level->CoinsEarned() : 0;
        }
        Aim();
        return;
    }
    // Outside play the stick's finger is lifted before a panel is pressed, so the two touches do
    // not overlap.
    LetGo();
    if (state == GameStates::Won || state == GameStates::Lost) {
        if (attemptOpen_) {
            attemptOpen_ = false;
            current_.won = state == GameStates::Won;
            if (const LevelController* level = LevelController::instance()) {
                // A counter at 12 when the attempt opened and 20 now gives 8 kills.
                current_.kills = level->Enemies - startKills_;
                current_.coins = level->CoinsEarned() - startCoins_;
            }
            current_.gameTime = Engine::Time::GameTime() - attemptStart_;
            current_.frames = frames_ - attemptFrame_;
            // Stored before the callback runs, so the list already contains the attempt that
            // onAttempt receives.
            attempts_.push_back(current_);
            if (onAttempt) onAttempt(current_);
            nextAction_ = now + kPanelGap;
            return;
        }
        if (Finished() || now < nextAction_) return;
        nextAction_ = now + kPanelGap;
        // A win moves on and a loss repeats the level; the next attempt opens when the state
        // returns to Game.
        TapElement(state == GameStates::Won ? "Next" : "Restart");
        return;
    }
    // The start panel: Play once it has settled in.
    if (now < nextAction_) return;
    nextAction_ = now + kPanelGap;
    TapElement("Play");
}

void Bot::LetGo() {
    // Lifts at the last dragged point; without a held finger the call does nothing, so callers
    // need not check.
    if (holding_) PointerUp(holdAt_);
    holding_ = false;
}

// Picks the nearest living enemy in view, or the nearest of all when none is in view. An enemy 9
// units away on screen wins over one 5 units away behind the camera. Null when the sector has no
// living enemy.
Trevane::Enemy* Bot::Target(const Vector3& from) {
    const LevelController* level = LevelController::instance();
    if (level == nullptr) return nullptr;
    const Engine::Camera* camera = Olvesk::GameKit::Utils::Helpers::MainCamera();
    Enemy::EnemiesBySector(level->CurrentSector(), scratch_);
    Trevane::Enemy* onScreen = nullptr;
    Trevane::Enemy* anywhere = nullptr;
    float bestOnScreen = 1e9f;
    float bestAnywhere = 1e9f;
    for (Trevane::Enemy* e : scratch_) {
        if (e->Dead()) continue;
        const Vector3 at = e->GetTransform().Position();
        const float d = Vector3::Distance(from, at);
        if (d < bestAnywhere) {
            bestAnywhere = d;
            anywhere = e;
        }
        if (camera == nullptr) continue;
        const Vector3 v = camera->WorldToViewportPoint(at + Vector3::Up());
        // A point behind the camera can still land between 0 and 1 in x and y, so z must be
        // positive as well.
        if (v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && d < bestOnScreen) {
            bestOnScreen = d;
            onScreen = e;
        }
    }
    return onScreen ? onScreen : anywhere;
}

void Bot::Aim() {
    const GameUI* ui = GameUI::Instance();
    Olvesk::GameKit::Joy* joy = ui ? ui->Joy() : nullptr;
    const Engine::Camera* camera = Olvesk::GameKit::Utils::Helpers::MainCamera();
    const Player* player = Player::Instance();
    if (joy == nullptr || camera == nullptr || player == nullptr) {
        LetGo();
        return;
    }
    const Vector2 centre = Centre(joy->GetGameObject());
    const Engine::Transform& view = camera->GetTransform();
    Trevane::Enemy* target = Player::EnemiesClose() ? Target(player->GetTransform().Position()) : nullptr;
    if (target == nullptr) {
        LetGo();
        return;
    }
    // The first frame only presses the stick's centre; dragging starts on the next one, so press
    // and movement arrive as separate steps.
    if (!holding_) {
        PointerDown(centre);
        holding_ = true;
        holdAt_ = centre;
        return;
    }
    // The drag is worked out afresh from the centre each frame, not added to the last one, and
    // kept so that LetGo lifts the finger where it is.
    holdAt_ = centre + AimDrag(view, *target, joy->maxDist);
    PointerMove(holdAt_);
}

std::string Bot::CsvHeader() { return "attempt,level,weapon,booster,result,kills,coins,game_time,frames"; }

// The fields must keep the order of CsvHeader; kills and coins are those of this attempt alone.
std::string Bot::CsvLine(const BotAttempt& a) {
    char line[160];
    std::snprintf(line, sizeof line, "%d,%d,%s,%s,%s,%d,%d,%.2f,%d", a.number, a.level, WeaponName(a.weapon),
                  BoosterName(a.booster), a.won ? "win" : "loss", a.kills, a.coins, static_cast<double>(a.gameTime),
                  a.frames);
    return line;
}

std::string Bot::Summary(const std::vector<BotAttempt>& attempts) {
    int wins = 0, kills = 0, coins = 0, frames = 0;
    double time = 0.0;
    for (const BotAttempt& a : attempts) {
        wins += a.won ? 1 : 0;
        kills += a.kills;
        coins += a.coins;
        frames += a.frames;
        time += a.gameTime;
    }
    char line[200];
    // Losses are what remains after the wins: 5 attempts with 2 wins print 3. An empty list prints
    // zeros.
    std::snprintf(line, sizeof line, "attempts %d, wins %d, losses %d, kills %d, coins %d, game time %.2f s, frames %d",
                  static_cast<int>(attempts.size()), wins, static_cast<int>(attempts.size()) - wins, kills, coins, time,
                  frames);
    return line;
}

}  // namespace Trevane::Harness
