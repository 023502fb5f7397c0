// Values Box2D asserts on never reach it (each refusal is tried from a script in
// scripting/PhysicsScriptTest.cpp), and the checks agree with Box2D's own assertions. Bodies
// Box2D takes are made exactly as Box2D makes them.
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
#include <tuple>
#include <unistd.h>

namespace
{
const float kStep = 1.0f / 60.0f;
const float kNaN = std::nanf("");
const float kInfinity = INFINITY;

// Settings for a circle of the size (and density), or a polygon of the corners.
typedef std::function<void(PhysicsActor&)> Settings;
Settings Circle(float size, float density = 1.0f)
{
    return [=](PhysicsActor& a) {
        a.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
        a.SetSize(size);
        a.SetDensity(density);
    };
}
Settings Polygon(const std::vector<Vector2>& vertices)
{
    return [=](PhysicsActor& a) {
        a.SetShapeType(PhysicsActor::SHAPETYPE_POLYGON);
        a.SetPolygonVertices(vertices);
    };
}
std::vector<Vector2> Triangle(float x, float y)
{
    return {Vector2(x, y), Vector2(x + 1.0f, y), Vector2(x, y + 1.0f)};
}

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

    int _bodiesBefore = 0;
};
}

// What Box2D takes stays made as Box2D makes it from the same values: ordinary shapes, far from
// the origin too, and bodies without mass, which need no area.
TEST_F(PhysicsChecksTest, WhatBox2DTakesIsMadeAsBox2DMakesIt)
{
    b2PolygonShape box;
    box.SetAsBox(1.0f, 0.25f);
    b2CircleShape circle;
    circle.m_radius = 0.75f;
    const b2Vec2 pentagon[] = {b2Vec2(0, 0), b2Vec2(2, 0), b2Vec2(2.5f, 1), b2Vec2(1, 2), b2Vec2(-0.5f, 1)};
    b2PolygonShape polygon;
    polygon.Set(pentagon, 5);
    const b2Vec2 farTriangle[] = {b2Vec2(300, -300), b2Vec2(301, -300), b2Vec2(300, -299)};
    b2PolygonShape far;
    far.Set(farTriangle, 3);
    const std::tuple<Settings, const b2Shape*, float> sane[] = {
        {[](PhysicsActor& a) {
             a.SetSize(2.0f, 0.5f);
             a.SetDensity(2.5f);
         },
         &box, 2.5f},
        {Circle(1.5f), &circle, 1.0f},
        {Polygon({Vector2(0, 0), Vector2(2, 0), Vector2(2.5f, 1), Vector2(1, 2), Vector2(-0.5f, 1)}), &polygon, 1.0f},
        {Polygon(Triangle(300.0f, -300.0f)), &far, 1.0f},
    };
    for (const auto& made : sane)
    {
        PhysicsActor actor;
        std::get<0>(made)(actor);
        actor.SetPosition(2.0f, 3.0f);
        actor.SetRotation(30.0f);
        actor.InitPhysics();
        ASSERT_NE(nullptr, actor.GetBody());
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* direct = World::GetInstance()->GetPhysicsWorld()->CreateBody(&def);
        direct->CreateFixture(std::get<1>(made), std::get<2>(made));
        EXPECT_EQ(direct->GetMass(), actor.GetBody()->GetMass());
        EXPECT_EQ(direct->GetInertia(), actor.GetBody()->GetInertia());
        EXPECT_EQ(direct->GetLocalCenter(), actor.GetBody()->GetLocalCenter());
        EXPECT_EQ(std::get<1>(made)->m_radius, actor.GetBody()->GetFixtureList()->GetShape()->m_radius);
        EXPECT_EQ(b2Vec2(2.0f, 3.0f), actor.GetBody()->GetPosition());
        EXPECT_NEAR(b2_pi / 6.0f, actor.GetBody()->GetAngle(), 1e-6f);
        World::GetInstance()->GetPhysicsWorld()->DestroyBody(direct);
    }

    // Without a mass, nothing needs an area, and a density that isn't finite makes a static
    // body (|NaN| is no size); the largest shape allowed, without a mass too.
    const Settings massless[] = {
        [](PhysicsActor& a) {
            a.SetSize(0.0f);
            a.SetDensity(0.0f);
        },
        [](PhysicsActor& a) {
            a.SetSize(0.0f);
            a.SetDensity(-1.0f);
        },
        Circle(-2.0f),
        [](PhysicsActor& a) { a.SetDensity(kNaN); },
        [](PhysicsActor& a) {
            Circle(2.0f * PhysicsChecks::kMaxShapeExtent)(a);
            a.SetFixedRotation(true);
        },
    };
    // Each steps beside a body falling onto it.
    CapturingLog& log = CaptureSystemLog();
    std::unique_ptr<PhysicsActor> falling(MakeBox(Vector2(0.0f, 2.0f), Vector2(1.0f, 1.0f)));
    for (const Settings& settings : massless)
    {
        PhysicsActor actor;
        settings(actor);
        actor.InitPhysics();
        ASSERT_NE(nullptr, actor.GetBody());
        if (std::isnan(actor.GetDensity()))
        {
            EXPECT_EQ(b2_staticBody, actor.GetBody()->GetType());
        }
        Step(10);
    }

    // A polygon just above Box2D's smallest area, with a mass; a ground of a million units and
    // an octagon of a hundred thousand, which a box falls onto.
    PhysicsActor thin;
    Polygon({Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 2.5e-7f)})(thin);
    thin.InitPhysics();
    EXPECT_NE(nullptr, thin.GetBody());
    PhysicsActor ground, octagon;
    ground.SetSize(1e6f, 1.0f);
    ground.SetPosition(0.0f, -3.0f);
    ground.SetDensity(0.0f);
    std::vector<Vector2> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(Vector2(1e5f * std::cos(i * b2_pi / 4.0f), 1e5f * std::sin(i * b2_pi / 4.0f)));
    Polygon(corners)(octagon);
    octagon.SetPosition(0.0f, -1e5f - 10.0f);
    for (PhysicsActor* big : {&ground, &octagon})
    {
        big->InitPhysics();
        EXPECT_NE(nullptr, big->GetBody());
    }
    Step(60);
    EXPECT_EQ(0u, log.Lines.size());
}

// A live body keeps its fixture and mass when a change can't be made, with one warning or
// error per change; negative values stay allowed.
TEST_F(PhysicsChecksTest, ChangesALiveBodyCantTakeLeaveItAsItIs)
{
    CapturingLog& log = CaptureSystemLog();
    PhysicsActor actor;
    Polygon(Triangle(0.0f, 0.0f))(actor);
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

    // A shape beyond the largest allowed extent; a density below 0 (Box2D's fixture asserts on
    // it), while other negative values are still written.
    const b2Vec2 farCorner = shape->m_vertices[1];
    actor.SetPolygonVertices({Vector2(-1, -1), Vector2(2.0f * PhysicsChecks::kMaxShapeExtent, -1), Vector2(-1, 1)});
    EXPECT_EQ(farCorner, shape->m_vertices[1]);
    EXPECT_EQ(1, CountLines(log, "ERROR: A shape must reach no further than 1e+08 units from its body's origin; "
                                 "this one reaches 2e+08. The vertices were not changed."));
    actor.SetDensity(-1e-30f);
    actor.SetFriction(-1.0f);
    EXPECT_EQ(1.0f, fixture->GetDensity());
    EXPECT_EQ(1, CountLines(log, "WARNING: SetDensity() had no effect. A live body's density must not be negative; "
                                 "-1e-30 given."));
    EXPECT_EQ(-1.0f, fixture->GetFriction());
    EXPECT_EQ(9u, log.Lines.size());

    // A circle has no polygon to build: its vertices are only stored (their count checked).
    PhysicsActor circle;
    Circle(1.0f)(circle);
    circle.InitPhysics();
    circle.SetPolygonVertices({Vector2(0, 0), Vector2(1, 0), Vector2(2, 0)});
    EXPECT_EQ(Vector2(2, 0), circle.GetPolygonVertices()[2]);
    circle.SetPolygonVertices({Vector2(0, 0), Vector2(1, 0)});
    EXPECT_EQ(3u, circle.GetPolygonVertices().size());
    EXPECT_EQ(10u, log.Lines.size());
    Step();
}

namespace
{
// Deletes one actor, changes another and makes a third from inside the step, as a listener may.
class DeletingListener : public b2ContactListener
{
public:
    void BeginContact(b2Contact*) override
    {
        ++contacts;
        delete doomed;
        doomed = 0;
        changed->SetFixedRotation(true);
        made.InitPhysics();
    }
    PhysicsActor* doomed = 0;
    PhysicsActor* changed = 0;
    PhysicsActor made;
    int contacts = 0;
};
}

// The body of an actor deleted during a step goes when it ends; a body made during it is
// refused (Box2D's world is locked).
TEST_F(PhysicsChecksTest, AnActorDeletedDuringAStepLosesItsBodyWhenTheStepEnds)
{
    CapturingLog& log = CaptureSystemLog();
    DeletingListener listener;
    World::GetInstance()->GetPhysicsWorld()->SetContactListener(&listener);
    listener.doomed = MakeBox(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    std::unique_ptr<PhysicsActor> other(MakeBox(Vector2(0.5f, 0.5f), Vector2(1.0f, 1.0f)));
    listener.changed = other.get();
    const int bodies = CountBodies();
    Step(1);
    EXPECT_EQ(1, listener.contacts);
    EXPECT_EQ(nullptr, listener.doomed);
    EXPECT_EQ(bodies - 1, CountBodies());
    EXPECT_TRUE(other->GetBody()->IsFixedRotation());
    EXPECT_EQ(nullptr, listener.made.GetBody());
    EXPECT_EQ(1, CountLines(log, "ERROR: A body can't be created while the physics world is stepping; no body was "
                                 "created."));
    Step();
}

namespace
{
// The status of a child process of its own that makes the call, its errors silenced.
int StatusOfCallInChild(const std::function<void()>& call)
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
    return status;
}

// Whether Box2D's assertions end a process that makes the call.
bool Box2DAsserts(const std::function<void()>& call)
{
    const int status = StatusOfCallInChild(call);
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

    // Triangles ever further from the body's origin, and huge circles.
    std::vector<std::unique_ptr<b2Shape>> shapes;
    for (float offset : {100.0f, 300.0f, 1000.0f, 1500.0f, 2000.0f, 2500.0f, 3000.0f, 1e4f})
    {
        for (float side : {0.5f, 1.0f, 10.0f})
        {
            const b2Vec2 triangle[] = {b2Vec2(offset, offset), b2Vec2(offset + side, offset),
                                       b2Vec2(offset, offset + side)};
            shapes.emplace_back(new b2PolygonShape());
            static_cast<b2PolygonShape*>(shapes.back().get())->Set(triangle, 3);
        }
    }
    for (float radius : {1e18f, 1e19f, 2e19f})
    {
        shapes.emplace_back(new b2CircleShape());
        shapes.back()->m_radius = radius;
    }
    refused = 0;
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        const b2Shape& shape = *shapes[i];
        const bool passes = PhysicsChecks::CheckMass({PhysicsChecks::FixtureMass{&shape, 1.0f}}, false).empty();
        refused += passes ? 0 : 1;
        EXPECT_EQ(!passes, Box2DAsserts([&] { CreateOnADynamicBody(shape, 1.0f); })) << "shape " << i;
    }
    EXPECT_LT(3, refused);
    EXPECT_GT(20, refused);
}

namespace
{
// An actor whose shape reaches exactly extent from its body's origin, of a random kind: a box
// (its other half size anywhere from 0.5 up), a circle, or, from kind 2 up, a polygon: regular
// and turned at random, or a long thin triangle.
void ShapeOfExtent(PhysicsActor& actor, float extent, std::mt19937& random, int firstKind = 0)
{
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    switch (firstKind + random() % (4 - firstKind))
    {
    case 0:
        actor.SetSize(2.0f * extent, 2.0f * std::pow(extent / 0.5f, unit(random)) * 0.5f);
        break;
    case 1:
        actor.SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
        actor.SetSize(2.0f * extent);
        break;
    case 2:
    {
        // Scaled so that its furthest corner lies at the extent.
        const float turn = unit(random) * b2_pi, step = 2.0f * b2_pi / (3 + random() % 6);
        std::vector<Vector2> polygon;
        float reach = 0.0f;
        for (float angle = turn; angle < turn + 2.0f * b2_pi - 1e-3f; angle += step)
        {
            polygon.push_back(Vector2(std::cos(angle), std::sin(angle)));
            reach = std::max({reach, std::fabs(polygon.back().X), std::fabs(polygon.back().Y)});
        }
        for (Vector2& corner : polygon)
            corner = corner * (extent / reach);
        Polygon(polygon)(actor);
        break;
    }
    default:
        Polygon({Vector2(-1, -1), Vector2(extent, -1), Vector2(-1, 1)})(actor);
    }
}

// Ordinary bodies where a large shape meets them: inside it at the origin, resting on its
// surface and falling onto a ground below it.
void AddOrdinaryBodies(std::vector<std::unique_ptr<PhysicsActor>>& bodies)
{
    bodies.emplace_back(MakeBox(Vector2(0.0f, -3.0f), Vector2(40.0f, 1.0f), 0.0f));
    bodies.emplace_back(MakeBox(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)));
    bodies.emplace_back(new PhysicsActor());
    bodies.back()->SetShapeType(PhysicsActor::SHAPETYPE_CIRCLE);
    bodies.back()->SetPosition(0.3f, 0.5f);
    bodies.back()->InitPhysics();
    bodies.emplace_back(MakeBox(Vector2(0.0f, 2.0f), Vector2(0.5f, 2.0f), 3.0f));
}
}

// Shapes just within the largest extent allowed are made and step among ordinary bodies
// without an assertion, static or moving, made first or last, or given to a live body; those
// just beyond it are refused, whatever their density.
TEST(PhysicsChecksAgreement, ShapesWithinTheLargestExtentStepAndThoseBeyondAreRefused)
{
    World::GetInstance()->SetupPhysics(Vector2(0.0f, -10.0f), 0);
    CapturingLog& log = CaptureSystemLog();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float densities[] = {0.0f, 1e-10f, 1e-3f, 1.0f, -1.0f, 1e3f};
    const float bound = PhysicsChecks::kMaxShapeExtent;
    for (int i = 0; i < 60; ++i)
    {
        const float density = densities[random() % 6];
        const bool fixedRotation = random() % 2 == 0;
        const bool largeFirst = random() % 2 == 0;
        const bool live = random() % 3 == 0;
        std::mt19937 shapes(random());
        const float within = bound * (0.5f + 0.5f * unit(random));
        const float beyond = bound * (1.01f + unit(random));

        PhysicsActor refused;
        refused.SetDensity(density);
        ShapeOfExtent(refused, beyond, shapes);
        refused.InitPhysics();
        EXPECT_EQ(nullptr, refused.GetBody()) << "case " << i << ": extent " << beyond;

        const int status = StatusOfCallInChild([&] {
            std::vector<std::unique_ptr<PhysicsActor>> bodies;
            if (!largeFirst)
                AddOrdinaryBodies(bodies);
            PhysicsActor large;
            large.SetDensity(density);
            large.SetFixedRotation(fixedRotation);
            large.SetPosition(0.0f, -1.0f);
            if (live)
            {
                large.SetShapeType(PhysicsActor::SHAPETYPE_POLYGON);
                large.SetPolygonVertices({Vector2(-1, -1), Vector2(1, -1), Vector2(0, 1)});
                large.InitPhysics();
            }
            // A live body's size is only drawn: it takes a large shape as a polygon.
            ShapeOfExtent(large, within, shapes, live ? 2 : 0);
            if (!live)
                large.InitPhysics();
            if (large.GetBody() == nullptr)
                _exit(3);
            if (largeFirst)
                AddOrdinaryBodies(bodies);
            for (int step = 0; step < 300; ++step)
                World::GetInstance()->RunPhysics(kStep);
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "case " << i << ": extent " << within << ", density " << density << ", status " << status;
    }
    EXPECT_EQ(60, CountLines(log, "ERROR: A shape must reach no further than 1e+08 units from its body's origin"));
}
