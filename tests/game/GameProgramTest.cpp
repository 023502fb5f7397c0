/*
 * Runs the built game as its own process in a sandbox directory for each test and waits for its
 * window on the X display. Launch kills any earlier process, lets the subclass adjust the new one
 * through BeforeStart, starts it, waits up to 20 seconds for the window and then calls AfterStart.
 */
#include "GameProgramTest.h"

#include <chrono>
#include <thread>

namespace
{
const char* kTitle = "Zarvo Engine";
}

void GameProgramTest::SetUp()
{
    ASSERT_TRUE(display.IsOpen()) << "no X server (run the tests through scripts/test.sh)";
    ASSERT_FALSE(sandbox.GetDirectory().empty());
    Launch();
}

void GameProgramTest::TearDown()
{
    if (program)
        program->Kill();
}

void GameProgramTest::Launch()
{
    if (program)
    {
        program->Kill();
        // A short pause after killing, before the next process starts.
        Sleep(0.3);
    }
    program.reset(new ProgramProcess(ProgramSandbox::ProgramPath(), sandbox.GetDirectory()));
    BeforeStart(*program);
    ASSERT_TRUE(program->Start());
    window = display.WaitForWindow(kTitle, 20.0);
    ASSERT_NE(0ul, window) << program->ReadErrorOutput();
    AfterStart();
}

void GameProgramTest::Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
