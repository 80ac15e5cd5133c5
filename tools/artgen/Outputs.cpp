/*
 * Builds the list of pictures to generate, pairing each output path and group name with a callable
 * that draws it. Entries added here only store their callables, so a picture is drawn when a
 * caller invokes make or pack on its entry, not while the list is put together. AllOutputs gathers
 * the entries of the tile, front end and editor helpers around its own into one vector. The level
 * folder is shared state that the level picture entry reads at drawing time, so it has to be set
 * before that entry runs.
 */
#include "Outputs.h"

#include "EditorArt.h"
#include "FrontEnd.h"
#include "LocationStyle.h"
#include "Tiles.h"

namespace art {

namespace {

// Stays in force until SetLevelsDir replaces it; being relative, it resolves against the working
// directory.
std::string levelsDir = "Levels";

void AddFrontEndOutputs(std::vector<Output>& out) {
    // Takes the bare name and adds folder and extension, so "home_icon" becomes
    // "Menu/home_icon.png". It holds out by reference, which is fine because the helper itself is
    // never stored in an entry.
    auto menu = [&](const std::string& name, std::function<cairo_surface_t*()> make) {
        out.push_back({"Menu/" + name + ".png", "menu", std::move(make)});
    };
    // Leaves make null and fills pack instead, so code that walks the list must check which of the
    // two is set before calling.
    auto packedMenu = [&](const std::string& name, std::function<PackedAtlas()> pack) {
        out.push_back({"Menu/" + name + ".png", "menu", nullptr, std::move(pack)});
    };
    packedMenu("menu_button_atlas", MakeMenuButtonAtlas);
    packedMenu("menu_heading_atlas", MakeMenuHeadingAtlas);
    menu("button_level_select", [] { return MakeWideButton("LEVEL SELECT", 5, ui::Icon::Grid); });
    menu("button_career", [] { return MakeWideButton("CAREER", 4, ui::Icon::Trophy); });
    menu("main_background", MakeMainBackground);
    menu("city_background", MakeCityBackground);
    menu("controls_choose_background", MakeChooseBackground);
    menu("home_icon", [] { return MakeMenuIcon(MenuIcon::Home); });
    menu("arrow_right", [] { return MakeMenuIcon(MenuIcon::ArrowRight); });
    menu("arrow_left", [] { return MakeMenuIcon(MenuIcon::ArrowLeft); });
    menu("button_options", [] { return MakeMenuIcon(MenuIcon::Options); });
    menu("button_cosmetics", [] { return MakeMenuIcon(MenuIcon::Cosmetics); });
    menu("button_about", [] { return MakeMenuIcon(MenuIcon::About); });
    menu("service_icons", MakeServiceIcons);
    // Pushed directly because its path has no Menu/ folder, though it still belongs to the menu
    // group.
    out.push_back({"MORE_GAMES_POSTER.png", "menu", MakePoster});
    // LevelsDir() is called inside the lambda, so a folder set after the list was built still
    // takes effect.
    menu("level_select_atlas", [] { return MakeLevelPictureAtlas(LevelsDir()); });
    menu("padlock_level", MakePadlockPicture);
    menu("award_icon_atlas", MakeAwardIconAtlas);
    menu("level_select_legend", MakeLevelLegend);
    menu("options_background", MakeOptionsBackground);
    menu("scrollbar_background", MakeScrollbarBackground);
    menu("scrollbar_knob", MakeScrollbarKnob);
    menu("check_on", [] { return MakeCheckBox(true); });
    menu("check_off", [] { return MakeCheckBox(false); });
    menu("options_choose_skater", [] { return MakeWideButton("CHOOSE SKATER", 1, ui::Icon::Shirt); });
    menu("controls_auto", [] { return MakeControlsPage(false); });
    menu("controls_manual", [] { return MakeControlsPage(true); });
    menu("select_controls_auto", [] { return MakeSelectControlsPanel(false); });
    menu("select_controls_manual", [] { return MakeSelectControlsPanel(true); });
    menu("skate_instructions", MakeSkateInstructions);
    // n is captured by value since the callable outlives the loop; the names run from skater_0 to
    // skater_5.
    for (int n = 0; n < 6; ++n)
        menu("skater_" + std::to_string(n), [n] { return MakeSkaterCard(n); });
    packedMenu("menu_skater", MakeMenuSkaterBody);
    packedMenu("menu_skater_heads", MakeMenuSkaterHeads);

    auto cut = [&](const std::string& name, std::function<cairo_surface_t*()> make) {
        out.push_back({"CutScene/" + name + ".png", "cutscene", std::move(make)});
    };
    for (int n = 1; n <= 6; ++n)
        cut("location" + std::to_string(n) + "_postcard", [n] { return MakePostcard(n); });
    cut("background_panel_poster", MakeCutBackdrop);
    cut("background_panel", MakeCutPanel);
    cut("skater_flavor", MakeSkaterFlavor);
    cut("grind_box_flavor", MakeGrindBoxFlavor);
    cut("achieve_no_slams", [] { return MakeAwardPicture(AwardPicture::NoSlams); });
    cut("achieve_high_score", [] { return MakeAwardPicture(AwardPicture::HighScore); });
    cut("achieve_tokens", [] { return MakeAwardPicture(AwardPicture::Tokens); });
    cut("wingame", MakeMagazineCover);
    cut("skate_background", MakeSkateBackground);
    cut("skate_heading_atlas", MakeSkateHeadingAtlas);
    // Blue comes first, then red, with five pictures each. The lambdas copy red because they run
    // after the loop variable is gone.
    for (bool red : {false, true}) {
        std::string team = red ? "red" : "blue";
        cut("skate_" + team + "_dude", [red] { return MakeSkateDude(red, DudePose::Standing); });
        cut("skate_ready_" + team + "_dude", [red] { return MakeSkateDude(red, DudePose::Ready); });
        cut("skate_" + team + "_victory", [red] { return MakeSkateDude(red, DudePose::Victory); });
        cut("skate_" + team + "_panel", [red] { return MakeSkatePanel(red, false); });
        cut("skate_" + team + "_panel_ready", [red] { return MakeSkatePanel(red, true); });
    }

    auto start = [&](const std::string& name, std::function<cairo_surface_t*()> make) {
        out.push_back({"Start/" + name + ".png", "start", std::move(make)});
    };
    start("logo_skater_sheet", MakeLogoSkaterSheet);
    start("studio_logo", MakeStudioLogo);
    start("publisher_splash", MakePublisherSplash);
    start("credits_background", MakeCreditsBackground);
}

} // namespace

void SetLevelsDir(const std::string& dir) { levelsDir = dir; }
// Returns a reference to the shared string, so a holder sees later changes made through
// SetLevelsDir.
const std::string& LevelsDir() { return levelsDir; }

std::vector<Output> AllOutputs() {
    std::vector<Output> out;
    AddTileOutputs(out);
    // Locations count from 1, unlike the skater cards: n = 3 gives location3_background.png and
    // location3_midground.png.
    for (int n = 1; n <= 6; ++n) {
        std::string base = "location" + std::to_string(n);
        out.push_back({base + "_background.png", "backgrounds", [n] { return MakeBackground(n); }});
        out.push_back({base + "_midground.png", "midgrounds", [n] { return MakeMidground(n); }});
    }
    // The null third member is make and the fourth is pack. With table left empty, the uv table
    // goes beside the picture.
    out.push_back({"GUI/ingame_gui_atlas.png", "gui", nullptr, MakeGuiAtlas});
    out.push_back({"GUI/loading_icon.png", "gui", MakeLoadingIcon});
    out.push_back({"GUI/token_life.png", "tokens", MakeTokenLife});
    out.push_back({"GUI/token_3x.png", "tokens", MakeToken3x});
    out.push_back({"GUI/token_particle.png", "tokens", MakeTokenParticle});
    AddFrontEndOutputs(out);
    // One maker serves both icons; only the size passed in differs, 256 here and 512 below.
    out.push_back({"Icon/vandro.png", "icon", [] { return MakeAppIcon(256); }});
    out.push_back({"Icon/vandro_512.png", "icon", [] { return MakeAppIcon(512); }});
    AddEditorOutputs(out);
    return out;
}

} // namespace art
