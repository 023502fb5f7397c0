// Part of the script module "zarvo" (included by zarvo.i): the hooks where a renderable
// changes hands between scripts and the engine, and where a script's use of a renderable a
// holder keeps is refused (engine/scripting/HolderPolicy.h). The rules of both:
// engine/scripting/HandleRuntime.h.

%{
#include "engine/scripting/HolderPolicy.h"

// The renderable a handle of a class derived from Renderable stands for, else null.
static Renderable* ZarvoRenderableOf(swig_type_info* type, void* object)
{
    swig_cast_info* cast = object != 0 ? SWIG_TypeCheckStruct(type, SWIGTYPE_p_Renderable) : 0;
    if (cast == 0)
        return 0;
    int newMemory = 0;
    return static_cast<Renderable*>(SWIG_TypeCast(cast, object, &newMemory));
}

// Every handle of a renderable the World now has gives it up; one the script owned is
// remembered as the script's gift.
static void ZarvoGiveUp(lua_State* L, const Renderable* renderable)
{
    if (HandleRuntime::DisownAll(L, renderable))
        HandleRuntime::RememberGift(L, renderable);
}

// A script's gift the World no longer has is owned again by the handle at index.
static void ZarvoTakeBack(lua_State* L, int index, const Renderable* renderable)
{
    ScriptHandle* handle = HandleRuntime::ToHandle(L, index);
    HandleRuntime::TakeBack(handle, renderable, handle != 0 && ZarvoIsDeletable(handle->type));
}

// The layer a move asks for, by number or by name.
static int ZarvoLayerOf(int layer) { return layer; }
static int ZarvoLayerOf(const String* layerName) { return World::GetInstance()->GetLayerByName(*layerName); }

static void ZarvoDeleteOwned(swig_type_info* type, void* object)
{
    Renderable* renderable = ZarvoRenderableOf(type, object);
    if (renderable != 0)
        renderable->Destroy();
    static_cast<swig_lua_class*>(type->clientdata)->destructor(object);
}
%}

// Each replaces the module's exception hook (zarvo_safety.i), so each catches as it does.
%exception Renderable::Destroy %{
    if (ZarvoRefuseHeld(L, arg1, "$symname", 1, ZARVO_USE_Destroy))
        SWIG_fail;
    try { $action } ZARVO_CATCH_EXCEPTION("$symname")
%}
%exception World::Add %{
    if (ZarvoRefuseHeld(L, arg2, "$symname", 2, ZARVO_USE_Place))
        SWIG_fail;
    try { $action } ZARVO_CATCH_EXCEPTION("$symname")
    if (arg2 != 0)
        ZarvoGiveUp(L, arg2);
%}
%exception World::Remove %{
    try { $action } ZARVO_CATCH_EXCEPTION("$symname")
    if (arg2 != 0 && !arg1->Contains(arg2))
        ZarvoTakeBack(L, 2, arg2);
%}

// A move puts on a layer what is on none; one to the layer the renderable last had queues
// nothing and gives nothing.
%exception World::UpdateLayer %{
    {
        const bool moves = arg2->GetLayer() != ZarvoLayerOf(arg3);
        if (moves && ZarvoRefuseHeld(L, arg2, "$symname", 2, ZARVO_USE_Place))
            SWIG_fail;
        try { $action } ZARVO_CATCH_EXCEPTION("$symname")
        if (moves)
            ZarvoGiveUp(L, arg2);
    }
%}
%exception Actor::SetLayer %{
    {
        const bool moves = arg1->GetLayer() != ZarvoLayerOf(arg2);
        if (moves && ZarvoRefuseHeld(L, arg1, "$symname", 1, ZARVO_USE_Place))
            SWIG_fail;
        try { $action } ZARVO_CATCH_EXCEPTION("$symname")
        if (moves)
            ZarvoGiveUp(L, arg1);
    }
%}

%ignore Renderable::SetHolder;
%ignore Renderable::GetHolder;
%ignore Renderable::MayBeDestroyedByOthers;
