-- Calls everything one part of the module offers (target: a class name, or "module") with
-- many argument sets, with and without its object, under tests/sweep/ModuleSweepChild.cpp.
-- Each call is named on the unbuffered standard error first, so a crash follows its name.
local target = ...
local function pack(...) return { n = select("#", ...), ... } end
local function note(text) io.stderr:write("SWEEP: ", text, "\n") end
local other = zarvo.Vec3i(1, 2, 3)
local argumentSets = {
  pack(), pack(nil), pack(nil, 1), pack(nil, nil, nil), pack(0), pack(1), pack(-1), pack(2.5), pack(100),
  pack(1, 1), pack(-1, -1), pack(0, 0, 0), pack(1, 1, 1, 1), pack(1, 2, 3, 4, 5, 6), pack("x"), pack("x", "x"),
  pack("x", 1), pack(1, "x"), pack("", ""), pack(other), pack(other, other), pack(1, other), pack(other, 1),
  pack(io.stdout), pack(true), pack({}),
}

-- Numbers no int holds, in each of four places and in vectors; strings with NUL bytes, bytes no
-- font decodes, a megabyte; values whose every use raises; a function and a coroutine.
local raising = setmetatable({}, { __index = error, __newindex = error, __len = error, __call = error,
  __tostring = error, __concat = error, __eq = error, __lt = error, __unm = error, __add = error })
local oddVector, zero = zarvo.Vector2(0 / 0, 1 / 0), zarvo.Vector2(0, 0)
local function add(...) for _, set in ipairs({ ... }) do argumentSets[#argumentSets + 1] = set end end
for _, n in ipairs({ 0 / 0, 1 / 0, -1 / 0, 1e300, -1e300, 2 ^ 31, -2 ^ 31 - 1, 2 ^ 53, 2 ^ 64, -1e9 }) do
  add(pack(n), pack(n, n), pack(n, n, n), pack(n, n, n, n))
end
for _, text in ipairs({ string.rep("x", 1024 * 1024), "a\0b", "\252", "\255", "\224\128" }) do
  add(pack(text), pack(text, text), pack("Console", text))
end
add(pack(oddVector), pack(oddVector, oddVector), pack(3, zero, zero), pack(3, zero, oddVector, 0 / 0), pack(raising),
    pack(raising, raising), pack(print), pack(coroutine.create(print)))

-- Text actors still hand the font library text it can't decode, which reads past the string's end.
local gone = zarvo.Actor()
zarvo.World_GetInstance():Add(gone, 0) gone:Destroy() sweep_frame(false)

-- A method is also given no object, a handle whose actor is gone, another class's object and a
-- class table; or, with calls = 2, called twice in a row on its object with the same arguments.
-- A call the module refused reached nothing, so only one that went through ticks.
local function sweep(label, fn, self, sets, calls)
  if label == "World.StopGame" then return end -- it ends the program
  local selves = self == nil and { false } or calls and { self } or
    { self, false, gone, swig_type(self) == "Vec3i *" and zero or other, zarvo.Actor }
  for index, arguments in ipairs(sets or argumentSets) do
    for position, withSelf in ipairs(selves) do
      local all = withSelf and pack(withSelf, table.unpack(arguments, 1, arguments.n)) or arguments
      for call = 1, calls or 1 do
        note(label .. " with argument set " .. index .. (withSelf and " after object " .. position or "") .. " call " .. call)
        if pcall(fn, table.unpack(all, 1, all.n)) then sweep_frame(false) end
      end
    end
  end
  note("render after " .. label)
  sweep_frame(true)
end

-- What a first call took (a message broadcast, an actor added, a log) must not be taken twice.
local function fresh() return { pack(), pack(1), pack("x"), pack(zarvo.Message("Twice")), pack(zarvo.Actor(), 1),
                                pack(zarvo.Message("Twice"), 0.5), pack(zarvo.FileLog("sweep_twice")) } end

local function functionsOf(t)
  local names = {}
  for name, value in pairs(t or {}) do
    if type(name) == "string" and type(value) == "function" then names[#names + 1] = name end
  end
  table.sort(names)
  return names
end

-- A metatable's functions, those of its method, getter and setter tables, and its bases'.
local function callables(metatable, prefix, found, seen, base)
  for _, inner in ipairs(base and { ".fn", ".get", ".set" } or { "", ".fn", ".get", ".set" }) do
    local t = inner == "" and metatable or rawget(metatable, inner)
    for _, name in ipairs(functionsOf(t)) do
      if not seen[inner .. name] and not (base and name:sub(1, 2) == "__") then
        seen[inner .. name] = true
        found[#found + 1] = { prefix .. (inner == ".fn" and "" or inner) .. "." .. name, t[name] }
      end
    end
  end
  for _, baseMetatable in ipairs(rawget(metatable, ".bases") or {}) do callables(baseMetatable, prefix, found, seen, true) end
  return found
end

-- A fresh object of the class, or of one derived from it, for classes without a GetInstance.
local made = {
  DeveloperLog = zarvo.CompoundLog_GetSystemLog, Renderable = zarvo.Actor, MessageListener = zarvo.Actor,
  Controller = function() return zarvo.ControllerManager_GetInstance():GetController(0) end,
}
local constructorArguments = {
  pack(), pack("sweep.log"), pack("Sweep", 1), pack("Sweep", "x"), pack("Sweep", zarvo.Vector2(1, 2)),
  pack("Sweep", zarvo.Vector3(1, 2, 3)), pack("Sweep", zarvo.Vec2i(1, 2)), pack("Sweep", zarvo.Vec2ui(1, 2)),
  pack("Sweep", zarvo.Vec3i(1, 2, 3)), pack("Sweep", zarvo.Vec3ui(1, 2, 3)),
}
local function instance(name)
  local make = made[name] or zarvo[name .. "_GetInstance"]
  if make then return make() end
  for _, arguments in ipairs(constructorArguments) do
    local ok, object = pcall(zarvo[name], table.unpack(arguments, 1, arguments.n))
    if ok and object ~= nil then return object end
  end
  error("no instance of " .. name)
end

-- Physics values Box2D asserts on (target "physics:<gravity>"): bodies made from odd sizes,
-- positions, rotations, densities, frictions, restitutions and vertices, and live bodies given
-- odd values, shapes, forces and impulses, beside a ground and a partner to touch; each call is
-- followed by steps of the physics world.
local function sweepPhysics(gravityName)
  local W, V = zarvo.World_GetInstance(), zarvo.Vector2
  local gravity = ({ nan = 0 / 0, inf = 1 / 0, ["-inf"] = -1 / 0, huge = 3e38, zero = 0, earth = -10 })[gravityName]
  note("SetupPhysics with gravity " .. gravityName)
  W:SetupPhysics(V(gravity / 10, gravity), V(gravity, gravity), V(-gravity, gravity))
  local values = { 0 / 0, 1 / 0, -1 / 0, 0, -1, 1e-7, 1e-4, 2.5, 3e3, 1e4, 3e19, 1e20, 3e38, -3e38 }
  local function step() for _ = 1, 2 do sweep_physics_step() end end
  local function body(shape, configure)
    local p = zarvo.PhysicsActor()
    p:SetShapeType(shape)
    p:SetPolygonVertices({ V(-0.5, -0.5), V(0.5, -0.5), V(0.5, 0.5), V(-0.3, 0.6) })
    if configure then configure(p) end
    p:InitPhysics()
    W:Add(p, 0)
    return p
  end
  local ground = body(0, function(p) p:SetPosition(0, -3) p:SetSize(40, 1) p:SetDensity(0) end)
  local partner = body(1, function(p) p:SetPosition(0.4, 0.8) end)
  local function vertexSets(n)
    return { { V(0, 0), V(n, 0), V(0, n) }, { V(n, n), V(n + 1, n), V(n, n + 1) }, { V(0, 0), V(1, 0), V(0, 1), V(n, 0.5) },
             { V(0, 0), V(0, 0), V(0, 0) }, { V(0, 0), V(1, 0), V(2, 0), V(3, 0) }, { V(0, 0), V(0.001, 0), V(0, 0.001) },
             { V(0, 0), V(1, 0), V(0.5, n * 1e-7) } }
  end
  local settings = {
    SetSize = function(p, n) p:SetSize(n) end, SetHeight = function(p, n) p:SetSize(1, n) end,
    SetPosition = function(p, n) p:SetPosition(n, n / 2) end, SetRotation = function(p, n) p:SetRotation(n) end,
    SetDensity = function(p, n) p:SetDensity(n) end, SetFriction = function(p, n) p:SetFriction(n) end,
    SetRestitution = function(p, n) p:SetRestitution(n) end,
    SetPolygonVertices = function(p, n) for _, set in ipairs(vertexSets(n)) do p:SetPolygonVertices(set) end end,
    SetFixedRotation = function(p, n) p:SetDensity(n) p:SetFixedRotation(true) p:SetFixedRotation(false) end,
  }
  local changes = {
    ApplyForce = function(p, n) p:ApplyForce(V(n, n), V(0, 0)) p:ApplyForce(V(1, 1), V(n, n)) end,
    ApplyLocalForce = function(p, n) p:ApplyLocalForce(V(n, 1), V(0, n)) end,
    ApplyTorque = function(p, n) p:ApplyTorque(n) end,
    ApplyLinearImpulse = function(p, n) p:ApplyLinearImpulse(V(n, n), V(0, 0)) p:ApplyLinearImpulse(V(1, 1), V(n, 0)) end,
    ApplyAngularImpulse = function(p, n) p:ApplyAngularImpulse(n) end,
    SetDrawSize = function(p, n) p:SetDrawSize(n, n) end,
  }
  for name, change in pairs(settings) do changes[name] = change end
  local names = {}
  for name in pairs(changes) do names[#names + 1] = name end
  table.sort(names)
  for shape = 0, 2 do
    for _, name in ipairs(names) do
      for index, n in ipairs(values) do
        local label = "shape " .. shape .. " " .. name .. " value " .. index
        if settings[name] then
          note(label .. " before InitPhysics")
          local made = body(shape, function(p) pcall(settings[name], p, n) end)
          step()
          made:Destroy()
        end
        note(label .. " on a live body")
        local live = body(shape)
        pcall(changes[name], live, n)
        step()
        live:SetFixedRotation(true)
        live:SetFixedRotation(false)
        step()
        live:Destroy()
        sweep_frame(false)
      end
    end
  end
  note("physics actors removed")
  ground:Destroy() partner:Destroy() sweep_frame(false) step()
end

local physicsGravity = target:match("^physics:(.+)$")
if physicsGravity then
  sweepPhysics(physicsGravity)
elseif target == "module" then
  for _, name in ipairs(functionsOf(zarvo)) do sweep(name, zarvo[name]) end
  for _, entry in ipairs(callables(getmetatable(zarvo), "zarvo", {}, {})) do sweep(entry[1], entry[2], zarvo) end
else
  for _, entry in ipairs(callables(debug.getregistry().SWIG[target], target, {}, {})) do
    sweep(entry[1], entry[2], instance(target))
    sweep(entry[1], entry[2], instance(target), fresh(), 2)
  end
  local class = zarvo[target]
  for _, entry in ipairs(callables(getmetatable(class), target .. " class", {}, {})) do sweep(entry[1], entry[2], class) end
  for _, name in ipairs(functionsOf(class)) do sweep(target .. "_" .. name, class[name]) end
end
note("swept " .. target)
