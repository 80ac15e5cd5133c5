/*
 * Draws one level file in a small scene of its own and saves the picture. RunMapPreview checks its
 * input, loads the scene made by BuildPreviewScene and steps the engine once so that LevelSetup
 * exists and has started. It then hands the grid straight to PlaceLevel, fits the camera and
 * background to the map's size, and renders a single frame.
 */
#include "game/world/MapPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "game/state/GlobalSettings.h"
#include "game/world/LevelFile.h"
#include "game/world/LevelSetup.h"

namespace game {
namespace {

// The location of a career level file ("…/Level12.txt"), or 0.
int LocationFromFileName(const std::string& file) {
  size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  // Only a name that begins with "Level" counts: "maps/Level12.txt" is cut to "Level12.txt" and
  // gives level 12.
  if (name.rfind("Level", 0) != 0) return 0;
  // atoi stops at the first character that is not a digit and gives 0 when there is no number,
  // which the range check below turns away.
  int level = std::atoi(name.c_str() + 5);
  if (level < 1 || level > GlobalSettings::numberOfLevels) return 0;
  return GlobalSettings::GetLocationNumber(level);
}

// A token template like the game scene's: the picture stands in its cell,
// above the token's position at the middle of the cell's bottom edge.
engine::ObjectId MakeTokenTemplate(engine::Engine& e, const char* name, const char* texture) {
  engine::World& w = e.world();
  engine::ObjectId t = w.Create(name);
  // Far beyond both far clips the preview camera gets, 1000 at first and 20 later.
  w.Get(t).localPosition = {0, 0, 9999999};  // the template itself stays out of sight
  engine::ObjectId picture = w.Create(std::string(name) + "Picture", t);
  engine::Material m;
  m.name = name;
  m.mainTexture = e.resources().LoadTexture(texture);
  // Without its texture the token shows as a plain yellow shape, so its place can still be seen.
  if (!m.mainTexture) m.color = {1, 0.8f, 0.1f, 1};
  w.Get(picture).localPosition = {0, 5, -0.5f};
  w.Get(picture).localScale = {7, 7, 1};
  w.Get(picture).renderer = engine::MeshRenderer{true, {}, w.CreateMaterial(m), 1};
  return t;
}

// Holds only what PlaceLevel and SetLocationPictures need. The camera's size, far clip and
// position are starting values that RunMapPreview replaces once the map's size is known.
void BuildPreviewScene(engine::Engine& e) {
  engine::World& w = e.world();
  engine::ObjectId cam = w.Create("MainCamera");
  engine::Camera c;
  c.orthographicSize = 20.8f;
  c.nearClip = 0.3f;
  c.farClip = 1000;
  c.backgroundColor = {0.35f, 0.35f, 0.4f, 1};
  w.Get(cam).camera = c;
  w.Get(cam).localPosition = {0, 0, -10};

  engine::Material tiles;
  tiles.name = "tileMaterial";
  engine::Material background;
  background.name = "backgroundMaterial";
  background.blend = engine::BlendMode::Opaque;
  engine::ObjectId back = w.Create("background");
  LevelSetup& s = e.AddBehaviour<LevelSetup>(w.Create("levelSetupScript"));
  s.tileMaterial = w.CreateMaterial(tiles);
  s.backgroundMaterial = w.CreateMaterial(background);
  w.Get(back).renderer = engine::MeshRenderer{true, {}, s.backgroundMaterial, -1};
  s.tokenLIFE = MakeTokenTemplate(e, "tokenLIFE", "GUI/token_life");
  s.token3x = MakeTokenTemplate(e, "token3x", "GUI/token_3x");
}

}  // namespace

int RunMapPreview(engine::Engine& engine, const engine::Options& options, const MapPreviewRequest& request) {
  // The options, the display and the level file are all checked before a scene is registered, so a
  // refused request builds nothing.
  if (options.screenshot.empty()) {
    std::fprintf(stderr, "vandro: --map-preview needs --screenshot OUT.png\n");
    return 2;
  }
  engine::Platform* platform = engine.platform();
  if (!platform || !platform->hasDisplay()) {
    std::fprintf(stderr, "vandro: --map-preview needs a display; run with SDL_VIDEODRIVER=offscreen\n");
    return 2;
  }
  std::string error;
  std::optional<LevelMap> map = ReadLevelFile(request.file, error);
  if (!map) {
    std::fprintf(stderr, "vandro: %s\n", error.c_str());
    return 2;
  }
  int location = request.location;
  if (location == 0) location = LocationFromFileName(request.file);
  if (location == 0) location = 3;

  const int scene = engine.RegisterScene("MapPreview", BuildPreviewScene);
  engine.LoadScene(scene);
  engine.Step();  // builds the scene; LevelSetup starts with an empty MapMesh
  LevelSetup* setup = engine.FindBehaviour<LevelSetup>();
  engine::World& w = engine.world();
  // LoadMap is passed over because it takes its level from the play mode's settings, while this
  // grid comes from a file and its location from the request.
  setup->SetLocationPictures(location);
  // Read before the map is moved into PlaceLevel; the camera and the final message still need
  // them.
  const int columns = map->columns(), rows = map->rows();
  setup->PlaceLevel(std::move(*map), request.file);

  // A camera that shows the whole map with a small border, and the
  // background at its own shape, repeated across the view.
  const float tw = setup->tileWidth, th = setup->tileHeight;
  const float width = tw * static_cast<float>(columns), height = th * static_cast<float>(rows);
  const engine::ScreenSize screen = engine.screen();
  // The lower limit of 1 avoids a division by zero when the screen reports no height.
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(std::max(screen.height, 1));
  // Half the view's height: the larger of what the rows need and what the columns need at this
  // aspect, plus 4 percent. With 10 x 10 tiles, 30 columns, 6 rows and aspect 2, that is max(30,
  // 75) * 1.04 = 78.
  const float half = std::max(height / 2.0f, width / 2.0f / aspect) * 1.04f;
  // Cell (0, 0) is centred on the origin and rows run downwards, hence the half-tile shifts. The
  // same map has its centre at (145, -25).
  const engine::Vec3 centre{width / 2.0f - tw / 2.0f, th / 2.0f - height / 2.0f, 0};
  engine::ObjectId cam = engine.mainCamera();
  w.Get(cam).camera->orthographicSize = half;
  w.Get(cam).camera->farClip = 20;
  w.SetPosition(cam, {centre.x, centre.y, -10});

  const float viewWidth = half * 2.0f * aspect, viewHeight = half * 2.0f;
  float pictureWidth = viewWidth;
  const engine::ObjectId back = w.Find("background");
  const engine::Texture* picture =
      engine.resources().GetTexture(w.GetMaterial(setup->backgroundMaterial).mainTexture);
  // With no picture the width stays that of the view, and one copy fills it.
  if (picture && picture->height > 0)
    pictureWidth = viewHeight * static_cast<float>(picture->width) / static_cast<float>(picture->height);
  // Rounded up so that the row of copies is never narrower than the view. In the example the view
  // is 312 x 156; a 3:2 picture becomes 234 wide, so two copies are centred at x = 28 and 262.
  const int copies = std::max(1, static_cast<int>(std::ceil(viewWidth / pictureWidth)));
  const float left = centre.x - static_cast<float>(copies) * pictureWidth / 2.0f;
  for (int i = 0; i < copies; ++i) {
    const engine::ObjectId b = i == 0 ? back : w.Instantiate(back);
    // Depth 5 is 15 units from the camera at -10: behind the tokens, yet inside the far clip of
    // 20.
    w.SetPosition(b, {left + pictureWidth * (static_cast<float>(i) + 0.5f), centre.y, 5});
    w.Get(b).localScale = {pictureWidth, viewHeight, 1};
  }

  platform->PollEvents(engine);
  platform->Render(engine);
  if (!platform->SaveScreenshot(options.screenshot)) {
    std::fprintf(stderr, "vandro: could not write the screenshot %s\n", options.screenshot.c_str());
    return 1;
  }
  std::printf("map %s: %d x %d cells, location %d -> %s\n", request.file.c_str(), columns, rows, location,
              options.screenshot.c_str());
  return 0;
}

}  // namespace game
