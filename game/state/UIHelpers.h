// Screen layout: on-screen items are scene objects in front of an
// orthographic camera, so each scene moves them at start to keep a fixed
// world-space distance from a corner or side of the camera's view, whatever
// the screen's aspect. GlobalSettings has the four-corner form; this is the
// six-anchor form with a horizontal offset, used by the main menu.
#pragma once

#include "engine/core/Handles.h"

namespace game {

class UIHelpers {
 public:
  UIHelpers() = delete;

  enum class GUICorner {
    CORNER_TOP_LEFT = 0,
    CORNER_TOP_RIGHT = 1,
    CORNER_BOTTOM_LEFT = 2,
    CORNER_BOTTOM_RIGHT = 3,
    SIDE_LEFT = 4,   // moves the object only horizontally
    SIDE_RIGHT = 5,  // likewise
  };

  // Paddings and offset are world units of the camera, whatever the names
  // say; they inset towards the inside of the view. The object keeps its z.
  static void SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingScreenPixels,
                                           float yPaddingScreenPixels, engine::ObjectId theTransform,
                                           engine::ObjectId theCamera);
  static void SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingUnits, float yPaddingUnits,
                                           engine::ObjectId theTransform, engine::ObjectId theCamera,
                                           float positionXOffSet);
};

}  // namespace game
