/*
 * Decides whether a script may destroy or place a renderable that a holder keeps, and when it may
 * not, pushes the script error naming that holder.
 */
#include "engine/scripting/HolderPolicy.h"

#include "engine/core/Renderable.h"
#include "engine/rendering/Camera.h"
#include "engine/scripting/ScriptErrorText.h"

bool ZarvoIsRefused(const Renderable* renderable, ZarvoRenderableUse use)
{
    if (renderable == 0 || renderable->GetHolder() == 0)
        return false;
    if (use == ZARVO_USE_Destroy)
        return !renderable->MayBeDestroyedByOthers();
    // Any other use, a place, is refused only when the held renderable is a camera.
    return dynamic_cast<const Camera*>(renderable) != 0;
}

bool ZarvoRefuseHeld(lua_State* L, const Renderable* renderable, const char* function, int argument,
                     ZarvoRenderableUse use)
{
    if (!ZarvoIsRefused(renderable, use))
        return false;
    ZarvoPushError(L, "Error in %s (arg %d), the object belongs to %s, which still uses it", function, argument,
                   renderable->GetHolder());
    return true;
}
