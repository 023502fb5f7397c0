#pragma once

#include "engine/util/StringTypes.h"

#include <vector>

class b2Body;
class b2Shape;
struct b2BodyDef;
struct b2FixtureDef;
struct b2Vec2;

// What Box2D asserts on, checked before the engine hands it a value. Box2D's library keeps its
// assertions, so a value it asserts on ends the program: each check here says whether Box2D
// takes a value, using Box2D's own arithmetic, and refuses nothing it takes. Each returns an
// empty string when the value passes, or what is wrong with it, naming the value, for a log
// line the caller completes with what it did instead. No check keeps a pointer it is given.
namespace PhysicsChecks
{
// A body's definition: position and angle finite. (Box2D also asserts on its velocities and
// dampings, which the engine leaves at Box2D's defaults.)
String CheckBodyDef(const b2BodyDef& def);

// A fixture's density, friction and restitution: finite.
String CheckFixtureDef(const b2FixtureDef& def);

// One number a script sets on a live fixture ("density", "friction", ...): finite.
String CheckFixtureValue(const char* what, float value);

// A shape's own numbers: a circle's radius and centre, a polygon's vertices, finite.
String CheckShape(const b2Shape& shape);

// What b2PolygonShape::Set takes: 3 to b2_maxPolygonVertices finite points, at least 3 left
// after points closer than half a linear slop are welded, a convex hull of at least 3 of them,
// and a centroid area above b2_epsilon.
String CheckPolygonPoints(const b2Vec2* points, int count);

// A shape with the density of the fixture that holds it, as a body's mass sees it.
struct FixtureMass
{
    const b2Shape* Shape;
    float Density;
};

// What b2Body::ResetMassData takes on a dynamic body with these fixtures: a polygon of a
// fixture whose density isn't 0 has an area above b2_epsilon, and unless the rotation is fixed,
// a positive sum of inertias stays positive once moved to the centre of mass (computed in float
// as Box2D computes it). The shapes must pass CheckShape.
String CheckMass(const std::vector<FixtureMass>& fixtures, bool fixedRotation);

// CheckMass for the body's own fixtures, with the fixed rotation asked for. Empty for a body
// that isn't dynamic: Box2D gives those no mass.
String CheckMass(const b2Body& body, bool fixedRotation);
}
