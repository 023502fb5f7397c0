/*
 * Checks the module's argument rules without any engine setup. Each case installs a C function as
 * global f in a fresh Lua state, runs "return f(...)" as a chunk named script, and compares the
 * returned value or the error text. Integer conversion, error-text shaping and holder refusals are
 * all driven this way, so their messages carry the "script:1:" position a real module call would.
 */
#include "engine/rendering/Camera.h"
#include "engine/scripting/HolderPolicy.h"
#include "engine/scripting/IntegerArgument.h"
#include "engine/scripting/ScriptErrorText.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The rules the module's hooks call, inside a function f that a script's line calls on a bare
// state, so that an error carries the script's place as a module function's does.
namespace
{
    // Read by the capture-free destroy lambda, which must convert to a lua_CFunction and so can't
    // capture the renderable; reset at the test's end so it never points at a destroyed one.
    const Renderable* s_held = 0;

    template <class T> int ToInteger(lua_State* state)
    {
        T value = 0;
        // The upvalue carries the C++ type name the error text quotes, e.g. 'int'; on refusal the
        // value on top of the stack is raised as the error.
        if (!ZarvoToInteger(state, 1, "f", 1, lua_tostring(state, lua_upvalueindex(1)), &value))
            return lua_error(state);
        // Returned as decimal text, so large values print in full rather than in Lua's number
        // format.
        lua_pushstring(state, std::to_string(value).c_str());
        return 1;
    }

    // The result of "return f(arguments)" run as the script "script", or its error's text.
    std::string Call(lua_CFunction function, const std::string& arguments, const char* typeName = "")
    {
        lua_State* state = luaL_newstate();
        lua_pushstring(state, typeName);
        lua_pushcclosure(state, function, 1);
        lua_setglobal(state, "f");
        const std::string code = "return f(" + arguments + ")";
        // The chunk name '=script' makes positions read 'script:1:'; a load failure leaves its
        // message on top, and that message is returned instead.
        if (luaL_loadbuffer(state, code.data(), code.size(), "=script") == LUA_OK)
            lua_pcall(state, 0, 1, 0);
        // Converts whatever is on top, result or error, to text; a function that returns nothing
        // gives 'nil', because pcall pads to one result.
        const std::string result = luaL_tolstring(state, -1, 0);
        lua_close(state);
        return result;
    }
}

TEST(ModuleCallRulesTest, NumbersAnIntegerArgumentCantHoldAreRefusedNamingIt)
{
    // -2^31 - 0.5 truncates to -2147483648, which fits, whereas -2^31 - 1 below does not.
    EXPECT_EQ("-2147483648", Call(ToInteger<int>, "-2^31 - 0.5", "int")) << "cut toward zero";
    EXPECT_EQ("-9223372036854775808", Call(ToInteger<long long>, "-2^63", "long long"));
    EXPECT_EQ("18446744073709549568", Call(ToInteger<unsigned long long>, "2^64 - 2048", "unsigned long long"));

    EXPECT_EQ("script:1: Error in f (arg 1), 2147483648 does not fit in 'int'", Call(ToInteger<int>, "2^31", "int"));
    for (const char* beyond : {"-2^31 - 1", "0/0", "1/0"})
        EXPECT_NE(std::string::npos, Call(ToInteger<int>, beyond, "int").find("does not fit in 'int'")) << beyond;
    // -0.5 is refused for an unsigned type even though truncation would give 0.
    EXPECT_EQ("script:1: Error in f (arg 1), number must not be negative",
              Call(ToInteger<unsigned char>, "-0.5", "unsigned char"));
}

TEST(ModuleCallRulesTest, ErrorTextsNameTheScriptsPlaceAndListPrototypesAfterTheFirstLine)
{
    const lua_CFunction shape = [](lua_State* state) {
        if (lua_isstring(state, 1))
            ZarvoPushErrorString(state, lua_tostring(state, 1));
        else
            ZarvoPushException(state, "f", std::runtime_error("broken"));
        return lua_error(state);
    };
    EXPECT_EQ("script:1: Error in f, broken", Call(shape, ""));
    // The 'Possible C/C++ prototypes are:' line is dropped, and the prototypes after it are kept.
    EXPECT_EQ("script:1: Wrong arguments for 'f'\n    f()\n",
              Call(shape, "'Wrong arguments for \\'f\\'\\n  Possible C/C++ prototypes are:\\n    f()\\n'"));
    EXPECT_EQ("script:1: any other text", Call(shape, "'any other text'"));
}

TEST(ModuleCallRulesTest, AHeldRenderableRefusesDestroyUntilLetGoAndTheCameraALayer)
{
    Renderable renderable;
    EXPECT_FALSE(ZarvoIsRefused(&renderable, ZARVO_USE_Destroy)) << "not held";
    renderable.SetHolder("the game");
    EXPECT_TRUE(ZarvoIsRefused(&renderable, ZARVO_USE_Destroy));
    EXPECT_FALSE(ZarvoIsRefused(&renderable, ZARVO_USE_Place));
    // The camera is refused a placement even with no holder set.
    EXPECT_TRUE(ZarvoIsRefused(Camera::GetInstance(), ZARVO_USE_Place));
    s_held = &renderable;
    const lua_CFunction destroy = [](lua_State* state) {
        return ZarvoRefuseHeld(state, s_held, "f", 2, ZARVO_USE_Destroy) ? lua_error(state) : 0;
    };
    EXPECT_EQ("script:1: Error in f (arg 2), the object belongs to the game, which still uses it", Call(destroy, ""));
    // With the second argument true, the holder lets go on destruction, so the refusal lifts and f
    // returns nothing.
    renderable.SetHolder("the game", true);
    EXPECT_EQ("nil", Call(destroy, "")) << "its holder lets go of it on its destruction";
    s_held = 0;
}
