// Ghosts: the file format, the run that leaves one, the run that races it,
// and the files the game must refuse.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/input/Script.h"
#include "game/run/GhostControl.h"
#include "game/run/GhostFile.h"
#include "game/run/SkaterControl.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/Tile.h"

namespace {

using namespace engine;
using namespace game;
using SC = SkaterControl;
using GS = GlobalSettings;

// Builds the fixed run shared by the file tests, with values that vary from pose to pose so that a
// field lost or swapped in the file shows up. The 900 poses run through texts 0, 1 and 2, so each
// text index stays inside the three entries of texts, and both marks, at steps 240 and 610, lie
// inside the poses.
GhostRun SampleRun() {
  GhostRun run;
  run.level = 7;
  run.scheme = GhostRun::SCHEME_AUTO;
  run.score = 23450;
  run.tokens = 4;
  run.texts = {"", "Ollie", "Kickflip\n+ 50-50 x2"};
  for (int i = 0; i < 900; ++i) {
    GhostPose p;
    // The x values climb by 211 a step, then drop once: step 500 gives 111644 and step 501 gives
    // 71855. An encoding that relies on small differences between neighbouring poses has to
    // survive that jump.
    p.x = 6144 + i * 211 + (i > 500 ? -40000 : 0);  // a respawn jumps back
    // Falls off as a square and snaps back every 97 steps, from -4531 at step 96 to -1459 at step
    // 97, so y has both smooth curves and sharp returns.
    p.y = -1459 - (i % 97) * (i % 97) / 3;
    // Angles are hundredths of a degree in 0 to 35999. Step 1 gives 35997 and step 2 gives 4, so
    // the wrap comes right at the start and again later.
    p.angle = (35990 + i * 7) % 36000;  // across 0 degrees
    p.cell = static_cast<int16_t>((i / 5) % ghost::kSheetCells);
    p.text = static_cast<uint16_t>((i / 100) % 3);
    run.poses.push_back(p);
  }
  run.marks = {{ghost::QuantisePosition(310), 240}, {ghost::QuantisePosition(770), 610}};
  return run;
}

// Encode and Decode must be exact inverses on quantised values, which is why the poses are
// compared for equality and not within a tolerance. The stored form is covered as well as the
// packed one.
TEST(GhostFile, ARunComesBackAsItWasWrittenPackedOrNot) {
  const GhostRun run = SampleRun();
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "zlib" : "stored");
    std::string error;
    std::optional<GhostRun> back = ghost::Decode(ghost::Encode(run, compress), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->scheme, GhostRun::SCHEME_AUTO);
    EXPECT_EQ(back->score, 23450);
    EXPECT_EQ(back->tokens, 4);
    EXPECT_EQ(back->texts, run.texts);
    EXPECT_EQ(back->marks, run.marks);
    ASSERT_EQ(back->poses.size(), run.poses.size());
    // ASSERT stops at the first pose that differs; with EXPECT one slip early in the data could
    // print hundreds of failures.
    for (size_t i = 0; i < run.poses.size(); ++i) ASSERT_EQ(back->poses[i], run.poses[i]) << "step " << i;
  }
}

TEST(GhostFile, QuantisingKeepsPositionsAndAnglesClose) {
  EXPECT_EQ(ghost::QuantisePosition(24.0f), 24 * 256);
  // Positions are kept in 1/256 of a unit, so rounding to the nearest may move a value by half of
  // that at most.
  EXPECT_NEAR(ghost::PositionOf(ghost::QuantisePosition(-123.4567f)), -123.4567f, 0.5f / 256);
  // Just below zero wraps to the top of the range, while 359.999 rounds up to 36000 and must come
  // out as 0, since 36000 itself is outside the range. NaN is turned into 0 as well.
  EXPECT_EQ(ghost::QuantiseAngle(-0.01f), 35999);
  EXPECT_EQ(ghost::QuantiseAngle(359.999f), 0);
  EXPECT_EQ(ghost::QuantiseAngle(std::nanf("")), 0);
}

// Offsets into the header of Encode's layout.
constexpr size_t kVersionAt = 4, kLevelAt = 8, kStepsAt = 12, kChecksumAt = 28;

TEST(GhostFile, BadFilesAreRefusedWithAReason) {
  const std::string good = ghost::Encode(SampleRun());
  // In the stored form the pose bytes sit in the file unpacked, so a flipped bit there gets as far
  // as the checksum. In the packed form the same damage may already fail while unpacking.
  const std::string stored = ghost::Encode(SampleRun(), false);
  // Returns a changed copy and leaves base alone, so calls can be nested to patch several bytes,
  // as the case with no steps does. The offset must lie inside the string.
  auto with = [&](const std::string& base, size_t at, char value) {
    std::string s = base;
    s[at] = value;
    return s;
  };
  // The reason is a piece of text that the error must contain. An empty reason is found in any
  // string, so the corrupt packed byte only has to be refused with some message. The changed level
  // expects a checksum error, which shows that the checksum covers header fields and not just the
  // poses.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "cut short"},
      {"half a header", good.substr(0, 20), "cut short"},
      {"cut in the packed data", good.substr(0, good.size() - 7), "cut short"},
      {"cut in the stored data", stored.substr(0, stored.size() - 7), "cut short"},
      {"a byte more", good + "x", "too long"},
      {"not a ghost", with(good, 0, 'X'), "not a ghost"},
      {"another version", with(good, kVersionAt, 2), "version 2"},
      {"no steps", with(with(with(good, kStepsAt, 0), kStepsAt + 1, 0), kStepsAt + 2, 0), "steps"},
      {"too many steps", with(good, kStepsAt + 3, 1), "steps"},
      {"a corrupt packed byte", with(good, good.size() - 20, static_cast<char>(good[good.size() - 20] ^ 0x55)), ""},
      {"a changed stored pose", with(stored, stored.size() - 3, static_cast<char>(stored[stored.size() - 3] ^ 1)),
       "checksum"},
      {"a changed level", with(good, kLevelAt, 9), "checksum"},
      {"a changed checksum", with(good, kChecksumAt, static_cast<char>(good[kChecksumAt] ^ 1)), "checksum"},
      {"oversized", good + std::string(ghost::kMaxFileBytes, '\0'), "larger than"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::string error;
    EXPECT_FALSE(ghost::Decode(k.bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(k.reason), std::string::npos) << error;
  }
}

TEST(GhostFile, AGhostOfAnotherLevelIsNotTaken) {
  char dir[] = "/tmp/vandro-ghostfile-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  // The ghosts folder does not exist yet, so WriteFile has to create it before it can write.
  const std::string path = std::string(dir) + "/ghosts/Level7-auto.ghost";
  std::string error;
  ASSERT_TRUE(ghost::WriteFile(path, SampleRun(), error)) << error;
  // Level 7 is the one SampleRun carries. The level asked for is checked against the one in the
  // file, so the same file is refused for level 8 although its contents are sound.
  EXPECT_TRUE(ghost::ReadFile(path, 7, error));
  EXPECT_FALSE(ghost::ReadFile(path, 8, error));
  EXPECT_NE(error.find("not of level 8"), std::string::npos) << error;
  EXPECT_FALSE(std::ifstream(path + ".tmp")) << "no temporary file is left";
  // Appending kMaxFileBytes to a file that already has content puts it over the limit whatever the
  // limit is. The stream is a temporary, closed at the end of this statement, so the bytes are on
  // disk before ReadFile looks.
  std::ofstream(path, std::ios::binary | std::ios::app) << std::string(ghost::kMaxFileBytes, 'x');
  EXPECT_FALSE(ghost::ReadFile(path, 7, error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  (void)std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

TEST(GhostSplit, TenthsOfASecondWithTheirSign) {
  struct {
    int steps;
    const char* text;
  } cases[] = {{78, "+1.3 s"}, {-24, "-0.4 s"}, {0, "+0.0 s"}, {2, "+0.0 s"}, {-2, "+0.0 s"}, {3, "+0.1 s"},
               {-600, "-10.0 s"}};
  for (const auto& k : cases) EXPECT_EQ(GhostControl::SplitText(k.steps), k.text) << k.steps;
}

// A level ridden in-process with a save folder of its own.
class LevelRide {
 public:
  // Globals outlive a ride, so they are reset before the scene starts: a second ride in the same
  // test would otherwise begin with the first one's state. The request is cleared, then filled in,
  // and must be complete before ApplyDirectStart reads it; the scenes must be registered by then
  // too. An empty scriptFile gives a ride without touches. EXPECT is used because ASSERT returns
  // from the function, which a constructor does not allow.
  LevelRide(const std::string& saveDir, int level, const std::string& scriptFile, const std::string& mode = "levelselect",
            const std::string& scheme = "manual")
      : engine{EngineConfig{VANDRO_ASSETS, saveDir + "/settings.json", 1, 1.0 / 60.0, false}, nullptr} {
    GS::ResetState();
    Tile::grindDepth = Tile::normalGrindDepth;
    DirectStart& r = DirectStartRequest();
    r = DirectStart{};
    r.level = level;
    r.mode = mode;
    r.scheme = scheme;
    if (!scriptFile.empty()) {
      std::string error;
      EXPECT_TRUE(LoadScriptFile(scriptFile, script, error)) << error;
    }
    player = std::make_unique<ScriptPlayer>(script);
    RegisterScenes(engine, Options{});
    ApplyDirectStart(engine);
  }
  // The request is global as well. Clearing it keeps a later test, such as one that opens the
  // menu, from finding this ride's level in it.
  ~LevelRide() { DirectStartRequest() = DirectStart{}; }
  // Looks the behaviour up on every call and dereferences it unchecked, so c() and g() are for
  // moments when the game scene is loaded. References from them should not be kept across a change
  // of scene.
  SC& c() { return *engine.FindBehaviour<SC>(); }
  GhostControl& g() { return *engine.FindBehaviour<GhostControl>(); }
  // The script player goes first so that the touches due now are in place when the engine takes
  // its step.
  void Step() {
    player->Advance(engine);
    engine.Step();
  }
  // Tests done after each step, so at least one step is always taken. While there is no
  // SkaterControl the condition is not called, which lets it use c() freely. The default limit of
  // 12000 steps is 200 seconds of play at 60 steps a second; reaching it gives false and not an
  // endless loop.
  bool StepUntil(const std::function<bool()>& done, int limit = 12000) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (engine.FindBehaviour<SC>() && done()) return true;
    }
    return false;
  }
  // Stops on the step at which the state turns to finished, before any later scene change, so c()
  // and g() still work afterwards.
  bool Finish() { return StepUntil([&] { return c().View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED; }); }

  Engine engine;
  Script script;
  std::unique_ptr<ScriptPlayer> player;
};

// mkdtemp fills in the X characters in place, hence the local array in place of a string literal.
// The result is copied into the returned string before the array goes away. The caller removes the
// folder.
std::string TempDir() {
  char dir[] = "/tmp/vandro-ghost-XXXXXX";
  return mkdtemp(dir);
}
std::string RunOf(int level) { return std::string(VANDRO_ASSETS) + "/../tools/levelgen/runs/Level" + std::to_string(level) + ".txt"; }
// The manual scheme here has to match the default scheme of LevelRide; with another one the tests
// would look at a file the ride never touches.
std::string GhostOf(const std::string& dir, int level) { return GhostControl::OwnGhostPath(dir, level, GhostRun::SCHEME_MANUAL); }

// The first ride of a level leaves its ghost; the next ride races it, and
// with the same touches the ghost rides exactly where the skater does.
TEST(Ghost, AFinishedLevelLeavesItsGhostAndTheNextRideRacesIt) {
  const std::string dir = TempDir();
  std::vector<GhostPose> live;
  {
    // The inner block destroys the first ride before its file is read and before the second ride
    // resets the globals they share.
    LevelRide ride(dir, 3, RunOf(3));
    ASSERT_TRUE(ride.StepUntil([&] {
      // The recorder does not count every engine step, so a position is taken only when its step
      // count has moved past what is held. That keeps live[i] and poses[i] on the same step.
      // Angle, cell and text stay 0 because only x and y are compared.
      if (static_cast<int>(live.size()) < ride.g().step) {  // each step the recorder has taken
        const Vec3 p = ride.engine.world().Position(ride.c().View().scene.theSkater);
        live.push_back({ghost::QuantisePosition(p.x), ghost::QuantisePosition(p.y), 0, 0, 0});
      }
      return ride.c().View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED;
    }));
    EXPECT_TRUE(ride.g().wroteGhost);
  }
  std::string error;
  std::optional<GhostRun> run = ghost::ReadFile(GhostOf(dir, 3), 3, error);
  ASSERT_TRUE(run) << error;
  // These globals still hold the first ride's result. The check has to come before the next
  // LevelRide, whose constructor resets them.
  EXPECT_EQ(run->score, GS::lastLevelOnlyScore + GS::levelSelectLastTokenBonus);
  EXPECT_EQ(run->tokens, 5);
  EXPECT_FALSE(run->marks.empty()) << "level 3 has checkpoints";
  ASSERT_EQ(run->poses.size(), live.size());
  for (size_t i = 0; i < live.size(); ++i) {
    ASSERT_EQ(run->poses[i].x, live[i].x) << "step " << i;
    ASSERT_EQ(run->poses[i].y, live[i].y) << "step " << i;
  }

  LevelRide again(dir, 3, RunOf(3));
  int compared = 0;
  ASSERT_TRUE(again.StepUntil([&] {
    GhostControl& g = again.g();
    // Once ghostStep reaches the number of poses there is no recorded place left to compare with,
    // so the ghost's finish ends the comparison.
    if (g.race && g.ghostStep < static_cast<int>(run->poses.size())) {
      const Vec3 skater = again.engine.world().Position(again.c().View().scene.theSkater);
      const Vec3 ghost = again.engine.world().Position(g.ghostSkater);
      // The ghost's place comes from rounded file values while the skater's is a plain float, so
      // both are quantised first; exact equality then means no drift at all.
      EXPECT_EQ(ghost::QuantisePosition(ghost.x), ghost::QuantisePosition(skater.x)) << "step " << g.step;
      EXPECT_EQ(ghost::QuantisePosition(ghost.y), ghost::QuantisePosition(skater.y)) << "step " << g.step;
      EXPECT_TRUE(again.engine.world().Get(g.ghostSkater).active);
      ++compared;
    }
    return again.c().View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED;
  }));
  // Guards the loop above: had the ghost never appeared, or skipped steps, the comparisons inside
  // would pass without having looked at every pose.
  EXPECT_EQ(compared, static_cast<int>(run->poses.size())) << "every step of the ghost was on screen";
  EXPECT_EQ(again.g().splitText, "+0.0 s") << "the same run finishes with its ghost";
  EXPECT_FALSE(again.g().wroteGhost) << "an equal score keeps the ghost there is";
  // The ghost fades out after its finish, then is gone.
  for (int i = 0; i < GhostControl::fadeSteps + 1; ++i) again.Step();
  // By now the game may have moved on to another scene and taken the GhostControl with it, in
  // which case there is no ghost left to check.
  if (again.engine.FindBehaviour<GhostControl>()) {
    EXPECT_FALSE(again.engine.world().Get(again.g().ghostSkater).active);
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Ghost, ABetterGhostOnFileIsKept) {
  const std::string dir = TempDir();
  // The sample is made for level 7 and the automatic scheme, so both are changed to fit the file
  // it is stored under. Its score is set far above what the ride earns, so the ride must not
  // replace it, and the same number later tells this ghost from the designer's.
  GhostRun best = SampleRun();
  best.level = 1;
  best.scheme = GhostRun::SCHEME_MANUAL;
  best.score = 1000000;
  std::string error;
  ASSERT_TRUE(ghost::WriteFile(GhostOf(dir, 1), best, error));
  {
    LevelRide ride(dir, 1, RunOf(1));
    ASSERT_TRUE(ride.Finish());
    EXPECT_FALSE(ride.g().wroteGhost);
    EXPECT_EQ(ride.g().race->score, 1000000) << "the player's own ghost comes first";
  }
  std::optional<GhostRun> kept = ghost::ReadFile(GhostOf(dir, 1), 1, error);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->score, 1000000);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// A slam after a checkpoint: the player starts again there, and so does
// the ghost, from the step at which it passed that checkpoint; it waits
// there while the player gets ready.
TEST(Ghost, ARespawnPutsTheGhostBackToItsCheckpoint) {
  const std::string dir = TempDir();
  {
    // This ride exists for the ghost it leaves; the second ride repeats its touches and so reaches
    // the checkpoint together with that ghost.
    LevelRide first(dir, 3, RunOf(3));
    ASSERT_TRUE(first.Finish());
  }
  std::string error;
  std::optional<GhostRun> run = ghost::ReadFile(GhostOf(dir, 3), 3, error);
  ASSERT_TRUE(run && !run->marks.empty()) << error;

  LevelRide ride(dir, 3, RunOf(3));
  ASSERT_TRUE(ride.StepUntil([&] { return ride.g().splitTimer > 0; })) << "the first checkpoint shows a split";
  EXPECT_EQ(ride.g().splitText, "+0.0 s");
  // A mark's step is an index into the poses, so it gives both the step to go back to and the
  // place where the ghost should stand.
  const int mark = static_cast<int>(run->marks[0].step);
  EXPECT_EQ(ghost::QuantisePosition(GS::levelSelectCurrentCheckpointXPos), run->marks[0].x);
  // Lets the ghost get well past the mark first. Without these steps it might still be at the
  // mark, and the return to it would prove nothing.
  for (int i = 0; i < 40; ++i) ride.Step();
  // Starts the slam directly, so the test does not depend on an obstacle at this point of the
  // level.
  ride.c().OnSlamStart();
  ASSERT_TRUE(ride.StepUntil([&] { return ride.c().View().run.currentGameState == SC::GAME_STATE_READY; }, 600));
  EXPECT_EQ(ride.g().ghostStep, mark);
  EXPECT_TRUE(ride.g().holdGhost);
  // Two more steps while the state is still ready: holdGhost must keep ghostStep from counting on.
  ride.Step();
  ride.Step();
  EXPECT_EQ(ride.g().ghostStep, mark) << "the ghost waits while the player gets ready";
  const Vec3 g = ride.engine.world().Position(ride.g().ghostSkater);
  EXPECT_EQ(ghost::QuantisePosition(g.x), run->poses[static_cast<size_t>(mark)].x);
  ASSERT_TRUE(ride.StepUntil([&] { return ride.c().View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 600));
  // The hold ends when play starts; one step later the ghost must have left the mark.
  ride.Step();
  EXPECT_GT(ride.g().ghostStep, mark);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// A ghost file the game cannot use costs one log line; the level plays.
TEST(Ghost, ABadGhostFileIsIgnoredWithOneLine) {
  const std::string dir = TempDir();
  ::mkdir((dir + "/ghosts").c_str(), 0755);
  std::ofstream(GhostOf(dir, 2), std::ios::binary) << "VGHO\x01\x00garbage";
  // Capture starts before the ride is built and stops after it is gone, so a message from loading
  // the ghost is caught whenever it is logged.
  Log::StartCapture();
  {
    LevelRide ride(dir, 2, RunOf(2));
    ASSERT_TRUE(ride.StepUntil([&] { return ride.c().View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 600));
    ASSERT_TRUE(ride.g().race) << "the designer's ghost stands in";
    EXPECT_EQ(ride.g().race->level, 2);
    EXPECT_EQ(ride.g().race->scheme, GhostRun::SCHEME_MANUAL);
  }
  std::vector<std::string> lines = Log::StopCapture();
  int mentions = 0;
  // Adds 1 for each line that names the file, so a warning repeated on every step or every attempt
  // would make the count more than one.
  for (const std::string& l : lines) mentions += l.find("Level2-manual.ghost") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Ghost, AFailedWriteIsLoggedAndTheRunGoesOn) {
  const std::string dir = TempDir();
  // A plain file takes the name of the folder, so the folder cannot be made and the write fails
  // whatever rights the test runs with.
  std::ofstream(dir + "/ghosts") << "a file where the folder would be";
  Log::StartCapture();
  {
    LevelRide ride(dir, 1, RunOf(1));
    ASSERT_TRUE(ride.Finish());
    EXPECT_FALSE(ride.g().wroteGhost);
    // The finished state comes first and run.finished follows some steps later; waiting for it
    // shows that the failed write does not hold up the end of the level.
    ASSERT_TRUE(ride.StepUntil([&] { return ride.c().View().run.finished; }, 600)) << "the level completes as ever";
  }
  std::vector<std::string> lines = Log::StopCapture();
  bool logged = false;
  for (const std::string& l : lines) logged = logged || l.find("the run goes on without it") != std::string::npos;
  EXPECT_TRUE(logged);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Ghost, NoneInTheGameOfSkateNorWithTheOptionOff) {
  const std::string dir = TempDir();
  {
    // No script is needed: the level goes from ready to playing without touches.
    LevelRide skate(dir, 2, "", "skate");
    ASSERT_TRUE(skate.StepUntil([&] { return skate.c().View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 600));
    EXPECT_FALSE(skate.g().race);
    EXPECT_FALSE(skate.g().recording);
  }
  {
    // The option is written to the same settings.json that the next ride's engine is given, and
    // saved before that engine is built.
    Store s(dir + "/settings.json");
    s.SetInt(GhostControl::ghostOptionKey, 0);
    ASSERT_TRUE(s.Save());
  }
  LevelRide off(dir, 1, RunOf(1));
  ASSERT_TRUE(off.StepUntil([&] { return off.c().View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 600));
  EXPECT_FALSE(off.g().race);
  EXPECT_FALSE(off.engine.world().Get(off.g().ghostSkater).active);
  EXPECT_TRUE(off.g().recording) << "the run is still kept, for when ghosts are on again";
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

namespace {

// The menu with a save folder of its own.
struct MenuWithSave {
  // Uses the real scenes without a window. The screen size is set before the menu loads, and the
  // scenes must be registered before LoadScene can find one. The step at the end lets the menu
  // start before a script taps on it.
  explicit MenuWithSave(const std::string& dir)
      : engine{EngineConfig{VANDRO_ASSETS, dir + "/settings.json", 1, 1.0 / 60.0, false}, nullptr} {
    GS::ResetState();
    engine.SetHeadlessScreen({1280, 720});
    RegisterScenes(engine, Options{});
    engine.LoadScene(kSceneMenu);
    engine.Step();
  }
  // Plays the script; false if one of its items was not on screen.
  bool Play(const std::string& text, int settle = 20) {
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript(text, "menu", script, error)) << error;
    ScriptPlayer player(script);
    // The cap of 5000 steps keeps a script that waits for something that never comes from hanging
    // the test.
    for (int i = 0; i < 5000 && !player.finished(); ++i) {
      player.Advance(engine);
      engine.Step();
    }
    // A tap at the very end of the script still needs steps to take effect; a caller that wants to
    // look sooner passes a smaller settle.
    for (int i = 0; i < settle; ++i) engine.Step();
    return player.error().empty();
  }
  Engine engine;
};

TEST(GhostMenu, TheGhostChoiceIsKeptAndTheNextRunHasNoGhost) {
  const std::string dir = TempDir();
  {
    MenuWithSave menu(dir);
    // The second argument is the value for a missing key. Reading 1 here means on by default, and
    // the later checks pass the opposite of what they expect, so only a value really stored can
    // satisfy them.
    EXPECT_EQ(menu.engine.store().GetInt(GhostControl::ghostOptionKey, 1), 1) << "ghosts are on at first";
    ASSERT_TRUE(menu.Play("tap-item buttonOptions\nwait 20\ntap-item ghostOnCheckBox\n"));
    EXPECT_EQ(menu.engine.store().GetInt(GhostControl::ghostOptionKey, 1), 0);
    EXPECT_TRUE(menu.engine.world().Get(menu.engine.world().Find("ghostOffCheckBox")).active);
    EXPECT_FALSE(menu.engine.world().Get(menu.engine.world().Find("ghostOnCheckBox")).active);
  }
  // Opens a second Store on the file, so the value must have reached the disk and not just the
  // menu's own store.
  EXPECT_EQ(Store(dir + "/settings.json").GetInt(GhostControl::ghostOptionKey, 1), 0) << "saved at once";
  {
    MenuWithSave menu(dir);
    ASSERT_TRUE(menu.Play("tap-item buttonOptions\nwait 20\ntap-item ghostOffCheckBox\n"));
    EXPECT_EQ(menu.engine.store().GetInt(GhostControl::ghostOptionKey, 0), 1);
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// WATCH on a card plays that level's ghost: the designer's with no run of the
// player's own, which then replaces it once the player has finished the level.
TEST(GhostMenu, WatchOnACardPlaysItsGhost) {
  const std::string dir = TempDir();
  // Leads from the menu's first screen to the level cards, picking the manual scheme on the way.
  const std::string grid = "tap-item buttonStartGame\nwait 20\ntap-item selectControlsManualPanelTex\nwait 20\n";
  {
    MenuWithSave menu(dir);
    ASSERT_TRUE(menu.Play(grid));
    ASSERT_TRUE(menu.engine.world().Get(menu.engine.world().Find("watchButtons[0]")).active)
        << "level 1 has the designer's ghost";
    // The button of a locked level may not exist at all, so it is looked up before its active flag
    // is read; missing and hidden both count as not offered.
    EXPECT_FALSE(menu.engine.world().Find("watchButtons[1]") &&
                 menu.engine.world().Get(menu.engine.world().Find("watchButtons[1]")).active)
        << "a locked level offers nothing";
    ASSERT_TRUE(menu.Play("tap-item watchButtons[0]\n", 5));
    ASSERT_EQ(menu.engine.activeSceneIndex(), kSceneGame);
    for (int i = 0; i < 10; ++i) menu.engine.Step();
    // Found anew after the steps, since the control belongs to the game scene that the tap has
    // just loaded.
    GhostControl* g = menu.engine.FindBehaviour<GhostControl>();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->replaying);
    ASSERT_TRUE(g->race);
    EXPECT_EQ(g->race->level, 1);
    // In a replay the ghost rides alone: the player's skater is hidden and the ghost's is shown.
    EXPECT_FALSE(menu.engine.world().Get(menu.engine.FindBehaviour<SC>()->View().scene.theSkater).active);
    EXPECT_TRUE(menu.engine.world().Get(g->ghostSkater).active);
    // The replay runs to its end and goes back to the menu; the next level is a run again.
    const size_t steps = g->race->poses.size();
    // The replay takes one step for each pose, then stays for replayEndSteps; ten more leave room
    // for the scene change. The pose count was copied beforehand because g goes away with the game
    // scene during this loop.
    for (size_t i = 0; i < steps + GhostControl::replayEndSteps + 10; ++i) menu.engine.Step();
    EXPECT_EQ(menu.engine.activeSceneIndex(), kSceneMenu);
    EXPECT_FALSE(GhostRequestOfThisRun().replayRun);
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

namespace {

// --replay of a file that is no ghost of a level: one line, exit code 2, no run.
TEST(GhostReplay, ABadFileStopsWithOneLine) {
  const std::string dir = TempDir();
  GhostRun noLevel = SampleRun();
  // The file itself is well formed and differs from a usable one in its level number, so it is
  // read in full and refused for the level alone.
  noLevel.level = 60;
  std::string error;
  ASSERT_TRUE(ghost::WriteFile(dir + "/level60.ghost", noLevel, error)) << error;
  // The text is 39 characters long, enough to get past the length check on the header; a shorter
  // one would be reported as cut short and not as something that is no ghost.
  std::ofstream(dir + "/garbage.ghost") << "not a ghost at all, not even its header";
  struct Case {
    std::string file;
    const char* message;
  } cases[] = {{dir + "/missing.ghost", "cannot open the file"},
               {dir + "/garbage.ghost", "not a ghost file"},
               {dir + "/level60.ghost", "no level 60"}};
  for (const Case& k : cases) {
    // popen reads standard output alone, so 2>&1 brings the error line into the same text.
    const std::string cmd = std::string(VANDRO_BINARY) + " --headless --save-dir " + dir + "/save --replay " + k.file +
                            " --frames 60 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    // pclose returns a wait status and not the exit code. WIFEXITED comes first because
    // WEXITSTATUS means something only after a normal exit; a crash fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << k.file << "\n" << out;
    int lines = 0;
    // Counts the prefix of the message and not line ends, so other output does not matter. Each
    // search starts one past the last hit, or it would find the same one forever.
    for (size_t at = out.find("replay "); at != std::string::npos; at = out.find("replay ", at + 1)) ++lines;
    EXPECT_EQ(lines, 1) << out;
    EXPECT_NE(out.find(k.message), std::string::npos) << out;
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// A run resumed at a stored checkpoint did not start at the level start: it
// keeps no ghost, and the ghost it races starts from that checkpoint.
TEST(Ghost, AResumedRunRacesFromItsCheckpointAndKeepsNoGhost) {
  const std::string dir = TempDir();
  float checkpointX = 0, checkpointY = 0;
  {
    LevelRide first(dir, 3, RunOf(3));
    ASSERT_TRUE(first.StepUntil([&] { return first.g().splitTimer > 0 || first.g().race == nullptr; }));
    // Copied at the first split, since the rest of this ride and the reset in the next LevelRide
    // can change these globals.
    checkpointX = GS::levelSelectCurrentCheckpointXPos;
    checkpointY = GS::levelSelectCurrentCheckpointYPos;
    ASSERT_TRUE(first.Finish());
    ASSERT_TRUE(first.g().wroteGhost);
  }
  std::string error;
  std::optional<GhostRun> run = ghost::ReadFile(GhostOf(dir, 3), 3, error);
  ASSERT_TRUE(run && !run->marks.empty()) << error;
  // Ties the two sources together: the place put into the store below is the same checkpoint that
  // the ghost's first mark stands for.
  ASSERT_EQ(ghost::QuantisePosition(checkpointX), run->marks[0].x);
  // The level-select run stopped at that checkpoint, as a quit there leaves it.
  LevelRide resumed(dir, 3, "");
  // Both values must be in the store before the first step, which is the one that places the
  // skater.
  resumed.engine.store().SetFloat("LEVEL_SELECT_CURRENT_CHECKPOINT_X", checkpointX);
  resumed.engine.store().SetFloat("LEVEL_SELECT_CURRENT_CHECKPOINT_Y", checkpointY);
  resumed.engine.Step();
  ASSERT_FLOAT_EQ(resumed.engine.world().Position(resumed.c().View().scene.theSkater).x, checkpointX) << "resumed there";
  ASSERT_TRUE(resumed.StepUntil([&] { return resumed.c().View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 600));
  EXPECT_FALSE(resumed.g().recording);
  // Play is noticed only after a step has run, so the ghost may already have moved on a little:
  // from the mark itself up to four steps past it is accepted.
  EXPECT_GE(resumed.g().ghostStep, static_cast<int>(run->marks[0].step));
  EXPECT_LT(resumed.g().ghostStep, static_cast<int>(run->marks[0].step) + 5);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

namespace {

// At a checkpoint the split is the ghost's time since it passed there: a
// ghost that passed it earlier puts the player behind (+), later ahead (-).
TEST(Ghost, TheSplitAtACheckpointSaysAheadOrBehindInTheGhostsTime) {
  const std::string dir = TempDir();
  {
    LevelRide first(dir, 3, RunOf(3));
    ASSERT_TRUE(first.Finish());
  }
  std::string error;
  const std::optional<GhostRun> recorded = ghost::ReadFile(GhostOf(dir, 3), 3, error);
  ASSERT_TRUE(recorded && !recorded->marks.empty()) << error;
  struct {
    int earlier;  // steps the ghost passed the first checkpoint before the player
    const char* text;
  } cases[] = {{78, "+1.3 s"}, {-24, "-0.4 s"}, {0, "+0.0 s"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    // Each case edits a fresh copy, so the shifts do not add up from one case to the next.
    GhostRun edited = *recorded;
    // The player repeats the recorded touches and passes at the original step M. With the mark
    // moved to M - 78 the split is M - (M - 78) = 78 steps, or +1.3 s; with -24 it moves to M + 24
    // and the split is -0.4 s. The sum is done in int because the step is unsigned and the shift
    // may be negative.
    edited.marks[0].step = static_cast<uint32_t>(static_cast<int>(edited.marks[0].step) - k.earlier);
    ASSERT_TRUE(ghost::WriteFile(GhostOf(dir, 3), edited, error)) << error;
    LevelRide ride(dir, 3, RunOf(3));
    // The ride stops at the first split and never finishes, so it cannot write a ghost of its own
    // over the edited one.
    ASSERT_TRUE(ride.StepUntil([&] { return ride.g().splitTimer > 0; }));
    EXPECT_EQ(ride.g().lastSplitSteps, k.earlier);
    EXPECT_EQ(ride.g().splitText, k.text);
    // Checks the object in the scene as well, because splitText alone would not show that the
    // player gets to see it.
    const SceneObject& label = ride.engine.world().Get(ride.g().ghostSplitText);
    EXPECT_TRUE(label.active);
    EXPECT_EQ(label.text->text, k.text);
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
