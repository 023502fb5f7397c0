#pragma once

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

// The functions of the generated module's own runtime that its tables hold, and what the
// module knows of its handles: given by the module's loader.
struct GeneratedRuntime
{
    lua_CFunction classGet; // a class's lookup of a name on an object
    lua_CFunction classSet;
    lua_CFunction classToString;
    lua_CFunction classDisown;
    lua_CFunction classEqual;
    lua_CFunction namespaceGet; // a lookup in the module or a class table
    lua_CFunction namespaceSet;
    lua_CFunction collect; // the finalizer every class gets (HandleRuntime::Collect)
    // The module's name for the type of the value at index ("Actor *"), else Lua's type name.
    const char* (*typeName)(lua_State* state, int index);
};

// The module's tables as the generator leaves them (its class metatables in the registry under
// "SWIG", each with the tables ".fn", ".get", ".set" and ".bases"), made safe to call with
// anything and quick to look methods up in:
// - Every metatable the module reaches is one of the module's (HandleRuntime) and answers
//   getmetatable with its class's name.
// - The runtime functions that sit in them and read their arguments unchecked (assignments,
//   tostring, disown, equality, namespace lookups, constructors) check them first, so a call
//   by hand with a foreign value is a script error ("expected a module object").
// - Each class answers its methods from one table of every method it has, its bases'
//   included, instead of the generator's walk through the class and its bases at each call.
// Nothing here is for another state than the one the tables were prepared in.
class ModuleTables
{
public:
    // Called by the module's loader with the module table at the top of the stack, once the
    // handle runtime has started; the runtime is copied. Also sets the global
    // swig_type (the module's type name of a handle) and makes the opaque handles' metatable.
    static void Prepare(lua_State* state, const GeneratedRuntime& runtime);

    // A value copy lives inside its own userdata, under its class's metatable minus the
    // finalizer (no heap block to free, no finalizer to run). Pushes the metatable of copies
    // made for key, or nothing when there is none yet: then MakeValueMetatable turns the class
    // metatable the caller pushed into it.
    static bool PushValueMetatable(lua_State* state, const void* key);
    static void MakeValueMetatable(lua_State* state, const void* key);
    // The metatable of a handle to an object of no class the module declares.
    static void PushOpaqueMetatable(lua_State* state);
};
