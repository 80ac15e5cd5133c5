/*
 * Draws a skater's head in layers from back to front, treating it as a ball that is turned in 3D
 * and flattened by dropping the depth. HeadSpace turns face longitude and latitude into picture
 * points and cuts spherical caps into the outlines used for hair and hats. The drawing functions
 * ask it where a feature lies, then skip or narrow the feature by its depth z. DrawHead fixes the
 * layer order; a ponytail and a cap's brim each have two possible places in it, and a depth test
 * chooses one.
 */
#include "SkaterHead.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "SkaterPaint.h"

namespace skater {

namespace {

// View space has x to the right, y up and z toward the viewer, in units of the head's radius. A
// direction with z below 0 is on the hidden half.
class HeadSpace {
public:
    explicit HeadSpace(const HeadView& v) : v_(v) {}

    // Direction on the head for face longitude/latitude (degrees; longitude 0 is the middle
    // of the face, positive toward the face's right as seen when it faces right).
    static Vec3 Local(double lon, double lat) {
        return {std::sin(Rad(lon)) * std::cos(Rad(lat)), std::sin(Rad(lat)),
                std::cos(Rad(lon)) * std::cos(Rad(lat))};
    }
    // Pitch comes first, about the head's own sideways axis, then the turn, then the tilt in the
    // picture plane. Because the tilt is last, Tilted can follow it with a flat rotation.
    Vec3 View(Vec3 local) const { return RotZ(RotY(RotX(local, -v_.look), v_.faceYaw), v_.tilt); }
    Vec3 At(double lon, double lat) const { return View(Local(lon, lat)); }
    Vec2 Pt(Vec3 viewDir, double scale = 1.0) const {
        return v_.centre + Vec2{viewDir.x, viewDir.y} * (v_.radius * scale);
    }
    Vec2 Pt(double lon, double lat, double scale = 1.0) const { return Pt(At(lon, lat), scale); }
    // Picture direction for a picture-space offset that turns with the head's tilt.
    Vec2 Tilted(Vec2 v) const { return Rot(v, v_.tilt); }
    double R() const { return v_.radius; }
    const HeadView& V() const { return v_; }

    // Visible part of a spherical cap (centre direction in head space, half-angle alpha) on
    // a sphere `scale` times the head, as a region of the picture. Rim points in front are
    // projected; where the rim runs behind the head the region follows the silhouette on the
    // side that lies inside the cap. `wobble` waves the rim (fringes, curls).
    struct Region {
        std::vector<Vec2> pts;
        bool outside = false;  // the region is the head's disc minus the polygon
        Vec2 centre;
        double radius = 0;
        bool empty = false;
    };
    // Samples the rim as 72 directions and keeps those facing the viewer. alpha and wobble are in
    // degrees, and waves must be a whole number for the rim to close without a step. For a cap
    // centred at longitude 180 the rim crosses the middle of the face at latitude 180 - lat -
    // alpha: centre latitude 40 and alpha 101 give 39, the buzz cut's hairline.
    Region Cap(Vec3 localCentre, double alpha, double scale, double wobble = 0, double waves = 0) const {
        Region out;
        out.centre = v_.centre;
        out.radius = v_.radius * scale;
        const Vec3 d = Norm(View(localCentre));
        // The helper axis must not be parallel to d, or the cross product collapses; y serves
        // unless d is within about 26 degrees of vertical.
        const Vec3 any = std::fabs(d.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
        const Vec3 u = Norm(Cross(d, any)), w = Cross(d, u);
        const int n = 72;
        std::vector<Vec3> rim(n);
        int front = 0;
        for (int i = 0; i < n; ++i) {
            double t = 2 * kPi * i / n;
            double a = Rad(alpha + wobble * std::sin(waves * t));
            rim[i] = d * std::cos(a) + (u * std::cos(t) + w * std::sin(t)) * std::sin(a);
            if (rim[i].z >= 0) ++front;
        }
        const double cosA = std::cos(Rad(alpha));
        auto inside = [&](double ang) {
            return Dot(Vec3{std::cos(ang), std::sin(ang), 0}, d) >= cosA;
        };
        auto onRim = [&](double ang) { return out.centre + Vec2{std::cos(ang), std::sin(ang)} * out.radius; };
        if (front == 0) {
            // The rim is all behind: the visible disc is either all in the cap or none of it.
            if (!inside(0.3)) out.empty = true;
            else out.outside = true;  // disc minus an empty polygon
            return out;
        }
        if (front == n) {
            for (const Vec3& p : rim) out.pts.push_back(Pt(p, scale));
            // The ball's farthest point is (0, 0, -1), whose dot product with d is -d.z. With d
            // straight back and alpha 101 the rim lies at z = 0.19, all in front, and 1 >= -0.19
            // marks it as the edge of a hole.
            out.outside = -d.z >= cosA;  // the cap wraps round the back: everything but the hole
            return out;
        }
        // Start at a front point that follows a behind point.
        int start = 0;
        while (!(rim[start].z >= 0 && rim[(start + n - 1) % n].z < 0)) ++start;
        // Some points are in front and some behind here, so the search above ends. Starting at
        // that edge keeps each hidden run whole within one lap, so its arc is added once.
        for (int k = 0; k < n; ++k) {
            int i = (start + k) % n, j = (i + 1) % n;
            const Vec3& p = rim[i];
            if (p.z < 0) continue;
            out.pts.push_back(Pt(p, scale));
            if (rim[j].z >= 0) continue;
            // Leaving the front: cross to the silhouette, walk it to where the rim comes back.
            Vec3 q = rim[j];
            double f = p.z / (p.z - q.z);
            Vec3 exitP = p + (q - p) * f;
            int m = j;
            while (rim[(m + 1) % n].z < 0) m = (m + 1) % n;
            Vec3 b0 = rim[m], b1 = rim[(m + 1) % n];
            double g = -b0.z / (b1.z - b0.z);
            Vec3 enterP = b0 + (b1 - b0) * g;
            // Only the angles of the crossings are used: the points lie on a chord, a little
            // inside the ball, and onRim puts them on the silhouette.
            double a0 = std::atan2(exitP.y, exitP.x), a1 = std::atan2(enterP.y, enterP.x);
            double ccw = a1 - a0;
            while (ccw < 0) ccw += 2 * kPi;
            // Two arcs join the crossings, and the one whose middle lies in the cap is taken. From
            // 170 to -170 degrees ccw becomes 20; if 180 is outside the cap, the sweep is -340
            // instead.
            double sweep = inside(a0 + ccw / 2) ? ccw : ccw - 2 * kPi;
            const int steps = 24;
            for (int s = 0; s <= steps; ++s) out.pts.push_back(onRim(a0 + sweep * s / steps));
        }
        return out;
    }

private:
    HeadView v_;
};

void PathPoly(cairo_t* cr, const std::vector<Vec2>& pts) {
    if (pts.size() < 3) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void PathCircle(cairo_t* cr, Vec2 c, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
}

// Cairo fixes path points as they are added, so restoring the matrix before the caller strokes
// keeps the pen width even. The 0.05 floor is needed because Cairo reports an error on a zero
// scale.
void PathEllipse(cairo_t* cr, Vec2 c, double rx, double ry, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, Rad(rotDeg));
    cairo_scale(cr, std::max(rx, 0.05), std::max(ry, 0.05));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

using Region = HeadSpace::Region;

void PathRegion(cairo_t* cr, const Region& r) {
    if (r.empty) return;
    if (r.outside) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, r.centre.x, r.centre.y, r.radius, 0, 2 * kPi);
        if (r.pts.size() >= 3) {
            // The hole, wound the other way round.
            double area = 0;
            for (size_t i = 0; i < r.pts.size(); ++i) {
                Vec2 a = r.pts[i], b = r.pts[(i + 1) % r.pts.size()];
                area += a.x * b.y - b.x * a.y;
            }
            std::vector<Vec2> hole = r.pts;
            // A positive area means the points run the same way as cairo_arc. Reversed, the hole
            // counts -1 against the disc's +1, and the winding rule leaves it unfilled.
            if (area > 0) std::reverse(hole.begin(), hole.end());
            PathPoly(cr, hole);
        }
    } else {
        PathPoly(cr, r.pts);
    }
}

// The lists are copied into the returned Shape, so it can outlive the arguments. The extra
// polygons share one path and should wind the same way, or overlaps would cancel under the winding
// rule.
Shape RegionShape(std::vector<Region> regions, std::vector<std::vector<Vec2>> extra = {}) {
    return [regions, extra](cairo_t* cr, double grow) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (const auto& r : regions) {
            PathRegion(cr, r);
            FillGrow(cr, grow);
        }
        for (const auto& p : extra) PathPoly(cr, p);
        FillGrow(cr, grow);
    };
}

Shape PolyShape(std::vector<std::vector<Vec2>> polys) { return RegionShape({}, polys); }

// Bumpy ring of points around c (curls, afro).
std::vector<Vec2> Bumpy(Vec2 c, double r, int bumps, double depth, double phase) {
    std::vector<Vec2> pts;
    const int n = bumps * 6;
    for (int i = 0; i < n; ++i) {
        double t = 2 * kPi * i / n;
        // The absolute sine drops to zero once per bump, which makes sharp notches, and the radius
        // runs from r - depth to r. The curly mass, with 1.19 R and depth 0.15 R, runs from 1.04 R
        // to 1.19 R.
        double k = std::fabs(std::sin(bumps * t / 2 + phase));
        pts.push_back(c + Vec2{std::cos(t), std::sin(t)} * (r - depth + depth * k));
    }
    return pts;
}

// Side of the picture the back of the head is on (-1 left, +1 right, 0 straight on).
double BackSide(const HeadSpace& h) { return -std::sin(Rad(h.V().faceYaw)); }

// DrawHead calls this before the skull with behind true and again at the very end with behind
// false. The curly mass belongs to the first call, and a ponytail is drawn in just one of the two.
void DrawBackHair(cairo_t* cr, const HeadSpace& h, const SkaterLook& look, bool behind) {
    const double R = h.R();
    const Vec2 c = h.V().centre;
    if (look.hairStyle == HairStyle::Curly && behind) {
        Vec2 mc = c + h.Tilted({BackSide(h) * R * 0.16, R * 0.10});
        auto mass = Bumpy(mc, R * 1.19, 11, R * 0.15, 0.3);
        PaintPart(cr, PolyShape({mass}), {look.hair, 0.8, 0.6, 2.0});
    }
    if (look.hairStyle == HairStyle::Ponytail) {
        Vec3 root = h.At(180, 8);
        // With the head level and face on, the root has z = -0.99 and the tail goes under the
        // skull. In profile z is about 0, which still counts as behind; a root turned further
        // toward the viewer puts the tail on top.
        const bool isBehind = root.z < 0.25;
        if (isBehind != behind) return;
        Vec2 a = h.Pt(root, 0.95);
        double bs = BackSide(h);
        Vec2 dir = Norm(h.Tilted({bs * 0.75, -0.66}));
        if (std::fabs(bs) < 0.2) dir = Norm(h.Tilted({0.15, -1}));
        Vec2 side = Perp(dir);
        Vec2 tip = a + dir * (R * 1.05) + Vec2{0, -R * 0.2};
        std::vector<Vec2> tail{a + side * (R * 0.22), a + dir * (R * 0.45) + side * (R * 0.30),
                               tip + side * (R * 0.08), tip, tip - side * (R * 0.06),
                               a + dir * (R * 0.5) - side * (R * 0.25), a - side * (R * 0.2)};
        Shape s = [tail](cairo_t* cr, double grow) {
            cairo_move_to(cr, tail[0].x, tail[0].y);
            cairo_curve_to(cr, tail[1].x, tail[1].y, tail[2].x, tail[2].y, tail[3].x, tail[3].y);
            cairo_curve_to(cr, tail[4].x, tail[4].y, tail[5].x, tail[5].y, tail[6].x, tail[6].y);
            cairo_close_path(cr);
            FillGrow(cr, grow);
        };
        PaintPart(cr, s, {look.hair, 0.9, 0.7, 1.6});
        // Hair tie.
        Shape tie = [a, dir](cairo_t* cr, double grow) {
            PathCircle(cr, a + dir * 1.2, 1.8);
            FillGrow(cr, grow);
        };
        PaintPart(cr, tie, {look.shirtAccent.r > 0.9 ? look.shoeSole : look.shirtAccent, 0.5, 0.5, 0.8});
    }
}

void DrawHair(cairo_t* cr, const HeadSpace& h, const SkaterLook& look) {
    const double R = h.R();
    std::vector<Region> caps;
    std::vector<std::vector<Vec2>> polys;
    Rgb colour = look.hair;
    // The caps are centred high on the back of the head, and their half-angles put the middle of
    // the hairline at latitude 34 to 39 before any wave. A scale above 1 lifts the hair's edge off
    // the skull; the buzz cut stays at 1.0.
    switch (look.hairStyle) {
        case HairStyle::Short:
            caps.push_back(h.Cap(HeadSpace::Local(180, 38), 106, 1.03, 4.5, 9));
            break;
        case HairStyle::Buzz:
            caps.push_back(h.Cap(HeadSpace::Local(180, 40), 101, 1.0));
            colour = Mix(look.hair, look.skin, 0.25);
            break;
        case HairStyle::Ponytail:
            caps.push_back(h.Cap(HeadSpace::Local(180, 34), 110, 1.03, 3.0, 7));
            break;
        case HairStyle::Curly:
            caps.push_back(h.Cap(HeadSpace::Local(180, 36), 110, 1.06, 5, 12));
            break;
        case HairStyle::Spiky: {
            caps.push_back(h.Cap(HeadSpace::Local(180, 40), 104, 1.03, 3, 10));
            // Spikes fan out over the crown and sweep back.
            const double back = BackSide(h);
            for (int i = 0; i < 6; ++i) {
                double ang = 90 + (-62 + 26 * i) + 22 * back;
                Vec2 dir = h.Tilted({std::cos(Rad(ang)), std::sin(Rad(ang))});
                Vec2 sweep = h.Tilted({back, 0}) * 0.35;
                Vec2 base = h.V().centre + dir * (R * 0.78);
                Vec2 side = Perp(dir) * (R * 0.22);
                Vec2 tip = h.V().centre + Norm(dir + sweep) * (R * (i == 2 || i == 3 ? 1.36 : 1.27));
                polys.push_back({base + side, tip, base - side});
            }
            break;
        }
    }
    PaintPart(cr, RegionShape(caps, polys), {colour, 0.9, 0.8, 1.8});
}

void DrawEar(cairo_t* cr, const HeadSpace& h, const SkaterLook& look) {
    Vec3 e = h.At(-88, -4);
    // Just the ear at longitude -88 is drawn. Face on its z is 0.03, so it shows at the left edge;
    // turning the head left soon hides it.
    if (e.z < -0.15) return;
    Vec2 p = h.Pt(e, 0.93);
    double w = 2.0 + 1.4 * std::fabs(e.z);
    Shape ear = [p, w, &h](cairo_t* cr, double grow) {
        PathEllipse(cr, p, w + grow, 3.1 + grow, h.V().tilt);
        cairo_fill(cr);
    };
    PaintPart(cr, ear, {look.skin, 0.8, 0.3, 1.0});
    SetRgb(cr, ShadeOf(look.skin));
    PathEllipse(cr, p + h.Tilted({0.3, -0.2}), w * 0.45, 1.5, h.V().tilt);
    cairo_fill(cr);
}

void DrawFace(cairo_t* cr, const HeadSpace& h, const SkaterLook& look) {
    const HeadView& v = h.V();
    // Cheek blush under the near eye.
    Vec3 cheek = h.At(-22, -18);
    if (cheek.z > 0.2) {
        cairo_set_source_rgba(cr, 0.95, 0.45, 0.45, 0.28);
        PathEllipse(cr, h.Pt(cheek, 0.97), 2.4 * cheek.z, 1.6, v.tilt);
        cairo_fill(cr);
    }
    // Eyes: white, dark iris looking where the face points, a glint.
    const double lookSide = std::sin(Rad(v.faceYaw)) >= 0 ? 1 : -1;
    for (double lon : {-17.0, 17.0}) {
        Vec3 e = h.At(lon, 4);
        if (e.z < 0.22) continue;
        // In level profile to the right the near eye has z = 0.29 and is drawn at 0.54 of its
        // width, while the far eye is behind and skipped. Height is kept, since a turn only
        // narrows.
        double fs = std::min(1.0, 0.25 + e.z);
        Vec2 p = h.Pt(e, 0.99);
        cairo_set_line_width(cr, 0.7);
        PathEllipse(cr, p, 2.05 * fs, 2.55, v.tilt);
        SetRgb(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        SetRgb(cr, kInk);
        cairo_stroke(cr);
        Vec2 iris = p + h.Tilted({0.55 * lookSide * fs, -0.1});
        PathEllipse(cr, iris, 1.35 * fs, 1.75, v.tilt);
        SetRgb(cr, kInk);
        cairo_fill(cr);
        PathCircle(cr, iris + h.Tilted({-0.45, 0.6}), 0.5);
        SetRgb(cr, {1, 1, 1});
        cairo_fill(cr);
        // Brow.
        Vec3 b0 = h.At(lon - 9, 19 + v.brows * 4), b1 = h.At(lon + 9, 19 + v.brows * 2 - 1.5);
        if (b0.z > 0.1 && b1.z > 0.1) {
            Vec2 q0 = h.Pt(b0), q1 = h.Pt(b1);
            cairo_move_to(cr, q0.x, q0.y);
            cairo_line_to(cr, q1.x, q1.y);
            SetRgb(cr, Mix(look.hair, kInk, 0.5));
            cairo_set_line_width(cr, 1.0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // Nose: a small shaded nub on the side away from the light.
    Vec3 n = h.At(4, -10);
    if (n.z > 0.3) {
        Vec2 p = h.Pt(n, 1.02);
        cairo_set_line_width(cr, 0.8);
        SetRgb(cr, Mix(ShadeOf(look.skin), kInk, 0.35));
        // cairo_arc draws a line from an existing current point, so this depends on the earlier
        // fills and strokes having emptied the path. With y up, -120 to 30 passes under the nose
        // point.
        cairo_arc(cr, p.x, p.y, 1.3, Rad(-120 + v.tilt), Rad(30 + v.tilt));
        cairo_stroke(cr);
    }
    // Mouth.
    Vec3 m = h.At(6, -33);
    if (m.z > 0.15) {
        double fs = std::min(1.0, 0.3 + m.z);
        Vec2 p = h.Pt(m, 0.99);
        Vec2 ax = h.Tilted({1, 0}) * fs, up = h.Tilted({0, 1});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 0.95);
        auto at = [&](double x, double y) { return p + ax * x + up * y; };
        switch (v.mouth) {
            case Mouth::Smile: {
                Vec2 a = at(-3.0, 0.9), b = at(3.0, 0.9), c1 = at(-1.4, -1.7), c2 = at(1.4, -1.7);
                cairo_move_to(cr, a.x, a.y);
                cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
                SetRgb(cr, kInk);
                cairo_stroke(cr);
                break;
            }
            case Mouth::Flat: {
                Vec2 a = at(-2.4, 0), b = at(2.4, -0.3);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
                SetRgb(cr, kInk);
                cairo_stroke(cr);
                break;
            }
            case Mouth::Grin:
            case Mouth::Open:
            case Mouth::Oh: {
                double w = v.mouth == Mouth::Grin ? 3.6 : (v.mouth == Mouth::Open ? 2.6 : 1.6);
                double d = v.mouth == Mouth::Grin ? 3.4 : (v.mouth == Mouth::Open ? 3.0 : 2.0);
                // A cubic's middle reaches 3/4 of the way to its control height, so the lowest
                // point is 1 - 0.975 d. d is thus close to the real opening: 3.3 for the grin's
                // 3.4.
                Vec2 a = at(-w, 1.0), b = at(w, 1.0), c1 = at(-w * 0.9, 1 - d * 1.3), c2 = at(w * 0.9, 1 - d * 1.3);
                auto path = [&] {
                    cairo_move_to(cr, a.x, a.y);
                    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
                    if (v.mouth == Mouth::Oh) {
                        Vec2 t1 = at(w * 0.9, 1 + d * 0.5), t2 = at(-w * 0.9, 1 + d * 0.5);
                        cairo_curve_to(cr, t1.x, t1.y, t2.x, t2.y, a.x, a.y);
                    }
                    cairo_close_path(cr);
                };
                path();
                cairo_set_source_rgb(cr, 0.45, 0.12, 0.16);
                cairo_fill_preserve(cr);
                SetRgb(cr, kInk);
                cairo_set_line_width(cr, 0.75);
                cairo_stroke(cr);
                if (v.mouth == Mouth::Grin) {
                    cairo_save(cr);
                    // The stroke used up the path, so it is built again for the clip. The white
                    // line is centred on the mouth's top edge; the clip cuts off its upper half
                    // and leaves 1 unit of teeth.
                    path();
                    cairo_clip(cr);
                    Vec2 t0 = at(-w, 1.0), t1 = at(w, 1.0);
                    cairo_move_to(cr, t0.x, t0.y);
                    cairo_line_to(cr, t1.x, t1.y);
                    cairo_set_source_rgb(cr, 1, 1, 1);
                    cairo_set_line_width(cr, 2.0);
                    cairo_stroke(cr);
                    cairo_restore(cr);
                }
                break;
            }
        }
    }
}

// The visor of a cap: a flat shape sticking out from the crown's rim toward the brim side.
double BrimLon(const SkaterLook& look) { return look.headWear == HeadWear::Cap ? 0 : 180; }

std::vector<Vec2> CapBrim(const HeadSpace& h, const SkaterLook& look) {
    const double brimLon = BrimLon(look);
    // The crown's rim sits low on the forehead and higher at the back.
    const double rimLat = brimLon == 0 ? 180 - 75 - 78 : 75 - 78 + 10;
    std::vector<Vec2> brim;
    for (int i = 0; i <= 12; ++i) {
        double lon = brimLon - 70 + 140.0 * i / 12;
        brim.push_back(h.Pt(h.At(lon, rimLat), 1.07));
    }
    for (int i = 12; i >= 0; --i) {
        double lon = brimLon - 70 + 140.0 * i / 12;
        // Reach is in head radii: 0.66 in the middle and 0.23 at 70 degrees to either side, which
        // rounds the visor. The push follows a direction 22 degrees below level, so the visor
        // slopes down.
        double reach = 0.66 * std::cos(Rad(lon - brimLon));
        Vec3 p = h.At(lon, rimLat) * 1.07 + h.View(HeadSpace::Local(brimLon, -22)) * reach;
        brim.push_back(h.Pt(p));
    }
    return brim;
}

// DrawHead asks this to paint the brim under the skull, DrawHeadWear to paint it over the crown.
// Sharing one test gets it drawn exactly once.
bool CapBrimBehind(const HeadSpace& h, const SkaterLook& look) {
    return (look.headWear == HeadWear::Cap || look.headWear == HeadWear::CapBackwards) &&
           h.At(BrimLon(look), 0).z < 0;
}

void DrawHeadWear(cairo_t* cr, const HeadSpace& h, const SkaterLook& look) {
    const double R = h.R();
    switch (look.headWear) {
        case HeadWear::None:
            return;
        case HeadWear::Helmet: {
            auto shell = h.Cap(HeadSpace::Local(185, 68), 84, 1.12);
            PaintPart(cr, RegionShape({shell}), {look.hat, 0.9, 1.2, 2.2});
            // A coloured band round the rim.
            auto inner = h.Cap(HeadSpace::Local(185, 68), 74, 1.13);
            cairo_save(cr);
            PathRegion(cr, shell);
            cairo_clip(cr);
            cairo_new_path(cr);
            // Even-odd keeps what lies in one cap but not both, a ring 10 degrees wide. The clip
            // trims the thin edge where inner, at scale 1.13, reaches past the shell at 1.12.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            PathRegion(cr, shell);
            PathRegion(cr, inner);
            SetRgb(cr, look.hatAccent);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_restore(cr);
            // Shine.
            Vec2 s = h.V().centre + h.Tilted({-R * 0.42, R * 0.62});
            cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
            PathEllipse(cr, s, 2.6, 1.3, h.V().tilt + 28);
            cairo_fill(cr);
            return;
        }
        case HeadWear::Beanie: {
            auto band = h.Cap(HeadSpace::Local(180, 62), 84, 1.08);
            auto top = h.Cap(HeadSpace::Local(180, 62), 70, 1.1);
            PaintPart(cr, RegionShape({band}), {Scale(look.hat, 0.85), 0.6, 0.5, 1.2});
            PaintPart(cr, RegionShape({top}), {look.hat, 0.9, 0.9, 1.8});
            // Ribs on the fold.
            Vec3 tipDir = h.At(180, 62);
            Vec2 tip = h.Pt(tipDir, 1.12) + h.Tilted({0, 1.0});
            Shape nub = [tip](cairo_t* cr, double grow) {
                PathCircle(cr, tip, 2.2);
                FillGrow(cr, grow);
            };
            if (tipDir.z > -0.5) PaintPart(cr, nub, {look.hatAccent, 0.6, 0.6, 1.0});
            return;
        }
        case HeadWear::Cap:
        case HeadWear::CapBackwards: {
            auto crown = h.Cap(HeadSpace::Local(180, 75), 78, 1.07);
            if (!CapBrimBehind(h, look)) {
                PaintPart(cr, RegionShape({crown}), {look.hat, 0.9, 1.0, 2.0});
                PaintPart(cr, PolyShape({CapBrim(h, look)}), {Scale(look.hat, 0.9), 0.6, 0.6, 1.0});
            } else {
                PaintPart(cr, RegionShape({crown}), {look.hat, 0.9, 1.0, 2.0});
            }
            // Front panel logo, or the strap opening of a cap worn backwards.
            const double frontRim = 180 - 75 - 78;
            if (look.headWear == HeadWear::Cap) {
                Vec3 mark = h.At(0, 45);
                if (mark.z > 0.25) {
                    SetRgb(cr, look.hatAccent);
                    PathEllipse(cr, h.Pt(mark, 1.06), 2.2 * mark.z, 1.8, h.V().tilt);
                    cairo_fill(cr);
                }
            } else {
                Vec3 m2 = h.At(0, frontRim);
                if (m2.z > 0.25) {
                    // The opening is centred on the crown's rim at latitude 27, and clipping to
                    // the crown keeps the part above the rim.
                    cairo_save(cr);
                    PathRegion(cr, crown);
                    cairo_clip(cr);
                    SetRgb(cr, look.hair);
                    PathEllipse(cr, h.Pt(m2, 1.07), 3.0 * std::max(0.3, m2.z), 2.4, h.V().tilt);
                    cairo_fill_preserve(cr);
                    SetRgb(cr, kInk);
                    cairo_set_line_width(cr, 0.8);
                    cairo_stroke(cr);
                    cairo_restore(cr);
                }
            }
            return;
        }
    }
}

}  // namespace

// The order of calls is the depth order: hair must follow the skull, the ear must follow the hair,
// and head wear must follow both hair and face, or the wrong one ends up covered.
void DrawHead(cairo_t* cr, const HeadView& view, const SkaterLook& look) {
    HeadSpace h(view);
    const double R = view.radius;
    DrawBackHair(cr, h, look, true);
    if (CapBrimBehind(h, look))
        PaintPart(cr, PolyShape({CapBrim(h, look)}), {Scale(look.hat, 0.8), 0.5, 0.3, 1.0});

    // Skull, jaw and (in profile) the nose make one outlined skin shape.
    const Vec3 jawDir = h.View(Norm(Vec3{0, -0.62, 0.5}));
    const Vec2 jaw = view.centre + Vec2{jawDir.x, jawDir.y} * (R * 0.42);
    const Vec3 noseDir = h.At(4, -10);
    // Face on z is 0.98 and the bump would fall inside the disc, so DrawFace's arc has to show the
    // nose; in level profile z is -0.07 and the bump breaks the outline.
    const bool noseOut = noseDir.z > -0.2 && noseDir.z < 0.75;
    const Vec2 nose = h.Pt(noseDir, 1.06);
    Shape skull = [&](cairo_t* cr, double grow) {
        PathCircle(cr, view.centre, R + grow);
        PathCircle(cr, jaw, R * 0.64 + grow);
        if (noseOut) PathCircle(cr, nose, 1.7 + grow);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    };
    PaintPart(cr, skull, {look.skin, 0.9, 0.9, 2.4});

    DrawHair(cr, h, look);
    if (look.headWear != HeadWear::Helmet) DrawEar(cr, h, look);
    DrawFace(cr, h, look);
    DrawHeadWear(cr, h, look);
    DrawBackHair(cr, h, look, false);
}

}  // namespace skater
