// The front-end menu scene (the in-game menus are run/InGameMenusTest.cpp),
// driven the way a player drives it: scripts that tap named items, hold and
// lift fingers and press Back, on a headless 16:9 screen.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Script.h"
#include "engine/platform/Options.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/services/MetaGameHelper.h"
#include "game/state/GlobalSettings.h"

namespace {

using namespace engine;
using namespace game;
using GS = GlobalSettings;
using MS = MenuScript;

// Runs the real menu scene on a headless engine and gives tests short ways to drive and inspect
// it. The engine belongs to the object, but GlobalSettings is static and outlives it, which is why
// every run starts with a reset.
class MenuRun {
 public:
  // `before` runs with this engine current and before the menu starts, to
  // seed the stored records the menu loads.
  explicit MenuRun(const std::function<void()>& before = {}, ScreenSize screen = {1280, 720}) {
    // The reset comes before the seeding callback, or it would wipe whatever the callback set.
    // Screen and scenes are set up before the load, and the step after it lets the menu start.
    GS::ResetState();
    engine.SetHeadlessScreen(screen);
    RegisterScenes(engine, Options{});
    if (before) before();
    engine.LoadScene(kSceneMenu);
    engine.Step();
  }
  // Looks the menu up afresh on each call, because loading a scene replaces the script. Call it
  // only while the menu scene is active: the result is dereferenced unchecked.
  MS& m() { return *engine.FindBehaviour<MS>(); }
  ObjectId Item(const std::string& name) { return engine.world().Find(name); }
  bool Visible(const std::string& name) { return IsItemVisible(engine.world(), Item(name)); }
  // Plays the script to its end, then `settle` steps more.
  void Play(const std::string& text, int settle = 20) {
    Script script;
    std::string error;
    // A fatal assertion in a helper leaves only Play, not the calling test, so the checks after a
    // failed Play still run.
    ASSERT_TRUE(ParseScript(text, "menu", script, error)) << error;
    ScriptPlayer player(script);
    // The cap keeps a script that never finishes from hanging the test. Input is advanced before
    // each step, so the step sees what the script has just done.
    for (int i = 0; i < 5000 && !player.finished(); ++i) {
      player.Advance(engine);
      engine.Step();
    }
    ASSERT_EQ(player.error(), "");
    for (int i = 0; i < settle; ++i) engine.Step();
  }
  // Screen fractions of a world point, for drags along the volume bar.
  std::string At(Vec3 world) {
    ScreenSize s = engine.screen();
    Vec3 p = CameraMath::WorldToScreenPoint(engine.world(), m().theCamera, s, world);
    // Scripts take positions as fractions of the screen: a point at pixel 640 of 1280 is written
    // as 0.500000.
    return std::to_string(p.x / static_cast<float>(s.width)) + " " + std::to_string(p.y / static_cast<float>(s.height));
  }
  // Reads the colour from the item's material, so the item needs a renderer. Items that share a
  // material report the same tint.
  Color Tint(const std::string& name) {
    const SceneObject& o = engine.world().Get(Item(name));
    return engine.world().GetMaterial(o.renderer->material).color;
  }
  Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
};

TEST(FrontEndMenu, StartAutoAndLevelOneRidesLevelOneInLevelSelect) {
  MenuRun run;
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_MAIN);
  // A tap acts only 0.2 s (12 steps) after the press, so 20 steps let the screen change before
  // anything else is tapped or checked.
  run.Play("tap-item buttonStartGame\nwait 20\n");
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_SELECT_CONTROLS);
  EXPECT_TRUE(GS::levelSelectMode);
  run.Play("tap-item selectControlsAutoPanelTex\nwait 20\n");
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_LEVEL_SELECT);
  EXPECT_TRUE(GS::levelSelectAutoMode);
  EXPECT_EQ(run.engine.world().Get(run.Item("levelSelectAchievementsText")).text->text,
            "ACHIEVEMENTS: 0% COMPLETE.");
  run.Play("tap-item levelSelectButtons[0]\n", 30);
  EXPECT_EQ(run.engine.activeSceneIndex(), kSceneGame);
  EXPECT_TRUE(GS::levelSelectMode);
  EXPECT_FALSE(GS::gameOfSkateMode);
  // Grid buttons count from 0 and levels from 1, so button [0] starts level 1.
  EXPECT_EQ(GS::levelSelectCurrentLevelNumber, 1);
}

// Both ways into the game load the saved data alike: the menu as it opens
// and a direct start (--level) run the one-time level 41 unlock.
TEST(FrontEndMenu, TheMenuAndADirectStartBothRunTheOneTimeUnlock) {
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "direct start" : "menu");
    // MenuRun always opens the menu, so this test sets up its own engine to be able to take the
    // direct way in as well.
    GS::ResetState();
    Engine engine(EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr);
    engine.SetHeadlessScreen({1280, 720});
    RegisterScenes(engine, Options{});
    // Stored before either way in runs, so the unlock has 40 to raise to 41.
    engine.store().SetInt("LEVELS_UNLOCKED", 40);
    if (direct) {
      DirectStartRequest() = DirectStart{};
      DirectStartRequest().level = 3;
      ASSERT_TRUE(ApplyDirectStart(engine));
      // The request is shared state that outlives this engine; clearing it keeps the direct start
      // from leaking into later tests.
      DirectStartRequest() = DirectStart{};
    } else {
      engine.LoadScene(kSceneMenu);
    }
    engine.Step();
    EXPECT_EQ(GS::numberOfLevelsUnlocked, 41);
    EXPECT_EQ(engine.store().GetString("V13_LOAD", ""), "yes");
  }
}

TEST(FrontEndMenu, APressTintsAndClicksAtOnceAndActsOnceLiftedAfterTheDelay) {
  MenuRun run;
  const std::string start = run.At(run.engine.world().Position(run.Item("buttonStartGame")));
  // No settling steps here: the tint and the click are checked one step later, long before the
  // button could act.
  run.Play("down 0 " + start + "\n", 0);
  run.engine.Step();
  EXPECT_EQ(run.Tint("buttonStartGame"), Color(0.3f, 0.3f, 0.3f, 1));
  EXPECT_TRUE(run.engine.audio().IsPlaying(run.Item("soundButtonPress")));
  run.Play("wait 30\n", 0);  // held for half a second: still waiting for the lift
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_MAIN);
  run.Play("up 0 " + start + "\n", 2);
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_SELECT_CONTROLS);
  EXPECT_EQ(run.Tint("buttonStartGame"), Color::White());

  // A quick tap acts only once 0.2 s have passed since the press.
  run.Play("tap-item homeIcon\n", 0);
  // 5 steps are 0.08 s, too early for the delayed action; the 10 that follow bring the wait to
  // 0.25 s, past the 0.2 s mark.
  run.Play("wait 5\n", 0);
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_SELECT_CONTROLS);
  run.Play("wait 10\n", 0);
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_MAIN);
}

TEST(FrontEndMenu, BackReturnsToTheMainScreenFromEveryScreenAndQuitsFromIt) {
  struct Case {
    const char* path;
    int screen;
  } cases[] = {
      {"tap-item buttonStartGame\n", MS::MENU_SELECT_CONTROLS},
      {"tap-item buttonStartGame\nwait 20\ntap-item selectControlsManualPanelTex\n", MS::MENU_LEVEL_SELECT},
      {"tap-item buttonControls\n", MS::MENU_CONTROLS},
      {"tap-item buttonOptions\n", MS::MENU_OPTIONS},
      {"tap-item buttonCosmetics\n", MS::MENU_SELECT_SKATER},
      {"tap-item button2Player\n", MS::MENU_SKATE_INSTRUCTIONS},
      {"tap-item button2Player\nwait 20\ntap-item SKATEContinueButtonTex\n", MS::MENU_SKATE_SELECT_CONTROLS},
      {"tap-item buttonCareer\n", MS::MENU_NEW_GAME_CONTINUE},
  };
  for (const Case& c : cases) {
    MenuRun run;
    run.Play(c.path);
    // Has to hold before Back is pressed: on the main screen the same key asks to quit, and the
    // checks below would then be about the wrong screen.
    ASSERT_EQ(run.m().CurrentMenuMode(), c.screen) << c.path;
    // Two settling steps are far fewer than a tap's 12-step delay, so Back has to act almost at
    // once.
    run.Play("key Escape\n", 2);
    EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_MAIN) << c.path;
    EXPECT_TRUE(run.engine.audio().IsPlaying(run.Item("soundButtonPress"))) << c.path;
    EXPECT_FALSE(run.engine.quitRequested()) << c.path;
  }
  MenuRun run;
  run.Play("key Escape\n", 2);
  EXPECT_TRUE(run.engine.quitRequested());
}

TEST(FrontEndMenu, SoundBoxesSwapAndStopOrRestartTheMusic) {
  MenuRun run;
  ObjectId music = run.Item("menuMusic");
  EXPECT_TRUE(run.engine.audio().IsPlaying(music));
  run.Play("tap-item buttonOptions\nwait 20\ntap-item soundOnCheckBox\n");
  EXPECT_FALSE(run.Visible("soundOnCheckBox"));
  EXPECT_TRUE(run.Visible("soundOffCheckBox"));
  EXPECT_FALSE(run.engine.audio().IsPlaying(music));
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(run.engine.store().GetInt("SOUND_ENABLED", -1), 0);
  run.Play("tap-item soundOffCheckBox\n");
  EXPECT_TRUE(run.Visible("soundOnCheckBox"));
  EXPECT_FALSE(run.Visible("soundOffCheckBox"));
  EXPECT_TRUE(run.engine.audio().IsPlaying(music));
  EXPECT_TRUE(GS::soundEnabled);
}

TEST(FrontEndMenu, TheVolumeSnapsAtTheBarEndsAndThePreviewPlays) {
  MenuRun run;
  run.Play("tap-item buttonOptions\n");
  ObjectId bar = run.Item("scrollbarBackground");
  const Vec3 centre = run.engine.world().Position(bar);
  // The bar is a quad one unit wide before scaling, so its world scale is its width and half of
  // that reaches from the centre to either end.
  const float half = run.engine.world().LossyScale(bar).x / 2;
  struct Case {
    float fraction;  // of the bar, from its left end
    // The tolerance below is half a point, so the snap is really tested: 1% along the bar would
    // give 1 without it and fail against 0, and 99% would give 99 and fail against 100.
    float volume;
  } cases[] = {{0.01f, 0}, {0.5f, 50}, {0.99f, 100}};
  for (const Case& c : cases) {
    const std::string at = run.At({centre.x - half + 2 * half * c.fraction, centre.y, centre.z});
    run.Play("down 0 " + at + "\nwait 3\nup 0 " + at + "\n", 2);
    EXPECT_NEAR(GS::soundVolume, c.volume, 0.5f) << c.fraction;
    EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_OPTIONS);
  }
  EXPECT_TRUE(run.engine.audio().IsPlaying(run.Item("sampleSFX")));

  // Stored on the way out; the knob shows the stored volume on the way in.
  const std::string middle = run.At({centre.x, centre.y, centre.z});
  run.Play("down 0 " + middle + "\nwait 3\nup 0 " + middle + "\nwait 20\ntap-item homeIcon\n");
  EXPECT_NEAR(run.engine.store().GetFloat("SOUND_VOLUME", -1), 50, 0.5f);
  // Written straight to the store behind the menu's back, so a knob at 20 shows that opening the
  // options reads the stored value again.
  run.engine.store().SetFloat("SOUND_VOLUME", 20);
  run.Play("tap-item buttonOptions\n");
  EXPECT_NEAR(run.m().GetScrollbarKnobValue(), 20, 0.5f);
}

// A flick turns the menu skater on the main screen; a drag on another screen
// (the options' volume knob) leaves him as he was.
TEST(FrontEndMenu, TheSkaterSpinsToAFlickOnTheMainScreenOnly) {
  MenuRun run;
  // This is the y component of the rotation quaternion, not an angle. It is 0 for an unturned
  // skater and leaves 0 as soon as he turns about the vertical axis.
  auto turn = [&] { return run.engine.world().Rotation(run.Item("menuSkater")).y; };
  ASSERT_EQ(turn(), 0);
  run.Play("tap-item buttonOptions\n");
  // The same kind of gesture as the flick below but five times as long, so a skater who listened
  // on this screen would show it.
  run.Play("down 0 0.3 0.5\nwait 1\nmove 0 0.5 0.5\nwait 1\nup 0 0.5 0.5\n", 30);
  EXPECT_EQ(turn(), 0);
  run.Play("tap-item homeIcon\n", 30);
  ASSERT_EQ(run.m().CurrentMenuMode(), MS::MENU_MAIN);
  EXPECT_TRUE(run.Visible("menuSkater"));
  run.Play("down 0 0.28 0.45\nwait 1\nmove 0 0.32 0.45\nwait 1\nup 0 0.32 0.45\n", 10);
  EXPECT_NE(turn(), 0);
}

TEST(FrontEndMenu, TheControlsHelpTurnsOnAnyTapAndEndsOnTheMainScreen) {
  MenuRun run;
  run.Play("tap-item buttonControls\n");
  EXPECT_TRUE(run.Visible("controlsAutoTex"));
  // The middle of the screen, not a named item: any tap turns the first page.
  run.Play("tap 0.5 0.5\n");
  EXPECT_FALSE(run.Visible("controlsAutoTex"));
  EXPECT_TRUE(run.Visible("controlsManualTex"));
  run.Play("tap-item rightArrowTex\n");
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_MAIN);
  EXPECT_FALSE(run.Visible("controlsManualTex"));
}

TEST(LevelGrid, LockedLevelsShowThePadlockAndIgnoreTaps) {
  // The callback runs while MenuRun is still being constructed, so it reaches the engine through
  // Engine::Current().
  MenuRun run([] { Engine::Current()->store().SetInt("LEVELS_UNLOCKED", 5); });
  run.Play("tap-item buttonStartGame\nwait 20\ntap-item selectControlsAutoPanelTex\n");
  MS& m = run.m();
  const MaterialId padlock = m.padlockLevelMaterial;
  // With five levels open, these are the first and last open buttons, the first locked one and the
  // last in the grid.
  for (int g : {0, 4, 5, 47}) {
    const bool locked = g >= 5;
    EXPECT_EQ(run.engine.world().Get(m.LevelSelectButton(g)).renderer->material == padlock, locked) << g;
    EXPECT_EQ(static_cast<bool>(m.LevelSelectAchievementButton(g)), !locked) << g;
  }
  run.Play("tap-item levelSelectButtons[5]\n");
  EXPECT_FALSE(m.ButtonPressed());
  EXPECT_FALSE(run.engine.audio().IsPlaying(run.Item("soundButtonPress")));
  // Every locked button checked above uses this one material, so a press tint on it would darken
  // the other padlocks too.
  EXPECT_EQ(run.engine.world().GetMaterial(padlock).color, Color::White());
  EXPECT_EQ(run.engine.pendingSceneIndex(), -1);
  EXPECT_EQ(run.engine.activeSceneIndex(), kSceneMenu);
}

TEST(LevelGrid, PicturesComeFromTheAtlasAndIconsFromTheAwards) {
  MenuRun run([] {
    GS::numberOfLevelsUnlocked = 48;
    // The menu loads its records from the store as it starts, so values set here have to be saved
    // to reach it.
    GS::SaveUserData();
    GS::AddLevelAchievement(25, GS::ACHIEVE_TYPE_LIVES);
    GS::AddLevelAchievement(25, GS::ACHIEVE_TYPE_TOKENS);
    GS::SaveAchievements();
  });
  MS& m = run.m();
  struct Case {
    int level;
    float x1, y1, x2, y2;
  } pictures[] = {{1, 1, 1, 129, 129}, {25, 1, 385, 129, 513}, {48, 897, 641, 1025, 769}};
  // Regions are in pixels from the top of a 1024 atlas, while texture offsets count from the
  // bottom, hence 1024 - y2. For level 48, index 47 is column 7, row 5 of 8 columns: x1 = 1 + 7 *
  // 128 = 897, y1 = 1 + 5 * 128 = 641, and the y offset is (1024 - 769) / 1024 = 0.249.
  for (const Case& c : pictures) {
    const Material& mat =
        run.engine.world().GetMaterial(run.engine.world().Get(m.LevelSelectButton(c.level - 1)).renderer->material);
    EXPECT_FLOAT_EQ(mat.textureOffset.x, c.x1 / 1024) << c.level;
    EXPECT_FLOAT_EQ(mat.textureOffset.y, (1024 - c.y2) / 1024) << c.level;
    EXPECT_FLOAT_EQ(mat.textureScale.x, 128.0f / 1024) << c.level;
  }
  // Level 25 holds no slams and tokens (cell 4); level 24 holds nothing (cell 7).
  const Material& icon25 = run.engine.world().GetMaterial(
      run.engine.world().Get(m.LevelSelectAchievementButton(24)).renderer->material);
  // Region {2, 130, 126, 190}, the one AwardCellsForEveryAwardSet expects for bits 5; the level
  // without awards gets the region for bits 0.
  EXPECT_FLOAT_EQ(icon25.textureOffset.x, 2.0f / 256);
  EXPECT_FLOAT_EQ(icon25.textureOffset.y, (256 - 190.0f) / 256);
  const Material& icon24 = run.engine.world().GetMaterial(
      run.engine.world().Get(m.LevelSelectAchievementButton(23)).renderer->material);
  EXPECT_FLOAT_EQ(icon24.textureOffset.x, 130.0f / 256);
  EXPECT_FLOAT_EQ(icon24.textureOffset.y, (256 - 254.0f) / 256);
}

TEST(LevelGrid, AwardCellsForEveryAwardSet) {
  MenuRun run;
  struct Case {
    int bits;
    std::array<float, 4> region;
  } cases[] = {{0, {130, 194, 254, 254}}, {1, {2, 2, 126, 62}},     {2, {130, 2, 254, 62}},
               {3, {2, 66, 126, 126}},    {4, {130, 66, 254, 126}}, {5, {2, 130, 126, 190}},
               {6, {130, 130, 254, 190}}, {7, {2, 194, 126, 254}}};
  for (const Case& c : cases) {
    GS::achievementValues.fill(0);
    // Values are stored from index 0 and the lookup takes a level number, so index 2 belongs to
    // level 3. Clearing the rest first keeps one case from feeding the next.
    GS::achievementValues[2] = c.bits;
    EXPECT_EQ(run.m().GetLevelAchievementCoords(3), c.region) << c.bits;
  }
}

TEST(LevelGrid, TheSecondPageStaysOpenAfterGoingBack) {
  // Thirty open levels reach into the second page, so button [26] can be played from there.
  MenuRun run([] { Engine::Current()->store().SetInt("LEVELS_UNLOCKED", 30); });
  run.Play("tap-item buttonStartGame\nwait 20\ntap-item selectControlsAutoPanelTex\n");
  EXPECT_TRUE(run.Visible("levelSelectNextArrow"));
  EXPECT_FALSE(run.Visible("levelSelectPrevArrow"));
  run.Play("tap-item levelSelectNextArrow\n");
  EXPECT_EQ(run.m().LevelSelectPageNumber(), 2);
  EXPECT_FALSE(run.Visible("levelSelectNextArrow"));
  EXPECT_TRUE(run.Visible("levelSelectPrevArrow"));
  EXPECT_FALSE(run.Visible("levelSelectButtons[0]"));
  run.Play("tap-item homeIcon\nwait 20\ntap-item buttonStartGame\nwait 20\ntap-item selectControlsAutoPanelTex\n");
  // The menu was not reloaded in between: going home and opening the grid again must keep the
  // page.
  EXPECT_EQ(run.m().LevelSelectPageNumber(), 2);
  EXPECT_TRUE(run.Visible("levelSelectButtons[24]"));
  run.Play("tap-item levelSelectButtons[26]\n", 30);
  EXPECT_EQ(run.engine.activeSceneIndex(), kSceneGame);
  EXPECT_EQ(GS::levelSelectCurrentLevelNumber, 27);
}

TEST(FrontEndMenu, ComingBackFromALevelSelectRunOpensTheGrid) {
  MenuRun run([] { GS::levelSelectMode = true; });
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_LEVEL_SELECT);
}

TEST(FrontEndMenu, TwoPlayerStartsANewMatchOrContinuesTheSavedOne) {
  {
    MenuRun run;
    run.Play("tap-item button2Player\nwait 20\ntap-item SKATEContinueButtonTex\n");
    EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_SKATE_SELECT_CONTROLS);
    run.Play("tap-item selectControlsAutoPanelTex\n");
    EXPECT_EQ(run.engine.activeSceneIndex(), kSceneCut);
    EXPECT_TRUE(GS::gameOfSkateMode);
    EXPECT_TRUE(GS::gameOfSkateAutoMode);
    EXPECT_FALSE(GS::levelSelectMode);
  }
  {
    MenuRun run([] {
      // Starts from a clean match, so the two letters are all that sets the saved one apart from a
      // new one. Finding it, the menu asks whether to continue instead of going on to the
      // controls.
      GS::ResetGameOfSkate();
      GS::skatePlayer1Letters = 2;
      GS::SaveGameOfSkateData();
    });
    run.Play("tap-item button2Player\nwait 20\ntap-item SKATEContinueButtonTex\n");
    EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_SKATE_NEWGAME_CONTINUE);
    run.Play("tap-item newGameContinueCONTINUEbutton\n");
    EXPECT_EQ(run.engine.activeSceneIndex(), kSceneCut);
    // A new match would have cleared the letters; still having 2 shows the saved one was taken up.
    EXPECT_EQ(GS::skatePlayer1Letters, 2);
  }
}

TEST(SkaterChooser, FromTheOptionsHomeAndBackEndOnTheMainScreen) {
  for (const char* leave : {"tap-item homeIcon\n", "key Escape\n"}) {
    MenuRun run;
    run.Play("tap-item buttonOptions\nwait 20\ntap-item optionsChooseSkaterTitle\n");
    ASSERT_EQ(run.m().CurrentMenuMode(), MS::MENU_SELECT_SKATER);
    run.Play(leave);
    EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_MAIN) << leave;
    // Neither way out picks a skater, yet the award is stored all the same.
    EXPECT_EQ(run.engine.store().GetInt("Achiev_" + MetaGameHelper::Achieve_ChangeSkater, 0), 1) << leave;
  }
  MenuRun run;
  run.Play("tap-item buttonOptions\nwait 20\ntap-item optionsSkater0\nwait 20\ntap-item selectSkater3\n");
  // Picking a skater returns to the options the chooser was opened from, unlike Home and Back
  // above, which go to the main screen.
  EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_OPTIONS);
  EXPECT_EQ(GS::currentSkaterNumber, 3);
  EXPECT_TRUE(run.Visible("optionsSkater3"));
  EXPECT_FALSE(run.Visible("optionsSkater0"));
}

TEST(FrontEndMenu, FirstStartCountsTwoPlaysAndTheBackgroundFollowsTheScreenShape) {
  MenuRun first;
  EXPECT_EQ(GS::timesPlayed, 2);
  struct Case {
    ScreenSize screen;
    // Factors on the base size of 29 by 17.4, which 16:10 uses unchanged. At 16:9 the picture
    // becomes 36.25 by 19.14, at 4:3 24.65 by 12.18.
    float sx, sy;
  } cases[] = {{{1024, 768}, 0.85f, 0.7f}, {{1280, 800}, 1, 1}, {{1280, 720}, 1.25f, 1.1f}};
  for (const Case& c : cases) {
    MenuRun run({}, c.screen);
    const Vec3 s = run.engine.world().Get(run.Item("mainBackground")).localScale;
    EXPECT_FLOAT_EQ(s.x, 29 * c.sx) << c.screen.width;
    EXPECT_FLOAT_EQ(s.y, 17.4f * c.sy) << c.screen.width;
  }
}

TEST(FrontEndMenu, TheAboutButtonOpensTheCreditsAndThePosterOpensItsLink) {
  struct Case {
    const char* item;
    const char* scene;
    bool opensLink;
  } cases[] = {{"aboutUsButton", "SceneCredits", false}, {"promoPosterButton", "SceneMenu", true}};
  for (const Case& c : cases) {
    MenuRun run;
    run.Play(std::string("tap-item ") + c.item + "\n", 0);
    // The click is checked right after the tap, before the delayed action can leave the scene and
    // take the sound with it.
    run.engine.Step();
    EXPECT_TRUE(run.engine.audio().IsPlaying(run.Item("soundButtonPress"))) << c.item;
    run.Play("wait 20\n");
    run.engine.Step();
    EXPECT_EQ(run.engine.activeSceneName(), c.scene) << c.item;
    if (!c.opensLink) continue;
    EXPECT_EQ(run.m().CurrentMenuMode(), MS::MENU_MAIN) << c.item;
    // The engine records opened links, so the test can count them: one tap must open exactly one.
    EXPECT_EQ(run.engine.openedUrls().size(), 1u) << c.item;
  }
}

TEST(FrontEndMenu, AFailedSignInParksTheHourglassAndASignInEndsTheWait) {
  MenuRun run;
  MS& m = run.m();
  EXPECT_TRUE(m.authenticatingThisRoundForTest());  // the first menu of the process tries to sign in
  // Shown by hand first, so that finding it hidden afterwards proves the failure event parked it.
  ShowItem(run.engine.world(), m.loadingHourglass);
  MetaGameHelper::playerAuthentcateFailEvent.Raise("no service");
  EXPECT_FALSE(IsItemVisible(run.engine.world(), m.loadingHourglass));
  EXPECT_FALSE(m.authenticatingThisRoundForTest());
  run.engine.LoadScene(kSceneMenu);  // a later visit in the same process does not try again
  run.engine.Step();
  // The load replaced the menu script, so it is looked up again; m still refers to the one from
  // the first visit.
  EXPECT_FALSE(run.m().authenticatingThisRoundForTest());
}

}  // namespace
