// Game over, the continue menu with and without a rewarded video, and the
// end of a level, through the real game scene and the house-ad network.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "GameTestSupport.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdNetwork.h"

using namespace game_test;

namespace {

// The ad network's settings, in place before the run (and its manager) starts.
struct AdSettings {
  explicit AdSettings(bool ads) {
    AdsManager::ResetStatics();
    HouseAdNetwork::settings = HouseAdSettings{};
    HouseAdNetwork::settings.enabled = ads;
    HouseAdNetwork::settings.loadDelaySeconds = 0;
  }
};

struct LostRun : AdSettings, GameRun {
  explicit LostRun(bool ads) : AdSettings(ads), GameRun(FixtureMap(100, {{8, 1, 5}}, {40, 41, 42})) {
    Play();
    GlobalSettings::levelSelectNumberOfLives = 0;  // the next slam ends the game
  }
  ~LostRun() {
    AdsManager::ResetStatics();
    HouseAdNetwork::settings = HouseAdSettings::FromRelease();
  }
  void Press(ObjectId item) {
    Vec2 p;
    ASSERT_TRUE(engine.ScreenPointOfObject(item, p));
    engine.input().FingerDown(5, p);
    Steps(1);
    engine.input().FingerUp(5, p);
    Steps(20);  // the 0.25 s press delay
  }
};

// What a player could see or hear of the scene under an ad's card, with
// the run's figures and the scene's clock (and the game's, which trick
// windows are measured on, unless two runs came to the scene at different
// times). The card's own objects are left out, and the lines sorted, so the
// slots the card took do not count.
std::string SceneUnderTheCard(Engine& e, bool gameClock = true) {
  const World& w = e.world();
  const ObjectId card = w.Find("HouseAdCard");
  std::vector<std::string> lines;
  w.ForEachLive([&](ObjectId id, const SceneObject& o) {
    for (ObjectId p = id; p; p = w.Get(p).parent)
      if (p == card) return;
    const Vec3 at = w.Position(id);
    char line[160];
    std::snprintf(line, sizeof line, " %a %a %a %a %a %d", static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(at.z), static_cast<double>(o.localScale.x), static_cast<double>(o.localScale.y),
                  o.active ? 1 : 0);
    std::string l = o.name + line;
    if (o.text) l += " \"" + o.text->text + "\"";
    if (o.audio) l += std::string(o.audio->playing ? " playing " : " quiet ") + std::to_string(o.audio->position);
    if (o.particles) l += " particles " + std::to_string(o.particles->live.size());
    lines.push_back(l);
  });
  std::sort(lines.begin(), lines.end());
  std::ostringstream out;
  out << "lives " << GlobalSettings::levelSelectNumberOfLives << " slams " << GlobalSettings::levelSelectLevelSlamCount
      << " score " << GlobalSettings::levelSelectCurrentScore << " scene time " << e.time().timeSinceSceneLoad;
  if (gameClock) out << " game time " << e.time().time;
  out << "\n";
  for (const std::string& l : lines) out << l << "\n";
  return out.str();
}

// The scene's state after each of its steps (the steps the game's clock
// moves in) from now on up to its step `last`, by step.
std::map<int, std::string> SceneSteps(GameRun& run, int last, bool gameClock = true) {
  std::map<int, std::string> states;
  for (int i = 0; i < last * 4; ++i) {
    const double clock = run.engine.time().time;
    run.Steps(1);
    if (run.engine.time().time == clock) continue;
    const int step = static_cast<int>(std::lround(run.engine.time().timeSinceSceneLoad * 60));
    if (step > last) break;
    states[step] = SceneUnderTheCard(run.engine, gameClock);
  }
  return states;
}

}  // namespace

// A full-screen card stops the run under it: over its whole time on screen
// nothing of the scene moves, counts or sounds, and once it closes the run
// goes on exactly as it would have gone without it.
TEST(InGameMenus, TheRunUnderAFullScreenAdStandsStill) {
  enum class Card { None, Interstitial, Rewarded };
  auto ride = [](Card card) {
    AdSettings ads(true);
    GameRun run(FixtureMap(150, {{40, 0, 42}, {60, 1, 26}}));
    run.Play();
    run.Steps(40);
    EXPECT_TRUE(run.engine.audio().IsPlaying(run.c().View().scene.soundRolling));
    AdsManager* m = AdsManager::Find();
    EXPECT_TRUE(m && m->interstitial.IsLoaded() && m->RewardedVideoAvailable());
    if (card != Card::None) {
      if (card == Card::Interstitial) {
        AdsManager::adCooldownTimer = 0;
        m->ShowInterstitial();
      } else {
        m->ShowRewardedVideo();
      }
      EXPECT_TRUE(AdsManager::IsShowingAd());
      const std::string under = SceneUnderTheCard(run.engine);
      for (int i = 0; i < 600 && AdsManager::IsShowingAd(); ++i) {
        run.Steps(1);
        if (i == 200 && card == Card::Interstitial) HouseAdNetwork::Find()->PressCardClose();
        EXPECT_EQ(SceneUnderTheCard(run.engine), under) << "step " << i << " of the card";
        if (::testing::Test::HasFailure()) break;
      }
      EXPECT_FALSE(AdsManager::IsShowingAd());
    }
    std::map<int, std::string> after = SceneSteps(run, 60 * 12);
    AdsManager::ResetStatics();
    HouseAdNetwork::settings = HouseAdSettings::FromRelease();
    return after;
  };
  const std::map<int, std::string> without = ride(Card::None);
  ASSERT_GT(without.size(), 240u);
  ASSERT_NE(without.begin()->second, without.rbegin()->second);  // the run does move
  for (Card card : {Card::Interstitial, Card::Rewarded}) {
    const std::map<int, std::string> with = ride(card);
    ASSERT_EQ(with.size(), without.size());
    for (const auto& [step, state] : with)
      ASSERT_EQ(state, without.at(step)) << "scene step " << step << ", after the card closed";
  }
}

// The case a player met: RESTART after a game over shows an interstitial,
// and the restarted level waits under it, not a step taken, until it closes.
TEST(InGameMenus, ARestartedLevelWaitsUnderTheInterstitial) {
  auto restart = [](bool ads) {
    LostRun run(ads);
    SC* c = &run.c();
    EXPECT_TRUE(run.StepUntil([&] { return c->IsGUIPartShown(c->View().scene.ingameMenuContinueRestart); }, 60 * 40));
    AdsManager::adCooldownTimer = 0;  // the level was lost sooner than the cold start allows an ad
    run.Press(c->View().scene.ingameMenuContinueRestart);
    EXPECT_EQ(AdsManager::IsShowingAd(), ads);
    if (ads) {
      run.Steps(1);
      c = &run.c();
      EXPECT_EQ(c->View().run.currentGameState, 0);  // the new scene is built, and waits
      const std::string under = SceneUnderTheCard(run.engine);
      EXPECT_EQ(under.rfind("lives 4 slams 0 score 0 scene time 0 game time", 0), 0u) << under;
      for (int i = 0; i < 60 * 6; ++i) {
        run.Steps(1);
        EXPECT_EQ(SceneUnderTheCard(run.engine), under) << "step " << i << " of the card";
        if (::testing::Test::HasFailure()) break;
      }
      HouseAdNetwork::Find()->PressCardClose();
      EXPECT_TRUE(run.StepUntil([] { return !AdsManager::IsShowingAd(); }, 10));
    }
    return SceneSteps(run, 60 * 8, false);
  };
  const std::map<int, std::string> without = restart(false);
  const std::map<int, std::string> with = restart(true);
  ASSERT_EQ(with.size(), 60u * 8 + 1);  // every step of the restarted level from its first, at 0
  ASSERT_GT(without.size(), 60u * 7);
  ASSERT_NE(without.begin()->second, without.rbegin()->second);  // the restarted run does move
  for (const auto& [step, state] : without)
    ASSERT_EQ(with.at(step), state) << "step " << step << " of the restarted level";
}

TEST(InGameMenus, GameOverThenAContinueThroughTheRewardedVideo) {
  LostRun run(true);
  SC& c = run.c();
  ASSERT_TRUE(run.StepUntil([&] { return c.View().run.currentGameState == SC::GAME_STATE_GAME_OVER; }));
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_levelInfo), "GAME OVER!");
  EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, GlobalSettings::initNumberOfLives);  // stored for next time
  int steps = 0;
  ASSERT_TRUE(run.StepUntil([&] { return ++steps, c.View().menus.currentMenuMode == SC::MENU_CONTINUE_INGAME; }));
  EXPECT_NEAR(steps / 60.0, 3.0, 0.05);
  ASSERT_TRUE(c.IsGUIPartShown(c.View().scene.ingameMenuContinueContinue));
  // "GAME OVER!" would show through the backdrop between the menu's items.
  auto messageDrawn = [&](ObjectId label) { return run.engine.world().Get(label).text->enabled; };
  EXPECT_FALSE(messageDrawn(c.View().scene.GUI_levelInfo));
  EXPECT_FALSE(messageDrawn(c.View().scene.GUI_levelInfoShadow));
  EXPECT_EQ(c.LabelText(c.View().scene.continuerTimerText), "5.0");
  run.Steps(6);
  EXPECT_EQ(c.LabelText(c.View().scene.continuerTimerText), "4.9");

  run.Press(c.View().scene.ingameMenuContinueContinue);
  EXPECT_TRUE(AdsManager::IsShowingAd());
  // The menu stands still under the video; it would end its countdown on
  // its next frame, but the reward's continue closes it first.
  EXPECT_TRUE(c.IsGUIPartShown(c.View().scene.ingameMenuContinueContinue));
  EXPECT_EQ(c.LabelText(c.View().scene.continuerTimerText), "4.6");
  ASSERT_TRUE(run.StepUntil([&] { return !AdsManager::IsShowingAd(); }, 60 * 8));
  ASSERT_TRUE(run.StepUntil([&] { return !c.View().run.showMenu; }, 10));
  EXPECT_TRUE(messageDrawn(c.View().scene.GUI_levelInfo));
  EXPECT_TRUE(messageDrawn(c.View().scene.GUI_levelInfoShadow));
  // The continue: fresh lives, score 0, at the checkpoint, ready.
  EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, 4);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentScore, 0);
  EXPECT_EQ(c.View().run.currentGameState, SC::GAME_STATE_READY);
  EXPECT_FLOAT_EQ(run.skater().x, 80);
  EXPECT_TRUE(GlobalSettings::usedVideoContinue);
}

TEST(InGameMenus, WithoutAVideoTheContinueMenuOffersRestartAndLater) {
  LostRun run(false);
  SC& c = run.c();
  ASSERT_TRUE(run.StepUntil([&] { return c.View().menus.currentMenuMode == SC::MENU_CONTINUE_INGAME; }, 2000));
  EXPECT_FALSE(c.IsGUIPartShown(c.View().scene.ingameMenuContinueContinue));
  EXPECT_TRUE(c.IsGUIPartShown(c.View().scene.ingameMenuContinueMenu));
  EXPECT_TRUE(c.IsGUIPartShown(c.View().scene.ingameMenuContinueRestart));
  run.Press(c.View().scene.ingameMenuContinueRestart);
  EXPECT_EQ(run.engine.pendingSceneIndex() >= 0 || run.engine.activeSceneIndex() == kSceneGame, true);
}

TEST(InGameMenus, PauseResumeAndTheLevelSelectTexts) {
  LostRun run(false);
  SC& c = run.c();
  GlobalSettings::levelSelectNumberOfLives = 3;
  run.engine.input().KeyEvent(Key::Escape, true);
  run.Steps(1);
  run.engine.input().KeyEvent(Key::Escape, false);
  EXPECT_TRUE(c.View().run.showMenu);
  EXPECT_EQ(c.LabelText(c.View().scene.ingameMenuResumeGame), "RESUME GAME");
  EXPECT_EQ(c.LabelText(c.View().scene.ingameMenuNewGame), "RESTART LEVEL");
  const Vec3 frozen = run.skater();
  run.Steps(30);
  EXPECT_EQ(run.skater(), frozen);  // the run stands still under the menu
  run.Press(c.View().scene.ingameMenuResumeGame);
  EXPECT_FALSE(c.View().run.showMenu);
  run.Steps(5);
  EXPECT_NE(run.skater(), frozen);
}

// The master volume under the pause menu: shown with it, dragged by a
// finger, kept in the store when the menu closes.
TEST(InGameMenus, PauseMenuVolumeSlider) {
  LostRun run(false);
  SC& c = run.c();
  World& w = run.engine.world();
  const ObjectId group = w.Find("ingameMenuVolume"), bar = w.Find("ingameMenuVolumeBar"),
                 knob = w.Find("ingameMenuVolumeKnob");
  ASSERT_TRUE(w.Alive(group) && w.Alive(bar) && w.Alive(knob));
  EXPECT_FALSE(w.ActiveInHierarchy(group));
  run.engine.input().KeyEvent(Key::Escape, true);
  run.Steps(1);
  run.engine.input().KeyEvent(Key::Escape, false);
  run.Steps(1);
  ASSERT_TRUE(c.View().run.showMenu);
  ASSERT_TRUE(w.ActiveInHierarchy(group));
  const ScreenPicture& b = *w.Get(bar).picture;
  const ScreenPicture& k = *w.Get(knob).picture;
  ASSERT_GT(b.width, 0);
  EXPECT_NEAR(k.x + k.width / 2, b.x + b.width, 0.5f);  // full volume at the start
  // Drag the knob to a quarter of the bar.
  Vec2 p{k.x + k.width / 2, k.y + k.height / 2};
  run.engine.input().FingerDown(3, p);
  run.Steps(1);
  p.x -= 0.75f * b.width;
  run.engine.input().FingerMove(3, p);
  run.Steps(1);
  run.engine.input().FingerUp(3, p);
  run.Steps(2);
  EXPECT_NEAR(run.engine.audio().masterVolume(), 0.25f, 0.01f);
  EXPECT_TRUE(c.View().run.showMenu);  // dragging the slider is no menu choice
  EXPECT_FALSE(run.engine.store().HasKey(kMasterVolumeKey));
  run.Press(c.View().scene.ingameMenuResumeGame);
  run.Steps(1);
  EXPECT_FALSE(c.View().run.showMenu);
  EXPECT_FALSE(w.ActiveInHierarchy(group));
  EXPECT_NEAR(run.engine.store().GetFloat(kMasterVolumeKey, 1), 0.25f, 0.01f);
}

TEST(Completion, LevelFiveWithAllAwards) {
  GameRun run(FixtureMap(40, {{30, 1, 46}}));
  run.Play();
  SC& c = run.c();
  GlobalSettings::levelSelectCurrentLevelNumber = 5;
  GlobalSettings::levelSelectTokensCollectedLevel = 5;
  GlobalSettings::levelSelectCurrentScore = 15000;
  GlobalSettings::levelSelectLevelSlamCount = 0;
  const int lives = GlobalSettings::levelSelectNumberOfLives;
  // Rolling into the finish cells ends the level, once.
  ASSERT_TRUE(run.StepUntil([&] { return c.View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED; }));
  EXPECT_NEAR(c.GetCurrentTileIndex().x, 30, 1);  // at the finish cells, not the map's end
  run.Steps(30);
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_levelInfo),
            " LEVEL COMPLETE!\nHIGH SCORE ACHIEVEMENT!\nALL TOKENS ACHIEVEMENT!\nNO SLAMS ACHIEVEMENT!");
  EXPECT_EQ(GlobalSettings::lastLevelOnlyScore, 15000);
  EXPECT_EQ(GlobalSettings::levelSelectLastTokenBonus, 10000);
  EXPECT_EQ(GlobalSettings::lastPlayAchievementCount, 3);
  EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, lives + 1);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentLevelNumber, 6);
  EXPECT_GE(GlobalSettings::numberOfLevelsUnlocked, 6);
  for (int type : {GlobalSettings::ACHIEVE_TYPE_SCORE, GlobalSettings::ACHIEVE_TYPE_TOKENS,
                   GlobalSettings::ACHIEVE_TYPE_LIVES})
    EXPECT_TRUE(GlobalSettings::HasAchievement(5, type));
  EXPECT_EQ(run.engine.world().Get(c.View().scene.soundAchievement).audio->playSerial, 1u);  // the sound once
}

TEST(Completion, TheLastCareerLevelsLivesBonusIsCapped) {
  for (auto [lives, bonus] : {std::pair{4, 40000}, std::pair{12, 100000}}) {
    GameRun run(FixtureMap(40, {}));
    run.Play();
    SC& c = run.c();
    GlobalSettings::levelSelectMode = false;
    GlobalSettings::currentLevelNumber = 48;
    GlobalSettings::numberOfLives = lives;
    GlobalSettings::currentScore = 0;
    GlobalSettings::tokensCollectedLevel = 0;
    // A map without finish cells ends where the skater rides off its right edge.
    ASSERT_TRUE(run.StepUntil([&] { return c.View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED; })) << lives;
    EXPECT_EQ(GlobalSettings::lastLevelOnlyScore, 0);
    // The score was saved with the bonus before the level's values were reset.
    EXPECT_EQ(run.engine.store().GetInt("CURRENT_SCORE", -1), bonus) << lives;
  }
}
