#include "engine/scripting/LuaFileSystemGuard.h"

#include <lfs.h>
#include <lua.hpp>

namespace
{
    // A library function that reads its object unchecked, and where it sits: in the
    // registered metatable itself, or in its method table "__index".
    struct UncheckedFunction
    {
        const char* metatable;
        bool inMethodTable;
        const char* name;
    };

    const UncheckedFunction kUncheckedFunctions[] = {{"directory metatable", false, "__gc"},
                                                     {"directory metatable", true, "close"}};

    // Upvalues: the metatable's registry name, the library's function. The library's function
    // runs on this very frame, as if called itself.
    int CallChecked(lua_State* state)
    {
        luaL_checkudata(state, 1, lua_tostring(state, lua_upvalueindex(1)));
        return lua_tocfunction(state, lua_upvalueindex(2))(state);
    }

    // Stack: the table holding the function; left as it was. A field that is no C function,
    // or is checked already, stays.
    void ReplaceByCheckedCall(lua_State* state, const UncheckedFunction& function)
    {
        lua_getfield(state, -1, function.name);
        const lua_CFunction original = lua_tocfunction(state, -1);
        lua_pop(state, 1);
        if (original == 0 || original == CallChecked)
            return;
        lua_pushstring(state, function.metatable);
        lua_pushcfunction(state, original);
        lua_pushcclosure(state, CallChecked, 2);
        lua_setfield(state, -2, function.name);
    }
}

int LuaFileSystemGuard::Open(lua_State* state)
{
    luaopen_lfs(state);
    const int library = lua_gettop(state);
    for (const UncheckedFunction& function : kUncheckedFunctions)
    {
        luaL_getmetatable(state, function.metatable);
        if (function.inMethodTable && lua_istable(state, -1))
            lua_getfield(state, -1, "__index");
        if (lua_istable(state, -1))
            ReplaceByCheckedCall(state, function);
        lua_settop(state, library);
    }
    // Required again after package.loaded.lfs is cleared, the library opens here too: its own
    // file, found on package.cpath, would put the unchecked functions back in the metatables.
    luaL_getsubtable(state, LUA_REGISTRYINDEX, "_PRELOAD");
    lua_pushcfunction(state, Open);
    lua_setfield(state, -2, "lfs");
    lua_settop(state, library);
    return 1;
}
