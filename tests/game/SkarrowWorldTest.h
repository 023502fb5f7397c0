#pragma once

#include "engine/core/World.h"
#include "engine/messaging/Message.h"
#include "game/core/GameConstants.h"
#include "game/core/SkarrowGameManager.h"
#include "support/WorldWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

// The whole game on the World in the test's window, as the program runs it: from the source
// tree, where the game finds its pictures, fonts and sounds, with the game manager handed to
// the World, which deletes it when the engine is reset before the next test.
class SkarrowWorldTest : public WorldWindow
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, chdir(ZARVO_SOURCE_DIR));
        WorldWindow::SetUp();
        game = SkarrowGameManager::GetInstance();
        World::GetInstance()->SetGameManager(game);
    }

    // Straight into a hardcore battle, as the start screen's button asks for it.
    void StartHardcoreBattle()
    {
        Message start(StartHardcoreModeMessage);
        game->ReceiveMessage(&start);
    }

    SkarrowGameManager* game = nullptr;
};
