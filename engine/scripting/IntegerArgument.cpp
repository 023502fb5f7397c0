/*
 * Builds the script error for a number that an integer argument can't hold.
 */
#include "engine/scripting/IntegerArgument.h"

#include "engine/scripting/ScriptErrorText.h"

void ZarvoPushNumberError(lua_State* L, const char* function, int argument, lua_Number number, const char* type,
                          bool isSigned)
{
    // A negative number for an unsigned type gets its own message; every other failure, NaN
    // included, names the value and type.
    if (!isSigned && number < 0)
        ZarvoPushError(L, "Error in %s (arg %d), number must not be negative", function, argument);
    else
        ZarvoPushError(L, "Error in %s (arg %d), %f does not fit in '%s'", function, argument, number, type);
}
