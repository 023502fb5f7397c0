#include "engine/scripting/ModuleTables.h"

#include "engine/scripting/HandleRuntime.h"

#include <lua.hpp>

#include <cstring>

namespace
{
    // The runtime of the state prepared last.
    GeneratedRuntime s_runtime = {};
    char s_opaqueMetatableKey;

    // Pushes table[name] of the table at the top, raw.
    void GetRaw(lua_State* L, const char* name)
    {
        lua_pushstring(L, name);
        lua_rawget(L, -2);
    }

    // The generator's class metatables by class name.
    void PushClassRegistry(lua_State* L)
    {
        lua_pushliteral(L, "SWIG");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }

    // A method call asks the class's metatable for the name first. The generated lookup walks
    // the property table, the method table and then every base class, each time; instead each
    // class gets one table of every method it answers (bases included, in the generator's order).
    // A class without properties looks names up in that table itself; the others read it first
    // in their lookup function. Anything else (properties, later additions) still goes the
    // generator's way.
    int IndexThroughMethods(lua_State* L)
    {
        lua_pushvalue(L, 2);
        lua_rawget(L, lua_upvalueindex(1));
        if (!lua_isnil(L, -1))
            return 1;
        if (!HandleRuntime::IsModuleUserdata(L, 1))
            return luaL_error(L, "Error in __index (arg 1), expected a module object got '%s'", s_runtime.typeName(L, 1));
        lua_settop(L, 2);
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_insert(L, 1);
        lua_call(L, 2, 1);
        return 1;
    }

    // Adds to the table at methods what a lookup in the class metatable at the top would find
    // first, for every name not in seen yet.
    void CollectMethods(lua_State* L, int methods, int seen)
    {
        const int metatable = lua_gettop(L);
        GetRaw(L, ".get");
        for (lua_pushnil(L); lua_istable(L, -2) && lua_next(L, -2) != 0; lua_pop(L, 1))
        {
            if (!lua_iscfunction(L, -1))
                continue;
            lua_pushvalue(L, -2);
            lua_pushboolean(L, 1);
            lua_rawset(L, seen);
        }
        lua_settop(L, metatable);
        GetRaw(L, ".fn");
        for (lua_pushnil(L); lua_istable(L, -2) && lua_next(L, -2) != 0; lua_pop(L, 1))
        {
            lua_pushvalue(L, -2);
            lua_rawget(L, seen);
            const bool shadowed = !lua_isnil(L, -1);
            lua_pop(L, 1);
            if (shadowed || !lua_isfunction(L, -1))
                continue;
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            lua_rawset(L, methods);
            lua_pushvalue(L, -2);
            lua_pushboolean(L, 1);
            lua_rawset(L, seen);
        }
        lua_settop(L, metatable);
        GetRaw(L, ".bases");
        const int bases = lua_gettop(L);
        for (int i = 1; lua_istable(L, bases) && i <= (int)lua_rawlen(L, bases); ++i)
        {
            lua_rawgeti(L, bases, i);
            if (lua_istable(L, -1))
                CollectMethods(L, methods, seen);
            lua_settop(L, bases);
        }
        lua_settop(L, metatable);
    }

    // True when an object of the class at index reads properties (getters or __getitem) through
    // its lookup, in its class or any base: such a lookup needs the object itself.
    bool HasProperties(lua_State* L, int metatable)
    {
        metatable = lua_absindex(L, metatable);
        const int top = lua_gettop(L);
        lua_pushstring(L, ".get");
        lua_rawget(L, metatable);
        bool found = lua_istable(L, -1) && (lua_pushnil(L), lua_next(L, -2) != 0);
        lua_settop(L, top);
        lua_pushstring(L, "__getitem");
        lua_rawget(L, metatable);
        found = found || !lua_isnil(L, -1);
        lua_pushstring(L, ".bases");
        lua_rawget(L, metatable);
        for (int i = 1; !found && lua_istable(L, -1) && i <= (int)lua_rawlen(L, -1); ++i)
        {
            lua_rawgeti(L, -1, i);
            found = lua_istable(L, -1) && HasProperties(L, -1);
            lua_pop(L, 1);
        }
        lua_settop(L, top);
        return found;
    }

    // The lookup behind a class's method table: a method added to the class or a base after the
    // table was made (upvalue 1: the class metatable), the generator's way.
    int LateMethod(lua_State* L)
    {
        lua_settop(L, 2);
        lua_newtable(L);
        lua_newtable(L);
        lua_pushvalue(L, lua_upvalueindex(1));
        CollectMethods(L, 3, 4);
        lua_settop(L, 3);
        lua_pushvalue(L, 2);
        lua_rawget(L, 3);
        return 1;
    }

    void FlattenMethodLookups(lua_State* L)
    {
        const int top = lua_gettop(L);
        PushClassRegistry(L);
        const int registry = lua_gettop(L);
        for (lua_pushnil(L); lua_next(L, registry) != 0; lua_pop(L, 1))
        {
            if (!lua_istable(L, -1))
                continue;
            lua_getfield(L, -1, "__index");
            const bool generated = lua_tocfunction(L, -1) == s_runtime.classGet;
            lua_pop(L, 1);
            if (!generated)
                continue;
            const int metatable = lua_gettop(L);
            lua_newtable(L);
            lua_newtable(L);
            lua_pushvalue(L, metatable);
            CollectMethods(L, metatable + 1, metatable + 2);
            lua_settop(L, metatable + 1);
            if (HasProperties(L, metatable))
            {
                lua_pushcfunction(L, s_runtime.classGet);
                lua_pushcclosure(L, IndexThroughMethods, 2);
            }
            else
            {
                // A table lookup runs inside the interpreter, with no call: a method call costs
                // about a third less than through a lookup function.
                lua_newtable(L);
                lua_pushvalue(L, metatable);
                lua_pushcclosure(L, LateMethod, 1);
                lua_setfield(L, -2, "__index");
                lua_setmetatable(L, -2);
            }
            lua_setfield(L, metatable, "__index");
            lua_settop(L, metatable);
        }
        lua_settop(L, top);
    }

    // What a guarded runtime function needs before it may run.
    enum Guard
    {
        GUARD_Object = 0,   // a module userdata first
        GUARD_Objects = 1,  // two module userdata first
        GUARD_Namespace = 2, // the module or a class table first
        GUARD_Table = 3     // any table first (a constructor's class table)
    };

    bool IsNamespace(lua_State* L, int index)
    {
        if (!lua_istable(L, index) || !lua_getmetatable(L, index))
            return false;
        GetRaw(L, ".get");
        const bool hasGetters = lua_istable(L, -1);
        lua_pop(L, 1);
        GetRaw(L, ".fn");
        const bool hasFunctions = lua_istable(L, -1);
        lua_pop(L, 2);
        return hasGetters && hasFunctions;
    }

    // Upvalues: the runtime function, the guard, the number of arguments it reads and its name.
    int Guarded(lua_State* L)
    {
        const int guard = (int)lua_tointeger(L, lua_upvalueindex(2));
        bool valid = false;
        switch (guard)
        {
        case GUARD_Object: valid = HandleRuntime::IsModuleUserdata(L, 1); break;
        case GUARD_Objects: valid = HandleRuntime::IsModuleUserdata(L, 1) && HandleRuntime::IsModuleUserdata(L, 2); break;
        case GUARD_Namespace: valid = IsNamespace(L, 1); break;
        default: valid = lua_istable(L, 1); break;
        }
        if (!valid)
            return luaL_error(L, "Error in %s (arg 1), expected a module %s got '%s'", lua_tostring(L, lua_upvalueindex(4)),
                              guard == GUARD_Namespace || guard == GUARD_Table ? "table" : "object",
                              s_runtime.typeName(L, 1));
        const int arguments = (int)lua_tointeger(L, lua_upvalueindex(3));
        if (arguments > 0)
            lua_settop(L, arguments);
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
        return lua_gettop(L);
    }

    struct GuardedFunction
    {
        lua_CFunction function;
        Guard guard;
        int arguments;
    };

    // Whether function is one to guard, and how: in *found.
    bool FindGuard(lua_CFunction function, GuardedFunction* found)
    {
        const GuardedFunction guards[] = {
            { s_runtime.classSet, GUARD_Object, 3 },
            { s_runtime.classToString, GUARD_Object, 1 }, { s_runtime.classDisown, GUARD_Object, 1 },
            { s_runtime.classEqual, GUARD_Objects, 2 },   { s_runtime.namespaceGet, GUARD_Namespace, 2 },
            { s_runtime.namespaceSet, GUARD_Namespace, 3 },
        };
        for (const GuardedFunction& guarded : guards)
        {
            if (guarded.function == function)
            {
                *found = guarded;
                return true;
            }
        }
        return false;
    }

    // Replaces, in the table at index, every runtime function that reads its arguments
    // unchecked by its guarded form; a class table's constructor needs its table first.
    void GuardTable(lua_State* L, int table)
    {
        table = lua_absindex(L, table);
        for (lua_pushnil(L); lua_next(L, table) != 0; lua_pop(L, 1))
        {
            if (lua_type(L, -2) != LUA_TSTRING || !lua_iscfunction(L, -1))
                continue;
            const char* name = lua_tostring(L, -2);
            const lua_CFunction function = lua_tocfunction(L, -1);
            // A class's lookup is guarded by the flattened lookup that replaces it.
            if (function == s_runtime.classGet)
                continue;
            GuardedFunction guarded = { function, GUARD_Table, 0 };
            if (!FindGuard(function, &guarded) && std::strcmp(name, "__call") != 0)
                continue;
            lua_pushvalue(L, -2);
            lua_pushcfunction(L, guarded.function);
            lua_pushinteger(L, guarded.guard);
            lua_pushinteger(L, guarded.arguments);
            lua_pushstring(L, name);
            lua_pushcclosure(L, Guarded, 4);
            lua_rawset(L, table); // replacing an existing key keeps the traversal valid
        }
    }

    // Guards the metatable at index and its method, getter and setter tables.
    void GuardMetatable(lua_State* L, int metatable)
    {
        metatable = lua_absindex(L, metatable);
        lua_pushstring(L, "__gc");
        lua_rawget(L, metatable);
        const bool finalizer = lua_iscfunction(L, -1);
        lua_pop(L, 1);
        if (finalizer)
        {
            lua_pushcfunction(L, s_runtime.collect);
            lua_setfield(L, metatable, "__gc");
        }
        GuardTable(L, metatable);
        const char* const inner[] = { ".fn", ".get", ".set" };
        for (const char* name : inner)
        {
            lua_pushstring(L, name);
            lua_rawget(L, metatable);
            if (lua_istable(L, -1))
                GuardTable(L, -1);
            lua_pop(L, 1);
        }
    }

    // The global swig_type: the module's type name of a handle, else Lua's type name.
    int SwigType(lua_State* L)
    {
        lua_pushstring(L, s_runtime.typeName(L, 1));
        return 1;
    }
}

void ModuleTables::Prepare(lua_State* L, const GeneratedRuntime& runtime)
{
    s_runtime = runtime;
    const int top = lua_gettop(L);
    const int module = top;
    if (lua_getmetatable(L, module))
        GuardMetatable(L, -1);
    lua_settop(L, top);

    PushClassRegistry(L);
    const int registry = lua_gettop(L);
    for (lua_pushnil(L); lua_next(L, registry) != 0; lua_pop(L, 1))
    {
        if (!lua_istable(L, -1) || lua_type(L, -2) != LUA_TSTRING || lua_tostring(L, -2)[0] == '.')
            continue;
        GuardMetatable(L, -1);
        HandleRuntime::AdoptMetatable(L, -1, lua_tostring(L, -2));
    }
    lua_settop(L, top);

    for (lua_pushnil(L); lua_next(L, module) != 0; lua_pop(L, 1))
    {
        if (lua_istable(L, -1) && lua_getmetatable(L, -1))
        {
            GuardMetatable(L, -1);
            lua_pop(L, 1);
        }
    }
    lua_settop(L, top);

    lua_pushglobaltable(L);
    GuardTable(L, -1);
    lua_pushcfunction(L, SwigType);
    lua_setfield(L, -2, "swig_type");
    lua_settop(L, top);

    lua_newtable(L);
    HandleRuntime::AdoptMetatable(L, -1, "void*");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &s_opaqueMetatableKey);

    FlattenMethodLookups(L);
}

bool ModuleTables::PushValueMetatable(lua_State* L, const void* key)
{
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

void ModuleTables::MakeValueMetatable(lua_State* L, const void* key)
{
    lua_newtable(L);
    lua_pushnil(L);
    while (lua_next(L, -3) != 0)
    {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        const bool finalizer = lua_type(L, -2) == LUA_TSTRING && std::strcmp(lua_tostring(L, -2), "__gc") == 0;
        if (finalizer)
            lua_pop(L, 2);
        else
            lua_rawset(L, -4);
    }
    lua_remove(L, -2);
    HandleRuntime::AddModuleMetatable(L, -1);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

void ModuleTables::PushOpaqueMetatable(lua_State* L) { lua_rawgetp(L, LUA_REGISTRYINDEX, &s_opaqueMetatableKey); }
