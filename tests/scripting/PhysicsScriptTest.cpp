/*
 * Runs console lines whose physics values are out of range on a fresh PhysicsActor and ticks the
 * world five times. Each line must leave exactly one log line that contains the expected text; the
 * actor is then destroyed. Most expectations are whole messages, and later entries give only a
 * fragment for a wording already pinned. Finally, a body whose second InitPhysics is refused must
 * still fall under gravity.
 */
#include "scripting/ScriptTestSupport.h"

#include "engine/core/World.h"
#include "support/SystemLogCapture.h"

#include <chrono>
#include <thread>
#include <utility>

// Lines a script author types into the console, with values Box2D would have ended the game
// on: each makes one error or warning line that names what is wrong, and the game runs on and
// still simulates.
TEST_F(ScriptTest, PhysicsValuesBox2DCantTakeAreRefusedAndTheGameRunsOn)
{
    StartScripts();
    // The prefix reassigns W, V and p on every line, so each case works on a new actor in a world
    // set up again.
    const String start = "W = zarvo.World_GetInstance() V = zarvo.Vector2 W:SetupPhysics() p = zarvo.PhysicsActor() ";
    const String noBody = " No body was created.";
    // Each pair holds a script line and a substring of its single log line; noBody marks cases
    // where no body may exist afterwards. Worked values: SetSize(1e-4) gives area 1e-4 squared,
    // 1e-08. SetSize(1/0) puts the corner at (-inf, -inf), half the size negated. SetSize(1e20)
    // reaches half the side, 5e+19. The polygon (0,0),(1,0),(0.5,1e-7) encloses 0.5 * 1 * 1e-7 =
    // 5e-08.
    const std::pair<const char*, String> lines[] = {
        {"p:SetSize(0) p:InitPhysics() W:Add(p)", "ERROR: A shape with a density must have an area above 1.19209e-07; "
                                                  "its area is 0." + noBody},
        {"p:SetSize(-1) p:InitPhysics() W:Add(p)", "its area is 0."},
        {"p:SetSize(1e-4) p:InitPhysics() W:Add(p)", "its area is 1e-08."},
        {"p:SetSize(0/0) p:InitPhysics() W:Add(p)", "ERROR: A box's corners must be finite"},
        {"p:SetSize(1/0) p:InitPhysics() W:Add(p)", "(-inf, -inf) given." + noBody},
        {"p:SetPosition(0/0, 0) p:InitPhysics() W:Add(p)", "ERROR: A body's position must be finite"},
        {"p:SetPosition(1/0, 0) p:InitPhysics() W:Add(p)", "(inf, 0) given." + noBody},
        {"p:SetRotation(0/0) p:InitPhysics() W:Add(p)", "ERROR: A body's angle must be finite"},
        {"p:SetFriction(0/0) p:InitPhysics()", "ERROR: A body's friction must be finite"},
        {"p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(1,0),V(2,0)}) p:InitPhysics()",
         "ERROR: A polygon's vertices must not lie on one line; the 3 given make no convex polygon." + noBody},
        {"p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(1,1/0),V(2,0)}) p:InitPhysics()",
         "ERROR: A polygon's vertices must be finite; vertex 2 is (1, inf)." + noBody},
        {"p:SetDensity(0) p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(1,0),V(2,0)}) p:InitPhysics()",
         "must not lie on one line"},
        {"p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(0,0),V(0,0)}) p:InitPhysics()",
         "ERROR: A polygon needs 3 vertices at least 0.0025 apart; 1 given." + noBody},
        {"p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(0.001,0),V(0,0.001)}) p:InitPhysics()", "; 1 given."},
        {"p:SetShapeType(2) p:SetPolygonVertices({V(0,0),V(1,0),V(0.5,1e-7)}) p:InitPhysics()",
         "ERROR: A polygon's area must be above 1.19209e-07; its vertices enclose 5e-08." + noBody},
        {"p:InitPhysics() W:Add(p) p:SetPolygonVertices({V(0,0),V(1,0),V(2,0)})",
         "must not lie on one line; the 3 given make no convex polygon. The vertices were not changed."},
        {"p:SetShapeType(2) p:SetPolygonVertices({V(3e3,3e3),V(3e3+1,3e3),V(3e3,3e3+1)}) p:InitPhysics()",
         "ERROR: A body's rotational inertia about its centre of mass must stay above 0; it comes to 0"},
        {"p:InitPhysics() W:Add(p) p:SetPolygonVertices({V(1e4,1e4),V(1e4+1,1e4),V(1e4,1e4+1)}) "
         "p:SetFixedRotation(false)",
         "WARNING: SetFixedRotation() had no effect. A body's rotational inertia"},
        {"p:SetSize(1e20) p:SetDensity(0) p:InitPhysics() W:Add(p)",
         "ERROR: A shape must reach no further than 1e+08 units from its body's origin; this one reaches 5e+19." +
             noBody},
        {"p:SetShapeType(1) p:SetDensity(3e38) p:InitPhysics()", "rotational inertia about its centre of mass"},
        {"p:SetShapeType(1) p:SetSize(1/0) p:InitPhysics()", "ERROR: A circle's radius must be finite; inf given."},
        {"p:SetDensity(1/0) p:InitPhysics()", "ERROR: A body's density must be finite; inf given." + noBody},
        {"p:SetShapeType(1) p:InitPhysics() W:Add(p) p:SetDensity(1/0) p:SetFixedRotation(false)",
         "WARNING: SetDensity() had no effect. A body's density must be finite; inf given."},
    };
    CapturingLog& log = SystemLogCapture();
    for (const auto& line : lines)
    {
        // Cleared per case so the count checks only this line's output.
        log.Lines.clear();
        // A refused value must not raise a script error; Run returns "" on success.
        EXPECT_EQ("", Run(start + line.first)) << line.first;
        // Lets any message produced while simulating be logged before the lines are counted.
        for (int i = 0; i < 5; ++i)
            World::GetInstance()->Tick(true);
        // Exactly one line is required, so a message repeated on each tick also fails.
        ASSERT_EQ(1u, log.Lines.size()) << line.first;
        EXPECT_NE(String::npos, log.Lines[0].find(line.second)) << log.Lines[0];
        // Destroyed so the body does not stay in the world for the next case.
        EXPECT_EQ("", Run("p:Destroy()")) << line.first;
    }

    // A second run refused keeps the body of the first, and a sane body still falls.
    EXPECT_EQ("", Run(start + "p:SetPosition(0, 10) p:InitPhysics() W:Add(p) p:SetSize(0) p:InitPhysics()"));
    for (int i = 0; i < 20; ++i)
    {
        // Spaces the 20 ticks 10 ms apart, about 0.2 s in all, giving the body time to drop below
        // its start at y = 10.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        World::GetInstance()->Tick(true);
    }
    // Eval returns the script value as text, hence "true".
    EXPECT_EQ("true", Eval("p:GetPosition().Y < 10"));
    EXPECT_EQ("", Run("p:Destroy()"));
    World::GetInstance()->Tick(true);
}
