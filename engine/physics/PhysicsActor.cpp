/*
 * Keeps one actor's Box2D body settings and builds the body from them. Setters only store values
 * while there is no body. Once InitPhysics has made one, fixture values reach every fixture only
 * when PhysicsChecks finds nothing Box2D would refuse, and shape, group and placement changes are
 * refused with a warning. InitPhysics checks the world, builds the shape, lets a subclass change
 * it through InitShape, checks the whole body and only then replaces any earlier body.
 * SyncFromBody copies a pose back onto the actor, going past the guards.
 */
#include "engine/physics/PhysicsActor.h"

#include "engine/core/World.h"
#include "engine/log/CompoundLog.h"
#include "engine/physics/PhysicsChecks.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdint.h>

namespace
{
// pi/180 as a float: InitPhysics turns the actor's degrees into the radians a Box2D body angle
// takes.
const float kDegreesToRadians = 0.01745329052209854f;
// Below this a density means "never moves".
const float kStaticDensity = 1e-6f;

// The body type is chosen by the density's absolute value, so a density of -0.5 makes a dynamic
// body and one of 1e-7 a static body.
b2Vec2 ToB2(const Vector2& v) { return b2Vec2(v.X, v.Y); }

// Box2D's copy of the vertices (the first b2_maxPolygonVertices of them) in points, and what
// Box2D would refuse in them: empty when it takes them.
String ToPolygonPoints(const std::vector<Vector2>& vertices, b2Vec2* points)
{
    // Only the first b2_maxPolygonVertices points are copied, so the array can't overrun. The full
    // count still goes to the check, which refuses a longer list, so too many vertices give an
    // error, not a shortened polygon.
    for (size_t i = 0; i < vertices.size() && i < (size_t)b2_maxPolygonVertices; ++i)
    {
        points[i] = ToB2(vertices[i]);
    }
    // The size is clamped to INT_MAX before it is narrowed, so a huge size can't wrap to a small
    // or negative count that would pass.
    return PhysicsChecks::CheckPolygonPoints(points, (int)std::min<size_t>(vertices.size(), INT_MAX));
}

// A change to a live body that Box2D can't take: warned of, and not made.
bool RefuseForLiveBody(const char* call, const String& problem)
{
    // An empty problem means the live body can take the value, so false lets the caller go on.
    if (problem.empty())
    {
        return false;
    }
    CompoundLog::GetSystemLog().Printf("WARNING: %s had no effect. %s", call, problem.c_str());
    return true;
}
}

// Density 1 makes a dynamic body by default, and a box shape from the actor's size.
PhysicsActor::PhysicsActor()
    : _body(0), _density(1.0f), _friction(0.3f), _restitution(0.0f), _shapeType(SHAPETYPE_BOX),
      _isSensor(false), _groupIndex(0), _fixedRotation(false)
{
}

PhysicsActor::~PhysicsActor()
{
    DestroyBody();
    World::GetInstance()->ForgetPhysicsActor(this);
}

void PhysicsActor::DestroyBody()
{
    if (_body == 0)
    {
        return;
    }
    // The pointer to this actor that InitPhysics stored in the body's user data is cleared before
    // the body goes to the World to be destroyed.
    _body->GetUserData().pointer = 0;
    World::GetInstance()->DestroyPhysicsBody(_body);
    // Reset so that a second call returns at once and the setters see an actor without a body.
    _body = 0;
}

String PhysicsActor::GetClassName() const { return "PhysicsActor"; }

void PhysicsActor::SetFixtureValue(float& setting, float value, const char* call, const String& liveProblem,
                                   void (b2Fixture::*apply)(float))
{
    // Without a body, every value is stored unchecked, a negative density too. With one, a refused
    // value leaves both the stored setting and the fixtures unchanged.
    if (_body != 0 && RefuseForLiveBody(call, liveProblem))
    {
        return;
    }
    setting = value;
    // Runs zero times without a body; with one, the member pointer applies the value to each
    // fixture in turn.
    for (b2Fixture* fixture = _body != 0 ? _body->GetFixtureList() : 0; fixture != 0; fixture = fixture->GetNext())
    {
        (fixture->*apply)(value);
    }
}

void PhysicsActor::SetDensity(float density)
{
    // The live check refuses negatives, while before InitPhysics a negative density is stored and
    // picks a dynamic body by its size.
    SetFixtureValue(_density, density, "SetDensity()", PhysicsChecks::CheckLiveDensity(density),
                    &b2Fixture::SetDensity);
}

void PhysicsActor::SetFriction(float friction)
{
    SetFixtureValue(_friction, friction, "SetFriction()", PhysicsChecks::CheckFixtureValue("friction", friction),
                    &b2Fixture::SetFriction);
}

void PhysicsActor::SetRestitution(float restitution)
{
    SetFixtureValue(_restitution, restitution, "SetRestitution()",
                    PhysicsChecks::CheckFixtureValue("restitution", restitution), &b2Fixture::SetRestitution);
}

void PhysicsActor::SetIsSensor(bool isSensor)
{
    // A sensor flag is stored and applied with no check, since Box2D takes either value.
    _isSensor = isSensor;
    if (_body == 0)
    {
        return;
    }
    for (b2Fixture* fixture = _body->GetFixtureList(); fixture != 0; fixture = fixture->GetNext())
    {
        fixture->SetSensor(isSensor);
    }
}

void PhysicsActor::SetFixedRotation(bool fixedRotation)
{
    // The body's mass is computed again from its fixtures as they are now (a density set since
    // counts, and a shape given since): Box2D must be able to.
    if (_body != 0 && RefuseForLiveBody("SetFixedRotation()", PhysicsChecks::CheckMass(*_body, fixedRotation)))
    {
        return;
    }
    // Stored only once the check has passed, so a refused change keeps the old flag as well as the
    // body's.
    _fixedRotation = fixedRotation;
    if (_body == 0)
    {
        return;
    }
    _body->SetFixedRotation(fixedRotation);
    _body->ResetMassData();
}

bool PhysicsActor::HasPolygonFixture()
{
    // Without a body this is false, so SetPolygonVertices then checks only the count.
    for (b2Fixture* fixture = _body != 0 ? _body->GetFixtureList() : 0; fixture != 0; fixture = fixture->GetNext())
    {
        if (fixture->GetType() == b2Shape::e_polygon)
        {
            return true;
        }
    }
    return false;
}

void PhysicsActor::SetPolygonVertices(const std::vector<Vector2>& vertices)
{
    // The count always; the points themselves where a polygon is built of them now, on a live
    // body's polygon fixture (InitPhysics checks them when it builds one).
    b2Vec2 points[b2_maxPolygonVertices];
    // For example, 2 vertices fail here and nothing is stored. Four points on one line are stored
    // for an actor without a body, but refused where a polygon fixture exists.
    String problem = PhysicsChecks::CheckVertexCount(vertices.size());
    if (problem.empty() && HasPolygonFixture())
    {
        // points is filled only here, and the loop below only finds polygon fixtures when this
        // ran, so Set never reads unfilled points.
        problem = ToPolygonPoints(vertices, points);
    }
    if (!problem.empty())
    {
        CompoundLog::GetSystemLog().Printf("ERROR: %s The vertices were not changed.", problem.c_str());
        return;
    }
    _vertices = vertices;
    for (b2Fixture* fixture = _body != 0 ? _body->GetFixtureList() : 0; fixture != 0; fixture = fixture->GetNext())
    {
        if (fixture->GetType() == b2Shape::e_polygon)
        {
            // A box's fixture is also a Box2D polygon, so on a box actor with a body these
            // vertices replace the box.
            static_cast<b2PolygonShape*>(fixture->GetShape())->Set(points, (int32)vertices.size());
        }
    }
}

void PhysicsActor::WarnAfterInit(const char* call)
{
    CompoundLog::GetSystemLog().Printf(
        "WARNING: %s had no effect; don't change an actor after its physics have been initialized.", call);
}

void PhysicsActor::SetShapeType(eShapeType shapeType)
{
    // Shape, group, position and rotation all share this guard, because Box2D fixed them when the
    // body was created.
    if (_body != 0)
    {
        WarnAfterInit("SetShapeType()");
        return;
    }
    _shapeType = shapeType;
}

void PhysicsActor::SetGroupIndex(int groupIndex)
{
    if (_body != 0)
    {
        WarnAfterInit("SetGroupIndex()");
        return;
    }
    _groupIndex = groupIndex;
}

void PhysicsActor::SetPosition(float x, float y)
{
    if (_body != 0)
    {
        WarnAfterInit("SetPosition()");
        return;
    }
    // Calls the base directly; SyncFromBody does the same to get past this guard.
    Actor::SetPosition(x, y);
}

void PhysicsActor::SetPosition(const Vector2& position)
{
    SetPosition(position.X, position.Y);
}

void PhysicsActor::SetRotation(float degrees)
{
    if (_body != 0)
    {
        WarnAfterInit("SetRotation()");
        return;
    }
    Actor::SetRotation(degrees);
}

// BuildShape reads the size only inside InitPhysics, so once a body exists this changes only what
// is drawn.
void PhysicsActor::SetDrawSize(float x, float y) { Actor::SetSize(x, y); }

// These empty overrides do nothing and warn of nothing, so any completion message is never sent.
void PhysicsActor::MoveTo(const Vector2&, float, bool, String) {}

void PhysicsActor::RotateTo(float, float, bool, String) {}

void PhysicsActor::ChangeSizeTo(float, float, bool, String) {}

void PhysicsActor::ChangeSizeTo(const Vector2&, float, bool, String) {}

bool PhysicsActor::WarnWithoutBody(const char* call)
{
    // True means the caller must stop, because there is no body to push.
    if (_body != 0)
    {
        return false;
    }
    CompoundLog::GetSystemLog().Printf(
        "WARNING: %s had no effect; this actor's physics were not initialized.", call);
    return true;
}

void PhysicsActor::ApplyForce(const Vector2& force, const Vector2& point)
{
    if (WarnWithoutBody("ApplyForce()"))
    {
        return;
    }
    // The point is an offset turned into a world point. With the actor at (2, 3) and a point of
    // (0, 1), the force acts at (2, 4). The final true wakes a sleeping body.
    _body->ApplyForce(ToB2(force), ToB2(GetPosition() + point), true);
}

void PhysicsActor::ApplyLocalForce(const Vector2& force, const Vector2& point)
{
    if (WarnWithoutBody("ApplyLocalForce()"))
    {
        return;
    }
    // GetWorldVector turns the force by the body's angle. A local force of (1, 0) on a body turned
    // 90 degrees pushes along (0, 1), while the point stays an unturned world offset.
    _body->ApplyForce(_body->GetWorldVector(ToB2(force)), ToB2(GetPosition() + point), true);
}

void PhysicsActor::ApplyTorque(float torque)
{
    if (WarnWithoutBody("ApplyTorque()"))
    {
        return;
    }
    _body->ApplyTorque(torque, true);
}

void PhysicsActor::ApplyLinearImpulse(const Vector2& impulse, const Vector2& point)
{
    if (WarnWithoutBody("ApplyLinearImpulse()"))
    {
        return;
    }
    _body->ApplyLinearImpulse(ToB2(impulse), ToB2(GetPosition() + point), true);
}

void PhysicsActor::ApplyAngularImpulse(float impulse)
{
    if (WarnWithoutBody("ApplyAngularImpulse()"))
    {
        return;
    }
    _body->ApplyAngularImpulse(impulse, true);
}

bool PhysicsActor::CanBuildShape()
{
    // The world is checked first because GetPhysicsWorld's world is used right after.
    if (!World::GetInstance()->IsPhysicsSetUp())
    {
        CompoundLog::GetSystemLog().Printf("ERROR: World physics must be initialized before Actor's.");
        return false;
    }
    // The world is locked during a step, and Box2D asserts on body creation then.
    if (World::GetInstance()->GetPhysicsWorld()->IsLocked())
    {
        CompoundLog::GetSystemLog().Printf(
            "ERROR: A body can't be created while the physics world is stepping; no body was created.");
        return false;
    }
    // _shapeType can hold any int (the enum's base), so a value outside the three is refused here.
    if (_shapeType != SHAPETYPE_BOX && _shapeType != SHAPETYPE_CIRCLE && _shapeType != SHAPETYPE_POLYGON)
    {
        CompoundLog::GetSystemLog().Printf("ERROR: Invalid shape type given.");
        return false;
    }
    return true;
}

String PhysicsActor::BuildShape(b2PolygonShape& polygon, b2CircleShape& circle, b2Shape*& shape)
{
    const Vector2 size = GetSize();
    if (_shapeType == SHAPETYPE_CIRCLE)
    {
        // Only the width sets the radius: a size of (2, 4) gives radius 1, and the height is
        // ignored.
        circle.m_radius = size.X * 0.5f;
        shape = &circle;
        return String();
    }
    // shape points at the caller's locals, which must live until the fixture is created from them.
    shape = &polygon;
    if (_shapeType == SHAPETYPE_BOX)
    {
        // Half sizes: a size of (2, 4) makes a box from (-1, -2) to (1, 2) around the body's
        // origin.
        polygon.SetAsBox(size.X * 0.5f, size.Y * 0.5f);
        return String();
    }
    // Set asserts on what it can't make a polygon of: checked first.
    b2Vec2 points[b2_maxPolygonVertices];
    // On a problem the polygon stays unset while shape still points at it, and InitPhysics stops
    // on the returned text.
    const String problem = ToPolygonPoints(_vertices, points);
    if (problem.empty())
    {
        polygon.Set(points, (int32)_vertices.size());
    }
    return problem;
}


void PhysicsActor::InitPhysics()
{
    if (!CanBuildShape())
    {
        return;
    }

    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape* shape = 0;
    const String shapeProblem = BuildShape(polygon, circle, shape);
    if (!shapeProblem.empty())
    {
        CompoundLog::GetSystemLog().Printf("ERROR: %s No body was created.", shapeProblem.c_str());
        return;
    }

    b2FixtureDef fixtureDef;
    fixtureDef.shape = shape;
    fixtureDef.friction = _friction;
    fixtureDef.restitution = _restitution;
    fixtureDef.density = _density;
    fixtureDef.isSensor = _isSensor;
    // Category 1 with every mask bit set lets each fixture meet every other, leaving groupIndex to
    // decide.
    fixtureDef.filter.categoryBits = 0x0001;
    fixtureDef.filter.maskBits = 0xFFFF;
    fixtureDef.filter.groupIndex = (int16)_groupIndex;

    // fixtureDef holds the shape's pointer, so what InitShape changes is what the check and the
    // fixture see.
    InitShape(shape);

    b2BodyDef bodyDef;
    bodyDef.position = ToB2(GetPosition());
    bodyDef.angle = GetRotation() * kDegreesToRadians;
    bodyDef.fixedRotation = _fixedRotation;
    // For example, a density of 0 gives a static body and one of -2 a dynamic body.
    bodyDef.type = std::fabs(_density) >= kStaticDensity ? b2_dynamicBody : b2_staticBody;
    // DestroyBody clears this back pointer again before the body is destroyed.
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(this);

    // Checked after InitShape, which may have changed the shape.
    const String problem = PhysicsChecks::CheckBody(bodyDef, fixtureDef);
    if (!problem.empty())
    {
        CompoundLog::GetSystemLog().Printf("ERROR: %s No body was created.", problem.c_str());
        return;
    }

    // A second run replaces the body instead of leaving the first one in the world.
    DestroyBody();
    _body = World::GetInstance()->GetPhysicsWorld()->CreateBody(&bodyDef);
    // On a dynamic body with a density above 0 this computes the mass, which CheckBody's CheckMass
    // has already passed.
    _body->CreateFixture(&fixtureDef);

    CustomInitPhysics();
}

void PhysicsActor::CustomInitPhysics() {}

void PhysicsActor::InitShape(b2Shape*) {}

void PhysicsActor::SyncFromBody(float x, float y, float degrees)
{
    // Base setters are used so the guards that refuse placement changes after InitPhysics don't
    // block the body's own pose.
    Actor::SetPosition(x, y);
    // Bodies that spin for long build up huge angles; fmod first so the loops stay short.
    degrees = std::fmod(degrees, 360.0f);
    while (degrees > 180.0f)
    {
        degrees -= 360.0f;
    }
    while (degrees < -180.0f)
    {
        degrees += 360.0f;
    }
    Actor::SetRotation(degrees);
}
