// The skateboard as a small 3D object: a deck with kicks, two trucks and four wheels,
// turned by pitch, flip and spin and drawn with the sheet camera.
#pragma once

#include <cairo.h>

#include "SkaterLooks.h"
#include "SkaterMath.h"

namespace skater {

struct BoardPose {
    double x = 0, y = 0;  // deck centre (mid-thickness), cell units, y up
    double pitch = 0;     // nose up, degrees, about the deck's own width axis
    double roll = 0;      // flip about the long axis, degrees; negative is the kickflip way
    double yaw = 0;       // spin about the vertical, degrees; negative is the backside way
    double tilt = 0;      // last, about the picture's horizontal: positive tips the top toward the viewer
};

// Deck measures in cell units (the cell is 92 units for the skater's 10 world units).
constexpr double kDeckHalfLength = 29.0;
constexpr double kDeckHalfWidth = 7.5;
constexpr double kDeckThickness = 2.2;
constexpr double kTruckStation = 17.0;  // distance of each axle from the deck centre
constexpr double kAxleDrop = 4.0;       // axle below the deck's underside
constexpr double kWheelRadius = 3.4;
constexpr double kWheelOffset = 6.6;    // wheel centre from the deck's centre line
constexpr double kWheelHalfWidth = 1.5;

class Board {
public:
    explicit Board(const BoardPose& pose) : pose_(pose) {}

    const BoardPose& Pose() const { return pose_; }
    // Local frame: x along the deck (nose positive), y the deck normal (grip positive),
    // z across the deck (toe side, toward the viewer when unturned, positive).
    Vec3 Axis(Vec3 local) const;
    Vec3 ToWorld(Vec3 local) const { return Axis(local) + Vec3{pose_.x, pose_.y, 0}; }
    // Centre-line point on the grip (side +1) or the underside (side -1), and its normal.
    Vec3 Surface(double station, int side) const;
    Vec3 SurfaceNormal(double station, int side) const;
    // Middle of the underside of a truck's hanger (truck +1 front, -1 back).
    Vec3 TruckBottom(int truck) const;
    // Lowest screen y of everything drawn (outline not included).
    double Lowest() const;
    // Moves the board so that Lowest() becomes y.
    void RestOn(double y);
    void MoveBy(Vec2 d) { pose_.x += d.x; pose_.y += d.y; }

    void Draw(cairo_t* cr, const BoardLook& look) const;

private:
    BoardPose pose_;
};

}  // namespace skater
