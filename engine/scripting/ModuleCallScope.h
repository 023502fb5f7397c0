#pragma once

// Marks a call of the script module as under way for as long as it lives: every module
// function makes one first thing, and its end comes however the call ends (a return, the
// module's own script error, or a script error Lua raises inside it, which unwinds through it).
// While any such call is under way, deletions wait (engine/scripting/HandleRuntime.h says
// which); the end of the outermost call runs the waiting work.
class ModuleCallScope
{
public:
    ModuleCallScope() { ++s_depth; }
    ~ModuleCallScope()
    {
        if (--s_depth == 0 && s_waiting)
            RunWaiting();
    }
    ModuleCallScope(const ModuleCallScope&) = delete;
    ModuleCallScope& operator=(const ModuleCallScope&) = delete;

    static bool IsAnyUnderWay() { return s_depth > 0; }

    // What runs once no module call is under way any more; null for none. It runs from a
    // destructor, also while a script error unwinds, so it must neither raise nor throw.
    typedef void (*WaitingWork)();
    static void SetWaitingWork(WaitingWork work);
    // Asks for the waiting work to run when the outermost call ends.
    static void Wait() { s_waiting = true; }

private:
    static void RunWaiting();

    static int s_depth;
    static bool s_waiting;
};
