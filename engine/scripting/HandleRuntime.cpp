#include "engine/scripting/HandleRuntime.h"

#include "engine/log/CompoundLog.h"
#include "engine/messaging/Message.h"
#include "engine/scripting/LuaScriptingModule.h"
#include "engine/scripting/ModuleCallScope.h"
#include "engine/util/DeletionNotice.h"

#include <lua.hpp>

#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
    // Registry keys: the table of handle tables by address, the metatable that makes a handle
    // table weak in its keys, and the runtime's own thread.
    char s_handlesKey;
    char s_weakKeysKey;
    char s_bookkeeperKey;

    HandleRuntime::OwnedDeleter s_deleter = 0;

    // A thread of the state's own, whose stack the engine's deletions use: they come from the
    // World's tick or from inside any script call, in any coroutine. Null when no state runs.
    lua_State* s_bookkeeper = 0;

    // The metatables of the module's userdata by address. The registry holds each of them while
    // the state lives, so no other table can come to that address. The one last found comes
    // first: most calls pass objects of one class after another.
    std::unordered_set<const void*> s_moduleMetatables;
    const void* s_lastModuleMetatable = 0;

    // The addresses with a handle table: the engine deletes far more than scripts hold, and
    // each of those deletions costs one look here.
    std::unordered_set<const void*> s_tracked;
    // Renderables a script owned and gave to the World.
    std::unordered_set<const void*> s_gifts;
    // Messages scripts have had a handle to that have a sender, and the same by sender: a
    // deletion looks up only its own sender's messages, or its own entry as a message. A
    // watched message's sender is its GetSender() until the sender's deletion unwatches it.
    std::unordered_set<const void*> s_watched;
    std::unordered_map<const void*, std::unordered_set<Message*>> s_watchedBySender;

    // The object a handle is being made for, and whether it was deleted meanwhile.
    const void* s_objectInHand = 0;
    bool s_objectInHandDeleted = false;

    // Deletions waiting for the module calls to end: a stack, with the place of each entry for
    // an object the engine may delete or take (a tracked one) by its address, so that taking
    // one and calling one off both cost constant time. Nothing calls off the deletion of an
    // untracked object (a vector): the engine never deletes nor takes those.
    struct WaitingDeletion
    {
        swig_type_info* type;
        void* object;
        const void* address; // its tracked address, or null
    };
    std::vector<WaitingDeletion> s_waiting;
    std::unordered_map<const void*, size_t> s_waitingPlaces;

    bool CancelDeletion(const void* address)
    {
        if (s_waitingPlaces.empty())
            return false;
        const std::unordered_map<const void*, size_t>::iterator place = s_waitingPlaces.find(address);
        if (place == s_waitingPlaces.end())
            return false;
        const size_t index = place->second;
        s_waitingPlaces.erase(place);
        if (index + 1 != s_waiting.size())
        {
            s_waiting[index] = s_waiting.back();
            if (s_waiting[index].address != 0)
                s_waitingPlaces.find(s_waiting[index].address)->second = index;
        }
        s_waiting.pop_back();
        return true;
    }

    WaitingDeletion TakeWaitingDeletion()
    {
        const WaitingDeletion deletion = s_waiting.back();
        s_waiting.pop_back();
        if (deletion.address != 0)
            s_waitingPlaces.erase(deletion.address);
        return deletion;
    }

    void QueueDeletion(const WaitingDeletion& deletion)
    {
        // One owner per object: a second entry would delete it twice.
        if (deletion.address != 0 && s_waitingPlaces.count(deletion.address) != 0)
            return;
        try
        {
            s_waiting.push_back(deletion);
            if (deletion.address != 0)
                s_waitingPlaces.emplace(deletion.address, s_waiting.size() - 1);
        }
        catch (const std::bad_alloc&)
        {
            if (!s_waiting.empty() && s_waiting.back().object == deletion.object)
                s_waiting.pop_back();
            CompoundLog::GetSystemLog().Printf(
                "WARNING: There is no memory to queue the deletion of a collected object; it is left undeleted.");
            return;
        }
        ModuleCallScope::Wait();
    }

    // Runs f, turning a failed allocation of the runtime's own lists into a script error.
    template <class F> void RaiseIfOutOfMemory(lua_State* state, F f)
    {
        bool failed = false;
        try
        {
            f();
        }
        catch (const std::bad_alloc&)
        {
            failed = true;
        }
        if (failed)
            luaL_error(state, "not enough memory");
    }

    // Pushes the handle table of the object at address, or nil.
    void PushHandles(lua_State* state, const void* address)
    {
        lua_rawgetp(state, LUA_REGISTRYINDEX, &s_handlesKey);
        lua_rawgetp(state, -1, address);
        lua_remove(state, -2);
    }

    // Calls visit with every handle still listed for the object at address. Reads the registry
    // only: nothing is allocated, so no finalizer runs meanwhile.
    template <class F> void ForEachHandle(lua_State* state, const void* address, F visit)
    {
        if (s_tracked.count(address) == 0)
            return;
        const int top = lua_gettop(state);
        PushHandles(state, address);
        for (lua_pushnil(state); lua_istable(state, top + 1) && lua_next(state, top + 1) != 0; lua_pop(state, 1))
            visit(static_cast<ScriptHandle*>(lua_touserdata(state, -2)));
        lua_settop(state, top);
    }

    // Lists the handle at the top of the stack under its object's address.
    void RegisterHandle(lua_State* state, const void* address)
    {
        const int handle = lua_gettop(state);
        PushHandles(state, address);
        if (lua_isnil(state, -1))
        {
            lua_pop(state, 1);
            lua_rawgetp(state, LUA_REGISTRYINDEX, &s_handlesKey);
            lua_newtable(state);
            lua_rawgetp(state, LUA_REGISTRYINDEX, &s_weakKeysKey);
            lua_setmetatable(state, -2);
            lua_pushvalue(state, -1);
            lua_rawsetp(state, -3, address);
            lua_remove(state, -2);
            RaiseIfOutOfMemory(state, [address] { s_tracked.insert(address); });
        }
        lua_pushvalue(state, handle);
        lua_pushboolean(state, 1);
        lua_rawset(state, -3);
        lua_settop(state, handle);
    }

    // The watched message that is deleted leaves its sender's list. Its destructor is running,
    // and its sender is still its own.
    void ForgetDeletedMessage(const void* object)
    {
        if (s_watched.erase(object) == 0)
            return;
        Message* message = static_cast<Message*>(const_cast<void*>(object));
        const std::unordered_map<const void*, std::unordered_set<Message*>>::iterator messages =
            s_watchedBySender.find(message->GetSender());
        messages->second.erase(message);
        if (messages->second.empty())
            s_watchedBySender.erase(messages);
    }

    // The messages of the sender that is deleted forget it.
    void ForgetDeletedSender(const void* object)
    {
        const std::unordered_map<const void*, std::unordered_set<Message*>>::iterator messages =
            s_watchedBySender.find(object);
        if (messages == s_watchedBySender.end())
            return;
        for (Message* message : messages->second)
        {
            message->ForgetSender();
            s_watched.erase(message);
        }
        s_watchedBySender.erase(messages);
    }

    // Runs work in a protected call on the runtime's thread, so that nothing it does reaches
    // a caller that may not raise (a destructor); a failure is logged. Without a state the
    // work runs as it is.
    void RunProtected(LuaScriptingModule::ProtectedWork work, void* context)
    {
        lua_State* bookkeeper = s_bookkeeper;
        if (bookkeeper == 0)
        {
            work(0, context);
            return;
        }
        if (LuaScriptingModule::CallProtected(bookkeeper, work, context, 0, 0) == LUA_OK)
            return;
        try
        {
            CompoundLog::GetSystemLog().Printf("ERROR: %s\n", LuaScriptingModule::ValueText(bookkeeper).c_str());
        }
        catch (const std::exception&)
        {
        }
        lua_pop(bookkeeper, 1);
    }

    struct OwnedObject
    {
        swig_type_info* type;
        void* object;
    };

    int DeleteOwnedObject(lua_State*, void* context)
    {
        const OwnedObject* owned = static_cast<const OwnedObject*>(context);
        s_deleter(owned->type, owned->object);
        return 0;
    }

    // The end of the outermost module call runs the waiting deletions from a destructor.
    void RunWaitingDeletionsProtected()
    {
        RunProtected([](lua_State*, void*) { HandleRuntime::RunWaitingDeletions(); return 0; }, 0);
    }
}

void HandleRuntime::Start(lua_State* state, OwnedDeleter deleter)
{
    s_deleter = deleter;
    s_moduleMetatables.clear();
    s_lastModuleMetatable = 0;
    s_tracked.clear();
    s_gifts.clear();
    s_watched.clear();
    s_watchedBySender.clear();
    s_waiting.clear();
    s_waitingPlaces.clear();
    ModuleCallScope::SetWaitingWork(RunWaitingDeletionsProtected);

    lua_newtable(state);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &s_handlesKey);
    lua_newtable(state);
    lua_pushliteral(state, "k");
    lua_setfield(state, -2, "__mode");
    lua_rawsetp(state, LUA_REGISTRYINDEX, &s_weakKeysKey);
    s_bookkeeper = lua_newthread(state);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &s_bookkeeperKey);
    DeletionNotice::SetObserver(ObjectDeleted);
}

void HandleRuntime::Stop()
{
    s_bookkeeper = 0;
    ModuleCallScope::SetWaitingWork(0);
}

void HandleRuntime::AdoptMetatable(lua_State* state, int index, const char* name)
{
    index = lua_absindex(state, index);
    lua_pushstring(state, name);
    lua_setfield(state, index, "__metatable");
    AddModuleMetatable(state, index);
}

void HandleRuntime::AddModuleMetatable(lua_State* state, int index)
{
    const void* metatable = lua_topointer(state, index);
    RaiseIfOutOfMemory(state, [metatable] { s_moduleMetatables.insert(metatable); });
}

bool HandleRuntime::IsModuleUserdata(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TUSERDATA || lua_rawlen(state, index) < sizeof(ScriptHandle) ||
        !lua_getmetatable(state, index))
        return false;
    const void* metatable = lua_topointer(state, -1);
    lua_pop(state, 1);
    if (metatable == s_lastModuleMetatable)
        return true;
    if (s_moduleMetatables.count(metatable) == 0)
        return false;
    s_lastModuleMetatable = metatable;
    return true;
}

ScriptHandle* HandleRuntime::ToHandle(lua_State* state, int index)
{
    return IsModuleUserdata(state, index) ? static_cast<ScriptHandle*>(lua_touserdata(state, index)) : 0;
}

bool HandleRuntime::IsCleared(lua_State* state, int index)
{
    const ScriptHandle* handle = ToHandle(state, index);
    return handle != 0 && handle->object == 0;
}

HandleRuntime::NewHandle::NewHandle(swig_type_info* type, void* object, const void* address,
                                    bool deleteIfUnfinished)
    : _type(type), _object(object), _address(address), _deleteIfUnfinished(deleteIfUnfinished && object != 0),
      _finished(false), _outerAddress(s_objectInHand), _outerDeleted(s_objectInHandDeleted)
{
    s_objectInHand = address;
    s_objectInHandDeleted = false;
}

HandleRuntime::NewHandle::~NewHandle()
{
    const bool deleted = _address != 0 && s_objectInHandDeleted;
    s_objectInHand = _outerAddress;
    s_objectInHandDeleted = _outerDeleted;
    if (_finished || !_deleteIfUnfinished || deleted)
        return;
    OwnedObject owned = {_type, _object};
    RunProtected(DeleteOwnedObject, &owned);
}

void HandleRuntime::NewHandle::Finish(lua_State* state, bool owned)
{
    ScriptHandle* handle = static_cast<ScriptHandle*>(lua_touserdata(state, -1));
    if (_address != 0)
        RegisterHandle(state, _address);
    if (_address != 0 && s_objectInHandDeleted)
    {
        handle->object = 0;
        handle->owned = 0;
    }
    else
    {
        handle->owned = owned ? 1 : 0;
    }
    _finished = true;
}

bool HandleRuntime::DisownAll(lua_State* state, const void* address)
{
    bool owned = CancelDeletion(address);
    ForEachHandle(state, address, [&owned](ScriptHandle* handle) {
        owned = owned || handle->owned != 0;
        handle->owned = 0;
    });
    return owned;
}

void HandleRuntime::RememberGift(lua_State* state, const void* renderable)
{
    RaiseIfOutOfMemory(state, [renderable] { s_gifts.insert(renderable); });
}

void HandleRuntime::TakeBack(ScriptHandle* handle, const void* renderable, bool deletable)
{
    if (s_gifts.erase(renderable) == 0)
        return;
    if (handle != 0 && handle->object != 0 && deletable)
        handle->owned = 1;
}

void HandleRuntime::WatchSender(lua_State* state, Message* message)
{
    const void* sender = message->GetSender();
    if (sender == 0 || s_watched.count(message) != 0)
        return;
    RaiseIfOutOfMemory(state, [message, sender] {
        s_watched.insert(message);
        try
        {
            s_watchedBySender[sender].insert(message);
        }
        catch (const std::bad_alloc&)
        {
            s_watched.erase(message);
            throw;
        }
    });
}

void HandleRuntime::Collect(ScriptHandle* handle, const void* address, bool deletable)
{
    swig_type_info* type = handle->type;
    void* object = handle->object;
    const bool owned = handle->owned != 0;
    handle->object = 0;
    handle->owned = 0;
    if (!owned || object == 0 || !deletable)
        return;
    if (!ModuleCallScope::IsAnyUnderWay())
    {
        s_deleter(type, object);
        return;
    }
    QueueDeletion({type, object, address});
}

void HandleRuntime::RunWaitingDeletions()
{
    while (!s_waiting.empty())
    {
        const WaitingDeletion deletion = TakeWaitingDeletion();
        s_deleter(deletion.type, deletion.object);
    }
}

size_t HandleRuntime::CountWaitingDeletions() { return s_waiting.size(); }

void HandleRuntime::ObjectDeleted(const void* object)
{
    if (object == s_objectInHand)
        s_objectInHandDeleted = true;
    if (!s_watched.empty())
    {
        ForgetDeletedMessage(object);
        ForgetDeletedSender(object);
    }
    if (!s_gifts.empty())
        s_gifts.erase(object);
    CancelDeletion(object);
    if (s_tracked.count(object) == 0)
        return;
    lua_State* state = s_bookkeeper;
    if (state != 0)
    {
        ForEachHandle(state, object, [](ScriptHandle* handle) {
            handle->object = 0;
            handle->owned = 0;
        });
        lua_rawgetp(state, LUA_REGISTRYINDEX, &s_handlesKey);
        lua_pushnil(state);
        lua_rawsetp(state, -2, object);
        lua_pop(state, 1);
    }
    s_tracked.erase(object);
}
