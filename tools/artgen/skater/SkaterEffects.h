// Contact marks: pop bursts, dust, grind sparks and slide streaks.
#pragma once

#include <cairo.h>

#include "SkaterPose.h"
#include "SkaterRig.h"

namespace skater {

void DrawEffect(cairo_t* cr, const SkaterPose& pose, const RigFrame& rig);

}  // namespace skater
