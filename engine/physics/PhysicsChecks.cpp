/*
 * Answers, before a value reaches Box2D, whether Box2D would take it, by repeating Box2D's own
 * steps. Each check returns an empty String or a message naming the value, and First chains checks
 * so the earliest failing one is reported. Polygon points go through count, finiteness, welding, a
 * gift-wrapped hull, a fanned area and the extent, in that order. Mass checks sum each fixture's
 * ComputeMass the way b2Body::ResetMassData does, then test the inertia about the centre.
 * CheckBody combines the shape, fixture, placement and mass checks for a body with one fixture.
 */
#include "engine/physics/PhysicsChecks.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace
{
// Box2D welds polygon points closer than this to each other.
const float kWeldDistanceSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);

String Format(const char* format, ...)
{
    // vsnprintf truncates a longer message to 255 characters and always ends it with a terminator.
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

bool IsFinite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

String CheckFinite(const char* what, const b2Vec2& v)
{
    return IsFinite(v) ? String() : Format("%s must be finite; (%g, %g) given.", what, v.x, v.y);
}

String CheckFinite(const char* what, float value)
{
    return std::isfinite(value) ? String() : Format("%s must be finite; %g given.", what, value);
}

// The first problem of two checks, in order.
String First(const String& a, const String& b) { return a.empty() ? b : a; }

// The points left once those closer than half a linear slop to an earlier one are dropped,
// as b2PolygonShape::Set welds them.
int Weld(const b2Vec2* points, int count, b2Vec2* welded)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        for (int j = 0; j < kept && unique; ++j)
        {
            // Each point is compared only with points already kept, so of two close points the
            // earlier one survives.
            unique = b2DistanceSquared(points[i], welded[j]) >= kWeldDistanceSquared;
        }
        if (unique)
        {
            welded[kept++] = points[i];
        }
    }
    return kept;
}

// The convex hull by gift wrapping, in b2PolygonShape::Set's order and arithmetic, so that it
// keeps exactly the points Box2D keeps. 0 when Box2D would find no closed hull within its
// vertex limit.
int WrapHull(const b2Vec2* ps, int n, b2Vec2* hullPoints)
{
    // Starts from the point with the largest x, taking the lowest y on a tie, which always lies on
    // the hull.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i)
    {
        const float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y))
        {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    for (int ih = i0;;)
    {
        // A wrap that hasn't closed after b2_maxPolygonVertices corners gives 0, which the caller
        // reports as no convex polygon.
        if (m >= b2_maxPolygonVertices)
        {
            return 0;
        }
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j)
        {
            // The first candidate must differ from the current corner, so index 0 is swapped for j
            // when it is the corner.
            if (ie == ih)
            {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            const float c = b2Cross(r, v);
            // A negative cross product puts j clockwise of the candidate, so j replaces it. On a
            // tie the farther point wins, which skips points in the middle of an edge.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared()))
            {
                ie = j;
            }
        }
        ++m;
        ih = ie;
        // The hull is closed once the wrap comes back to its starting point.
        if (ie == i0)
        {
            break;
        }
    }
    for (int i = 0; i < m; ++i)
    {
        hullPoints[i] = ps[hull[i]];
    }
    return m;
}

// A polygon's area as Box2D's centroid and mass computations sum it: triangles fanned from
// the first vertex.
float FannedArea(const b2Vec2* vs, int count)
{
    const b2Vec2 s = vs[0];
    float area = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const b2Vec2 e1 = vs[i] - s;
        const b2Vec2 e2 = i + 1 < count ? vs[i + 1] - s : vs[0] - s;
        // Each term is half a cross product. For the unit square (0,0), (1,0), (1,1), (0,1) the
        // terms sum to an area of 1.
        area += 0.5f * b2Cross(e1, e2);
    }
    return area;
}

String CheckExtent(float extent)
{
    return extent <= PhysicsChecks::kMaxShapeExtent
               ? String()
               : Format("A shape must reach no further than %g units from its body's origin; this one reaches %g.",
                        PhysicsChecks::kMaxShapeExtent, extent);
}

// How far the polygon's vertices reach along either axis.
float PolygonExtent(const b2Vec2* vertices, int count)
{
    float extent = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        // The largest absolute coordinate, not a distance: a vertex at (3, -5) reaches 5.
        extent = std::max(extent, std::max(std::fabs(vertices[i].x), std::fabs(vertices[i].y)));
    }
    return extent;
}

float ShapeExtent(const b2Shape& shape)
{
    if (shape.GetType() == b2Shape::e_circle)
    {
        const b2CircleShape& circle = static_cast<const b2CircleShape&>(shape);
        // A circle centred at (1, -2) with radius 0.5 reaches 2.5.
        return std::max(std::fabs(circle.m_p.x), std::fabs(circle.m_p.y)) + std::fabs(circle.m_radius);
    }
    if (shape.GetType() == b2Shape::e_polygon)
    {
        const b2PolygonShape& polygon = static_cast<const b2PolygonShape&>(shape);
        return PolygonExtent(polygon.m_vertices, polygon.m_count);
    }
    // Any other shape type reaches 0 and so passes the extent check.
    return 0.0f;
}

String CheckFinite(const b2BodyDef& def)
{
    return First(CheckFinite("A body's position", def.position), CheckFinite("A body's angle", def.angle));
}

// A density that isn't finite breaks a mass; a body without one never reads it.
String CheckFixtureDef(const b2FixtureDef& def, bool hasMass)
{
    // A static body with a density that isn't finite passes, since only a body with mass checks
    // the density.
    return First(hasMass ? PhysicsChecks::CheckFixtureValue("density", def.density) : String(),
                 First(PhysicsChecks::CheckFixtureValue("friction", def.friction),
                       PhysicsChecks::CheckFixtureValue("restitution", def.restitution)));
}

String CheckArea(const b2Shape& shape)
{
    if (shape.GetType() != b2Shape::e_polygon)
    {
        return String();
    }
    const b2PolygonShape& polygon = static_cast<const b2PolygonShape&>(shape);
    // With fewer than 3 vertices the area counts as 0 and is refused.
    const float area = polygon.m_count >= 3 ? FannedArea(polygon.m_vertices, polygon.m_count) : 0.0f;
    return area > b2_epsilon
               ? String()
               : Format("A shape with a density must have an area above %g; its area is %g.", b2_epsilon, area);
}
}

String PhysicsChecks::CheckVertexCount(size_t count)
{
    // For example, 2 vertices, or b2_maxPolygonVertices + 1, are refused.
    return count >= 3 && count <= (size_t)b2_maxPolygonVertices
               ? String()
               : Format("A polygon needs 3 to %d vertices; %zu given.", b2_maxPolygonVertices, count);
}

bool PhysicsChecks::HasMass(int bodyType) { return bodyType == b2_dynamicBody; }

String PhysicsChecks::CheckBody(const b2BodyDef& bodyDef, const b2FixtureDef& fixtureDef)
{
    const bool hasMass = HasMass(bodyDef.type);
    String problem = First(CheckShape(*fixtureDef.shape),
                           First(CheckFixtureDef(fixtureDef, hasMass), CheckFinite(bodyDef)));
    // Box2D computes a mass at fixture creation only for a density above 0, so only then is the
    // mass checked.
    if (problem.empty() && hasMass && fixtureDef.density > 0.0f)
    {
        problem = CheckMass({FixtureMass{fixtureDef.shape, fixtureDef.density}}, bodyDef.fixedRotation);
    }
    return problem;
}

String PhysicsChecks::CheckLiveDensity(float density)
{
    // A NaN is reported by the finite check first, since First keeps the earlier message.
    return First(CheckFixtureValue("density", density),
                 density >= 0.0f ? String()
                                 : Format("A live body's density must not be negative; %g given.", density));
}

String PhysicsChecks::CheckFixtureValue(const char* what, float value)
{
    return CheckFinite(("A body's " + String(what)).c_str(), value);
}

String PhysicsChecks::CheckShape(const b2Shape& shape)
{
    if (shape.GetType() == b2Shape::e_circle)
    {
        const b2CircleShape& circle = static_cast<const b2CircleShape&>(shape);
        const String finite =
            First(CheckFinite("A circle's radius", circle.m_radius), CheckFinite("A circle's centre", circle.m_p));
        return First(finite, CheckExtent(ShapeExtent(shape)));
    }
    if (shape.GetType() == b2Shape::e_polygon)
    {
        const b2PolygonShape& polygon = static_cast<const b2PolygonShape&>(shape);
        for (int i = 0; i < polygon.m_count; ++i)
        {
            if (!IsFinite(polygon.m_vertices[i]))
            {
                return Format("A box's corners must be finite; (%g, %g) given.", polygon.m_vertices[i].x,
                              polygon.m_vertices[i].y);
            }
        }
    }
    return CheckExtent(ShapeExtent(shape));
}

String PhysicsChecks::CheckPolygonPoints(const b2Vec2* points, int count)
{
    // A negative count is treated as 0 so that it fails the count check.
    const String vertexCount = CheckVertexCount(count < 0 ? 0 : (size_t)count);
    if (!vertexCount.empty())
    {
        return vertexCount;
    }
    for (int i = 0; i < count; ++i)
    {
        if (!IsFinite(points[i]))
        {
            return Format("A polygon's vertices must be finite; vertex %d is (%g, %g).", i + 1, points[i].x,
                          points[i].y);
        }
    }
    b2Vec2 welded[b2_maxPolygonVertices];
    const int distinct = Weld(points, count, welded);
    if (distinct < 3)
    {
        // Here the count is of welded points, not of the points given.
        return Format("A polygon needs 3 vertices at least %g apart; %d given.", 0.5f * b2_linearSlop, distinct);
    }
    b2Vec2 hull[b2_maxPolygonVertices];
    const int corners = WrapHull(welded, distinct, hull);
    // Welding leaves no edge as short as Set asserts on.
    if (corners < 3)
    {
        return Format("A polygon's vertices must not lie on one line; the %d given make no convex polygon.", count);
    }
    const float area = FannedArea(hull, corners);
    // Written negated so that a NaN area is refused too.
    if (!(area > b2_epsilon))
    {
        return Format("A polygon's area must be above %g; its vertices enclose %g.", b2_epsilon, area);
    }
    // Set keeps the hull's points as the polygon's vertices.
    return CheckExtent(PolygonExtent(hull, corners));
}

String PhysicsChecks::CheckMass(const std::vector<FixtureMass>& fixtures, bool fixedRotation)
{
    // b2Body::ResetMassData's sums, in its order.
    float mass = 0.0f;
    float inertia = 0.0f;
    b2Vec2 centre = b2Vec2_zero;
    for (const FixtureMass& fixture : fixtures)
    {
        // Fixtures without density add nothing and are skipped, as Box2D skips them, so their area
        // isn't checked.
        if (fixture.Density == 0.0f)
        {
            continue;
        }
        const String area = CheckArea(*fixture.Shape);
        if (!area.empty())
        {
            return area;
        }
        b2MassData data;
        fixture.Shape->ComputeMass(&data, fixture.Density);
        mass += data.mass;
        // The centre is weighted by mass and divided by the total below.
        centre += data.mass * data.center;
        inertia += data.I;
    }
    if (mass > 0.0f)
    {
        // With no mass the centre stays at the origin, so the shift below is 0.
        centre *= 1.0f / mass;
    }
    // A fixed rotation, or no positive inertia, makes Box2D set the inertia to 0 without
    // asserting, so there is nothing to refuse.
    if (fixedRotation || !(inertia > 0.0f))
    {
        return String();
    }
    // In float, as Box2D computes it: far from the origin the shift cancels almost all of the
    // inertia, and what is left is rounding, which Box2D takes when it is above 0.
    const float aboutCentre = inertia - mass * b2Dot(centre, centre);
    // Far from the origin, for example, mass times the squared distance can equal the summed
    // inertia in float, leaving 0, which is refused.
    if (aboutCentre > 0.0f)
    {
        return String();
    }
    return Format("A body's rotational inertia about its centre of mass must stay above 0; it comes to %g "
                  "(mass %g, centre (%g, %g)): the shape is too far from the body's origin, too large or too dense.",
                  aboutCentre, mass, centre.x, centre.y);
}

String PhysicsChecks::CheckMass(const b2Body& body, bool fixedRotation)
{
    // A static or kinematic body never reaches ResetMassData's sums.
    if (!HasMass(body.GetType()))
    {
        return String();
    }
    std::vector<FixtureMass> fixtures;
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture != 0; fixture = fixture->GetNext())
    {
        // Densities are read from the live fixtures, so a density set since creation counts.
        fixtures.push_back(FixtureMass{fixture->GetShape(), fixture->GetDensity()});
    }
    return CheckMass(fixtures, fixedRotation);
}
