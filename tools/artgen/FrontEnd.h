// Pictures of the front-end scenes: the menu (its atlases, backdrops, icons,
// option controls, help pages, level pictures and skater chooser), the cut
// scene and the start scene. Each maker returns a new surface.
#pragma once

#include "Packing.h"
#include "UiKit.h"

#include <cairo.h>

#include <string>

namespace art {

// Menu atlases and backdrops.
PackedAtlas MakeMenuButtonAtlas();
PackedAtlas MakeMenuHeadingAtlas();
PackedAtlas MakeMenuSkaterBody();
PackedAtlas MakeMenuSkaterHeads(); // the four heads of the menu skater, trimmed
cairo_surface_t* MakeMainBackground();
cairo_surface_t* MakeCityBackground();
cairo_surface_t* MakeChooseBackground();
// A 768 x 208 button in the atlas buttons' style; colour indexes the button
// palette (0 start green ... 5 level-select pink).
cairo_surface_t* MakeWideButton(const std::string& label, int colour, ui::Icon icon);

// Small menu pictures.
enum class MenuIcon { Home, ArrowRight, ArrowLeft, Options, Cosmetics, About };
cairo_surface_t* MakeMenuIcon(MenuIcon icon);
cairo_surface_t* MakeServiceIcons();
cairo_surface_t* MakePoster();

// Options screen.
cairo_surface_t* MakeOptionsBackground();
cairo_surface_t* MakeScrollbarBackground();
cairo_surface_t* MakeScrollbarKnob();
cairo_surface_t* MakeCheckBox(bool on);

// Help pages and the control-scheme panels.
cairo_surface_t* MakeControlsPage(bool manual);
cairo_surface_t* MakeSelectControlsPanel(bool manual);
cairo_surface_t* MakeSkateInstructions();

// Level grid: the level pictures are read from levelsDir/LevelN.txt.
cairo_surface_t* MakeLevelPictureAtlas(const std::string& levelsDir);
cairo_surface_t* MakePadlockPicture();
cairo_surface_t* MakeAwardIconAtlas();
cairo_surface_t* MakeLevelLegend();

// Skater pictures: the chooser cards, the main menu figure and its heads.
cairo_surface_t* MakeSkaterCard(int skater);
cairo_surface_t* MakeMenuSkater(int head); // 0 the figure, 1..4 the alternative heads

// Cut scene.
cairo_surface_t* MakePostcard(int location);
cairo_surface_t* MakeCutBackdrop();
cairo_surface_t* MakeCutPanel();
cairo_surface_t* MakeSkaterFlavor();
cairo_surface_t* MakeGrindBoxFlavor();
enum class AwardPicture { NoSlams, HighScore, Tokens };
cairo_surface_t* MakeAwardPicture(AwardPicture a);
cairo_surface_t* MakeMagazineCover();
cairo_surface_t* MakeSkateBackground();
cairo_surface_t* MakeSkateHeadingAtlas();
cairo_surface_t* MakeSkatePanel(bool red, bool ready);
enum class DudePose { Standing, Ready, Victory };
cairo_surface_t* MakeSkateDude(bool red, DudePose pose);

// Start scene and credits.
cairo_surface_t* MakeStudioLogo();
cairo_surface_t* MakeLogoSkaterSheet();
cairo_surface_t* MakePublisherSplash();
cairo_surface_t* MakeCreditsBackground();

} // namespace art
