/*
 * Models a skateboard in its own frame, turns it by the pose and paints it as flat outlined
 * polygons with cairo. Deck geometry comes from a centre line with bent ends and a shared list of
 * outline stations; Axis and ToWorld carry points into world space, and Project flattens them.
 * Draw gathers the deck faces that look at the viewer, builds trucks and wheels as separately
 * outlined units sorted by depth, and paints the deck before or after them depending on which side
 * shows. Lowest measures the same geometry, so RestOn has to run before Draw to affect the
 * picture.
 */
#include "BoardDraw.h"

#include <algorithm>
#include <vector>

namespace skater {

namespace {

constexpr double kKickStart = 20.0;   // where nose and tail start to bend up
constexpr double kKickAngle = 21.0;   // degrees
constexpr double kKickBlend = 3.0;    // length of the bend
constexpr double kTipRadius = kDeckHalfWidth;

// Height of the deck's centre line above its middle at station l.
double KickHeight(double l) {
    // The height is zero up to the kick, then a parabola over the blend, then a straight ramp. The
    // two formulas meet at the end of the blend: with d = 3 both give 1.5 * k, so there is no
    // step. At the tip d is 9 and the rise is 7.5 * k, about 2.9 units.
    double d = std::fabs(l) - kKickStart;
    if (d <= 0) return 0;
    double k = std::tan(Rad(kKickAngle));
    return d < kKickBlend ? k * d * d / (2 * kKickBlend) : k * (d - kKickBlend / 2);
}
// This is the derivative of KickHeight and must change along with it, or normals and shading no
// longer fit the surface. Both ends rise away from the middle, so the slope is negative on the
// tail and positive on the nose.
double KickSlope(double l) {
    double d = std::fabs(l) - kKickStart;
    if (d <= 0) return 0;
    double k = std::tan(Rad(kKickAngle)) * (d < kKickBlend ? d / kKickBlend : 1.0);
    return l < 0 ? -k : k;
}
// Local normal of the centre line (grip side).
Vec3 CentreNormal(double l) { return Norm(Vec3{-KickSlope(l), 1, 0}); }
Vec3 CentrePoint(double l) { return {l, KickHeight(l), 0}; }

struct Station {
    double l, halfWidth;
};

// Stations along the deck, dense around the round nose and tail so the outline is smooth.
const std::vector<Station>& Stations() {
    static const std::vector<Station> s = [] {
        std::vector<Station> v;
        // With a half length of 29 and a tip radius of 7.5 the sides run straight to station 21.5.
        // Each tip is a quarter turn mirrored across the deck: at i = 7 the station is -29 with a
        // half width of practically zero, at i = 1 it is about -23.2 with 7.3.
        const double straight = kDeckHalfLength - kTipRadius;
        const int tipSteps = 7;
        for (int i = tipSteps; i >= 1; --i) {
            double a = Rad(90.0 * i / tipSteps);
            v.push_back({-(straight + kTipRadius * std::sin(a)), kTipRadius * std::cos(a)});
        }
        // Stations must stay in rising order, tail to nose, because Draw joins neighbours and
        // takes its edge normals from their differences. Including both kick starts keeps the flat
        // middle from sharing a slice with a bend.
        const double mids[] = {-straight, -kKickStart, -12, -4, 4, 12, kKickStart, straight};
        for (double m : mids) v.push_back({m, kDeckHalfWidth});
        for (int i = 1; i <= tipSteps; ++i) {
            double a = Rad(90.0 * i / tipSteps);
            v.push_back({straight + kTipRadius * std::sin(a), kTipRadius * std::cos(a)});
        }
        return v;
    }();
    return s;
}

const Vec3 kLight = Norm(Vec3{-0.55, 0.8, 0.55});

// Our own small generator (library distributions differ between platforms): a fixed
// linear congruential step, returning a value in [0, 1).
double NextUnit(unsigned& state) {
    // Unsigned overflow wraps by definition, which this step relies on. With a 32-bit unsigned,
    // the shift leaves the upper 24 bits, and dividing by 2 to the 24th keeps the result below 1.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
}

Rgb Lit(Rgb c, Vec3 worldNormal) {
    double d = Dot(worldNormal, kLight);
    // Brightness runs from 0.74 for a face turned away from the light to 1.08 for one facing it
    // squarely. The max stops faces on the dark side from falling below the base tone.
    return Scale(c, 0.74 + 0.34 * std::max(0.0, d));
}

// The test is strict, so a face seen exactly edge-on is left out.
bool Faces(Vec3 worldNormal) { return Dot(worldNormal, ViewDir()) > 0.0; }

struct Poly {
    std::vector<Vec2> pts;
    Rgb colour;
    double depth = 0;
};

void PathPoly(cairo_t* cr, const std::vector<Vec2>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// Monotone-chain convex hull, for the silhouettes of wheels and truck parts.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
    // The scan needs points sorted by x, then y. The parameter is a copy, so the caller's order is
    // untouched.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // The first pass builds one chain from left to right. A cross product of zero or less drops
    // the middle point, which also removes duplicates and points lying on a straight edge.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) k--;
        h[k++] = p[i];
    }
    // The second pass returns from right to left. The bound t keeps it from popping points that
    // belong to the finished first chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) k--;
        h[k++] = p[i - 1];
    }
    // The return pass ends on the starting point again, so the last entry is dropped; PathPoly
    // closes the outline itself.
    h.resize(k - 1);
    return h;
}

// One separately outlined piece of the board, painted as a whole.
struct Unit {
    std::vector<Poly> polys;  // painted in order
    std::vector<Vec2> detail; // optional small dot (wheel hub), drawn last
    double detailRadius = 0;
    Rgb detailColour;
    double depth = 0;
};

// All ink goes down before any colour. Polygons of one unit therefore share a single outline,
// whereas inking and colouring them one at a time would draw ink over neighbours already painted.
void PaintUnit(cairo_t* cr, const Unit& u) {
    SetRgb(cr, kInk);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Poly& p : u.polys) {
        PathPoly(cr, p.pts);
        FillGrow(cr, kOutline);
    }
    for (const Poly& p : u.polys) {
        SetRgb(cr, p.colour);
        PathPoly(cr, p.pts);
        // A hairline of the face's own colour closes the seams between neighbouring faces.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.45);
        cairo_stroke(cr);
    }
    // A radius of zero, the default, means the unit has no dot.
    if (u.detailRadius > 0) {
        for (Vec2 d : u.detail) {
            // Without a new sub-path cairo would join each circle to the end of the one before
            // with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, d.x, d.y, u.detailRadius, 0, 2 * kPi);
        }
        SetRgb(cr, u.detailColour);
        cairo_fill(cr);
    }
}

Unit BoxUnit(const Board& b, Vec3 lo, Vec3 hi, Rgb colour) {
    std::vector<Vec2> pts;
    double depth = 0;
    // The three low bits of i pick the corner: i = 5 is binary 101, which takes hi.x, lo.y and
    // hi.z. The box is convex, so the hull of its eight projected corners is its whole silhouette.
    // Averaging the eight depths gives the sort key for the unit.
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Vec3 w = b.ToWorld(c);
        pts.push_back(Project(w));
        depth += Depth(w) / 8;
    }
    Unit u;
    u.polys.push_back({Hull(pts), colour, depth});
    u.depth = depth;
    return u;
}

constexpr int kWheelSides = 16;

Unit WheelUnit(const Board& b, double station, double across, const BoardLook& look) {
    const double axleY = -kDeckThickness / 2 - kAxleDrop;
    std::vector<Vec2> all, outerCap;
    // The outer face is the one away from the deck's middle, whichever side the wheel is on. For
    // across = 6.6 the faces lie at 8.1 and 5.1; for -6.6 they lie at -8.1 and -5.1.
    const double outer = across > 0 ? across + kWheelHalfWidth : across - kWheelHalfWidth;
    const double inner = across > 0 ? across - kWheelHalfWidth : across + kWheelHalfWidth;
    for (int i = 0; i < kWheelSides; ++i) {
        double a = 2 * kPi * i / kWheelSides;
        double dx = std::cos(a) * kWheelRadius, dy = std::sin(a) * kWheelRadius;
        Vec2 po = Project(b.ToWorld({station + dx, axleY + dy, outer}));
        Vec2 pi = Project(b.ToWorld({station + dx, axleY + dy, inner}));
        all.push_back(po);
        all.push_back(pi);
        outerCap.push_back(po);
    }
    Vec3 centre = b.ToWorld({station, axleY, across});
    Vec3 capNormal = b.Axis({0, 0, across > 0 ? 1.0 : -1.0});
    Unit u;
    u.depth = Depth(centre);
    // The hull of both rims covers tread and caps together in a darker tone. The lit cap and its
    // hub dot go on top only when the outer face looks at the viewer, so a wheel seen from inside
    // stays a plain dark shape.
    u.polys.push_back({Hull(all), Scale(look.wheel, 0.80), u.depth});
    if (Faces(capNormal)) {
        u.polys.push_back({outerCap, Lit(look.wheel, capNormal), u.depth});
        u.detail.push_back(Project(b.ToWorld({station, axleY, outer})));
        u.detailRadius = 1.0;
        u.detailColour = Scale(look.truck, 0.8);
    }
    return u;
}

// Underside art, laid out in deck coordinates (station, across) and mapped onto the deck.
std::vector<std::vector<Vec2>> ArtShapes(DeckArt art) {
    std::vector<std::vector<Vec2>> shapes;
    // Shapes may run past the deck, whose half width is 7.5 and half length 29, since Draw clips
    // them to the visible underside. Reaching 9 across makes sure that stripes meet the edge.
    auto rect = [&](double l0, double l1, double z0, double z1) {
        shapes.push_back({{l0, z0}, {l1, z0}, {l1, z1}, {l0, z1}});
    };
    switch (art) {
        case DeckArt::Stripes:
            rect(-17, -13, -9, 9);
            rect(-7, 7, -9, 9);
            rect(13, 17, -9, 9);
            break;
        case DeckArt::Disc: {
            std::vector<Vec2> disc;
            for (int i = 0; i < 20; ++i) {
                double a = 2 * kPi * i / 20;
                disc.push_back({std::cos(a) * 9.5, std::sin(a) * 5.6});
            }
            shapes.push_back(disc);
            rect(-30, -22, -9, 9);
            rect(22, 30, -9, 9);
            break;
        }
        case DeckArt::Chevrons:
            for (double l : {-16.0, -4.0, 8.0}) {
                // Each chevron has its point at l + 10 and its notch at l + 6. The starts are 12
                // apart, so the first ends at -6 and the next begins at -4.
                shapes.push_back({{l, -9}, {l + 4, -9}, {l + 10, 0}, {l + 4, 9}, {l, 9}, {l + 6, 0}});
            }
            break;
        case DeckArt::Flame: {
            std::vector<Vec2> f{{-30, -9}, {-30, 9}};
            for (int i = 0; i <= 12; ++i) {
                double l = -30 + 44.0 * i / 12;
                // The edge slopes from one side of the deck to the other while a zigzag of 3.5
                // fades out along it. At i = 0 z is 5.5, at i = 1 it is about 10.7 and gets
                // clamped to 9, at i = 2 it is about 3.1, and at i = 12 it ends on -9.
                double z = 9 - 18.0 * i / 12 + ((i % 2) ? 3.5 : -3.5) * (1 - i / 12.0);
                f.push_back({l, std::max(-9.0, std::min(9.0, z))});
            }
            shapes.push_back(f);
            break;
        }
        case DeckArt::Split:
            shapes.push_back({{-2, -9}, {30, -9}, {30, 9}, {6, 9}});
            rect(-20, -16, -9, 9);
            break;
    }
    return shapes;
}

}  // namespace

Vec3 Board::Axis(Vec3 v) const {
    // The innermost call acts first: roll, then pitch, yaw and tilt. Rotations do not commute, so
    // another order gives another pose. No position is added here, which is why directions and
    // normals go through Axis and points through ToWorld.
    return RotX(RotY(RotZ(RotX(v, pose_.roll), pose_.pitch), pose_.yaw), pose_.tilt);
}

Vec3 Board::Surface(double station, int side) const {
    Vec3 c = CentrePoint(station) + CentreNormal(station) * (side * kDeckThickness / 2);
    return ToWorld(c);
}

Vec3 Board::SurfaceNormal(double station, int side) const {
    return Axis(CentreNormal(station) * side);
}

Vec3 Board::TruckBottom(int truck) const {
    // The 1.1 repeats the lower extent of the hanger box in Draw, so the two must change together.
    // The local height comes to -1.1 - 4 - 1.1 = -6.2.
    return ToWorld({truck * kTruckStation, -kDeckThickness / 2 - kAxleDrop - 1.1, 0});
}

// Samples the rims of all four wheels and both faces of the deck outline after projection, so
// roll, pitch and tilt are accounted for. The rim angles and axle height match those in WheelUnit;
// if they drift apart, a rested board floats or sinks.
double Board::Lowest() const {
    double low = 1e9;
    const double axleY = -kDeckThickness / 2 - kAxleDrop;
    for (double st : {-kTruckStation, kTruckStation}) {
        for (double ac : {-kWheelOffset, kWheelOffset}) {
            for (double side : {-kWheelHalfWidth, kWheelHalfWidth}) {
                for (int i = 0; i < kWheelSides; ++i) {
                    double a = 2 * kPi * i / kWheelSides;
                    Vec3 p{st + std::cos(a) * kWheelRadius, axleY + std::sin(a) * kWheelRadius, ac + side};
                    low = std::min(low, Project(ToWorld(p)).y);
                }
            }
        }
    }
    for (const Station& s : Stations()) {
        for (int side : {-1, 1}) {
            for (double z : {-s.halfWidth, s.halfWidth}) {
                Vec3 c = CentrePoint(s.l) + CentreNormal(s.l) * (side * kDeckThickness / 2);
                c.z = z;
                low = std::min(low, Project(ToWorld(c)).y);
            }
        }
    }
    return low;
}

// Lowest() is read with the old position, and the gap is added to it. If the lowest point is at
// -8.5 and y is 0, the board moves up by 8.5.
void Board::RestOn(double y) { pose_.y += y - Lowest(); }

void Board::Draw(cairo_t* cr, const BoardLook& look) const {
    const std::vector<Station>& st = Stations();
    auto deckPoint = [&](size_t i, int side, double zSign) {
        Vec3 c = CentrePoint(st[i].l) + CentreNormal(st[i].l) * (side * kDeckThickness / 2);
        c.z = zSign * st[i].halfWidth;
        return ToWorld(c);
    };

    // The deck: grip and underside faces that look at the viewer, and the edge band.
    Unit deck;
    std::vector<Poly> edge, faces;
    std::vector<std::vector<Vec2>> undersideParts, gripParts;
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        // Each slice between two stations is a flat facet, shaded by the normal at its midpoint.
        // Its grip and underside normals are opposite, so at most one of them passes Faces.
        // Different slices may disagree, because a kick can show its grip while the flat part
        // shows its underside, so both part lists can fill up.
        double lm = (st[i].l + st[i + 1].l) / 2;
        for (int side : {1, -1}) {
            Vec3 n = Axis(CentreNormal(lm) * side);
            if (!Faces(n)) continue;
            std::vector<Vec2> q{Project(deckPoint(i, side, -1)), Project(deckPoint(i + 1, side, -1)),
                                Project(deckPoint(i + 1, side, 1)), Project(deckPoint(i, side, 1))};
            Rgb c = side > 0 ? Lit(look.grip, n) : Lit(look.graphic, n);
            faces.push_back({q, c, 0});
            if (side < 0) undersideParts.push_back(q);
            if (side > 0) gripParts.push_back(q);
        }
        for (double zs : {1.0, -1.0}) {
            double dl = st[i + 1].l - st[i].l;
            double dz = (st[i + 1].halfWidth - st[i].halfWidth) * zs;
            // This is the outward normal of the outline, with the kick's bend left out. Since dz
            // already carries zs, the x term is just minus the change in half width: a step of 1
            // along with a loss of 1 gives {1, 0, 1} on the positive side, pointing out past the
            // nose.
            Vec3 n = Axis(Norm(Vec3{-dz * zs, 0, dl * zs}));
            if (!Faces(n)) continue;
            std::vector<Vec2> q{Project(deckPoint(i, 1, zs)), Project(deckPoint(i + 1, 1, zs)),
                                Project(deckPoint(i + 1, -1, zs)), Project(deckPoint(i, -1, zs))};
            edge.push_back({q, Lit(look.ply, n), 0});
        }
    }
    // The edge band goes in first so that the faces cover it where they overlap.
    for (Poly& p : edge) deck.polys.push_back(p);
    for (Poly& p : faces) deck.polys.push_back(p);

    // Trucks and wheels, each outlined on its own so overlaps stay readable.
    std::vector<Unit> under;
    const double axleY = -kDeckThickness / 2 - kAxleDrop;
    for (double ts : {-kTruckStation, kTruckStation}) {
        under.push_back(BoxUnit(*this, {ts - 2.6, -kDeckThickness / 2 - 1.4, -3.0},
                                {ts + 2.6, -kDeckThickness / 2, 3.0}, Scale(look.truck, 0.85)));
        Unit hanger = BoxUnit(*this, {ts - 1.4, axleY - 1.1, -5.4}, {ts + 1.4, axleY + 1.3, 5.4}, look.truck);
        Unit yoke = BoxUnit(*this, {ts - 1.6, axleY, -2.0}, {ts + 1.6, -kDeckThickness / 2 - 1.0, 2.0},
                            Scale(look.truck, 0.92));
        // The yoke joins the hanger's unit and shares its outline. Placed at the front of the list
        // it is painted first, with the hanger over it, and the unit keeps the hanger's depth for
        // sorting.
        hanger.polys.insert(hanger.polys.begin(), yoke.polys[0]);
        under.push_back(hanger);
        for (double ac : {-kWheelOffset, kWheelOffset}) under.push_back(WheelUnit(*this, ts, ac, look));
    }
    // Smaller depth is farther away and is painted first.
    std::sort(under.begin(), under.end(), [](const Unit& a, const Unit& b) { return a.depth < b.depth; });

    // The normal of the flat middle decides for the whole board whether the deck hides the trucks
    // or the trucks cover the deck.
    const bool gripTowardViewer = Faces(Axis({0, 1, 0}));
    auto paintDeck = [&] {
        PaintUnit(cr, deck);
        if (!gripParts.empty()) {
            // Grip tape grit: fixed dots, so a grip face turned to the viewer is not a flat slab.
            cairo_save(cr);
            for (auto& q : gripParts) PathPoly(cr, q);
            cairo_clip(cr);
            Vec3 n = Axis({0, 1, 0});
            SetRgb(cr, Mix(Lit(look.grip, n), Rgb{1, 1, 1}, 0.22));
            // Restarting from the same seed on each call puts the dots at the same deck positions
            // every time, so repeated runs can give identical pictures. Drawing l and z in
            // separate statements also fixes the order of the generator calls. Dots beyond the
            // rounded tips are cut off by the clip.
            unsigned seed = 0x5EED5u;
            for (int k = 0; k < 70; ++k) {
                double l = (NextUnit(seed) * 2 - 1) * kDeckHalfLength;
                double z = (NextUnit(seed) * 2 - 1) * kDeckHalfWidth;
                Vec3 c = CentrePoint(l) + CentreNormal(l) * (kDeckThickness / 2);
                c.z = z;
                Vec2 q = Project(ToWorld(c));
                cairo_new_sub_path(cr);
                cairo_arc(cr, q.x, q.y, 0.42, 0, 2 * kPi);
            }
            cairo_fill(cr);
            cairo_restore(cr);
        }
        if (undersideParts.empty()) return;
        // Underside art, clipped to the visible underside.
        cairo_save(cr);
        for (auto& q : undersideParts) PathPoly(cr, q);
        cairo_clip(cr);
        for (const auto& shape : ArtShapes(look.art)) {
            std::vector<Vec2> pts;
            for (size_t i = 0; i < shape.size(); ++i) {
                Vec2 a = shape[i], b = shape[(i + 1) % shape.size()];
                // Each side is cut into four so that straight art follows the bend of the kicks. t
                // takes 0, 0.25, 0.5 and 0.75; the end point is left out because it starts the
                // next side.
                for (int k = 0; k < 4; ++k) {
                    double t = k / 4.0;
                    double l = Lerp(a.x, b.x, t), z = Lerp(a.y, b.y, t);
                    // Height and normal are taken at the nearest station on the deck, then the
                    // overshoot is added back along x. For l = 30 the point uses the surface at 29
                    // and moves on by 1.
                    double lc = std::max(-kDeckHalfLength, std::min(kDeckHalfLength, l));
                    Vec3 c = CentrePoint(lc) + CentreNormal(lc) * (-kDeckThickness / 2);
                    c.x += l - lc;
                    c.z = z;
                    pts.push_back(Project(ToWorld(c)));
                }
            }
            // One normal serves the whole shape, so the art keeps a single tone across the kicks
            // while the faces beneath it are lit slice by slice.
            Vec3 n = Axis({0, -1, 0});
            SetRgb(cr, Lit(look.graphicAccent, n));
            PathPoly(cr, pts);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    };
    if (gripTowardViewer) {
        for (const Unit& u : under) PaintUnit(cr, u);
        paintDeck();
    } else {
        paintDeck();
        for (const Unit& u : under) PaintUnit(cr, u);
    }
}

}  // namespace skater
