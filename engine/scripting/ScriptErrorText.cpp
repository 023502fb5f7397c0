/*
 * Builds the module's error strings on the Lua stack: each pushes luaL_where's position for level
 * 1, then the message, and concatenates them into one string left for the caller to raise.
 */
#include "engine/scripting/ScriptErrorText.h"

#include <lua.hpp>

#include <cstdarg>
#include <cstring>

void ZarvoPushError(lua_State* L, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    luaL_where(L, 1);
    lua_pushvfstring(L, format, arguments);
    va_end(arguments);
    lua_concat(L, 2);
}

void ZarvoPushException(lua_State* L, const char* function, const std::exception& exception)
{
    ZarvoPushError(L, "Error in %s, %s", function, exception.what());
}

void ZarvoPushErrorString(lua_State* L, const char* text)
{
    static const char kHeading[] = "  Possible C/C++ prototypes are:\n";
    const char* heading = std::strstr(text, kHeading);
    luaL_where(L, 1);
    if (heading == 0)
    {
        lua_pushstring(L, text);
        lua_concat(L, 2);
        return;
    }
    // Keeps the text before the heading and the text after it; sizeof minus one skips the heading
    // without its terminating null.
    lua_pushlstring(L, text, heading - text);
    lua_pushstring(L, heading + sizeof(kHeading) - 1);
    lua_concat(L, 3);
}
