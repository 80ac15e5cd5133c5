// The skaters of the front-end pictures, drawn at any size with the same rig
// and paint as the sprite sheets.
#pragma once

#include "ArtCommon.h"

#include "skater/SkaterLooks.h"
#include "skater/SkaterPose.h"

namespace art {

// Pose of a sheet cell.
skater::SkaterPose SheetPose(int cell);
// Pose between two sheet cells (t from 0 at a to 1 at b).
skater::SkaterPose SheetPoseBetween(int a, int b, double t);

// Draws a skater whose 92-px sheet cell is scaled by `scale`, the middle of
// the cell's bottom edge at (cx, baseY) in the current user space.
void DrawSkaterFigure(cairo_t* cr, const skater::SkaterPose& pose, const skater::SkaterLook& look,
                      double cx, double baseY, double scale);

// Head centre and radius of a posed figure drawn by DrawSkaterFigure.
void SkaterHeadCircle(const skater::SkaterPose& pose, double cx, double baseY, double scale,
                      double& hx, double& hy, double& hr);

// The two-player skaters: the neutral skater in blue (player 1) or red clothes.
skater::SkaterLook TeamLook(bool red);

// Soft oval shadow under a standing figure.
void FloorShadow(cairo_t* cr, double cx, double y, double w);

} // namespace art
