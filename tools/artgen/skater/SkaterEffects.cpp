/*
 * Paints the mark a trick leaves where the board meets the floor or a rail. DrawEffect takes
 * contact points from the posed board, projects them into the picture and hands them to a painter
 * of rays, puffs or streaks. The scatter comes from one number state seeded from the pose, so the
 * same pose gives the same marks on every run. Changing the number or order of the random draws
 * changes the finished pictures.
 */
#include "SkaterEffects.h"

#include <algorithm>
#include <vector>

#include "SkaterPaint.h"

namespace skater {

namespace {

// Our own generator: a fixed linear congruential step, value in [0, 1).
double NextUnit(unsigned& state) {
    // Unsigned wrap-around serves as the modulus. The low 8 bits are dropped and the other 24
    // divided by 2^24, so 1.0 is never reached.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
}

const Rgb kSparkOuter = Hex(0xFFB52E);
const Rgb kSparkInner = Hex(0xFFF4B8);
const Rgb kDust = Hex(0xE9E1D2);

// Lowest drawn point of the deck's outline among stations on one end of the board.
Vec2 EndContact(const Board& b, int end) {
    Vec2 best{0, 1e9};
    // Stations 18 to 30 toward the chosen end are tried at three places across the width, since a
    // rolled board may touch with one edge.
    for (int i = 0; i <= 12; ++i) {
        double st = end * (18 + i);
        for (double z : {-5.0, 0.0, 5.0}) {
            Vec3 p = b.Surface(st, -1);
            p = p + b.Axis({0, 0, z});
            Vec2 q = Project(p);
            if (q.y < best.y) best = q;
        }
    }
    return best;
}

// A tapered spark: thick at the contact, thin at the tip.
void Streak(cairo_t* cr, Vec2 from, Vec2 to, double width, Rgb colour, double grow) {
    Vec2 d = Norm(to - from), n = Perp(d);
    // grow widens the base and pushes out the tip but leaves the base edge where it is, so ink
    // shows along the sides and not behind the contact.
    cairo_move_to(cr, from.x + n.x * (width / 2 + grow), from.y + n.y * (width / 2 + grow));
    cairo_line_to(cr, to.x + d.x * grow, to.y + d.y * grow);
    cairo_line_to(cr, from.x - n.x * (width / 2 + grow), from.y - n.y * (width / 2 + grow));
    cairo_close_path(cr);
    SetRgb(cr, colour);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill(cr);
}

// Rays fanning out from p between two directions (degrees), clipped above the floor.
void Burst(cairo_t* cr, Vec2 p, double fromDeg, double toDeg, int rays, double len, unsigned seed,
           Rgb outer, Rgb inner) {
    struct Ray {
        Vec2 a, b;
        double w;
    };
    // seed is a copy here, so two calls with the same seed scatter alike; the sparks case raises
    // it between trucks for that reason.
    std::vector<Ray> list;
    for (int i = 0; i < rays; ++i) {
        // With 5 rays from 95 to 195 the middles are 105, 125, 145, 165 and 185, each shifted by
        // up to 5 degrees.
        double ang = Lerp(fromDeg, toDeg, (i + 0.5) / rays) + (NextUnit(seed) - 0.5) * 10;
        double l = len * (0.65 + 0.45 * NextUnit(seed));
        Vec2 d{std::cos(Rad(ang)), std::sin(Rad(ang))};
        list.push_back({p + d * 1.5, p + d * (1.5 + l), 1.9});
    }
    cairo_save(cr);
    cairo_rectangle(cr, -44.5, kFloor - kOutline + 0.2, 89, 89);
    cairo_clip(cr);
    // Three full passes rather than three layers per ray, so one ray's ink cannot cover a
    // neighbour's colour.
    for (const Ray& r : list) Streak(cr, r.a, r.b, r.w, kInk, 0.75);
    for (const Ray& r : list) Streak(cr, r.a, r.b, r.w, outer, 0);
    for (const Ray& r : list) Streak(cr, r.a, r.b + (r.a - r.b) * 0.4, r.w * 0.45, inner, 0);
    cairo_restore(cr);
}

// A low cloud of overlapping puffs, thinly outlined, drifting away from the wheel.
void Cloud(cairo_t* cr, Vec2 p, int dir, unsigned& seed) {
    std::vector<std::pair<Vec2, double>> puffs;
    for (int k = 0; k < 4; ++k) {
        double r = 2.6 - 0.45 * k + 0.5 * NextUnit(seed);
        double x = p.x + dir * (1.5 + 3.3 * k + NextUnit(seed));
        // The centre rises with the radius, so a puff's bottom stays 0.2 to 1.7 above the floor;
        // p.y is not used.
        puffs.push_back({{x, kFloor + r + 0.2 + 0.5 * k}, r});
    }
    Shape s = [puffs](cairo_t* cr, double grow) {
        for (auto& [c, r] : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, r + grow, 0, 2 * kPi);
        }
        cairo_fill(cr);
    };
    // The group is painted opaque and blended once at 0.9; blending each layer separately would
    // let the ink show through the dust.
    cairo_push_group(cr);
    SetRgb(cr, Mix(kInk, kDust, 0.45));
    s(cr, 0.7);
    SetRgb(cr, kDust);
    s(cr, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.9);
}

}  // namespace

void DrawEffect(cairo_t* cr, const SkaterPose& pose, const RigFrame& rig) {
    const Board& b = rig.board;
    unsigned seed = 0x9E3779B9u ^ static_cast<unsigned>(pose.effectSeed * 2654435761u);
    switch (pose.effect) {
        case Effect::None:
            return;
        case Effect::PopTail:
        case Effect::PopNose: {
            const int end = pose.effect == Effect::PopTail ? -1 : 1;
            Vec2 p = EndContact(b, end);
            p.y = std::max(p.y, kFloor + 0.5);
            // Rays fly up and away from the board's end.
            if (end < 0) Burst(cr, p, 95, 195, 5, 9, seed, Hex(0xFFE27A), Rgb{1, 1, 1});
            else Burst(cr, p, -15, 85, 5, 9, seed, Hex(0xFFE27A), Rgb{1, 1, 1});
            return;
        }
        case Effect::Dust: {
            for (int truck : {-1, 1}) {
                Vec2 w = Project(b.TruckBottom(truck));
                // Cloud takes seed by reference, so the second truck's puffs continue the sequence
                // and differ from the first's.
                Cloud(cr, {w.x + truck * 3.5, 0}, truck, seed);
            }
            return;
        }
        case Effect::Sparks: {
            std::vector<Vec2> at;
            switch (pose.contact) {
                case RailContact::BackTruck: at.push_back(Project(b.TruckBottom(-1))); break;
                case RailContact::FrontTruck: at.push_back(Project(b.TruckBottom(1))); break;
                case RailContact::BothTrucks:
                    at.push_back(Project(b.TruckBottom(-1)));
                    at.push_back(Project(b.TruckBottom(1)));
                    break;
                case RailContact::Deck: at.push_back(Project(b.Surface(pose.contactStation, -1))); break;
                case RailContact::Grip: at.push_back(Project(b.Surface(pose.contactStation, 1))); break;
            }
            // The skater rides right, so sparks fly back to the left, a few upward.
            for (Vec2 p : at) Burst(cr, p, 140, 215, 7, 11, seed++, kSparkOuter, kSparkInner);
            return;
        }
        case Effect::Scrape: {
            Vec2 p = Project(pose.contact == RailContact::Grip ? b.Surface(pose.contactStation, 1)
                                                                : b.Surface(pose.contactStation, -1));
            for (int k = 0; k < 3; ++k) {
                // The streaks lie 2.7 below, 0.5 below and 1.7 above the contact, the middle one
                // set 2 further back.
                double y = p.y - 0.5 + (k - 1) * 2.2;
                double x0 = p.x - 9 - 3 * NextUnit(seed) - (k == 1 ? 2 : 0);
                double len = 7 + 4 * NextUnit(seed);
                Vec2 a{x0, y}, c{x0 - len, y + 0.3};
                Streak(cr, a, c, 1.6, kInk, 0.6);
                Streak(cr, a, c, 1.6, Rgb{1, 1, 1}, 0);
            }
            return;
        }
    }
}

}  // namespace skater
