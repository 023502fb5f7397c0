// The game manager's states, messages, waves, kills and rum, on the real World.
#include "engine/actors/Actor.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/messaging/Message.h"
#include "engine/messaging/Switchboard.h"
#include "engine/rendering/Camera.h"
#include "game/screens/BattleHUD.h"
#include "game/core/GameConstants.h"
#include "game/ships/Ship.h"
#include "game/core/SkarrowGameManager.h"
#include "game/screens/StartScreen.h"
#include "SkarrowWorldTest.h"
#include "support/SystemLogCapture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>


#include <cmath>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace
{
// A message name no state handles, used to check that unknown messages change nothing.
const char* const UnknownMessage = "SomethingElseEntirely";

// Drives SkarrowGameManager through its states by messages and direct calls, and reads the World's
// render layers to see what each state added or took away: 12 and 13 hold the start screen, 2 the
// ships, 6 to 8 what follows each ship.
class GameManagerStateTest : public SkarrowWorldTest
{
protected:
    // Delivered the way the game delivers it: broadcast, then handed out at the tick.
    void Send(const String& name)
    {
        Switchboard::GetInstance()->Broadcast(new Message(name));
        // Delivering the queue at once makes the state change visible to the very next assertion
        // without drawing a frame.
        Switchboard::GetInstance()->SendAllMessages();
    }

    int CountOnLayer(int layer)
    {
        const RenderLayers& layers = World::GetInstance()->GetLayers();
        RenderLayers::const_iterator found = layers.find(layer);
        // A layer the World has no entry for counts as empty.
        return found == layers.end() ? 0 : (int)found->second.size();
    }

    bool IsOnLayer(Renderable* renderable, int layer)
    {
        const RenderLayers& layers = World::GetInstance()->GetLayers();
        RenderLayers::const_iterator found = layers.find(layer);
        if (found == layers.end())
            return false;
        // Matched by pointer, not by value.
        for (Renderable* r : found->second)
        {
            if (r == renderable)
                return true;
        }
        return false;
    }

    // Sinks the player's ship and lets the manager notice it: the end screen.
    void LoseTheBattle()
    {
        // An ASSERT here only leaves this helper; the calling test goes on.
        ASSERT_NE(nullptr, manager->GetPlayerShip());
        manager->GetPlayerShip()->Destroy();
        // A zero-time update lets the manager notice the missing ship without adding play time.
        manager->Update(0.0f);
        ASSERT_EQ(GS_EndScreen, manager->GetState());
    }

    void ReachTechRaceBattle()
    {
        // A tech race opens in the shipyard; OpenCloseShop then closes it into the battle.
        Send(StartTechRaceMessage);
        ASSERT_EQ(GS_Shipyard, manager->GetState());
        Send(OpenCloseShopMessage);
        ASSERT_EQ(GS_TechRace, manager->GetState());
    }

    // Sends each of the names and checks that none of them changes anything.
    void ExpectIgnored(const std::vector<String>& names)
    {
        // Snapshot of everything a handled message could change; the enemy list is copied, so
        // later sends cannot alter it.
        GameState state = manager->GetState();
        Ship* player = manager->GetPlayerShip();
        std::list<Ship*> enemies = manager->GetEnemies();
        int wave = manager->GetWave();
        int kills = manager->GetKills();
        for (const String& name : names)
        {
            Send(name);
            EXPECT_EQ(state, manager->GetState()) << name;
            EXPECT_EQ(player, manager->GetPlayerShip()) << name;
            EXPECT_EQ(enemies, manager->GetEnemies()) << name;
            EXPECT_EQ(wave, manager->GetWave()) << name;
            EXPECT_EQ(kills, manager->GetKills()) << name;
        }
    }

    // A reference to the fixture's pointer, so it always reads the current game.
    SkarrowGameManager*& manager = game; // this suite's name for the game
};
}

TEST_F(GameManagerStateTest, StartsOnTheStartScreenCentredOnTheArena)
{
    EXPECT_EQ(GS_StartScreen, manager->GetState());
    EXPECT_TRUE(manager->GetStartScreen()->IsVisible());
    // The start screen puts one actor on layer 12 and two on layer 13.
    EXPECT_EQ(1, CountOnLayer(12));
    EXPECT_EQ(2, CountOnLayer(13));
    EXPECT_EQ(nullptr, manager->GetPlayerShip());
    EXPECT_TRUE(manager->GetEnemies().empty());
    EXPECT_EQ(0, manager->GetWave());
    EXPECT_EQ(0, manager->GetKills());
    EXPECT_FLOAT_EQ(0.0f, manager->GetPlayTime());
    // The camera sits on the arena centre, 70 by 70, before any ship exists.
    EXPECT_FLOAT_EQ(70.0f, Camera::GetInstance()->GetPosition().X);
    EXPECT_FLOAT_EQ(70.0f, Camera::GetInstance()->GetPosition().Y);
    EXPECT_TRUE(World::GetInstance()->IsPhysicsSetUp());

    // Entering the state it is in already adds nothing a second time.
    manager->SetState(GS_StartScreen);
    EXPECT_EQ(1, CountOnLayer(12));
    EXPECT_EQ(2, CountOnLayer(13));
}

TEST_F(GameManagerStateTest, StartScreenIgnoresAllButTheModesAndStartsHardcore)
{
    // Only the two mode messages are left out.
    ExpectIgnored({RestartMessage, OpenCloseShopMessage, UnknownMessage, CloseMessage});
    EXPECT_TRUE(manager->GetStartScreen()->IsVisible());

    Send(StartHardcoreModeMessage);
    EXPECT_EQ(GS_Hardcore, manager->GetState());
    EXPECT_FALSE(manager->GetStartScreen()->IsVisible());
    // Leaving the start screen takes its actors off both layers.
    EXPECT_EQ(0, CountOnLayer(12));
    EXPECT_EQ(0, CountOnLayer(13));

    Ship* player = manager->GetPlayerShip();
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(player->IsPlayer());
    // The player starts on the arena centre, and the camera follows it.
    EXPECT_FLOAT_EQ(70.0f, player->GetPosition().X);
    EXPECT_FLOAT_EQ(70.0f, player->GetPosition().Y);
    EXPECT_EQ(player, Camera::GetInstance()->GetLockedActor());
    EXPECT_TRUE(IsOnLayer(player, 2));
    // Each battle starts the player with 50 rum.
    EXPECT_FLOAT_EQ(50.0f, player->GetRum());

    // The first wave: one enemy in the square up and right of the centre, facing it.
    EXPECT_EQ(1, manager->GetWave());
    EXPECT_EQ(0, manager->GetKills());
    ASSERT_EQ(1u, manager->GetEnemies().size());
    Ship* enemy = manager->GetEnemies().front();
    EXPECT_FALSE(enemy->IsPlayer());
    EXPECT_TRUE(IsOnLayer(enemy, 2));
    // The square runs from 70 to 116.2 on each axis.
    EXPECT_GE(enemy->GetPosition().X, 70.0f);
    EXPECT_LE(enemy->GetPosition().X, 116.2f);
    EXPECT_GE(enemy->GetPosition().Y, 70.0f);
    EXPECT_LE(enemy->GetPosition().Y, 116.2f);
    Vector2 toCentre = Vector2(70.0f, 70.0f) - enemy->GetPosition();
    // An enemy almost on the centre has no direction to face, so the check is skipped there.
    if (toCentre.Length() > 0.01f)
    {
        Vector2 facing(std::cos(enemy->GetHeading()), std::sin(enemy->GetHeading()));
        // For unit vectors the dot product is the cosine of the angle between them, so a value
        // near 1 means facing the centre.
        EXPECT_NEAR(1.0f, Vector2::Dot(facing, Vector2::Normalize(toCentre)), 1e-3f);
    }
}

TEST_F(GameManagerStateTest, StartScreenStartsATechRaceWithTheShipyardOpen)
{
    Send(StartTechRaceMessage);
    // A tech race begins in the shipyard with its first wave already out and the World paused.
    EXPECT_EQ(GS_Shipyard, manager->GetState());
    EXPECT_FALSE(manager->GetStartScreen()->IsVisible());
    EXPECT_NE(nullptr, manager->GetPlayerShip());
    EXPECT_EQ(1, manager->GetWave());
    EXPECT_EQ(1u, manager->GetEnemies().size());
    EXPECT_FALSE(World::GetInstance()->IsSimulationOn());
    EXPECT_FALSE(World::GetInstance()->IsPhysicsRunning());
}

TEST_F(GameManagerStateTest, HardcoreBattleIgnoresEveryMessage)
{
    Send(StartHardcoreModeMessage);
    ASSERT_EQ(GS_Hardcore, manager->GetState());
    // In hardcore even OpenCloseShop does nothing: there is no shipyard to open.
    ExpectIgnored({StartHardcoreModeMessage, StartTechRaceMessage, RestartMessage,
                   OpenCloseShopMessage, UnknownMessage});
    // The battle runs with the World simulating.
    EXPECT_TRUE(World::GetInstance()->IsSimulationOn());
}

TEST_F(GameManagerStateTest, ShipyardClosesOnlyOnOpenCloseShop)
{
    Send(StartTechRaceMessage);
    ASSERT_EQ(GS_Shipyard, manager->GetState());
    // Everything but OpenCloseShop, which is sent below.
    ExpectIgnored({StartHardcoreModeMessage, StartTechRaceMessage, RestartMessage, UnknownMessage});
    EXPECT_FALSE(World::GetInstance()->IsSimulationOn());

    Ship* player = manager->GetPlayerShip();
    Send(OpenCloseShopMessage);
    EXPECT_EQ(GS_TechRace, manager->GetState());
    // Closing the shipyard sets the World simulating and the physics running again.
    EXPECT_TRUE(World::GetInstance()->IsSimulationOn());
    EXPECT_TRUE(World::GetInstance()->IsPhysicsRunning());
    // Closing the shipyard goes back to the same battle, not to a new one.
    EXPECT_EQ(player, manager->GetPlayerShip());
    EXPECT_EQ(1, manager->GetWave());
}

TEST_F(GameManagerStateTest, TechRaceBattleIgnoresEveryMessage)
{
    ReachTechRaceBattle();
    ExpectIgnored({StartHardcoreModeMessage, StartTechRaceMessage, RestartMessage,
                   OpenCloseShopMessage, UnknownMessage});
}

TEST_F(GameManagerStateTest, EndScreenRestartsOnlyOnRestart)
{
    Send(StartHardcoreModeMessage);
    LoseTheBattle();
    // RestartMessage is the one left out.
    ExpectIgnored({StartHardcoreModeMessage, StartTechRaceMessage, OpenCloseShopMessage, UnknownMessage});
    EXPECT_FALSE(manager->GetStartScreen()->IsVisible());

    Send(RestartMessage);
    EXPECT_EQ(GS_StartScreen, manager->GetState());
    EXPECT_TRUE(manager->GetStartScreen()->IsVisible());
    // The start screen's actors are back on their layers.
    EXPECT_EQ(1, CountOnLayer(12));
    EXPECT_EQ(2, CountOnLayer(13));

    // And a new battle starts from scratch.
    Send(StartHardcoreModeMessage);
    EXPECT_EQ(GS_Hardcore, manager->GetState());
    ASSERT_NE(nullptr, manager->GetPlayerShip());
    // Counters left over from the lost battle are reset when the new one starts.
    EXPECT_EQ(1, manager->GetWave());
    EXPECT_EQ(0, manager->GetKills());
    EXPECT_EQ(1u, manager->GetEnemies().size());
}

TEST_F(GameManagerStateTest, ShutdownIgnoresEveryMessage)
{
    Send(StartHardcoreModeMessage);
    // Called directly: no message leads to shutdown here.
    manager->Shutdown();
    EXPECT_EQ(GS_Shutdown, manager->GetState());
    // Leaving the battle cleared the enemies away without counting them.
    EXPECT_TRUE(manager->GetEnemies().empty());
    EXPECT_EQ(0, manager->GetKills());
    ExpectIgnored({StartHardcoreModeMessage, StartTechRaceMessage, RestartMessage,
                   OpenCloseShopMessage, UnknownMessage});
}

TEST_F(GameManagerStateTest, LosingEndsTheBattleAndClearsTheEnemiesWithoutKills)
{
    Send(StartHardcoreModeMessage);
    // A second wave of one joins the first: 1 + 1 = 2.
    manager->SpawnWave();
    ASSERT_EQ(2u, manager->GetEnemies().size());
    std::list<Ship*> enemies = manager->GetEnemies();
    Ship* player = manager->GetPlayerShip();
    // 1000 damage is enough to sink it.
    player->TakeDamage(1000.0f, player->GetPosition());
    // The ship sinks in its own update, the manager notices in the next tick.
    DrawFrame();
    // After one frame the manager has already dropped its pointer and the camera has let go, but
    // the state changes only in the next frame.
    EXPECT_EQ(nullptr, manager->GetPlayerShip());
    EXPECT_EQ(nullptr, Camera::GetInstance()->GetLockedActor());
    EXPECT_EQ(GS_Hardcore, manager->GetState());
    DrawFrame();
    EXPECT_EQ(GS_EndScreen, manager->GetState());
    EXPECT_TRUE(manager->GetEnemies().empty());
    EXPECT_EQ(0, manager->GetKills());
    // The battle HUD is gone along with the battle.
    EXPECT_EQ(nullptr, manager->GetBattleHUD());
    // The World deletes the sunk ships and everything that followed them.
    DrawFrame();
    // Ships on layer 2 and what followed them on 6, 7 and 8.
    for (int layer : {2, 6, 7, 8})
        EXPECT_EQ(0, CountOnLayer(layer)) << "layer " << layer;
}

TEST_F(GameManagerStateTest, WavesGrowEveryThirdWaveAndEveryKillPaysRum)
{
    // Before any battle the wave size is already 1.
    EXPECT_EQ(1, manager->GetWaveSize());
    Send(StartHardcoreModeMessage);
    Ship* player = manager->GetPlayerShip();
    // Sizes grow by one every third wave.
    const size_t expectedSizes[] = {1, 1, 1, 2, 2, 2, 3, 3};
    int kills = 0;
    for (size_t wave = 0; wave < sizeof(expectedSizes) / sizeof(expectedSizes[0]); ++wave)
    {
        ASSERT_EQ((int)wave + 1, manager->GetWave());
        ASSERT_EQ(expectedSizes[wave], manager->GetEnemies().size()) << "wave " << wave + 1;
        // Sink them in their own updates, as the battle does.
        for (Ship* enemy : manager->GetEnemies())
            enemy->TakeDamage(200.0f, enemy->GetPosition());
        DrawFrame();
        kills += (int)expectedSizes[wave];
        ASSERT_EQ(kills, manager->GetKills());
        // Rum is 50 plus 25 per kill: after the first four waves, 1 + 1 + 1 + 2 = 5 kills give
        // 175.
        EXPECT_FLOAT_EQ(50.0f + 25.0f * kills, player->GetRum());
        EXPECT_EQ(GS_Hardcore, manager->GetState());
    }
    // The ninth wave is out with three ships; the tenth will bring four.
    EXPECT_EQ(9, manager->GetWave());
    EXPECT_EQ(3u, manager->GetEnemies().size());
    EXPECT_EQ(4, manager->GetWaveSize());
}

TEST_F(GameManagerStateTest, EnemiesSpawnInTheSquareWhereNoTwoHullsCanTouch)
{
    Send(StartHardcoreModeMessage);
    Ship* player = manager->GetPlayerShip();
    ASSERT_NE(nullptr, player);
    // Seeded from the clock on first use; seeded by the test from here on.
    MathUtil::RandomInt(2);
    // Two Testship hulls reach 3.16 from their centres each; with the margin they keep 7.8 apart.
    const float apart = 7.8f;
    // Counted over all places and seeds together: 4 places times 150 waves of three ships.
    int withinMiniCannonReach = 0;
    // The start at the square's corner, its middle, its far corner, and clear outside it.
    const Vector2 playerPlaces[] = {Vector2(70.0f, 70.0f), Vector2(93.1f, 93.1f), Vector2(116.2f, 116.2f),
                                    Vector2(30.0f, 30.0f)};
    for (const Vector2& place : playerPlaces)
    {
        // Both the body and the actor's own position are moved, so the two agree before the waves
        // spawn.
        player->GetBody()->SetTransform(b2Vec2(place.X, place.Y), 0.0f);
        player->SyncFromBody(place.X, place.Y, 0.0f);
        for (unsigned int seed = 1; seed <= 150; ++seed)
        {
            // Each seed gives one fixed draw of enemy places, so a failure can be repeated from
            // the seed in its message.
            srand(seed);
            // Sinking the last of the wave brings a wave of one; two more waves of one join it.
            manager->ResetCounters();
            // Destroying the last enemy changes the manager's list and brings a new wave, so the
            // loop walks a copy.
            const std::list<Ship*> sunk = manager->GetEnemies();
            for (Ship* enemy : sunk)
                enemy->Destroy();
            manager->SpawnWave();
            manager->SpawnWave();
            const std::vector<Ship*> wave(manager->GetEnemies().begin(), manager->GetEnemies().end());
            ASSERT_EQ(3u, wave.size());
            for (size_t i = 0; i < wave.size(); ++i)
            {
                const Vector2 position = wave[i]->GetPosition();
                const float toPlayer = Vector2::Distance(position, place);
                EXPECT_GE(toPlayer, apart) << "seed " << seed;
                // 18 is the mini-cannon reach that the final check refers to.
                withinMiniCannonReach += toPlayer < 18.0f ? 1 : 0;
                for (size_t j = 0; j < i; ++j)
                    EXPECT_GE(Vector2::Distance(position, wave[j]->GetPosition()), apart) << "seed " << seed;
                // The ships stay inside the spawn square wherever the player is, even clear
                // outside it at 30 by 30.
                EXPECT_TRUE(position.X >= 70.0f && position.X <= 116.2f && position.Y >= 70.0f && position.Y <= 116.2f);
                // Facing the arena centre.
                const Vector2 toCentre = Vector2::Normalize(Vector2(70.0f, 70.0f) - position);
                // The heading is compared with the raw atan2 angle, with no wrapping.
                EXPECT_NEAR(std::atan2(toCentre.Y, toCentre.X), wave[i]->GetHeading(), 1e-3f);
            }
        }
    }
    // Nearer than that is the game's own: enemies do appear within mini-cannon reach.
    EXPECT_GT(withinMiniCannonReach, 100);
}

TEST_F(GameManagerStateTest, SinkingTheLastEnemyInATechRaceOpensTheShipyardAgain)
{
    ReachTechRaceBattle();
    // Destroyed directly, without a frame: the kill, the next wave and the shipyard all follow at
    // once.
    Ship* enemy = manager->GetEnemies().front();
    enemy->Destroy();
    EXPECT_EQ(1, manager->GetKills());
    EXPECT_EQ(2, manager->GetWave());
    EXPECT_EQ(1u, manager->GetEnemies().size());
    EXPECT_NE(enemy, manager->GetEnemies().front());
    EXPECT_EQ(GS_Shipyard, manager->GetState());
    // 50 rum at the start plus 25 for the one kill.
    EXPECT_FLOAT_EQ(75.0f, manager->GetPlayerShip()->GetRum());
}

// Each change is logged once entered, with the counters of the state it entered, in the
// order the changes began, the shipyard a tech race opens inside its first wave included.
TEST_F(GameManagerStateTest, StateChangesAreLoggedWithTheNewStatesCounters)
{
    CapturingLog& log = SystemLogCapture();
    // Lines from earlier in the run are dropped, so only this test's changes are compared.
    log.Lines.clear();
    ReachTechRaceBattle();
    // Sinking the first wave's only enemy reopens the shipyard.
    manager->GetEnemies().front()->Destroy();
    Send(OpenCloseShopMessage);
    LoseTheBattle();
    Send(RestartMessage);
    Send(StartHardcoreModeMessage);

    std::vector<String> changes;
    for (const String& line : log.Lines)
    {
        // The prefix is 12 characters long, so only state change lines are kept.
        if (line.compare(0, 12, "Game state: ") == 0)
            changes.push_back(line);
    }
    // Counters stay through a restart and reset only when a new battle begins: the start screen
    // line still shows wave 2 and 1 kill.
    const std::vector<String> expected = {
        "Game state: start screen -> tech race (wave 1, 0 enemy ships destroyed)",
        "Game state: tech race -> shipyard (wave 1, 0 enemy ships destroyed)",
        "Game state: shipyard -> tech race (wave 1, 0 enemy ships destroyed)",
        "Game state: tech race -> shipyard (wave 2, 1 enemy ships destroyed)",
        "Game state: shipyard -> tech race (wave 2, 1 enemy ships destroyed)",
        "Game state: tech race -> end screen (wave 2, 1 enemy ships destroyed)",
        "Game state: end screen -> start screen (wave 2, 1 enemy ships destroyed)",
        "Game state: start screen -> hardcore (wave 1, 0 enemy ships destroyed)"};
    EXPECT_EQ(expected, changes);
}

TEST_F(GameManagerStateTest, PlayerAndLastEnemySinkingInOneTickEndTheGame)
{
    Send(StartHardcoreModeMessage);
    ASSERT_EQ(1u, manager->GetEnemies().size());
    Ship* player = manager->GetPlayerShip();
    Ship* enemy = manager->GetEnemies().front();
    // Both ships are hit before the same frame.
    player->TakeDamage(1000.0f, player->GetPosition());
    enemy->TakeDamage(1000.0f, enemy->GetPosition());
    // One frame sinks both in their own updates.
    DrawFrame();
    EXPECT_EQ(nullptr, manager->GetPlayerShip());
    EXPECT_TRUE(manager->GetEnemies().empty());
    // The kill counts, but no new wave came.
    EXPECT_EQ(1, manager->GetWave());
    EXPECT_EQ(1, manager->GetKills());
    DrawFrame();
    // The end screen comes one frame later, as when only the player sinks.
    EXPECT_EQ(GS_EndScreen, manager->GetState());
    EXPECT_TRUE(manager->GetEnemies().empty());
    DrawFrame();
    // A third frame lets the World delete the sunk ships.
    EXPECT_EQ(0, CountOnLayer(2));
}

TEST_F(GameManagerStateTest, LastEnemySinkingBeforeASinkingPlayerBringsNoWaveAndNoRum)
{
    Send(StartHardcoreModeMessage);
    Ship* player = manager->GetPlayerShip();
    Ship* enemy = manager->GetEnemies().front();
    // The player is already going down when the enemy's sinking is handled first.
    player->TakeDamage(1000.0f, player->GetPosition());
    // Destroyed directly, while the player's own sinking is still to come in its update.
    enemy->Destroy();
    EXPECT_TRUE(manager->GetEnemies().empty());
    // The kill counts but brings neither a wave nor the 25 rum.
    EXPECT_EQ(1, manager->GetWave());
    EXPECT_EQ(1, manager->GetKills());
    EXPECT_FLOAT_EQ(50.0f, player->GetRum());
    DrawFrame();
    // Two frames: one for the player to sink, one for the manager to notice.
    DrawFrame();
    EXPECT_EQ(GS_EndScreen, manager->GetState());
    EXPECT_TRUE(manager->GetEnemies().empty());
}

TEST_F(GameManagerStateTest, PlayTimeGrowsInEveryState)
{
    // Play time grows on the start screen too.
    manager->Update(0.25f);
    EXPECT_FLOAT_EQ(0.25f, manager->GetPlayTime());
    Send(StartTechRaceMessage);
    manager->Update(0.25f);
    EXPECT_FLOAT_EQ(0.5f, manager->GetPlayTime());
    Send(OpenCloseShopMessage);
    manager->Update(0.25f);
    EXPECT_FLOAT_EQ(0.75f, manager->GetPlayTime());
    ASSERT_EQ(GS_TechRace, manager->GetState());
    // The update inside LoseTheBattle takes zero time, so the total only moves with the next
    // update.
    LoseTheBattle();
    manager->Update(0.25f);
    EXPECT_FLOAT_EQ(1.0f, manager->GetPlayTime());
}

TEST_F(GameManagerStateTest, UnloadingTheWorldKeepsTheStartScreen)
{
    // An actor the game does not own, on a layer of its own.
    Actor* stranger = new Actor();
    World::GetInstance()->Add(stranger, 20);
    World::GetInstance()->UnloadAll();
    EXPECT_EQ(0, CountOnLayer(20));
    // The start screen's actors stay through UnloadAll.
    EXPECT_EQ(1, CountOnLayer(12));
    EXPECT_EQ(2, CountOnLayer(13));
    EXPECT_TRUE(IsOnLayer(manager->GetStartScreen(), 12));
    // A frame is drawn with whatever is left on the layers.
    DrawFrame();

    // The screen still works: hidden and shown again by the game.
    Send(StartHardcoreModeMessage);
    // The kept screen still hides when the battle starts.
    EXPECT_EQ(GS_Hardcore, manager->GetState());
    EXPECT_EQ(0, CountOnLayer(12));
}

TEST_F(GameManagerStateTest, UnloadingTheWorldKeepsTheShipsOfABattle)
{
    Send(StartHardcoreModeMessage);
    manager->SpawnWave();
    Actor* stranger = new Actor();
    World::GetInstance()->Add(stranger, 2);
    // The player, two enemies and the stranger.
    ASSERT_EQ(4, CountOnLayer(2));
    World::GetInstance()->UnloadAll();
    Ship* player = manager->GetPlayerShip();
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(IsOnLayer(player, 2));
    // Only the stranger left layer 2.
    EXPECT_EQ(3, CountOnLayer(2));
    for (Ship* enemy : manager->GetEnemies())
        EXPECT_TRUE(IsOnLayer(enemy, 2));
    // Cursors, life frames and life bars of all three ships.
    EXPECT_EQ(3, CountOnLayer(6));
    EXPECT_EQ(3, CountOnLayer(7));
    EXPECT_EQ(3, CountOnLayer(8));
    // The HUD is checked only when the manager has one.
    if (manager->GetBattleHUD() != nullptr)
    {
        EXPECT_TRUE(IsOnLayer(manager->GetBattleHUD(), 9));
    }

    // The battle goes on with the same ships.
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(player, manager->GetPlayerShip());
    EXPECT_EQ(2u, manager->GetEnemies().size());
    EXPECT_EQ(GS_Hardcore, manager->GetState());
}
