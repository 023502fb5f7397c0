#pragma once

#include <exception>

struct lua_State;

// The shape of the script module's errors. Each function pushes one string, prefixed with
// where the script called the module from, as the generator's own errors are; the caller
// raises it.

// The text formatted as lua_pushfstring formats it.
void ZarvoPushError(lua_State* L, const char* format, ...);

// A C++ exception inside a module call (a failed allocation): "Error in <function>, <what>".
// Lua would report the exception as a status of its own with no error value; Lua's own
// errors are no std::exception, so the module's hook lets them pass.
void ZarvoPushException(lua_State* L, const char* function, const std::exception& exception);

// Every text the generator pushes whole (the overload errors) goes through here: the heading
// line above the prototypes is dropped, so scripts get the prototypes right after the first
// line. Other texts are pushed as they are.
void ZarvoPushErrorString(lua_State* L, const char* text);
