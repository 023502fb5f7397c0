/*
 * Builds two class metatables by hand on a fresh Lua state and registers them in the registry's
 * "SWIG" table. ModuleTables::Prepare then reworks them, and the test checks four things from Lua:
 * a derived handle finds its own and its base's methods through the ".fn" tables, including one
 * added after preparation; getmetatable yields the class name; __gc becomes the runtime's
 * collector; and __tostring refuses an argument that is not a module object. The test starts
 * HandleRuntime before preparing and stops it after closing the state.
 */
#include "engine/scripting/HandleRuntime.h"
#include "engine/scripting/ModuleTables.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <string>

// The module's tables prepared on a bare state, over two classes laid out as the generator
// lays them out: a base with a method and a derived class with one of its own.
namespace
{
    // Pushes the text and returns 1, so each stub returns one string that shows which stub Lua
    // reached.
    int Answer(lua_State* state, const char* text)
    {
        lua_pushstring(state, text);
        return 1;
    }
    int Hello(lua_State* state) { return Answer(state, "hello"); }
    int Own(lua_State* state) { return Answer(state, "own"); }
    int Later(lua_State* state) { return Answer(state, "later"); }
    int GeneratedLookup(lua_State* state) { return Answer(state, "generated lookup"); }
    int GeneratedToString(lua_State* state) { return Answer(state, "generated tostring"); }
    int Collect(lua_State*) { return 0; }
    const char* TypeName(lua_State* state, int index) { return luaL_typename(state, index); }
    // Deleter given to HandleRuntime::Start; it has nothing to free because the handle made below
    // wraps a null object.
    void DeleteNothing(swig_type_info*, void*) {}

    // Pushes a class metatable with the given methods and bases, and lists it under name.
    void MakeClass(lua_State* state, const char* name, const char* method, lua_CFunction function, int base)
    {
        // Leaves the new metatable on the stack and also stores it under name in the registry's
        // "SWIG" table, which must already exist; base is the absolute stack index of the base
        // metatable, or 0 for none.
        lua_newtable(state);
        lua_pushcfunction(state, GeneratedLookup);
        lua_setfield(state, -2, "__index");
        lua_pushcfunction(state, GeneratedToString);
        lua_setfield(state, -2, "__tostring");
        // __gc starts as GeneratedLookup, so the check that it equals Collect later shows Prepare
        // replaced it.
        lua_pushcfunction(state, GeneratedLookup);
        lua_setfield(state, -2, "__gc");
        lua_newtable(state);
        lua_pushcfunction(state, function);
        lua_setfield(state, -2, method);
        lua_setfield(state, -2, ".fn");
        lua_newtable(state);
        lua_setfield(state, -2, ".get");
        lua_newtable(state);
        if (base != 0)
        {
            lua_pushvalue(state, base);
            lua_rawseti(state, -2, 1);
        }
        lua_setfield(state, -2, ".bases");
        // After this push the metatable sits at -2; it is copied into the SWIG table, and popping
        // SWIG leaves the metatable on top again.
        lua_getfield(state, LUA_REGISTRYINDEX, "SWIG");
        lua_pushvalue(state, -2);
        lua_setfield(state, -2, name);
        lua_pop(state, 1);
    }
}

TEST(ModuleTablesTest, MethodsComeFromOneTablePerClassAndRuntimeFunctionsCheckTheirArguments)
{
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    HandleRuntime::Start(state, DeleteNothing);
    lua_newtable(state);
    lua_setfield(state, LUA_REGISTRYINDEX, "SWIG");
    MakeClass(state, "Base", "Hello", Hello, 0);
    // lua_gettop gives Base's absolute index, which stays valid while Derived's table is pushed
    // above it, where a relative -1 would no longer point at Base.
    MakeClass(state, "Derived", "Own", Own, lua_gettop(state));
    // Derived is on top, so it is popped into its global first, then Base.
    lua_setglobal(state, "Derived");
    lua_setglobal(state, "Base");
    lua_newtable(state);
    // The lookup and tostring entries are the same functions the metatables already hold, and
    // Collect is the one __gc is expected to become.
    const GeneratedRuntime runtime = {GeneratedLookup, 0, GeneratedToString, 0, 0, 0, 0, Collect, TypeName};
    ModuleTables::Prepare(state, runtime);
    lua_pop(state, 1);

    // A handle of the derived class answers its own and its base's methods, and one added to
    // the base later; getmetatable names the class; the finalizer is the runtime's.
    lua_getglobal(state, "Derived");
    // lua_insert moves the new userdata below the Derived metatable, so lua_setmetatable(-2) gives
    // it that metatable.
    static_cast<ScriptHandle*>(lua_newuserdata(state, sizeof(ScriptHandle)))->object = 0;
    lua_insert(state, -2);
    lua_setmetatable(state, -2);
    lua_setglobal(state, "object");
    // Wraps the expression in tostring so every result compares as a string, prefixes "error: " to
    // a failure message, and empties the stack each time.
    const auto eval = [state](const char* expression) {
        const std::string chunk = std::string("return tostring(") + expression + ")";
        std::string result = luaL_dostring(state, chunk.c_str()) == LUA_OK ? "" : "error: ";
        result += lua_tostring(state, -1);
        lua_settop(state, 0);
        return result;
    };
    EXPECT_EQ("own hello", eval("object.Own() .. ' ' .. object.Hello()"));
    // Later is added to Base's ".fn" only after Prepare, so finding it through Derived shows the
    // lookup reads the base's table at call time.
    lua_getglobal(state, "Base");
    lua_getfield(state, -1, ".fn");
    lua_pushcfunction(state, Later);
    lua_setfield(state, -2, "Later");
    lua_settop(state, 0);
    EXPECT_EQ("later", eval("object.Later()"));
    EXPECT_EQ("Derived", eval("getmetatable(object)"));
    // The comma expression pushes the global first and then passes -1 as the index to check.
    EXPECT_TRUE(HandleRuntime::IsModuleUserdata(state, (lua_getglobal(state, "object"), -1)));
    lua_settop(state, 0);
    lua_getglobal(state, "Derived");
    lua_getfield(state, -1, "__gc");
    EXPECT_EQ(Collect, lua_tocfunction(state, -1));
    lua_settop(state, 0);

    EXPECT_EQ("generated tostring", eval("object"));
    // Calls the metamethod directly with a plain table to reach its argument check.
    const std::string refused = eval("debug.getmetatable(object).__tostring({})");
    EXPECT_NE(std::string::npos, refused.find("Error in __tostring (arg 1), expected a module object got 'table'"))
        << refused;

    lua_close(state);
    HandleRuntime::Stop();
}
