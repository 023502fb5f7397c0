#include "scripting/ScriptTestSupport.h"

#include "engine/core/World.h"
#include "support/SystemLogCapture.h"

#include <chrono>
#include <thread>

// Lines a script author types into the console, with values Box2D would have ended the game
// on: each makes one error or warning line, and the game runs on and still simulates.
TEST_F(ScriptTest, PhysicsValuesBox2DCantTakeAreRefusedAndTheGameRunsOn)
{
    StartScripts();
    const String start = "W = zarvo.World_GetInstance() V = zarvo.Vector2 W:SetupPhysics() p = zarvo.PhysicsActor() ";
    const char* lines[] = {
        "p:SetSize(0) p:InitPhysics() W:Add(p)",
        "p:SetSize(-1) p:InitPhysics() W:Add(p)",
        "p:SetSize(1e-4) p:InitPhysics() W:Add(p)",
        "p:SetSize(0/0) p:InitPhysics() W:Add(p)",
        "p:SetSize(1/0) p:InitPhysics() W:Add(p)",
        "p:SetPosition(0/0, 0) p:InitPhysics() W:Add(p)",
        "p:SetPosition(1/0, 0) p:InitPhysics() W:Add(p)",
        "p:SetRotation(0/0) p:InitPhysics() W:Add(p)",
        "p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(1,0),V(2,0)}) p:InitPhysics()",
        "p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(1,0/0),V(2,0)}) p:InitPhysics()",
        "p:SetDensity(0) p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(1,0),V(2,0)}) p:InitPhysics()",
        "p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(0,0),V(0,0)}) p:InitPhysics()",
        "p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(0.001,0),V(0,0.001)}) p:InitPhysics()",
        "p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(1,0),V(0.5,1e-7)}) p:InitPhysics()",
        "p:InitPhysics() W:Add(p) p:SetPolygonVertices({V(0,0),V(1,0),V(2,0)})",
        "p:SetShapeType(2) p:SetPolygonVertices({V(3e3,3e3),V(3e3+1,3e3),V(3e3,3e3+1)}) p:InitPhysics()",
        "p:InitPhysics() W:Add(p) p:SetPolygonVertices({V(1e4,1e4),V(1e4+1,1e4),V(1e4,1e4+1)}) "
        "p:SetFixedRotation(false)",
        "p:SetShapeType(1) p:SetSize(1e20) p:InitPhysics()",
        "p:SetShapeType(1) p:SetSize(1/0) p:InitPhysics()",
        "p:SetDensity(1/0) p:InitPhysics()",
        "p:SetShapeType(1) p:InitPhysics() W:Add(p) p:SetDensity(1/0) p:SetFixedRotation(false)",
    };
    CapturingLog& log = SystemLogCapture();
    for (const char* line : lines)
    {
        log.Lines.clear();
        EXPECT_EQ("", Run(start + line)) << line;
        for (int i = 0; i < 5; ++i)
            World::GetInstance()->Tick(true);
        EXPECT_EQ(1, CountLines(log, "ERROR: ") + CountLines(log, "WARNING: ")) << line;
        EXPECT_EQ("", Run("p:Destroy()")) << line;
    }

    // A sane body still falls.
    EXPECT_EQ("", Run(start + "p:SetPosition(0, 10) p:InitPhysics() W:Add(p)"));
    for (int i = 0; i < 20; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        World::GetInstance()->Tick(true);
    }
    EXPECT_EQ("true", Eval("p:GetPosition().Y < 10"));
    EXPECT_EQ("", Run("p:Destroy()"));
    World::GetInstance()->Tick(true);
}
