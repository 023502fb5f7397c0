#include "engine/messaging/Message.h"
#include "engine/messaging/MessageListener.h"
#include "engine/scripting/HandleRuntime.h"
#include "engine/scripting/ModuleCallScope.h"
#include "engine/util/DeletionNotice.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

// The handle runtime on a bare state of its own, with handles made as the module makes them
// and deletions announced as the engine announces them.
class HandleRuntimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_deleted.clear();
        _state = luaL_newstate();
        HandleRuntime::Start(_state, Delete);
        lua_newtable(_state);
        HandleRuntime::AdoptMetatable(_state, -1, "Thing");
        _metatable = luaL_ref(_state, LUA_REGISTRYINDEX);
    }

    void TearDown() override
    {
        HandleRuntime::RunWaitingDeletions();
        lua_close(_state);
        HandleRuntime::Stop();
    }

    // A handle to object, listed under its own address, kept in the registry.
    ScriptHandle* MakeHandle(int* object, bool owned)
    {
        HandleRuntime::NewHandle made(0, object, object, owned);
        ScriptHandle* handle = PushBlock(object);
        made.Finish(_state, owned);
        luaL_ref(_state, LUA_REGISTRYINDEX);
        return handle;
    }

    ScriptHandle* PushBlock(int* object)
    {
        ScriptHandle* handle = static_cast<ScriptHandle*>(lua_newuserdata(_state, sizeof(ScriptHandle)));
        *handle = {0, 0, object};
        lua_rawgeti(_state, LUA_REGISTRYINDEX, _metatable);
        lua_setmetatable(_state, -2);
        return handle;
    }

    static void Delete(swig_type_info*, void* object) { s_deleted.push_back(static_cast<int*>(object)); }

    static std::vector<int*> s_deleted;
    lua_State* _state = 0;
    int _metatable = 0;
};

std::vector<int*> HandleRuntimeTest::s_deleted;

TEST_F(HandleRuntimeTest, HandlesAreListedClearedOnDeletionAndDisownedByAHandOver)
{
    int shared = 0, other = 0, goneWhileMade = 0;
    ScriptHandle* owner = MakeHandle(&shared, true);
    ScriptHandle* second = MakeHandle(&shared, false);
    ScriptHandle* unrelated = MakeHandle(&other, true);
    EXPECT_EQ(1, owner->owned);

    lua_rawgeti(_state, LUA_REGISTRYINDEX, _metatable);
    lua_newuserdata(_state, sizeof(ScriptHandle));
    EXPECT_FALSE(HandleRuntime::IsModuleUserdata(_state, -1)) << "no module metatable";
    EXPECT_FALSE(HandleRuntime::IsModuleUserdata(_state, -2)) << "a table";
    lua_pop(_state, 2);

    // A hand-over takes ownership from every handle; a deletion clears every handle.
    EXPECT_TRUE(HandleRuntime::DisownAll(_state, &shared));
    EXPECT_EQ(0, owner->owned);
    EXPECT_FALSE(HandleRuntime::DisownAll(_state, &shared));
    DeletionNotice::Send(&shared);
    EXPECT_EQ(nullptr, owner->object);
    EXPECT_EQ(nullptr, second->object);
    EXPECT_EQ(&other, unrelated->object);
    EXPECT_EQ(1, unrelated->owned);

    // An object deleted while its handle is made (a finalizer at the handle's allocation).
    HandleRuntime::NewHandle made(0, &goneWhileMade, &goneWhileMade, false);
    ScriptHandle* late = PushBlock(&goneWhileMade);
    DeletionNotice::Send(&goneWhileMade);
    made.Finish(_state, true);
    EXPECT_EQ(nullptr, late->object);
    EXPECT_EQ(0, late->owned);
    EXPECT_TRUE(HandleRuntime::IsCleared(_state, -1));
    EXPECT_TRUE(s_deleted.empty());
}

TEST_F(HandleRuntimeTest, ACollectionDuringACallWaitsForTheOutermostCallToEnd)
{
    int waits = 0, deletedMeanwhile = 0, handedOver = 0, untracked = 0, atOnce = 0, unpushed = 0;
    ScriptHandle* waiting = MakeHandle(&waits, true);
    ScriptHandle* deleted = MakeHandle(&deletedMeanwhile, true);
    ScriptHandle* taken = MakeHandle(&handedOver, true);
    {
        ModuleCallScope outer;
        {
            ModuleCallScope inner;
            HandleRuntime::Collect(waiting, &waits, true);
            HandleRuntime::Collect(deleted, &deletedMeanwhile, true);
            HandleRuntime::Collect(taken, &handedOver, true);
            ScriptHandle vector = {0, 1, &untracked};
            HandleRuntime::Collect(&vector, 0, true);
        }
        EXPECT_EQ(4u, HandleRuntime::CountWaitingDeletions());
        DeletionNotice::Send(&deletedMeanwhile);
        EXPECT_TRUE(HandleRuntime::DisownAll(_state, &handedOver));
        EXPECT_TRUE(s_deleted.empty());
    }
    EXPECT_EQ(0u, HandleRuntime::CountWaitingDeletions());
    EXPECT_EQ((std::set<int*>{&untracked, &waits}), std::set<int*>(s_deleted.begin(), s_deleted.end()));
    EXPECT_EQ(nullptr, waiting->object) << "the finalizer clears its own handle";

    // Outside any call the owner's collection deletes at once, and a second one nothing.
    ScriptHandle* direct = MakeHandle(&atOnce, true);
    HandleRuntime::Collect(direct, &atOnce, true);
    HandleRuntime::Collect(direct, &atOnce, true);
    EXPECT_EQ(&atOnce, s_deleted.back());
    EXPECT_EQ(3u, s_deleted.size());

    // A handle to own a new object that can't be finished (its push raised) deletes it.
    {
        HandleRuntime::NewHandle made(0, &unpushed, &unpushed, true);
    }
    EXPECT_EQ(&unpushed, s_deleted.back());
}

namespace
{
class Sender : public MessageListener
{
public:
    void ReceiveMessage(Message*) override {}
};
}

// A held message forgets its sender when the sender is deleted, and only its own sender's
// deletion touches it; a message deleted first is forgotten, so no later deletion reaches it.
TEST_F(HandleRuntimeTest, HeldMessagesForgetOnlyTheirOwnDeletedSender)
{
    std::unique_ptr<Sender> first(new Sender()), second(new Sender());
    Message ofFirst("Held", first.get()), alsoOfFirst("Held", first.get()), ofSecond("Held", second.get());
    std::unique_ptr<Message> deletedFirst(new Message("Held", second.get()));
    for (Message* message : {&ofFirst, &alsoOfFirst, &ofSecond, deletedFirst.get()})
    {
        HandleRuntime::WatchSender(_state, message);
        HandleRuntime::WatchSender(_state, message);
    }
    deletedFirst.reset();
    first.reset();
    EXPECT_EQ(nullptr, ofFirst.GetSender());
    EXPECT_EQ(nullptr, alsoOfFirst.GetSender());
    EXPECT_EQ(second.get(), ofSecond.GetSender());
    second.reset();
    EXPECT_EQ(nullptr, ofSecond.GetSender());
}
