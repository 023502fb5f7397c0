#pragma once

#include "support/ProgramProcess.h"
#include "support/ProgramSandbox.h"
#include "support/X11Display.h"

#include <gtest/gtest.h>

#include <memory>

// The real game, run in a sandbox on the test's X server, driven with xdotool and judged from
// its window and its error output. Each test starts with a fresh run; the run ends with the
// test.
class GameProgramTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Ends the run there is (waiting until its window is gone, since the new one is found by
    // the same title), starts another and finds its window. Fails fatally when the game
    // doesn't start or shows no window.
    void Launch();
    // What a derived fixture adds to a run: its environment before it starts, and what to wait
    // for once its window is there.
    virtual void BeforeStart(ProgramProcess& run) { (void)run; }
    virtual void AfterStart() {}

    static void Sleep(double seconds);

    ProgramSandbox sandbox;
    X11Display display;
    std::unique_ptr<ProgramProcess> program;
    unsigned long window = 0;
};
