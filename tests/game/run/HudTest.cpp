// The generated HUD parts.
#include <gtest/gtest.h>

#include "RollingRun.h"
#include "assets/GUI/ingame_gui_atlas.uv.h"

using namespace game_test;

TEST(Hud, ItemsHideAndShowIdempotentlyAndTheTokenIconIsCutRight) {
  Rolling run;
  SC& c = run.c();
  World& w = run.engine.world();
  ObjectId pause = c.View().hud.GUI_pauseTransform;
  const Vec3 shown = w.Position(pause);
  Seam::HideGUIPart(c, pause);
  Seam::HideGUIPart(c, pause);
  EXPECT_FLOAT_EQ(w.Position(pause).z, shown.z - 9999999);
  Seam::ShowGUIPart(c, pause);
  Seam::ShowGUIPart(c, pause);
  EXPECT_EQ(w.Position(pause), shown);
  // The token icon shows the atlas table's token: top-left and bottom-right corners (v up).
  const MeshData& token = w.GetMesh(w.Get(c.View().hud.GUI_tokenTransform).renderer->mesh);
  const AtlasRect& r = atlas::ingame_gui_atlas::token;
  const float W = static_cast<float>(r.atlasW), H = static_cast<float>(r.atlasH);
  EXPECT_FLOAT_EQ(token.uv[0].x, static_cast<float>(r.x) / W);
  EXPECT_FLOAT_EQ(token.uv[0].y, 1 - static_cast<float>(r.y) / H);
  EXPECT_FLOAT_EQ(token.uv[2].x, static_cast<float>(r.x + r.w) / W);
  EXPECT_FLOAT_EQ(token.uv[2].y, 1 - static_cast<float>(r.y + r.h) / H);
  // The manual scheme shows the joystick and hides the trick button.
  EXPECT_TRUE(c.IsGUIPartShown(c.View().hud.GUI_joystickRingTransform));
  EXPECT_FALSE(c.IsGUIPartShown(c.View().hud.GUI_buttonTrickUpTransform));
}
