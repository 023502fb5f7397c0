#pragma once

#include <lua.hpp>

#include <limits>

// A number a script passes for an integer argument of the script module. NaN, the
// infinities and numbers beyond the argument's type have no value there (a plain cast of
// them is undefined behaviour), so they are script errors naming the argument; a negative
// number for an unsigned one has an error of its own. Fractions are cut toward zero, as a
// cast cuts them. The module's integer typemaps (zarvo_safety.i) convert every such argument
// here.

// Pushes the error text for a number that argument of function, of C++ type type, can't hold
// (one string, prefixed with where the script called from); the caller raises it.
void ZarvoPushNumberError(lua_State* L, const char* function, int argument, lua_Number number, const char* type,
                          bool isSigned);

// Converts the number at index (the wrapper checked lua_isnumber) into value and answers
// true, or pushes its error and answers false. Two compares on the way in for a number
// that fits.
template <class T>
bool ZarvoToInteger(lua_State* L, int index, const char* function, int argument, const char* type, T* value)
{
    typedef std::numeric_limits<T> Limits;
    // 2^digits, exact in a double; a signed type's lowest value is its negative, and a
    // fraction below that is cut onto it. Below a 64-bit type's lowest value the next double
    // is 2048 lower: there -beyond - 1.0 rounds to -beyond, which the second compare admits.
    const lua_Number beyond = 2.0 * (lua_Number)(Limits::max() / 2 + 1);
    const lua_Number number = lua_tonumber(L, index);
    const bool fromLowest = Limits::is_signed ? number > -beyond - 1.0 || number == -beyond : number >= 0.0;
    if (fromLowest && number < beyond)
    {
        *value = (T)number;
        return true;
    }
    ZarvoPushNumberError(L, function, argument, number, type, Limits::is_signed);
    return false;
}
