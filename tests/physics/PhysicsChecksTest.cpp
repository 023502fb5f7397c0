// Values Box2D asserts on never reach it: the body is refused with one line naming the value,
// and the world steps on. Bodies Box2D takes are made exactly as Box2D makes them.
#include "engine/core/World.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsChecks.h"
#include "physics/PhysicsTestSupport.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const float kStep = 1.0f / 60.0f;
const float kNaN = std::nanf("");
const float kInfinity = INFINITY;

class PhysicsChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        World::GetInstance()->SetupPhysics(Vector2(0.0f, -10.0f), 0);
        _bodiesBefore = CountBodies();
    }
    void TearDown() override
    {
        World::GetInstance()->GetPhysicsWorld()->SetContactListener(World::GetInstance());
        EXPECT_EQ(_bodiesBefore, CountBodies());
    }
    void Step(int steps = 10)
    {
        for (int i = 0; i < steps; ++i)
        {
            World::GetInstance()->RunPhysics(kStep);
        }
    }

    static void MakePolygon(PhysicsActor& actor, const std::vector<Vector2>& vertices)
    {
        actor.SetShapeType(PhysicsActor::SHAPETYPE_POLYGON);
        actor.SetPolygonVertices(vertices);
    }
    static std::vector<Vector2> Triangle(float x, float y, float side = 1.0f)
    {
        return {Vector2(x, y), Vector2(x + side, y), Vector2(x, y + side)};
    }

    int _bodiesBefore = 0;
};

struct Refusal
{
    const char* Name;
    std::function<void(PhysicsActor&)> Configure;
    const char* Says;
};
}

TEST_F(PhysicsChecksTest, InitPhysicsRefusesWhatBox2DWouldAssertOnWithOneErrorAndNoBody)
{
    const Refusal refusals[] = {
        {"zero box", [](PhysicsActor& a) { a.SetSize(0.0f); }, "area above 1.19209e-07; its area is 0."},
        {"box of NaN size", [](PhysicsActor& a) { a.SetSize(kNaN); }, "A box's corners must be finite"},
        {"NaN position", [](PhysicsActor& a) { a.SetPosition(kNaN, 0.0f); }, "A body's position must be finite"},
        {"NaN rotation", [](PhysicsActor& a) { a.SetRotation(kNaN); }, "A body's angle must be finite"},
        {"infinite density", [](PhysicsActor& a) { a.SetDensity(kInfinity); }, "density must be finite; inf given."},
        {"NaN friction", [](PhysicsActor& a) { a.SetFriction(kNaN); }, "friction must be finite"},
        {"collinear polygon", [](PhysicsActor& a) { MakePolygon(a, {Vector2(0, 0), Vector2(1, 0), Vector2(2, 0)}); },
         "must not lie on one line"},
        {"static collinear polygon",
         [](PhysicsActor& a) {
             a.SetDensity(0.0f);
             MakePolygon(a, {Vector2(0, 0), Vector2(1, 1), Vector2(2, 2), Vector2(3, 3)});
         },
         "must not lie on one line"},
        {"NaN vertex", [](PhysicsActor& a) { MakePolygon(a, {Vector2(0, 0), Vector2(1, kNaN), Vector2(2, 0)}); },
         "vertex 2 is (1, nan)"},
        {"vertices welded together",
         [](PhysicsActor& a) { MakePolygon(a, {Vector2(0, 0), Vector2(0.001f, 0), Vector2(0, 0.001f)}); },
         "3 vertices at least 0.0025 apart; 1 given."},
        {"thin triangle", [](PhysicsActor& a) { MakePolygon(a, {Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 1e-7f)}); },
         "A polygon's area must be above 1.19209e-07; its vertices enclose 5e-08."},
        {"triangle far from the origin", [](PhysicsActor& a) { MakePolygon(a, Triangle(1e4f, 1e4f)); },
         "rotational inertia about its centre of mass must stay above 0"},
        {"huge circle",
         [](PhysicsActor& a) {
             a.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
             a.SetSize(3e19f);
         },
         "rotational inertia"},
        {"infinite circle",
         [](PhysicsActor& a) {
             a.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
             a.SetSize(kInfinity);
         },
         "A circle's radius must be finite; inf given."},
        {"circle of overflowing density",
         [](PhysicsActor& a) {
             a.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
             a.SetDensity(3e38f);
         },
         "rotational inertia"},
    };
    for (const Refusal& refusal : refusals)
    {
        CapturingLog& log = CaptureSystemLog();
        PhysicsActor actor;
        refusal.Configure(actor);
        actor.InitPhysics();
        EXPECT_EQ(nullptr, actor.GetBody()) << refusal.Name;
        ASSERT_EQ(1u, log.Lines.size()) << refusal.Name;
        EXPECT_EQ(0u, log.Lines[0].find("ERROR: ")) << refusal.Name << ": " << log.Lines[0];
        EXPECT_NE(String::npos, log.Lines[0].find(refusal.Says)) << refusal.Name << ": " << log.Lines[0];
        EXPECT_NE(String::npos, log.Lines[0].find(". No body was created.")) << refusal.Name << ": " << log.Lines[0];
        Step(1);
    }
}

TEST_F(PhysicsChecksTest, ARefusedSecondInitKeepsTheFirstBody)
{
    PhysicsActor actor;
    actor.InitPhysics();
    b2Body* first = actor.GetBody();
    actor.SetSize(0.0f);
    actor.InitPhysics();
    EXPECT_EQ(first, actor.GetBody());
}

// What Box2D takes without asserting stays made: no mass, no area needed.
TEST_F(PhysicsChecksTest, BodiesWithoutMassNeedNoAreaAndStepOn)
{
    PhysicsActor staticZero;
    staticZero.SetSize(0.0f);
    staticZero.SetDensity(0.0f);
    staticZero.InitPhysics();
    PhysicsActor negativeZero;
    negativeZero.SetSize(0.0f);
    negativeZero.SetDensity(-1.0f);
    negativeZero.InitPhysics();
    PhysicsActor negativeCircle;
    negativeCircle.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
    negativeCircle.SetSize(-2.0f);
    negativeCircle.InitPhysics();
    PhysicsActor fixedHugeCircle;
    fixedHugeCircle.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
    fixedHugeCircle.SetSize(3e19f);
    fixedHugeCircle.SetFixedRotation(true);
    fixedHugeCircle.InitPhysics();
    std::unique_ptr<PhysicsActor> falling(MakeBox(Vector2(0.0f, 2.0f), Vector2(1.0f, 1.0f)));
    Step(60);
    for (PhysicsActor* actor : {&staticZero, &negativeZero, &negativeCircle, &fixedHugeCircle})
    {
        EXPECT_NE(nullptr, actor->GetBody());
    }
}

// Ordinary shapes, far from the origin too, are made as Box2D makes them from the same values.
TEST_F(PhysicsChecksTest, SaneBodiesAreMadeAsBox2DMakesThem)
{
    PhysicsActor box;
    box.SetPosition(2.0f, 3.0f);
    box.SetRotation(30.0f);
    box.SetSize(2.0f, 0.5f);
    box.SetDensity(2.5f);
    PhysicsActor circle;
    circle.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
    circle.SetSize(1.5f);
    PhysicsActor polygon;
    MakePolygon(polygon, {Vector2(0, 0), Vector2(2, 0), Vector2(2.5f, 1), Vector2(1, 2), Vector2(-0.5f, 1)});
    PhysicsActor farPolygon;
    MakePolygon(farPolygon, Triangle(300.0f, -300.0f));

    b2PolygonShape boxShape;
    boxShape.SetAsBox(1.0f, 0.25f);
    b2CircleShape circleShape;
    circleShape.m_radius = 0.75f;
    const b2Vec2 pentagon[] = {b2Vec2(0, 0), b2Vec2(2, 0), b2Vec2(2.5f, 1), b2Vec2(1, 2), b2Vec2(-0.5f, 1)};
    b2PolygonShape polygonShape;
    polygonShape.Set(pentagon, 5);
    const b2Vec2 farTriangle[] = {b2Vec2(300, -300), b2Vec2(301, -300), b2Vec2(300, -299)};
    b2PolygonShape farShape;
    farShape.Set(farTriangle, 3);

    struct Pair
    {
        PhysicsActor* Actor;
        const b2Shape* Shape;
        float Density;
    };
    for (const Pair& pair : {Pair{&box, &boxShape, 2.5f}, Pair{&circle, &circleShape, 1.0f},
                             Pair{&polygon, &polygonShape, 1.0f}, Pair{&farPolygon, &farShape, 1.0f}})
    {
        pair.Actor->InitPhysics();
        b2Body* made = pair.Actor->GetBody();
        ASSERT_NE(nullptr, made);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = made->GetPosition();
        def.angle = made->GetAngle();
        b2Body* direct = World::GetInstance()->GetPhysicsWorld()->CreateBody(&def);
        direct->CreateFixture(pair.Shape, pair.Density);
        EXPECT_EQ(direct->GetMass(), made->GetMass());
        EXPECT_EQ(direct->GetInertia(), made->GetInertia());
        EXPECT_EQ(direct->GetLocalCenter(), made->GetLocalCenter());
        EXPECT_EQ(pair.Shape->m_radius, made->GetFixtureList()->GetShape()->m_radius);
        World::GetInstance()->GetPhysicsWorld()->DestroyBody(direct);
    }
    EXPECT_FLOAT_EQ(2.0f, box.GetBody()->GetPosition().x);
    EXPECT_NEAR(b2_pi / 6.0f, box.GetBody()->GetAngle(), 1e-6f);
}

// A live body keeps its fixture and mass when a change can't be made, with one warning or
// error per change; negative values stay allowed.
TEST_F(PhysicsChecksTest, ChangesALiveBodyCantTakeLeaveItAsItIs)
{
    CapturingLog& log = CaptureSystemLog();
    PhysicsActor actor;
    MakePolygon(actor, Triangle(0.0f, 0.0f));
    actor.InitPhysics();
    b2Fixture* fixture = actor.GetBody()->GetFixtureList();
    const float mass = actor.GetBody()->GetMass();

    actor.SetDensity(kInfinity);
    actor.SetFriction(kNaN);
    actor.SetRestitution(-kInfinity);
    EXPECT_EQ(1.0f, fixture->GetDensity());
    EXPECT_FLOAT_EQ(0.3f, fixture->GetFriction());
    EXPECT_EQ(0.0f, fixture->GetRestitution());
    EXPECT_EQ(1, CountLines(log, "WARNING: SetDensity() had no effect. A body's density must be finite; inf given."));
    EXPECT_EQ(1, CountLines(log, "WARNING: SetFriction() had no effect."));
    EXPECT_EQ(1, CountLines(log, "WARNING: SetRestitution() had no effect."));

    const b2PolygonShape* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
    const b2Vec2 corner = shape->m_vertices[1];
    actor.SetPolygonVertices({Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 1e-7f)});
    actor.SetPolygonVertices({Vector2(0, 0), Vector2(1, 0), Vector2(2, 0)});
    EXPECT_EQ(3, shape->m_count);
    EXPECT_EQ(corner, shape->m_vertices[1]);
    EXPECT_EQ(2, CountLines(log, "ERROR: ", "The vertices were not changed."));
    EXPECT_EQ(Triangle(0.0f, 0.0f)[1], actor.GetPolygonVertices()[1]);

    // A shape Box2D takes, whose mass it can't compute about its centre: the rotation may be
    // fixed, not freed.
    actor.SetPolygonVertices(Triangle(1e4f, 1e4f));
    actor.SetFixedRotation(false);
    EXPECT_EQ(1, CountLines(log, "WARNING: SetFixedRotation() had no effect.", "rotational inertia"));
    EXPECT_EQ(mass, actor.GetBody()->GetMass());
    actor.SetFixedRotation(true);
    EXPECT_TRUE(actor.GetBody()->IsFixedRotation());
    actor.SetFixedRotation(false);
    EXPECT_TRUE(actor.GetBody()->IsFixedRotation());
    EXPECT_TRUE(actor.IsFixedRotation());
    EXPECT_EQ(2, CountLines(log, "WARNING: SetFixedRotation() had no effect."));

    actor.SetDensity(-2.0f);
    actor.SetFriction(-1.0f);
    EXPECT_EQ(-2.0f, fixture->GetDensity());
    EXPECT_EQ(-1.0f, fixture->GetFriction());
    EXPECT_EQ(7u, log.Lines.size());
    Step();
}

TEST_F(PhysicsChecksTest, ADensityThatOverflowsTheMassIsRefusedWhenTheMassIsComputed)
{
    CapturingLog& log = CaptureSystemLog();
    PhysicsActor ball;
    ball.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
    ball.InitPhysics();
    ball.SetDensity(3e38f);
    EXPECT_EQ(0u, log.Lines.size());
    ball.SetFixedRotation(false);
    EXPECT_EQ(1, CountLines(log, "WARNING: SetFixedRotation() had no effect.", "rotational inertia"));
    ball.SetFixedRotation(true);
    EXPECT_TRUE(ball.GetBody()->IsFixedRotation());
    Step();
}

namespace
{
// Deletes one actor and changes another from inside the step, as a listener may.
class DeletingListener : public b2ContactListener
{
public:
    void BeginContact(b2Contact*) override
    {
        ++contacts;
        delete doomed;
        doomed = 0;
        if (changed != 0)
            changed->SetFixedRotation(true);
    }
    PhysicsActor* doomed = 0;
    PhysicsActor* changed = 0;
    int contacts = 0;
};
}

TEST_F(PhysicsChecksTest, AnActorDeletedDuringAStepLosesItsBodyWhenTheStepEnds)
{
    DeletingListener listener;
    World::GetInstance()->GetPhysicsWorld()->SetContactListener(&listener);
    listener.doomed = MakeBox(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    std::unique_ptr<PhysicsActor> other(MakeBox(Vector2(0.5f, 0.5f), Vector2(1.0f, 1.0f)));
    listener.changed = other.get();
    const int bodies = CountBodies();
    Step(1);
    EXPECT_LE(1, listener.contacts);
    EXPECT_EQ(nullptr, listener.doomed);
    EXPECT_EQ(bodies - 1, CountBodies());
    EXPECT_TRUE(other->GetBody()->IsFixedRotation());
    Step();
}

namespace
{
// Whether Box2D's assertions end a process that makes the call: run in a child of its own.
bool Box2DAsserts(const std::function<void()>& call)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        call();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
}

void CreateOnADynamicBody(const b2Shape& shape, float density)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    world.CreateBody(&def)->CreateFixture(&shape, density);
}
}

// The checks refuse what Box2D asserts on and take what it takes: polygons near the welding
// distance, on a line or of almost no area, and shapes ever further from the body's origin.
TEST(PhysicsChecksAgreement, TheChecksRefuseExactlyWhatBox2DAssertsOn)
{
    std::mt19937 random(7);
    const float coordinates[] = {0.0f, 0.0024f, 0.0026f, 0.001f, 1e-4f, 0.5f, 1.0f, 2.0f, 1e-7f};
    int refused = 0;
    for (int i = 0; i < 150; ++i)
    {
        b2Vec2 points[b2_maxPolygonVertices];
        const int count = 3 + (int)(random() % 6);
        for (int j = 0; j < count; ++j)
        {
            const float x = coordinates[random() % 9];
            // A third of the points on the line y = x.
            points[j] = random() % 3 == 0 ? b2Vec2(x, x) : b2Vec2(x, coordinates[random() % 9]);
        }
        const bool passes = PhysicsChecks::CheckPolygonPoints(points, count).empty();
        refused += passes ? 0 : 1;
        EXPECT_EQ(!passes, Box2DAsserts([&] {
            b2PolygonShape shape;
            shape.Set(points, count);
        })) << "polygon " << i << " of " << count << " points";
    }
    EXPECT_LT(20, refused);

    int farRefused = 0;
    for (float offset : {100.0f, 300.0f, 1000.0f, 1500.0f, 2000.0f, 2500.0f, 3000.0f, 1e4f})
    {
        for (float side : {0.5f, 1.0f, 10.0f})
        {
            const b2Vec2 triangle[] = {b2Vec2(offset, offset), b2Vec2(offset + side, offset),
                                       b2Vec2(offset, offset + side)};
            b2PolygonShape shape;
            shape.Set(triangle, 3);
            const bool passes = PhysicsChecks::CheckMass({PhysicsChecks::FixtureMass{&shape, 1.0f}}, false).empty();
            farRefused += passes ? 0 : 1;
            EXPECT_EQ(!passes, Box2DAsserts([&] { CreateOnADynamicBody(shape, 1.0f); }))
                << "triangle of side " << side << " at " << offset;
        }
    }
    EXPECT_LT(3, farRefused);
    EXPECT_GT(20, farRefused);
    for (float radius : {1e18f, 1e19f, 2e19f})
    {
        b2CircleShape circle;
        circle.m_radius = radius;
        const bool passes = PhysicsChecks::CheckMass({PhysicsChecks::FixtureMass{&circle, 1.0f}}, false).empty();
        EXPECT_EQ(!passes, Box2DAsserts([&] { CreateOnADynamicBody(circle, 1.0f); })) << "circle of radius " << radius;
    }
}
