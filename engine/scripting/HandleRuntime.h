#pragma once

#include <cstddef>

struct lua_State;
struct swig_type_info;
class Message;

// How scripts hold engine objects, and who owns what between scripts and the engine. Every
// rule of the script module's object handling is stated here, once; the module's typemaps and
// hooks (engine/scripting/zarvo*.i) call in at the points each operation names.
//
// Handles. A script reaches an engine object through a handle: a userdata block of the module
// (ScriptHandle) under one of the module's metatables. Only such userdata are read as engine
// objects; a light userdata or another library's userdata (a file, a directory iterator) is a
// wrong argument like any other. Handles to objects that the engine deletes (renderables,
// message listeners, messages, the sound device and samples) are listed by the address of the
// object's tracked base in a table of the state's registry that is weak in its keys: Lua takes
// a handle out only when it frees the block, so a handle that waits for its finalizer, or that
// another finalizer brought back, is still listed.
//
// Ownership. An object a script constructs is owned by the handle its constructor returned.
// No other handle owns it (GetSelf, Actor_GetNamed, a message's sender), and no handle owns an
// object the engine made (the singletons, the game's actors). An object handed to the engine
// (World:Add or a move onto a layer, Switchboard:Broadcast, CompoundLog:AddLog,
// Actor_SetScriptCreatedActor) is given up by every handle of it. A renderable that a script's
// own handle gave to the World becomes the script's again when the script takes it off the
// World, owned by the handle it removed it by; what the engine made stays the engine's.
//
// Holders. A renderable the game or the engine holds (Renderable::SetHolder: a form's buttons,
// a ship's life bar, the camera) lives as long as its holder wants. A script's Destroy of it is
// refused unless its holder lets go of it on its own destruction. A script may move it between
// layers or take it off its layer (World:Remove), which gives the script nothing: its holder
// still ends it. The camera is never on a layer (the World moves and draws it itself), so an
// add or a move that would put it on one is refused. A refusal is a script error that names
// the holder; engine/scripting/HolderPolicy.h makes it.
//
// Deletion. Collecting the owning handle deletes the object (a renderable is destroyed first,
// as the World ends one, then deleted). While a module call is under way (ModuleCallScope) the
// deletion waits, so that no call goes on with its object deleted under it; the end of the
// outermost call runs every waiting deletion, in no set order, inside a protected call of its
// own. However an object is deleted (by the engine, by a waiting deletion, by a hand-over's
// owner), every handle of it is cleared (object and ownership zero) and a deletion waiting for
// it is called off; a cleared handle is refused with "the object no longer exists". A finalizer
// clears its own handle too, so a finalizer called by hand can't delete an object twice.
//
// All of this runs on the script state's one thread; none of it is for other threads.

// The block of a script's handle, laid out as the script module's userdata (the module checks
// the layout where it is generated).
struct ScriptHandle
{
    swig_type_info* type;
    int owned;    // non-zero when collecting this handle deletes the object
    void* object; // null once the handle is cleared
};

class HandleRuntime
{
public:
    // Deletes an object its handle owned, knowing its class: supplied by the module.
    typedef void (*OwnedDeleter)(swig_type_info* type, void* object);

    // Starts afresh for a new state (the module's loader calls it): forgets every list of the
    // state before, makes the registry tables and the runtime's own thread, and hears of every
    // deletion from now on (DeletionNotice). The state must stay open until Stop or the next
    // Start.
    static void Start(lua_State* state, OwnedDeleter deleter);
    // Forgets the state once it is closed. Before closing it, run what still waits
    // (RunWaitingDeletions); the closing collection then deletes outside any call, and the
    // deletions still clear the handles of the state that closes.
    static void Stop();

    // The module's metatables. Adopt makes the table at index one of them and makes
    // getmetatable answer name for it, so no script can take its finalizer away; Add only
    // lists it (a copy of a class's metatable, which carries the name already).
    static void AdoptMetatable(lua_State* state, int index, const char* name);
    static void AddModuleMetatable(lua_State* state, int index);
    // True for a userdata under one of the module's metatables that is large enough for a
    // handle. Reads only: no allocation.
    static bool IsModuleUserdata(lua_State* state, int index);
    // The handle at index, or null when the value is no module userdata.
    static ScriptHandle* ToHandle(lua_State* state, int index);
    // True for a handle whose object is gone.
    static bool IsCleared(lua_State* state, int index);

    // Making a handle for object (its tracked address, or null for a class the engine never
    // deletes). Making it allocates, and an allocation may run a finalizer that deletes the
    // object or raises: made while one lives, the new handle comes out cleared when its
    // object went meanwhile, and an object the handle is to own is deleted when the handle
    // can't be finished, so a push that raises leaks nothing.
    class NewHandle
    {
    public:
        // deleteIfUnfinished: the handle is to own the object.
        NewHandle(swig_type_info* type, void* object, const void* address, bool deleteIfUnfinished);
        ~NewHandle();
        NewHandle(const NewHandle&) = delete;
        NewHandle& operator=(const NewHandle&) = delete;

        // The handle at the top of the stack is made, unowned: listed under the address, and
        // cleared or given ownership (owned) as its object fared. May raise.
        void Finish(lua_State* state, bool owned);

    private:
        swig_type_info* _type;
        void* _object;
        const void* _address;
        bool _deleteIfUnfinished;
        bool _finished;
        const void* _outerAddress;
        bool _outerDeleted;
    };

    // Every handle of the object at address gives it up and a deletion waiting for it is
    // called off: the engine has it now. True when a script owned it.
    static bool DisownAll(lua_State* state, const void* address);
    // A renderable a script owned and gave the World; it is the script's again only through
    // TakeBack, and forgotten when deleted.
    // Raises a script error in state when there is no memory to remember it.
    static void RememberGift(lua_State* state, const void* renderable);
    // The handle (may be null) owns the renderable again when the script gave it to the World
    // and the class can delete it; the gift is forgotten either way.
    static void TakeBack(ScriptHandle* handle, const void* renderable, bool deletable);

    // A message a script holds a handle to keeps a raw pointer to its sender: the sender's
    // deletion makes it forget it. Raises a script error in state when there is no memory to
    // watch it.
    static void WatchSender(lua_State* state, Message* message);

    // The finalizer's work on a collected handle: clears it and, when it owned a deletable
    // object, deletes the object at once outside any module call, else queues the deletion.
    // address is the object's tracked address, or null.
    static void Collect(ScriptHandle* handle, const void* address, bool deletable);
    // Runs every waiting deletion, one at a time: a deletion may call others off or queue
    // more. Only with no module call under way.
    static void RunWaitingDeletions();
    static size_t CountWaitingDeletions();

    // The DeletionNotice observer: clears every handle of the object whose destructor runs
    // and calls off its waiting deletion. Allocates nothing in the state and never raises.
    static void ObjectDeleted(const void* object);
};
