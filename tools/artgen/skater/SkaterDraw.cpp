/*
 * Paints one skater by solving the pose into a rig once and drawing every part from that frame.
 * The board goes down first, then the effect, the legs and shoes, and finally torso, head and arms
 * in depth order, so later parts cover earlier ones. Limbs and clothes are Shape callbacks that
 * hold copies of their points and draw themselves enlarged by a given amount; PaintPart receives
 * them with their colours. Shirt, pelvis and chest marks share a torso frame that follows the
 * spine and narrows as the body turns.
 */
#include "SkaterDraw.h"

#include <algorithm>
#include <vector>

#include "BoardDraw.h"
#include "SkaterEffects.h"
#include "SkaterHead.h"
#include "SkaterPaint.h"
#include "SkaterRig.h"

namespace skater {

namespace {

constexpr double kThighWidth = 7.8;
constexpr double kShinWidth = 6.8;
constexpr double kBareShinWidth = 5.0;
constexpr double kArmWidth = 5.1;
constexpr double kSleeveWidth = 6.1;
constexpr double kHandRadius = 2.9;
constexpr double kDepthRatio = 0.62;  // torso depth over width

void MoveTo(cairo_t* cr, Vec2 p) { cairo_move_to(cr, p.x, p.y); }
void LineTo(cairo_t* cr, Vec2 p) { cairo_line_to(cr, p.x, p.y); }

// Closed Catmull-Rom curve through the points.
void SmoothClosed(cairo_t* cr, const std::vector<Vec2>& p) {
    const size_t n = p.size();
    // The first point is read without a test, so the list must not be empty.
    MoveTo(cr, p[0]);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        Vec2 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        // Each control point lies a sixth of the distance between the neighbours away, which turns
        // the Catmull-Rom tangent into Bezier form. With p0 at x = 0 and p2 at x = 6, c1 sits 1 to
        // the right of p1.
        Vec2 c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

std::vector<Vec2> Hull(std::vector<Vec2> p) {
    // Sorting by x, then y, lets two sweeps build the outline, one in each direction. Points that
    // are repeated or lie on a straight edge are dropped, and fewer than three points come back
    // merely sorted.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) k--;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) k--;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// Picture-space frame of the torso: origin at the pelvis, `up` toward the neck, `across`
// to the right, widths squeezed as the body turns side-on.
struct TorsoFrame {
    Vec2 origin, up, across;
    double width = 1, height = 1;
    // x and y are in torso units, so one table of points fits every lean and turn.
    Vec2 At(double x, double y) const { return origin + across * (x * width) + up * (y * height); }
};

TorsoFrame MakeTorso(const RigFrame& r) {
    TorsoFrame t;
    t.origin = Project(r.pelvis);
    Vec2 spine = Project(r.neck) - t.origin;
    t.up = Norm(spine);
    // This is `up` turned a quarter clockwise: {0, 1} gives {1, 0}.
    t.across = {t.up.y, -t.up.x};
    // A projected spine of 16 units counts as full height. The floor of 0.55 keeps the shirt from
    // collapsing when the body leans along the view: a spine of 8 would give 0.5 and is raised.
    t.height = std::max(0.55, Len(spine) / 16.0);
    double c = std::cos(Rad(r.yaw)), s = std::sin(Rad(r.yaw));
    // The chest is treated as an ellipse, so its visible width passes smoothly from 1 when facing
    // front, through about 0.83 at 45 degrees, to 0.62 side-on.
    t.width = std::sqrt(c * c + kDepthRatio * kDepthRatio * s * s);
    return t;
}

struct Leg2 {
    Vec2 hip, knee, ankle;
};

Leg2 LegPoints(const RigFrame& r, int s) { return {Project(r.hip[s]), Project(r.knee[s]), Project(r.ankle[s])}; }

// Points of a box in the shoe's frame: toe direction t, across b, up from the sole n.
std::vector<Vec2> ShoeBox(const RigFrame& r, int s, double n0, double n1, double t0, double t1, double half) {
    const Vec3 up = r.footUp[s], toe = r.footToe[s];
    // Needs footUp and footToe not to be parallel, or the cross product has no direction.
    const Vec3 across = Norm(Cross(up, toe));
    // All heights in the box count from the sole, so the ankle is first brought down by
    // kAnkleHeight along the foot's own up axis, not straight down the picture.
    const Vec3 sole = r.ankle[s] - up * kAnkleHeight;
    std::vector<Vec2> pts;
    for (double t : {t0, t1})
        for (double b : {-half, half})
            for (double n : {n0, n1}) pts.push_back(Project(sole + toe * t + across * b + up * n));
    return Hull(pts);
}

void PathPoly(cairo_t* cr, const std::vector<Vec2>& p) {
    // Reads the first point without a test, so callers must pass at least one.
    MoveTo(cr, p[0]);
    for (size_t i = 1; i < p.size(); ++i) LineTo(cr, p[i]);
    cairo_close_path(cr);
}

// A box in the shoe's frame with its corners rounded off by a wide stroke.
Shape RoundedShoeBox(const RigFrame& r, int s, double n0, double n1, double t0, double t1, double half,
                     double round) {
    // The core is shrunk by `round` on each side and the stroke adds it back, since half of the
    // line width falls outside the path. A sole from 0 to 3.0 with rounding 1.2 has a core from
    // 1.2 to 1.8. `round` must stay below half of the smallest side, or the core turns inside out.
    const std::vector<Vec2> core = ShoeBox(r, s, n0 + round, n1 - round, t0 + round, t1 - round, half - round);
    return [core, round](cairo_t* cr, double grow) {
        PathPoly(cr, core);
        cairo_fill_preserve(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 2 * (round + grow));
        cairo_stroke(cr);
    };
}

// Sneaker: a sole slab and the upper sitting on it, each outlined.
void DrawShoe(cairo_t* cr, const RigFrame& r, int s, const SkaterLook& look) {
    // The sole reaches up to 3.0 and the upper starts at 2.3, so they overlap and no gap can open
    // between them. The upper has to come second to lie on top.
    PaintPart(cr, RoundedShoeBox(r, s, 0, 3.0, -3.9, 8.4, 4.8, 1.2), {look.shoeSole, 0.6, 0.4, 0.8});
    // A thinner line where the upper meets the sole keeps the sole visible.
    PaintPart(cr, RoundedShoeBox(r, s, 2.3, 6.4, -3.7, 7.7, 4.5, 1.8), {look.shoe, 0.9, 0.8, 1.2, 0.9});
}

void DrawLegs(cairo_t* cr, const RigFrame& r, const TorsoFrame& tf, const SkaterLook& look) {
    Leg2 legs[2] = {LegPoints(r, 0), LegPoints(r, 1)};
    // Bare shins and socks behind the shorts.
    if (look.shorts) {
        for (int s = 0; s < 2; ++s) {
            const Leg2 l = legs[s];
            Shape shin = [l](cairo_t* cr, double grow) {
                // The bare leg starts halfway down the thigh, while the hem of the shorts ends at
                // 0.78 of it. The overlap hides the upper end of the skin.
                MoveTo(cr, l.hip + (l.knee - l.hip) * 0.5);
                LineTo(cr, l.knee);
                LineTo(cr, l.ankle);
                StrokeGrow(cr, kBareShinWidth, grow);
            };
            PaintPart(cr, shin, {look.skin, 0.9, 0.6, 1.3});
            Shape sock = [l](cairo_t* cr, double grow) {
                MoveTo(cr, l.ankle);
                LineTo(cr, l.ankle + Norm(l.knee - l.ankle) * 3.2);
                StrokeGrow(cr, kBareShinWidth + 0.8, grow);
            };
            PaintPart(cr, sock, {look.socks, 0.6, 0.4, 1.0});
        }
    }
    // Pelvis and both legs as one garment: one outline, no seams.
    std::vector<Vec2> pelvis;
    // These corners are in the torso frame, so the pelvis tilts and narrows with the shirt. It
    // fills the gap between the two thighs, and its top at 3.5 lies well under the shirt, which
    // reaches down to about -4.5 and is drawn later.
    for (Vec2 p : {Vec2{-6.3, 3.5}, Vec2{6.3, 3.5}, Vec2{6.1, -1.6}, Vec2{2.6, -4.8}, Vec2{-2.6, -4.8},
                   Vec2{-6.1, -1.6}})
        pelvis.push_back(tf.At(p.x, p.y));
    const bool shorts = look.shorts;
    // Everything is drawn inside one callback so that `grow` applies to the whole garment.
    // Separate parts would put an outline across the hips.
    Shape garment = [legs, pelvis, shorts](cairo_t* cr, double grow) {
        for (const Leg2& l : legs) {
            if (shorts) {
                // Each short leg flares a little, from 8.4 wide at the hip to 9.4 at the hem.
                Vec2 hem = l.hip + (l.knee - l.hip) * 0.78;
                Vec2 n = Perp(Norm(hem - l.hip));
                MoveTo(cr, l.hip + n * 4.2);
                LineTo(cr, hem + n * 4.7);
                LineTo(cr, hem - n * 4.7);
                LineTo(cr, l.hip - n * 4.2);
                cairo_close_path(cr);
                FillGrow(cr, grow);
            } else {
                // Thigh and shin are stroked separately because their widths differ, 7.8 against
                // 6.8; both pass through the knee, which joins them.
                MoveTo(cr, l.hip);
                LineTo(cr, l.knee);
                StrokeGrow(cr, kThighWidth, grow);
                MoveTo(cr, l.knee);
                LineTo(cr, l.ankle);
                StrokeGrow(cr, kShinWidth, grow);
            }
        }
        MoveTo(cr, pelvis[0]);
        for (size_t i = 1; i < pelvis.size(); ++i) LineTo(cr, pelvis[i]);
        cairo_close_path(cr);
        FillGrow(cr, grow);
    };
    PaintPart(cr, garment, {look.pants, 1.0, 0.7, 1.8});
    // Shoes, far one first.
    int order[2] = {kTrail, kLead};
    // The trailing shoe goes on top only when it is nearer by more than 0.5. Within that margin
    // the lead shoe stays in front, so small changes between poses do not swap them.
    if (Depth(r.ankle[kTrail]) > Depth(r.ankle[kLead]) + 0.5) std::swap(order[0], order[1]);
    for (int s : order) DrawShoe(cr, r, s, look);
}

void DrawTorso(cairo_t* cr, const RigFrame& r, const TorsoFrame& tf, const SkaterLook& look) {
    // Neck under the collar.
    const Vec2 neck = Project(r.neck), head = Project(r.head);
    Shape neckShape = [neck, head](cairo_t* cr, double grow) {
        MoveTo(cr, neck);
        LineTo(cr, neck + (head - neck) * 0.6);
        StrokeGrow(cr, 5.4, grow);
    };
    PaintPart(cr, neckShape, {look.skin, 0.8, 0.2, 1.5});

    // Heights are measured from the pelvis, with the neck at 16 for an unshortened spine, so the
    // top edge at 16.3 closes just above the neck point.
    static const Vec2 outline[] = {{0, -4.6},  {6.5, -4.3}, {6.3, 3},    {6.9, 9},    {7.4, 12.4},
                                   {6.4, 15.0}, {3.0, 16.3}, {-3.0, 16.3}, {-6.4, 15.0}, {-7.4, 12.4},
                                   {-6.9, 9},  {-6.3, 3},   {-6.5, -4.3}};
    std::vector<Vec2> pts;
    for (Vec2 p : outline) pts.push_back(tf.At(p.x, p.y));
    Shape shirt = [pts](cairo_t* cr, double grow) {
        SmoothClosed(cr, pts);
        FillGrow(cr, grow);
    };
    PaintPart(cr, shirt, {look.shirt, 1.0, 1.0, 2.2});

    // Marks on the shirt, clipped to it. Bands go all round; chest marks only show in front.
    const double front = std::cos(Rad(r.yaw));
    // Turning the body slides the chest marks sideways by 5 * sin(yaw). Dividing by the width
    // cancels the factor that At applies, so a yaw of 30 degrees moves them 2.5 picture units.
    const double chestX = 5.0 * std::sin(Rad(r.yaw)) / std::max(0.3, tf.width);
    cairo_save(cr);
    SmoothClosed(cr, pts);
    cairo_clip(cr);
    SetRgb(cr, look.shirtAccent);
    // Bands reach 9 to each side while the shirt is at most 7.4, so the clip gives them their
    // ends.
    auto band = [&](double y0, double y1) {
        MoveTo(cr, tf.At(-9, y0));
        LineTo(cr, tf.At(9, y0));
        LineTo(cr, tf.At(9, y1));
        LineTo(cr, tf.At(-9, y1));
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    switch (look.shirtMark) {
        case ShirtMark::None: break;
        case ShirtMark::Band: band(6.0, 9.0); break;
        case ShirtMark::TwoBands: band(4.6, 6.4); band(8.6, 10.4); break;
        case ShirtMark::Disc:
            // Chest marks vanish once the body is turned about 81 degrees or more, where the
            // cosine falls to 0.15.
            if (front > 0.15) {
                Vec2 c = tf.At(chestX, 9.0);
                cairo_save(cr);
                cairo_translate(cr, c.x, c.y);
                // The horizontal squeeze turns the circle into an ellipse as the chest turns.
                // Restoring before the fill undoes the scale but keeps the path, because cairo
                // does not save the path with its state.
                cairo_scale(cr, std::max(0.2, front), 1);
                cairo_arc(cr, 0, 0, 3.3, 0, 2 * kPi);
                cairo_restore(cr);
                cairo_fill(cr);
                // A smaller circle in the shirt colour turns the disc into a ring.
                SetRgb(cr, look.shirt);
                cairo_save(cr);
                cairo_translate(cr, c.x, c.y);
                cairo_scale(cr, std::max(0.2, front), 1);
                cairo_arc(cr, 0, 0, 1.5, 0, 2 * kPi);
                cairo_restore(cr);
                cairo_fill(cr);
            }
            break;
        case ShirtMark::Chevron:
            if (front > 0.15) {
                double w = 4.5 * front;
                MoveTo(cr, tf.At(chestX - w, 11.5));
                LineTo(cr, tf.At(chestX, 7.5));
                LineTo(cr, tf.At(chestX + w, 11.5));
                LineTo(cr, tf.At(chestX + w, 9.2));
                LineTo(cr, tf.At(chestX, 5.2));
                LineTo(cr, tf.At(chestX - w, 9.2));
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            break;
    }
    // This ends the clip as well, so the collar and the parts drawn afterwards are not cut to the
    // shirt.
    cairo_restore(cr);
    // Collar.
    Vec2 c0 = tf.At(-3.0, 15.6), c1 = tf.At(0, 13.9), c2 = tf.At(3.0, 15.6);
    MoveTo(cr, c0);
    // Both control points sit at the height of c1, so the curve sags three quarters of the way
    // toward it without touching it. On an upright full-height torso the lowest point is at about
    // 14.3, between 15.6 and 13.9.
    cairo_curve_to(cr, c0.x + (c1.x - c0.x) * 0.6, c1.y, c2.x + (c1.x - c2.x) * 0.6, c1.y, c2.x, c2.y);
    SetRgb(cr, ShadeOf(look.shirt));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

void DrawArm(cairo_t* cr, const RigFrame& r, int s, const SkaterLook& look) {
    const Vec2 sh = Project(r.shoulder[s]), el = Project(r.elbow[s]), wr = Project(r.wrist[s]);
    // The hand is centred 1.3 beyond the wrist, in line with the forearm.
    const Vec2 hand = wr + Norm(wr - el) * 1.3;
    Shape handShape = [hand](cairo_t* cr, double grow) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, hand.x, hand.y, kHandRadius + grow, 0, 2 * kPi);
        cairo_fill(cr);
    };
    // A long sleeve stops at 92 percent of the forearm, and the hand is painted over its end as a
    // part of its own. With short sleeves arm and hand form one shape, so no outline crosses the
    // wrist.
    if (look.longSleeves) {
        Shape sleeve = [sh, el, wr](cairo_t* cr, double grow) {
            MoveTo(cr, sh);
            LineTo(cr, el);
            LineTo(cr, el + (wr - el) * 0.92);
            StrokeGrow(cr, kSleeveWidth, grow);
        };
        PaintPart(cr, sleeve, {look.shirt, 1.0, 0.8, 1.5});
        PaintPart(cr, handShape, {look.skin, 0.8, 0.6, 1.0});
    } else {
        Shape arm = [sh, el, wr, hand](cairo_t* cr, double grow) {
            MoveTo(cr, sh);
            LineTo(cr, el);
            LineTo(cr, wr);
            StrokeGrow(cr, kArmWidth, grow);
            cairo_new_sub_path(cr);
            cairo_arc(cr, hand.x, hand.y, kHandRadius + grow, 0, 2 * kPi);
            cairo_fill(cr);
        };
        PaintPart(cr, arm, {look.skin, 0.9, 0.6, 1.3});
        // Short sleeve: round over the shoulder, a flat hem halfway down the upper arm.
        Shape sleeve = [sh, el](cairo_t* cr, double grow) {
            const Vec2 d = Norm(el - sh), n = Perp(d);
            const double w = kSleeveWidth / 2 + 0.3 + grow;
            // The hem moves out by `grow` along the arm, matching the added width, so the enlarged
            // shape sticks out evenly at the cut end too.
            const Vec2 hem = sh + (el - sh) * 0.5 + d * grow;
            const double a = std::atan2(n.y, n.x);
            cairo_new_sub_path(cr);
            // The half turn starts at sh + n * w and ends at sh - n * w. The hem must therefore be
            // visited on the -n side first; the other way round the outline would cross itself.
            cairo_arc(cr, sh.x, sh.y, w, a, a + kPi);
            LineTo(cr, hem - n * (w - 0.2));
            LineTo(cr, hem + n * (w - 0.2));
            cairo_close_path(cr);
            cairo_fill(cr);
        };
        PaintPart(cr, sleeve, {look.shirt, 1.0, 0.8, 1.5});
    }
}

}  // namespace

bool DrawSkater(cairo_t* cr, const SkaterPose& pose, const SkaterLook& look) {
    const RigFrame r = SolveRig(pose);
    r.board.Draw(cr, look.board);
    DrawEffect(cr, pose, r);
    const TorsoFrame tf = MakeTorso(r);
    DrawLegs(cr, r, tf, look);

    // Torso, head and arms in depth order; arms sit just in front of the chest.
    struct Item {
        // Arms are stored as 2 plus the rig's side index, and the drawing loop subtracts 2 to get
        // that index back.
        int kind;  // 0 torso, 1 head, 2 lead arm, 3 trail arm
        double depth;
    };
    const double front = std::cos(Rad(r.yaw));
    // Torso and head have fixed depths, which puts the head over the collar. An arm is placed by
    // its elbow plus a shift that follows the facing: an elbow at z = -1 scores 0.5 from the front
    // and is drawn over the chest, but -1 side-on and goes behind it.
    std::vector<Item> items{{0, 0.0}, {1, 0.05}};
    for (int s = 0; s < 2; ++s) {
        items.push_back({2 + s, r.elbow[s].z + 1.5 * front});
    }
    // A stable sort keeps the order of insertion for equal depths, so ties do not depend on the
    // library.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    for (const Item& it : items) {
        switch (it.kind) {
            case 0: DrawTorso(cr, r, tf, look); break;
            case 1: {
                HeadView hv;
                hv.centre = Project(r.head);
                hv.radius = kHeadRadius;
                hv.faceYaw = r.faceYaw;
                hv.tilt = r.headTilt;
                hv.look = r.headLook;
                hv.mouth = r.mouth;
                hv.brows = r.brows;
                DrawHead(cr, hv, look);
                break;
            }
            default: DrawArm(cr, r, it.kind - 2, look); break;
        }
    }
    // The picture is complete either way; false only reports that the rig flagged a failed reach.
    return !r.reachFailed;
}

}  // namespace skater
