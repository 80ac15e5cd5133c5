// Solves a SkaterPose into joint positions: forward kinematics for free limbs, a two-bone
// solve for feet that stand on the board or the floor, and the board placed by its rest.
#pragma once

#include "SkaterPose.h"

namespace skater {

// Skeleton measures in cell units (92 across the cell).
constexpr double kSpine = 16.5;
constexpr double kShoulderHalf = 6.2;
constexpr double kShoulderDrop = 2.6;
constexpr double kHipHalf = 3.8;
constexpr double kThigh = 12.5;
constexpr double kShin = 12.5;
constexpr double kAnkleHeight = 3.3;
constexpr double kUpperArm = 10.0;
constexpr double kForearm = 9.2;
constexpr double kNeck = 1.6;
constexpr double kHeadRadius = 12.2;

struct RigFrame {
    Board board{BoardPose{}};
    double yaw = 0;
    Vec3 side, chest;  // body axes in the world: toward the lead side, out of the chest
    Vec3 pelvis, neck, head;
    Vec3 hip[2], knee[2], ankle[2];
    Vec3 footUp[2], footToe[2];  // shoe frame: sole normal and toe direction
    Vec3 shoulder[2], elbow[2], wrist[2];
    double faceYaw = 0;     // face direction seen from the viewer, degrees (+90 faces right)
    double headTilt = 0;    // picture-plane tilt of the head, degrees counter-clockwise
    double headLook = 0;
    Mouth mouth = Mouth::Smile;
    double brows = 0;
    bool reachFailed = false;  // a planted foot could not reach its spot
};

Board ResolveBoard(const SkaterPose& pose);
RigFrame SolveRig(const SkaterPose& pose);

// In-between of two poses. Feet planted the same way in both stay planted; otherwise both
// legs are turned into joint angles first, so the foot swings from one place to the other.
SkaterPose Blend(const SkaterPose& a, const SkaterPose& b, double t);

}  // namespace skater
