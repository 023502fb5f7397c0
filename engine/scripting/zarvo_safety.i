// Part of the script module "zarvo" (included by zarvo.i): the hooks that keep a script's
// call from reaching memory it must not touch, whatever it passes. Who owns what, when an
// object is deleted and what clears a handle: engine/scripting/HandleRuntime.h, which these
// hooks call. What is checked here besides:
//
// - A method called on nil, or on a cleared handle, is refused before the engine sees it.
// - A number for an integer argument must fit its type (engine/scripting/IntegerArgument.h).
// - The generator's runtime functions that sit in the metatables check their arguments
//   first (engine/scripting/ModuleTables.h).
// - A C++ exception inside a module call is a script error with its text, and the overload
//   error lists the prototypes right after its first line (engine/scripting/ScriptErrorText.h).

%{
#include "engine/scripting/HandleRuntime.h"
#include "engine/scripting/IntegerArgument.h"
#include "engine/scripting/ModuleCallScope.h"
#include "engine/scripting/ModuleTables.h"
#include "engine/scripting/ScriptErrorText.h"

#include <cstddef>

static_assert(sizeof(ScriptHandle) == sizeof(swig_lua_userdata) &&
                  offsetof(ScriptHandle, type) == offsetof(swig_lua_userdata, type) &&
                  offsetof(ScriptHandle, owned) == offsetof(swig_lua_userdata, own) &&
                  offsetof(ScriptHandle, object) == offsetof(swig_lua_userdata, ptr),
              "a script handle is laid out as the generator's userdata");

static int ZarvoCollect(lua_State* L);
// Deletes an object its handle owns (zarvo_ownership.i).
static void ZarvoDeleteOwned(swig_type_info* type, void* object);

static const char* ZarvoTypeName(lua_State* L, int index)
{
    ScriptHandle* handle = HandleRuntime::ToHandle(L, index);
    if (handle != 0 && handle->type != 0 && handle->type->str != 0)
        return handle->type->str;
    return lua_typename(L, lua_type(L, index));
}

// The error for a null object where one is needed: nil (or a missing value) is a wrong
// type, a cleared handle an object that is gone.
static void ZarvoPushMissingObject(lua_State* L, const char* function, int argument, swig_type_info* type)
{
    if (HandleRuntime::IsCleared(L, argument))
        SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), the object no longer exists", function, argument);
    else
        SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), expected '%s' got '%s'", function, argument,
                                type != 0 && type->str != 0 ? type->str : "void*", ZarvoTypeName(L, argument));
}

#define ZARVO_CATCH_EXCEPTION(function) \
    catch (const std::exception& exception) { ZarvoPushException(L, function, exception); SWIG_fail; }

// The address under which a handle of this type is listed: its object seen as the first
// tracked base it derives from (the this of that base's destructor), or null.
static const void* ZarvoTrackedAddress(swig_type_info* type, void* object)
{
    swig_type_info* const bases[] = { SWIGTYPE_p_Renderable, SWIGTYPE_p_MessageListener, SWIGTYPE_p_Message,
                                      SWIGTYPE_p_SoundDevice, SWIGTYPE_p_SoundLib__Sound };
    for (swig_type_info* base : bases)
    {
        swig_cast_info* cast = SWIG_TypeCheckStruct(type, base);
        if (cast != 0)
        {
            int newMemory = 0;
            return SWIG_TypeCast(cast, object, &newMemory);
        }
    }
    return 0;
}

// Whether the class of a handle can delete its objects.
static bool ZarvoIsDeletable(swig_type_info* type)
{
    const swig_lua_class* lua = type != 0 ? static_cast<const swig_lua_class*>(type->clientdata) : 0;
    return lua != 0 && lua->destructor != 0;
}

// A handle of exactly the wanted type (most calls: a method on its own class) needs no cast:
// the generator's own conversion compares type names as strings first. An argument the
// engine takes over (a broadcast message) is given up by every handle of it.
static int ZarvoConvertPtr(lua_State* L, int index, void** ptr, swig_type_info* type, int flags)
{
    if (lua_isnil(L, index))
        return SWIG_Lua_ConvertPtr(L, index, ptr, type, flags);
    ScriptHandle* handle = HandleRuntime::ToHandle(L, index);
    if (handle == 0)
        return SWIG_ERROR;
    if (handle->type == type && flags == 0)
    {
        *ptr = handle->object;
        return SWIG_OK;
    }
    const int result = SWIG_Lua_ConvertPtr(L, index, ptr, type, flags);
    if (SWIG_IsOK(result) && (flags & SWIG_POINTER_DISOWN) != 0 && handle->object != 0)
    {
        const void* address = ZarvoTrackedAddress(handle->type, handle->object);
        if (address != 0)
            HandleRuntime::DisownAll(L, address);
    }
    return result;
}

static int ZarvoConvertMember(lua_State* L, int index, void* ptr, size_t size, swig_type_info* type)
{
    if (!HandleRuntime::IsModuleUserdata(L, index))
        return SWIG_ERROR;
    return SWIG_Lua_ConvertPacked(L, index, ptr, size, type);
}

// Every handle the module makes comes from here: listed when its object is one the engine
// deletes, watched when it is a message with a sender, and owning its object only once made.
static void ZarvoNewPointerObj(lua_State* L, void* ptr, swig_type_info* type, int own)
{
    const void* address = ptr != 0 ? ZarvoTrackedAddress(type, ptr) : 0;
    HandleRuntime::NewHandle made(type, ptr, address, own != 0);
    if (address != 0 && SWIG_TypeCheckStruct(type, SWIGTYPE_p_Message) != 0)
        HandleRuntime::WatchSender(L, static_cast<Message*>(const_cast<void*>(address)));
    SWIG_Lua_NewPointerObj(L, ptr, type, 0);
    if (ptr != 0 && type->clientdata == 0)
    {
        ModuleTables::PushOpaqueMetatable(L);
        lua_setmetatable(L, -2);
    }
    if (ptr != 0)
        made.Finish(L, own != 0);
}

// The finalizer of every class (HandleRuntime::Collect).
static int ZarvoCollect(lua_State* L)
{
    ScriptHandle* handle = HandleRuntime::ToHandle(L, 1);
    if (handle == 0)
        return luaL_error(L, "Error in __gc (arg 1), expected a module object got '%s'", ZarvoTypeName(L, 1));
    const void* address = handle->object != 0 ? ZarvoTrackedAddress(handle->type, handle->object) : 0;
    HandleRuntime::Collect(handle, address, ZarvoIsDeletable(handle->type));
    return 0;
}

// Starts the handle runtime and prepares the module's tables: the module table is at the top.
static void ZarvoOpenRuntime(lua_State* L)
{
    static const GeneratedRuntime runtime = { SWIG_Lua_class_get, SWIG_Lua_class_set, SWIG_Lua_class_tostring,
                                              SWIG_Lua_class_disown, SWIG_Lua_class_equal, SWIG_Lua_namespace_get,
                                              SWIG_Lua_namespace_set, ZarvoCollect, ZarvoTypeName };
    HandleRuntime::Start(L, ZarvoDeleteOwned);
    ModuleTables::Prepare(L, runtime);
}

#undef SWIG_ConvertPtr
#define SWIG_ConvertPtr(L, idx, ptr, type, flags) ZarvoConvertPtr(L, idx, ptr, type, flags)
#undef SWIG_ConvertMember
#define SWIG_ConvertMember(L, idx, ptr, sz, ty) ZarvoConvertMember(L, idx, ptr, sz, ty)
#undef SWIG_NewPointerObj
#define SWIG_NewPointerObj(L, ptr, type, owner) ZarvoNewPointerObj(L, (void*)(ptr), type, owner)
#undef SWIG_fail_arg
#define SWIG_fail_arg(func_name, argnum, type) \
    { SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), expected '%s' got '%s'", func_name, argnum, type, \
                              ZarvoTypeName(L, argnum)); goto fail; }
#define SWIG_Lua_pusherrstring(L, str) ZarvoPushErrorString(L, str)
// Every module function starts by counting its arguments: from there to its return (or its
// script error) the call is under way.
#undef SWIG_check_num_args
#define SWIG_check_num_args(func_name, a, b) \
    ModuleCallScope zarvoCallUnderWay; \
    const int zarvoArgumentCount = lua_gettop(L); \
    if (zarvoArgumentCount < a || zarvoArgumentCount > b) \
    { SWIG_Lua_pushferrstring(L, "Error in %s expected %d..%d args, got %d", func_name, a, b, zarvoArgumentCount); \
      goto fail; }
%}

// Every overload of a method takes an object of the same class, and the wrapper the overload
// leads to checks it with an error naming it: choosing the overload only needs a first argument
// that could be one, which spares a method call the object's check twice.
%typecheck(SWIG_TYPECHECK_POINTER) SWIGTYPE *self "$1 = SWIG_isptrtype(L, $input);"

%exception %{
    try { $action } ZARVO_CATCH_EXCEPTION("$symname")
%}

// A method needs its object; any pointer or reference argument that is a cleared handle is
// refused (nil stays a null pointer where the engine takes one).
%typemap(check) SWIGTYPE *self
%{ if (!$1) { ZarvoPushMissingObject(L, "$symname", $argnum, $descriptor); SWIG_fail; } %}
%typemap(check) SWIGTYPE *, SWIGTYPE &
%{ if (!$1 && HandleRuntime::IsCleared(L, $argnum))
   { ZarvoPushMissingObject(L, "$symname", $argnum, $descriptor); SWIG_fail; } %}
// Objects passed by value are copied from the handle, which must still hold one.
%typemap(in, checkfn="lua_isuserdata") SWIGTYPE ($&ltype argp)
%{ if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&argp, $&descriptor, 0)))
   { SWIG_fail_ptr("$symname", $argnum, $&descriptor); }
   if (!argp) { ZarvoPushMissingObject(L, "$symname", $argnum, $&descriptor); SWIG_fail; }
   $1 = *argp; %}
// Arguments the engine can't do without: nil is a wrong type.
%typemap(check) SWIGTYPE *NONNULL
%{ if (!$1) { ZarvoPushMissingObject(L, "$symname", $argnum, $descriptor); SWIG_fail; } %}

// Numbers into integer arguments: refused where they don't fit (IntegerArgument.h).
%typemap(in, checkfn="lua_isnumber") int, short, long, long long, signed char,
                                     unsigned int, unsigned short, unsigned long, unsigned long long, unsigned char
%{ if (!ZarvoToInteger(L, $input, "$symname", $argnum, "$1_type", &$1)) SWIG_fail; %}
%typemap(in, checkfn="lua_isnumber") const int& ($*1_ltype temp), const short& ($*1_ltype temp),
                                     const long& ($*1_ltype temp), const long long& ($*1_ltype temp),
                                     const signed char& ($*1_ltype temp), const unsigned int& ($*1_ltype temp),
                                     const unsigned short& ($*1_ltype temp), const unsigned long& ($*1_ltype temp),
                                     const unsigned long long& ($*1_ltype temp), const unsigned char& ($*1_ltype temp)
%{ if (!ZarvoToInteger(L, $input, "$symname", $argnum, "$*1_type", &temp)) SWIG_fail;
   $1 = &temp; %}
// An enumeration comes in as an int.
%typemap(in, checkfn="lua_isnumber") enum SWIGTYPE (int number)
%{ if (!ZarvoToInteger(L, $input, "$symname", $argnum, "$1_type", &number)) SWIG_fail;
   $1 = ($1_ltype)number; %}
%typemap(in, checkfn="lua_isnumber") const enum SWIGTYPE& ($basetype temp, int number)
%{ if (!ZarvoToInteger(L, $input, "$symname", $argnum, "$*1_type", &number)) SWIG_fail;
   temp = ($basetype)number; $1 = &temp; %}
