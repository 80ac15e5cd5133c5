// The skater's head: a sphere with face, ear, hair and headwear placed on it, so it stays
// right when the head turns through profile and back views.
#pragma once

#include <cairo.h>

#include "SkaterLooks.h"
#include "SkaterMath.h"
#include "SkaterPose.h"

namespace skater {

struct HeadView {
    Vec2 centre;
    double radius = 12;
    double faceYaw = 50;  // 0 faces the viewer, +90 faces right, 180 faces away
    double tilt = 0;      // picture-plane rotation, degrees counter-clockwise
    double look = 0;      // face up (+) or down (-), degrees
    Mouth mouth = Mouth::Smile;
    double brows = 0;
};

void DrawHead(cairo_t* cr, const HeadView& view, const SkaterLook& look);

}  // namespace skater
