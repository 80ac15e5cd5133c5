// The cut scene between levels: career and level-select pages, the award
// reveal, CONTINUE and RETRY, the end of the career, and a whole Game of
// SKATE played through the game scene.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "game/frontend/CutSceneScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/services/MetaGameHelper.h"

using namespace game_test;
using GS = GlobalSettings;

namespace {

const Color kLit{1, 1, 1, 1};

struct CutSceneRun {
  CutSceneRun() {
    GS::ResetState();
    RegisterScenes(engine, Options{});
  }
  ~CutSceneRun() { DirectStartRequest() = DirectStart{}; }
  bool Shown(ObjectId item) const { return IsItemVisible(engine.world(), item); }
  void Open() {
    engine.LoadScene(kSceneCut);
    engine.Step();
  }
  CutSceneScript& s() { return *engine.FindBehaviour<CutSceneScript>(); }
  std::string Title() { return s().TextOf(s().helpTitle); }
  std::string Body() { return s().TextOf(s().helpText); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  bool StepUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      engine.Step();
      if (done()) return true;
    }
    return false;
  }
  void TapAt(Vec2 p) {
    engine.input().FingerDown(1, p);
    engine.Step();
    engine.input().FingerUp(1, p);
    engine.Step();
  }
  void Tap(ObjectId item) {
    Vec2 p;
    ASSERT_TRUE(engine.ScreenPointOfObject(item, p));
    TapAt(p);
  }
  // A tap on CONTINUE once its press timer has run out.
  void Continue() {
    Steps(30);
    Tap(s().continueText);
  }
  // Steps until a scene switch is asked for (or has happened); -1 when none comes.
  int NextScene(int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      if (engine.pendingSceneIndex() >= 0) return engine.pendingSceneIndex();
      if (engine.activeSceneIndex() != kSceneCut) return engine.activeSceneIndex();
      engine.Step();
    }
    return -1;
  }
  Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
};

}  // namespace

TEST(CutScene, CareerPagesFromLevelToLevel) {
  struct Case {
    int level;  // the career's level number on arrival
    std::string title, nextSpot;  // nextSpot: body of the NEXT SPOT page after CONTINUE, empty for none
    int picture;                  // location picture on that page
  };
  const Case cases[] = {
      {5, "LEVEL 4 COMPLETE", "CARLSBAD\n \nLevel 5\nGet Ready!", 1},  // CARLSBAD is location 1
      {41, "LEVEL 40 COMPLETE", "TAMPA\n \nLevel 41\nGet Ready!", 6},
      {45, "LEVEL 44 COMPLETE", "", 0},
      {7, "LEVEL 6 COMPLETE", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CutSceneRun run;
    GS::currentLevelNumber = c.level;
    GS::usedVideoContinue = true;
    run.Open();
    EXPECT_FALSE(GS::usedVideoContinue);  // the rewarded video stood in for this interstitial
    CutSceneScript& s = run.s();
    EXPECT_EQ(run.Title(), c.title);
    EXPECT_TRUE(run.Shown(s.achieveNoSlams));
    const ObjectId pictures[] = {s.locationImage1, s.locationImage2, s.locationImage3,
                                 s.locationImage4, s.locationImage5, s.locationImage6};
    for (ObjectId p : pictures) EXPECT_FALSE(run.Shown(p));
    if (!c.nextSpot.empty()) {
      run.Continue();
      EXPECT_EQ(run.Title(), "NEXT SPOT");
      EXPECT_EQ(run.Body(), c.nextSpot);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(run.Shown(pictures[i]), i + 1 == c.picture) << i + 1;
      EXPECT_FALSE(run.Shown(s.achieveNoSlams));
      EXPECT_EQ(run.NextScene(60), -1);
    }
    run.Continue();
    EXPECT_EQ(run.NextScene(), kSceneGame);
    EXPECT_EQ(GS::currentLevelNumber, c.level);
    EXPECT_TRUE(GS::inGame);
  }
}

TEST(CutScene, ANewCareerOpensOnTheFirstSpot) {
  CutSceneRun run;
  GS::ResetGame();
  run.Open();
  CutSceneScript& s = run.s();
  EXPECT_EQ(run.Title(), "NEXT SPOT");
  EXPECT_EQ(run.Body(), "DOGTOWN\n \nLevel 1\nGet Ready!");
  EXPECT_TRUE(run.Shown(s.locationImage3));
  for (ObjectId icon : {s.achieveNoSlams, s.achieveHighScore, s.achieveTokens}) EXPECT_FALSE(run.Shown(icon));
  // A press in the first 0.4 s waits for the timer started at scene start.
  run.Steps(5);
  run.Tap(s.continueText);
  EXPECT_EQ(run.engine.pendingSceneIndex(), -1);
  EXPECT_EQ(run.NextScene(), kSceneGame);
  EXPECT_GE(run.engine.time().frameCount, 24);
}

TEST(CutScene, TheTokenLineReadsOutOfFiveAndClearsItsFields) {
  for (bool levelSelect : {false, true}) {
    SCOPED_TRACE(levelSelect);
    CutSceneRun run;
    GS::levelSelectMode = levelSelect;
    GS::currentLevelNumber = GS::levelSelectCurrentLevelNumber = 3;
    (levelSelect ? GS::levelSelectLastTokenCount : GS::lastTokenCount) = 3;
    (levelSelect ? GS::levelSelectLastTokenBonus : GS::lastTokenBonus) = 3000;
    GS::lastLevelOnlyScore = 12500;
    GS::lastPlayAchievementCount = 1;
    run.Open();
    EXPECT_EQ(run.Title(), "LEVEL 2 COMPLETE");
    EXPECT_EQ(run.Body(), "LEVEL SCORE: 12500\nTOKENS: 3\\5 (3000 pts)\nACHIEVEMENTS: 1");
    EXPECT_EQ(GS::lastTokenCount + GS::lastTokenBonus + GS::levelSelectLastTokenCount + GS::levelSelectLastTokenBonus,
              0);
  }
}

TEST(CutScene, AwardsEarnedNowLightUpOneByOne) {
  // Held from before: lit at once, no sound.
  {
    CutSceneRun run;
    GS::levelSelectMode = true;
    GS::levelSelectCurrentLevelNumber = 8;
    for (int type : {GS::ACHIEVE_TYPE_LIVES, GS::ACHIEVE_TYPE_SCORE, GS::ACHIEVE_TYPE_TOKENS})
      GS::AddLevelAchievement(7, type);
    run.Open();
    CutSceneScript& s = run.s();
    for (ObjectId icon : {s.achieveNoSlams, s.achieveHighScore, s.achieveTokens}) EXPECT_EQ(s.TintOf(icon), kLit);
    for (int i = 0; i < 120; ++i) {
      run.engine.Step();
      ASSERT_FALSE(run.engine.audio().IsPlaying(s.soundAchievement));
    }
  }
  // No slams and all tokens earned in this play: 0.6 s, then 0.8 s later.
  CutSceneRun run;
  GS::levelSelectMode = true;
  GS::levelSelectCurrentLevelNumber = 8;
  GS::AddLevelAchievement(7, GS::ACHIEVE_TYPE_LIVES);
  GS::AddLevelAchievement(7, GS::ACHIEVE_TYPE_TOKENS);
  GS::lastPlayGotLivesAchievement = GS::lastPlayGotTokensAchievement = true;
  run.Open();
  CutSceneScript& s = run.s();
  for (ObjectId icon : {s.achieveNoSlams, s.achieveHighScore, s.achieveTokens}) EXPECT_NE(s.TintOf(icon), kLit);
  auto litAfter = [&](ObjectId icon) {
    int frames = 0;
    EXPECT_TRUE(run.StepUntil([&] { return ++frames, s.TintOf(icon) == kLit; }, 200));
    EXPECT_TRUE(run.engine.audio().IsPlaying(s.soundAchievement));
    return frames;
  };
  EXPECT_NEAR((1 + litAfter(s.achieveNoSlams)) / 60.0, 0.6, 0.02);  // the first update ran with the scene's start
  EXPECT_NE(s.TintOf(s.achieveTokens), kLit);
  EXPECT_NEAR(litAfter(s.achieveTokens) / 60.0, 0.8, 0.02);
  run.Steps(120);
  EXPECT_NE(s.TintOf(s.achieveHighScore), kLit);  // never earned
}

TEST(CutScene, RetryReplaysALevelSelectLevelOnly) {
  {
    CutSceneRun run;
    GS::levelSelectMode = true;
    GS::levelSelectCurrentLevelNumber = 8;
    GS::levelSelectCurrentScore = 4000;
    run.Open();
    run.Steps(30);
    run.Tap(run.s().retryText);
    EXPECT_EQ(run.NextScene(), kSceneGame);
    EXPECT_EQ(GS::levelSelectCurrentLevelNumber, 7);
    EXPECT_EQ(GS::levelSelectCurrentScore, 0);
  }
  CutSceneRun run;
  GS::currentLevelNumber = 8;
  run.Open();
  run.Steps(30);
  run.Tap(run.s().retryText);
  EXPECT_FALSE(run.s().retryButtonDown);
  EXPECT_EQ(run.NextScene(), -1);
  EXPECT_EQ(GS::currentLevelNumber, 8);
}

TEST(CutScene, TheLastLevelEndsOnTheMagazineCover) {
  for (bool levelSelect : {false, true}) {
    SCOPED_TRACE(levelSelect);
    CutSceneRun run;
    GS::levelSelectMode = levelSelect;
    GS::currentLevelNumber = GS::levelSelectCurrentLevelNumber = 49;
    GS::currentScore = 734000;
    GS::resetStartLevel = 1;
    run.Open();
    CutSceneScript& s = run.s();
    EXPECT_EQ(run.Title(), "LEVEL 48 COMPLETE");
    run.Continue();
    if (!levelSelect) {
      EXPECT_EQ(run.Title(), "FINISHED GAME!");
      EXPECT_EQ(run.Body(), "YOU HAVE BEEN TURNED\nPRO AND SCORED A\nMAGAZINE COVER SHOT!\nTOTAL SCORE: 734000");
      EXPECT_EQ(GS::currentLevelNumber, 1);  // the career starts over
      EXPECT_FALSE(GS::inGame);
      EXPECT_FALSE(run.Shown(s.wingameTex));
      run.Continue();
    }
    EXPECT_TRUE(run.Shown(s.wingameTex));
    EXPECT_FALSE(run.Shown(s.continueText));
    EXPECT_FALSE(run.Shown(s.helpTitle));
    EXPECT_EQ(run.NextScene(60), -1);
    run.Tap(s.homeIcon);
    EXPECT_EQ(run.NextScene(), kSceneMenu);
  }
}

// Two players through the game scene: a run with a tap on the trick side
// lands a trick and scores; a run without one rolls off the map's end on 0.
struct Match : CutSceneRun {
  Match() {
    char path[] = "/tmp/vandro-skate-XXXXXX";
    close(mkstemp(path));
    std::ofstream(path) << FixtureMap(30, {});
    file_ = path;
    DirectStartRequest().mapFile = file_;
    GS::gameOfSkateAutoMode = true;
    GS::ResetGameOfSkate();
    Open();
  }
  ~Match() { std::remove(file_.c_str()); }
  // From a GET READY page: CONTINUE, the run, back in the cut scene.
  void Run(bool trick) {
    Continue();
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneIndex() == kSceneGame; }, 120));
    SC& c = *engine.FindBehaviour<SC>();
    // Past the push-off, rolling free.
    ASSERT_TRUE(StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING && c.View().tricks.currentTrick == SC::TRICK_NONE; }));
    if (trick) {
      const ScreenSize size = engine.screen();
      TapAt({size.width * 0.8f, size.height * 0.5f});
    }
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneIndex() == kSceneCut; }, 2000));
  }
  int Page() { return s().skateMenuMode; }

 private:
  std::string file_;
};

TEST(CutScene, AWholeGameOfSkate) {
  using CS = CutSceneScript;
  Match m;
  EXPECT_EQ(m.Page(), CS::SKATE_MENU_READY_BLUE);
  EXPECT_EQ(m.s().TextOf(m.s().skateReadyText), "YOUR TURN!");
  EXPECT_EQ(m.s().TextOf(m.s().skateReadyTextScoreToBeat), "\nGOOD LUCK!");
  EXPECT_TRUE(m.Shown(m.s().skateBluePanelReady));
  EXPECT_FALSE(m.Shown(m.s().backgroundPanelPoster));

  // Round 1: blue lands a trick, red rolls through.
  m.Run(true);
  EXPECT_EQ(m.Page(), CS::SKATE_MENU_READY_RED);
  const int blueScore = std::stoi(m.s().TextOf(m.s().skateReadyTextScore));
  EXPECT_GT(blueScore, 0);
  EXPECT_EQ(m.s().TextOf(m.s().skateReadyTextScoreToBeat), "SCORE TO BEAT:");
  m.Run(false);
  EXPECT_EQ(m.Page(), CS::SKATE_MENU_RESULTS);
  EXPECT_EQ(m.s().TextOf(m.s().skateBlueSmallText), "WON ROUND");
  EXPECT_EQ(m.s().TextOf(m.s().skateRedSmallText), "LOST ROUND");
  EXPECT_EQ(m.s().TextOf(m.s().skateBlueText), "SCORE:" + std::to_string(blueScore));
  EXPECT_EQ(m.s().TextOf(m.s().skateRedText), "SCORE:0");
  EXPECT_EQ(m.s().TextOf(m.s().skateRedS_K_A_T_E), "S.____");
  EXPECT_EQ(m.s().TextOf(m.s().skateBlueS_K_A_T_E), "_____");
  EXPECT_EQ(GS::skateLevelNumber, 2);

  // Left through the home icon on the results page and resumed from the
  // menu: the same result again, not a second letter.
  m.Steps(30);
  m.Tap(m.s().homeIcon);
  ASSERT_EQ(m.NextScene(), kSceneMenu);
  m.Steps(2);
  GS::levelSelectMode = false;
  GS::LoadGameOfSkateData();
  ASSERT_TRUE(GS::gameOfSkateMode);
  m.Open();
  EXPECT_EQ(m.Page(), CS::SKATE_MENU_RESULTS);
  EXPECT_EQ(GS::skatePlayer2Letters, 1);
  EXPECT_EQ(m.s().TextOf(m.s().skateRedS_K_A_T_E), "S.____");

  // Any tap leads on: the winner starts round 2, which both roll through.
  m.Steps(30);
  m.TapAt({5, 5});
  EXPECT_EQ(m.Page(), CS::SKATE_MENU_READY_BLUE);
  m.Run(false);
  m.Run(false);
  EXPECT_EQ(m.Page(), CS::SKATE_MENU_RESULTS_TIED);
  EXPECT_TRUE(m.Shown(m.s().skateScoresTied));
  EXPECT_EQ(m.s().TextOf(m.s().skateBlueSmallText), "TIED ROUND");
  EXPECT_EQ(GS::skateLevelNumber, 2);  // the same level again
  m.Continue();
  EXPECT_EQ(m.Page(), CS::SKATE_MENU_READY_BLUE);  // whoever started the tied round starts again

  // Blue wins four more rounds: red spells S.K.A.T.E.
  for (int round = 0; round < 4; ++round) {
    m.Run(true);
    m.Run(false);
    ASSERT_EQ(m.Page(), CS::SKATE_MENU_RESULTS);
    if (round < 3) m.Continue();
  }
  EXPECT_EQ(m.s().TextOf(m.s().skateRedS_K_A_T_E), "S.K.A.T.E.");
  m.Continue();
  EXPECT_EQ(m.Page(), CS::SKATE_MENU_READY_WIN_BLUE);
  EXPECT_EQ(m.s().TextOf(m.s().skateReadyText), "YOU WIN!");
  EXPECT_TRUE(m.Shown(m.s().skateBlueVictory));
  // The panel's empty half shows how the match ended, the winner first.
  EXPECT_TRUE(m.Shown(m.s().skateReadyTextScoreToBeat));
  EXPECT_EQ(m.s().TextOf(m.s().skateReadyTextScoreToBeat), "BLUE  _____\nRED  S.K.A.T.E.");
  GS::LoadGameOfSkateData();
  EXPECT_FALSE(GS::gameOfSkateMode);  // the stored match no longer offers a continue
  EXPECT_EQ(GS::skatePlayer2Letters, 0);
  EXPECT_EQ(GS::GamesOfSkatePlayed, 7);  // six rounds, the resumed one counted twice
  // The round results earned both round achievements.
  EXPECT_EQ(m.engine.store().GetInt("Achiev_" + MetaGameHelper::Achieve_PlayGOS, 0), 1);
  EXPECT_EQ(m.engine.store().GetInt("Achiev_" + MetaGameHelper::Achieve_PlayGOS5, 0), 1);
  m.Steps(5);
  m.TapAt({400, 300});
  EXPECT_EQ(m.NextScene(), kSceneMenu);
}
