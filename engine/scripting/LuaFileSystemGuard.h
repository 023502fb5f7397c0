#pragma once

struct lua_State;

// LuaFileSystem ("lfs") opened with its objects safe to call with anything. The library's
// directory objects close, as the method "close" and as the finalizer, reading their argument
// unchecked, so a script that hands either another value ends the program. Its other object
// functions check theirs already: a directory's "next", a lock's "free" and finalizer, and
// lfs.lock, lfs.unlock and lfs.setmode (io files only).
// A script that loads the library's own file again (package.loadlib, or require after clearing
// package.preload.lfs too) gets the unchecked functions back: loading native code, like the
// debug library, is beyond what the state guards.
class LuaFileSystemGuard
{
public:
    // Opens the library as its own luaopen_lfs does (the global and the result "lfs"), then
    // replaces each unchecked function in its metatables by a closure that checks the object
    // ("bad argument #1 to 'close' (directory metatable expected, got string)") and calls the
    // library's own, and becomes package.preload.lfs, so require opens it the same way. A
    // lua_CFunction for luaL_requiref; raises on a failed allocation.
    static int Open(lua_State* state);
};
