/*
 * Turns a pose into world-space joints, and mixes two poses into a third. SolveRig places the
 * board first, because deck feet take their target from it, then builds legs and arms in the
 * body's own axes and converts each point to the world. Blend works on poses, not joints: its
 * result still has to go through SolveRig, and it calls SolveRig itself when a planted leg must be
 * expressed as joint angles. No state is kept between calls.
 */
#include "SkaterRig.h"

#include <algorithm>

namespace skater {

namespace {

double Sign(int side) { return side == kLead ? 1.0 : -1.0; }

// Rodrigues rotation of v about the unit axis k.
Vec3 Rot3(Vec3 v, Vec3 k, double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1 - c));
}

Vec2 Mirror(Vec2 v, double s) { return {v.x * s, v.y}; }

// The axes are orthonormal, so Body undoes World with plain dot products; reading d.y directly
// holds only while up stays {0, 1, 0}. At yaw 0 side is +x and chest is +z; at yaw 90 chest is +x.
struct BodyFrame {
    Vec3 origin, side, up{0, 1, 0}, chest;
    Vec3 World(Vec2 p, double z = 0) const { return origin + side * p.x + up * p.y + chest * z; }
    Vec3 World(Vec3 p) const { return World(Vec2{p.x, p.y}, p.z); }
    Vec3 Body(Vec3 w) const {
        Vec3 d = w - origin;
        return {Dot(d, side), d.y, Dot(d, chest)};
    }
};

BodyFrame MakeBody(const SkaterPose& p) {
    BodyFrame f;
    f.origin = {p.pelvisX, p.pelvisY, 0};
    f.side = {std::cos(Rad(p.yaw)), 0, -std::sin(Rad(p.yaw))};
    f.chest = {std::sin(Rad(p.yaw)), 0, std::cos(Rad(p.yaw))};
    return f;
}

Vec2 HipPoint(int side) { return {Sign(side) * kHipHalf, -0.5}; }

// Where a planted foot's ankle goes, and the shoe frame there.
struct FootSpot {
    Vec3 ankle, up, toe;
};

FootSpot PlantSpot(const SkaterPose& p, const Board& board, const BodyFrame& body, int side) {
    // The station is a place on the board for a deck foot, but the world x of the ankle for a
    // floor foot.
    const LegPose& leg = p.leg[side];
    FootSpot f;
    if (leg.plant == Plant::Deck) {
        f.up = board.SurfaceNormal(leg.station, leg.deckSide);
        f.toe = board.Axis({0, 0, 1});
        // The board can be turned either way round under the skater, so the toe axis is flipped
        // when needed to keep the toes on the chest's side.
        if (Dot(f.toe, body.chest) < 0) f.toe = f.toe * -1;
        f.ankle = board.Surface(leg.station, leg.deckSide) + f.up * (kAnkleHeight + leg.lift);
    } else {
        f.up = {0, 1, 0};
        f.toe = Norm(Vec3{body.chest.x, 0, body.chest.z});
        // The toe reaches toward the viewer and so lower in the picture: lift the foot to match.
        double drop = 8.0 * kViewDrop * std::max(0.0, f.toe.z);
        f.ankle = {leg.station, kFloor + drop + kAnkleHeight + leg.lift, 0};
    }
    return f;
}

// Two-bone solve in the body plane; returns the knee. `outward` picks the bend side.
Vec2 SolveKnee(Vec2 hip, Vec2& ankle, double sideSign, bool kneeIn, bool& failed) {
    Vec2 d = ankle - hip;
    double dist = Len(d);
    const double maxReach = kThigh + kShin - 0.05;
    // Reach stops at 24.95, just short of the straight 25. A farther ankle is pulled back to that
    // distance, through the reference, and only a miss of more than 0.6 counts as failed: 25.3 is
    // pulled in silently, 26 is reported.
    if (dist > maxReach) {
        failed = dist > maxReach + 0.6;
        ankle = hip + Norm(d) * maxReach;
        dist = maxReach;
    }
    // Keeps the divisor below away from zero when the ankle comes close to the hip.
    dist = std::max(dist, 4.0);
    // Law of cosines for the angle at the hip between thigh and hip-ankle line: at distance 20 the
    // cosine is 400 / 500 = 0.8, so the thigh swings 36.9 degrees off the line.
    double c = (kThigh * kThigh + dist * dist - kShin * kShin) / (2 * kThigh * dist);
    double a = std::acos(std::max(-1.0, std::min(1.0, c))) * 180.0 / kPi;
    double bend = (kneeIn ? -1 : 1) * sideSign * a;
    return hip + Rot(Norm(d), bend) * kThigh;
}

double AngleFromDown(Vec2 v) { return std::atan2(v.x, -v.y) * 180.0 / kPi; }

// Knee pushed toward the chest by part of its bend, so turned bodies keep bent knees.
double KneeForward(Vec2 hip, Vec2 knee, Vec2 ankle) {
    Vec2 line = Norm(ankle - hip);
    Vec2 off = knee - hip;
    // The cross product with a unit line gives the knee's distance from it: 7.5 for a leg solved
    // at distance 20, which pushes the knee 6.375 forward.
    double h = std::fabs(off.x * line.y - off.y * line.x);
    return 0.85 * h;
}

}  // namespace

Board ResolveBoard(const SkaterPose& p) {
    Board b(p.board);
    switch (p.rest) {
        case BoardRest::Free:
            break;
        case BoardRest::Floor:
            b.RestOn(kFloor + p.boardLift);
            break;
        case BoardRest::Rail: {
            double y = 0;
            switch (p.contact) {
                case RailContact::BackTruck: y = Project(b.TruckBottom(-1)).y; break;
                case RailContact::FrontTruck: y = Project(b.TruckBottom(1)).y; break;
                case RailContact::BothTrucks:
                    y = (Project(b.TruckBottom(-1)).y + Project(b.TruckBottom(1)).y) / 2;
                    break;
                case RailContact::Deck: y = Project(b.Surface(p.contactStation, -1)).y; break;
                case RailContact::Grip: y = Project(b.Surface(p.contactStation, 1)).y; break;
            }
            // The contact height is measured after projection, so railY is a height in the
            // picture. Only y moves; the board keeps its x and its angles.
            b.MoveBy({0, p.railY - y});
            // Wheels hanging past the rail must still stay inside the cell.
            if (b.Lowest() < kFloor) b.RestOn(kFloor);
            break;
        }
    }
    return b;
}

RigFrame SolveRig(const SkaterPose& p) {
    RigFrame r;
    r.board = ResolveBoard(p);
    BodyFrame body = MakeBody(p);
    r.yaw = p.yaw;
    r.side = body.side;
    r.chest = body.chest;
    r.pelvis = body.origin;

    // Positive lean tips the spine toward the lead side: at 30 degrees the neck sits 8.25 units
    // that way, and the lead shoulder drops because across stays perpendicular to the spine.
    const Vec2 spineUp{std::sin(Rad(p.lean)), std::cos(Rad(p.lean))};
    const Vec2 across{std::cos(Rad(p.lean)), -std::sin(Rad(p.lean))};
    const Vec2 neck = spineUp * kSpine;
    r.neck = body.World(neck);

    for (int s = 0; s < 2; ++s) {
        const double sg = Sign(s);
        const LegPose& leg = p.leg[s];
        Vec2 hip = HipPoint(s);
        Vec2 knee, ankle;
        double ankleZ = 0;
        if (leg.plant == Plant::Free) {
            Vec2 thigh = Mirror(DownDir(leg.hip), sg);
            // The knee angle is subtracted from the hip angle: hip 40 and knee 60 put the shin at
            // -20 from straight down. FreeLeg reverses exactly this.
            Vec2 shin = Mirror(DownDir(leg.hip - leg.knee), sg);
            knee = hip + thigh * kThigh;
            ankle = knee + shin * kShin;
        } else {
            FootSpot spot = PlantSpot(p, r.board, body, s);
            Vec3 target = body.Body(spot.ankle);
            // The knee is solved in the body's x-y plane only; the depth is set aside and added
            // back when the joints go to the world.
            ankle = {target.x, target.y};
            ankleZ = target.z;
            bool failed = false;
            knee = SolveKnee(hip, ankle, sg, leg.kneeIn, failed);
            r.reachFailed = r.reachFailed || failed;
            r.footUp[s] = spot.up;
            r.footToe[s] = spot.toe;
        }
        r.hip[s] = body.World(hip);
        r.knee[s] = body.World(knee, KneeForward(hip, knee, ankle) + ankleZ * 0.5);
        r.ankle[s] = body.World(ankle, ankleZ);
        if (leg.plant == Plant::Free) {
            // Free feet keep their soles level unless the ankle turns them.
            Vec3 up{0, 1, 0};
            Vec3 toe = Norm(Vec3{body.chest.x, 0, body.chest.z});
            // Hides the outer across inside this block only; the shoulders below need the outer
            // one. A positive ankle angle turns the toe downward about this axis.
            Vec3 across = Norm(Cross(up, toe));
            Vec3 toeUp = Rot3(toe, across, leg.ankle);
            r.footToe[s] = toeUp;
            r.footUp[s] = Norm(Cross(toeUp, across));
        }
        const ArmPose& arm = p.arm[s];
        Vec2 shoulder = neck - spineUp * kShoulderDrop + across * (sg * kShoulderHalf);
        // Mirroring comes before the lean rotation; the other way round, one arm would lean
        // against the torso. The elbow angle adds to the shoulder angle, unlike the knee.
        Vec2 upper = Rot(Mirror(DownDir(arm.shoulder), sg), -p.lean);
        Vec2 fore = Rot(Mirror(DownDir(arm.shoulder + arm.elbow), sg), -p.lean);
        Vec2 elbow = shoulder + upper * kUpperArm;
        Vec2 wrist = elbow + fore * kForearm;
        r.shoulder[s] = body.World(shoulder);
        r.elbow[s] = body.World(elbow, arm.reach * 0.5);
        r.wrist[s] = body.World(wrist, arm.reach);
    }

    // Half the tilt moves the head about the neck and the other half turns it in place. Facing the
    // viewer with lean 10 and tilt 20, the neck-head line stands upright and headTilt comes out as
    // 10.
    Vec2 headDir = Rot(spineUp, p.headTilt * 0.5);
    r.head = body.World(neck + headDir * (kNeck + kHeadRadius));
    Vec2 screenUp = Norm(Project(r.head) - Project(r.neck));
    r.headTilt = std::atan2(-screenUp.x, screenUp.y) * 180.0 / kPi + p.headTilt * 0.5;
    r.faceYaw = p.yaw + p.headTurn;
    r.headLook = p.headLook;
    r.mouth = p.mouth;
    r.brows = p.brows;
    return r;
}

namespace {

// A leg of `pose` as joint angles, whatever its plant.
LegPose FreeLeg(const SkaterPose& pose, int side) {
    LegPose leg = pose.leg[side];
    if (leg.plant == Plant::Free) return leg;
    RigFrame r = SolveRig(pose);
    BodyFrame body = MakeBody(pose);
    const double sg = Sign(side);
    Vec3 h = body.Body(r.hip[side]), k = body.Body(r.knee[side]), a = body.Body(r.ankle[side]);
    // Depth is dropped, so the directions are normalised again. Mirroring a second time returns
    // both legs to the shared angle convention.
    Vec2 thigh = Mirror(Norm(Vec2{k.x - h.x, k.y - h.y}), sg);
    Vec2 shin = Mirror(Norm(Vec2{a.x - k.x, a.y - k.y}), sg);
    leg.hip = AngleFromDown(thigh);
    // Both angles lie within 180 of zero, but their difference may not: hip 170 and shin -170 give
    // 340, which the loops turn into -20.
    leg.knee = leg.hip - AngleFromDown(shin);
    // Keep the knee angle on the short way round.
    while (leg.knee > 180) leg.knee -= 360;
    while (leg.knee < -180) leg.knee += 360;
    leg.plant = Plant::Free;
    leg.ankle = 0;
    return leg;
}

}  // namespace

SkaterPose Blend(const SkaterPose& a, const SkaterPose& b, double t) {
    // Fields that cannot be interpolated, such as the mouth, come from the nearer pose and switch
    // at t = 0.5.
    SkaterPose r = t < 0.5 ? a : b;
    auto L = [t](double x, double y) { return Lerp(x, y, t); };
    r.pelvisX = L(a.pelvisX, b.pelvisX);
    r.pelvisY = L(a.pelvisY, b.pelvisY);
    // Angles blend as plain numbers, so 0 to 360 is a full spin, not standing still.
    r.yaw = L(a.yaw, b.yaw);
    r.lean = L(a.lean, b.lean);
    r.headTilt = L(a.headTilt, b.headTilt);
    r.headTurn = L(a.headTurn, b.headTurn);
    r.headLook = L(a.headLook, b.headLook);
    r.brows = L(a.brows, b.brows);
    for (int s = 0; s < 2; ++s) {
        r.arm[s].shoulder = L(a.arm[s].shoulder, b.arm[s].shoulder);
        r.arm[s].elbow = L(a.arm[s].elbow, b.arm[s].elbow);
        r.arm[s].reach = L(a.arm[s].reach, b.arm[s].reach);
    }

    // The board: blend placed boards unless both rest the same way.
    Board ba = ResolveBoard(a), bb = ResolveBoard(b);
    // With the same rest the raw poses and rest values are blended, and ResolveBoard later sets
    // the in-between board on its floor or rail. Otherwise both boards are placed first and the
    // result is Free, so that it is not moved again.
    const bool sameRest = a.rest == b.rest && (a.rest != BoardRest::Rail || a.contact == b.contact);
    BoardPose pa = sameRest ? a.board : ba.Pose();
    BoardPose pb = sameRest ? b.board : bb.Pose();
    r.board = {L(pa.x, pb.x), L(pa.y, pb.y), L(pa.pitch, pb.pitch), L(pa.roll, pb.roll), L(pa.yaw, pb.yaw),
               L(pa.tilt, pb.tilt)};
    if (sameRest) {
        r.rest = a.rest;
        r.railY = L(a.railY, b.railY);
        r.boardLift = L(a.boardLift, b.boardLift);
        r.contactStation = L(a.contactStation, b.contactStation);
    } else {
        r.rest = BoardRest::Free;
    }

    for (int s = 0; s < 2; ++s) {
        const LegPose &la = a.leg[s], &lb = b.leg[s];
        // Deck feet on opposite faces do not count as planted alike, since no station in between
        // joins the two faces.
        const bool samePlant = la.plant == lb.plant && la.plant != Plant::Free &&
                               (la.plant != Plant::Deck || la.deckSide == lb.deckSide);
        if (samePlant) {
            // kneeIn comes from the nearer pose, while station and lift slide the foot smoothly.
            r.leg[s] = t < 0.5 ? la : lb;
            r.leg[s].station = L(la.station, lb.station);
            r.leg[s].lift = L(la.lift, lb.lift);
        } else {
            // Each end is solved against its own pose and board, not the blended one.
            LegPose fa = FreeLeg(a, s), fb = FreeLeg(b, s);
            r.leg[s] = fa;
            r.leg[s].hip = L(fa.hip, fb.hip);
            r.leg[s].knee = L(fa.knee, fb.knee);
            r.leg[s].ankle = L(fa.ankle, fb.ankle);
        }
    }
    return r;
}

}  // namespace skater
