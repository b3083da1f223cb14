// MusicManager: random tracks without repeats, the early move to the next track, Play(index),
// one player across scene loads, and playlists of one track or none.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SoundTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "kit/MusicManager.h"

namespace {

using Olvesk::GameKit::MusicManager;
using Clips = std::vector<std::shared_ptr<Engine::AudioClip>>;

// Checks the music player by stepping frames over silent clips and reading its audio source
// afterwards. MakePlayer builds the player and keeps it in the fixture's pointer; Source and Track
// look through that pointer, so a player must be set before either is called. Frame length times
// frame count is chosen against the clip length, which decides where a change of track falls. A
// test that needs players in turn destroys the old one first, because a later player removes
// itself while one exists.
Clips Tracks(int count, float seconds) {
    Clips c;
    for (int i = 0; i < count; ++i) c.push_back(SoundTest::Clip("track" + std::to_string(i), seconds));
    return c;
}

class MusicManagerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the App already exists when the headless output
    // is installed.
    MusicManagerTest() { SoundTest::InstallHeadlessAudio(); }

    MusicManager* MakePlayer(Clips tracks) {
        auto* go = Engine::GameObject::Create("music");
        player = go->AddComponent<MusicManager>(std::move(tracks));
        return player;
    }
    Engine::AudioSource& Source() { return *player->source; }
    std::string Track() { return Source().Clip() ? Source().Clip()->Name() : "-"; }

    // Runs frames and lists every track start (a start shows as the position going back).
    std::vector<std::string> Listen(int frames, float dt) {
        std::vector<std::string> starts;
        // Below any real position, so the first frame cannot look like a jump back; the empty list
        // is what records the first track.
        float last = -1.0f;
        for (int i = 0; i < frames; ++i) {
            app.Step(dt);
            const float t = Source().Time();
            // The position is compared, not the name, because a lone track that restarts keeps its
            // name. Readings of 0.45 and then 0.05 count as one start.
            if (t < last || starts.empty()) starts.push_back(Track());
            last = t;
        }
        return starts;
    }

    Engine::App app;
    MusicManager* player = nullptr;
};

TEST_F(MusicManagerTest, NeverTheSameTrackTwiceInARow) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        // Seeded before the player exists, so its first pick repeats from run to run as well.
        Engine::Random::InitState(seed);
        MakePlayer(Tracks(3, 0.5f));
        const std::vector<std::string> starts = Listen(400, 0.05f);
        // 400 frames of 0.05 s are 20 s, room for about 40 tracks of 0.5 s; the bound leaves slack
        // but ensures enough picks to judge.
        ASSERT_GT(starts.size(), 30u);
        std::set<std::string> after0;
        for (std::size_t i = 1; i < starts.size(); ++i) {
            EXPECT_NE(starts[i], starts[i - 1]);
            if (starts[i - 1] == "track0") after0.insert(starts[i]);
        }
        EXPECT_EQ(after0, (std::set<std::string>{"track1", "track2"}));  // either may follow
        Engine::DestroyImmediate(&player->GetGameObject());
    }
}

TEST_F(MusicManagerTest, PlayIndexCutsInAndTheNextPickAvoidsIt) {
    for (unsigned seed : {5u, 6u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        MakePlayer(Tracks(3, 1.0f));
        // Moves the position off zero, so that the zero read after Play(2) proves a restart.
        app.Run(5, 0.05f);
        ASSERT_GT(Source().Time(), 0.0f);

        MusicManager::Play(2);
        EXPECT_EQ(Track(), "track2");
        EXPECT_EQ(Source().Time(), 0.0f);
        EXPECT_TRUE(Source().IsPlaying());
        EXPECT_EQ(player->PrevIndex(), 2);

        // 20 frames make 1.0 s: enough to pass 0.9 s, too short for a second change, which could
        // rightly return to track2.
        app.Run(20, 0.05f);  // past 0.9 s: the next track has started
        EXPECT_NE(Track(), "track2");
        Engine::DestroyImmediate(&player->GetGameObject());
    }
}

TEST_F(MusicManagerTest, ALongTrackMovesOnAtItsLastTenthOfASecond) {
    Engine::Random::InitState(1);
    MakePlayer(Tracks(2, 90.0f));
    app.Step(0.04f);  // first frame: the first track starts
    const std::string first = Track();
    Source().SetTime(89.85f);
    app.Step(0.04f);  // the player sees 89.85
    app.Step(0.04f);  // 89.89
    // The player checks before the audio moves on: it saw 89.89 and kept the track, and only then
    // did the position reach 89.93.
    EXPECT_EQ(Track(), first);
    EXPECT_GT(Source().Time(), 89.9f);
    app.Step(0.04f);  // 89.93: replaced
    EXPECT_NE(Track(), first);
    EXPECT_LT(Source().Time(), 0.1f);
}

TEST_F(MusicManagerTest, ATrackThatRanOutBetweenTwoFramesStillMovesOn) {
    Engine::Random::InitState(1);
    MakePlayer(Tracks(2, 1.0f));
    app.Step(0.05f);
    const std::string first = Track();
    // The player looks at about 0.05 s, far from the end, and the clip then runs out within the
    // same frame. The next frame has to recognise a finished track, not one near its end.
    app.Step(1.5f);  // one long frame swallows the track's end
    app.Step(0.05f);
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_NE(Track(), first);
}

TEST_F(MusicManagerTest, AStopOrPauseFromOutsideStartsNoTrack) {
    Engine::Random::InitState(1);
    MakePlayer(Tracks(3, 2.0f));
    app.Run(5, 0.05f);
    const std::string first = Track();

    Source().Pause();
    app.Run(10, 0.05f);
    EXPECT_EQ(Track(), first);
    EXPECT_FALSE(Source().IsPlaying()) << "a paused track stays paused";
    const float at = Source().Time();
    EXPECT_GT(at, 0.0f);
    Source().UnPause();
    app.Run(2, 0.05f);
    EXPECT_EQ(Track(), first);
    EXPECT_GT(Source().Time(), at) << "the same track goes on where it was";

    Source().Stop();
    // 60 frames are 3 s against a 2 s track, so a player that took the stop for a track's end
    // would have moved on by now.
    app.Run(60, 0.05f);  // longer than a track
    EXPECT_FALSE(Source().IsPlaying()) << "a stopped source stays silent";
    EXPECT_EQ(Track(), first);

    // Playing it again from outside: its end moves on as ever.
    Source().Play();
    // 2.5 s passes the change at about 1.9 s but not the next track's end, so the first track
    // cannot be back yet.
    app.Run(50, 0.05f);
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_NE(Track(), first);
}

TEST_F(MusicManagerTest, ALaterPlayerRemovesItselfAndTheMusicPlaysOn) {
    Engine::SceneManager::SetBuildList({
        {"start",
         [](Engine::Scene&) { Engine::GameObject::Create("music")->AddComponent<MusicManager>(Tracks(3, 30.0f)); }},
        {"menu",
         [](Engine::Scene&) { Engine::GameObject::Create("music")->AddComponent<MusicManager>(Tracks(3, 30.0f)); }},
    });
    Engine::SceneManager::LoadScene(0);
    // Carries out the requested load at once, so the scene's player exists before the first frame
    // runs.
    Engine::SceneManager::ApplyPendingLoads();
    app.Run(10, 0.05f);
    // The scene function made this player without MakePlayer, so the fixture's pointer is set here
    // for Source and Track.
    player = MusicManager::Instance();
    ASSERT_NE(player, nullptr);
    const std::string track = Track();
    const float before = Source().Time();

    Engine::SceneManager::LoadScene(1);
    app.Run(3, 0.05f);
    EXPECT_EQ(MusicManager::Instance(), player);
    std::vector<MusicManager*> all;
    Engine::FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(Track(), track);
    // About 0.5 s had played before the load; a restart would show 0.15 s at most after three
    // frames. The 30 s clips rule out an ordinary change of track.
    EXPECT_GT(Source().Time(), before);  // no restart
}

TEST_F(MusicManagerTest, OneTrackIsReplayedAndAnEmptyPlaylistStaysSilent) {
    MakePlayer(Tracks(1, 0.5f));
    const std::vector<std::string> starts = Listen(60, 0.05f);
    EXPECT_GE(starts.size(), 3u);
    for (const std::string& s : starts) EXPECT_EQ(s, "track0");
    Engine::DestroyImmediate(&player->GetGameObject());

    // Only possible after the destroy above: with the first player alive, this one would remove
    // itself and leave the pointer invalid.
    MakePlayer({});
    app.Run(5, 0.05f);
    EXPECT_FALSE(Source().IsPlaying());
    EXPECT_FALSE(player->Watching());
}

TEST_F(MusicManagerTest, AnIndexOutsideThePlaylistIsRefused) {
    MakePlayer(Tracks(3, 5.0f));
    app.Step(0.05f);
    const std::string track = Track();
    Engine::Log::Capture log;
    // One past the last valid index, 2; together with -1 it tests both edges, and each call must
    // log its own error.
    MusicManager::Play(3);
    MusicManager::Play(-1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(Track(), track);
    EXPECT_TRUE(Source().IsPlaying());
}

// Uses no fixture, so no player is ever made; the test passes if both forms of Play return
// quietly.
TEST(MusicManagerStatic, PlayWithoutAPlayerDoesNothing) {
    Engine::App app;
    EXPECT_EQ(MusicManager::Instance(), nullptr);
    MusicManager::Play();
    MusicManager::Play(0);
}

}  // namespace
