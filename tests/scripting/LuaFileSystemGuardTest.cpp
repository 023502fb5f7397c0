#include "scripting/ScriptTestSupport.h"

#include <sys/stat.h>

// Every function of every metatable LuaFileSystem registers, and its functions that take io
// files, given no value or anything but their own object: a script error, never a crash (a
// directory's close and finalizer read it unchecked), also once a script required it again.
TEST_F(ScriptTest, LuaFileSystemObjectsRefuseEveryOtherValue)
{
    StartScripts();
    ASSERT_EQ(0, mkdir("locked", 0755));
    EXPECT_NE(String::npos, Run("local _, d = lfs.dir('.'); getmetatable(d).__gc('x')")
                                .find("bad argument #1 to '__gc' (directory metatable expected, got string)"));
    EXPECT_EQ("", Run(R"(
        found, accepted = {}, {}
        package.loaded.lfs = nil; require("lfs")
        local _, directory = lfs.dir(".")
        local closed = io.open("closed.txt", "w"); closed:close()
        local lock = assert(lfs.lock_dir("locked"))
        local others = { n = 9, nil, 1, "x", {}, io.stdout, closed, zarvo.Actor(), directory, lock }
        local function probe(label, fn, own)
          for i = 0, others.n do
            local ok, err = pcall(fn, table.unpack(others, math.max(i, 1), i))
            local refused = not ok and (tostring(err):find("bad argument #1") or tostring(err):find("closed file"))
            if getmetatable(others[i]) ~= own and not refused then accepted[#accepted + 1] = label .. " " .. i end
          end
        end
        for _, name in ipairs({ "directory metatable", "lock metatable" }) do
          local metatable = debug.getregistry()[name]
          for _, t in ipairs({ metatable, metatable.__index }) do
            for key, fn in pairs(t) do
              local label = name .. "." .. key
              if type(fn) == "function" then found[#found + 1] = label; probe(label, fn, metatable) end
            end
          end
        end
        for _, name in ipairs({ "lock", "unlock", "setmode" }) do probe(name, lfs[name], getmetatable(io.stdout)) end
        table.sort(found)
    )"));
    EXPECT_EQ("directory metatable.__gc directory metatable.close directory metatable.next lock metatable.__gc "
              "lock metatable.free", Eval("table.concat(found, ' ')"));
    EXPECT_EQ("", Eval("table.concat(accepted, '\\n')"));
}

// Their own objects still work: a directory read, and closed early, by hand and then by its
// finalizer.
TEST_F(ScriptTest, LuaFileSystemDirectoriesStillWorkOnTheirOwn)
{
    StartScripts();
    EXPECT_EQ("", Run("local it, d = lfs.dir('.'); first = it(d); d:close(); getmetatable(d).__gc(d); "
                      "afterClose = select(2, pcall(it, d))"));
    EXPECT_EQ("true", Eval("type(first) == 'string'"));
    EXPECT_NE(String::npos, Eval("afterClose").find("closed directory"));
}
