#pragma once

struct lua_State;
class Renderable;

// The refusals of what a script asks of a renderable a holder keeps (Renderable::SetHolder).
// The rule is stated with the rules of ownership, under "Holders" in
// engine/scripting/HandleRuntime.h; the module's hooks (zarvo_ownership.i) ask here before
// the engine acts.

// What a script asks of a renderable that the refusals look at.
enum ZarvoRenderableUse
{
    ZARVO_USE_Destroy,
    ZARVO_USE_Place // an add to a layer, or a move that really puts it on another
};

// True when the use of renderable is refused; a null renderable refuses nothing.
bool ZarvoIsRefused(const Renderable* renderable, ZarvoRenderableUse use);

// When the use of renderable, argument of function, is refused: pushes the script error that
// names its holder (the caller raises it) and answers true. Else pushes nothing.
bool ZarvoRefuseHeld(lua_State* L, const Renderable* renderable, const char* function, int argument,
                     ZarvoRenderableUse use);
