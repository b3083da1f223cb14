#pragma once
// Bot: a player that plays the whole round by itself through the pointer, as a thumb would.
// In the menu it buys the cheapest item it can afford until it can afford none, picks a
// weapon and a booster it owns (a different pair from one level to the next, or the pair it
// was told to play), merges and presses Next. In the level it presses Play when the start
// panel shows, holds the joystick while enemies are close and steers the view onto the
// nearest enemy on screen; after a loss it presses Restart, after a win Next.
//
// It never calls the game: it reads state (scenes, the game state, UI elements, positions)
// and pushes pointer events. Call BeforeFrame once before every App::Step, headless or in a
// window. Each finished level attempt is recorded (and handed to onAttempt).
//
// Stall: no progress (a scene or game-state change, a shop or menu change, a kill, a coin,
// the player walking, the player's health moving) for stallSeconds of game time (scaled: a
// paused game does not stall).

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "flow/BoosterTypes.h"
#include "flow/WeaponTypes.h"

namespace Trevane {
class Enemy;
}

namespace Trevane::Harness {

struct BotConfig {
    std::uint32_t seed = 1;
    int attempts = 1;  // level attempts to play
    // A pair to play every level with; None lets the bot vary its pick.
    Olvesk::GameKit::WeaponTypes weapon = Olvesk::GameKit::WeaponTypes::None;
    Olvesk::GameKit::BoosterTypes booster = Olvesk::GameKit::BoosterTypes::None;
    float stallSeconds = 120.0f;
};

struct BotAttempt {
    int number = 0;  // 1, 2, ... in the order played
    int level = 0;   // level index played
    Olvesk::GameKit::WeaponTypes weapon = Olvesk::GameKit::WeaponTypes::None;
    Olvesk::GameKit::BoosterTypes booster = Olvesk::GameKit::BoosterTypes::None;
    bool won = false;
    int kills = 0;
    int coins = 0;          // earned in the attempt
    float gameTime = 0.0f;  // seconds from Play to the end panel
    int frames = 0;
};

const char* WeaponName(Olvesk::GameKit::WeaponTypes weapon);
const char* BoosterName(Olvesk::GameKit::BoosterTypes booster);
// Lower-case names as WeaponName / BoosterName print them; None for anything else.
Olvesk::GameKit::WeaponTypes WeaponFromName(const std::string& name);
Olvesk::GameKit::BoosterTypes BoosterFromName(const std::string& name);

class Bot {
public:
    explicit Bot(BotConfig config);

    // Reads the frame that just ended and queues this frame's pointer events.
    void BeforeFrame();

    bool Finished() const { return static_cast<int>(attempts_.size()) >= config_.attempts; }
    bool Stalled() const { return stalled_; }
    const std::vector<BotAttempt>& Attempts() const { return attempts_; }
    int Frames() const { return frames_; }

    std::function<void(const BotAttempt&)> onAttempt;

    static std::string CsvHeader();
    static std::string CsvLine(const BotAttempt& a);
    // Attempts, wins, losses, kills, coins and game time in one line.
    static std::string Summary(const std::vector<BotAttempt>& attempts);

private:
    void TrackProgress(float now);
    void MenuFrame(float now);
    void LevelFrame(float now);
    void ChoosePair();
    void Aim();
    void LetGo();
    Trevane::Enemy* Target(const Engine::Vector3& from);

    BotConfig config_;
    std::mt19937 rng_;
    std::vector<BotAttempt> attempts_;
    std::vector<Trevane::Enemy*> scratch_;

    int frames_ = 0;
    int scene_ = -2;
    float sceneSince = 0.0f;
    float nextAction_ = 0.0f;
    bool stalled_ = false;

    // Menu visit.
    bool pairChosen_ = false;
    bool nextPressed_ = false;
    Olvesk::GameKit::WeaponTypes wantWeapon_ = Olvesk::GameKit::WeaponTypes::None;
    Olvesk::GameKit::BoosterTypes wantBooster_ = Olvesk::GameKit::BoosterTypes::None;
    int menuVisits_ = 0;

    // Level attempt.
    bool attemptOpen_ = false;
    BotAttempt current_;
    float attemptStart_ = 0.0f;
    int attemptFrame_ = 0;
    int startKills_ = 0;
    int startCoins_ = 0;
    bool holding_ = false;
    Engine::Vector2 holdAt_;

    // Progress signature.
    bool progress_ = false;  // a scene change this frame
    float lastProgress_ = 0.0f;
    int lastState_ = -1;
    int lastKills_ = -1;
    int lastCoins_ = -1;
    int lastShop_ = -1;
    float lastHP_ = -1.0f;
    Engine::Vector3 lastPosition_;
};

}  // namespace Trevane::Harness
