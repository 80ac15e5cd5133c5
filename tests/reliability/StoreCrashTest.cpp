// A save cut off at any moment: a child process writes and flushes the real
// store in a loop and is killed with SIGKILL at a random moment, a few
// hundred times over. After every kill the file must open and hold one whole
// state, the last one the child finished saving or the one it was writing,
// never a mix of two and never nothing once a save has finished.
//
// The same for whole game events (a level finish, a first-run migration) and
// the editor's dump: after any kill, what the next start loads is a state an
// uninterrupted run passes through, never half of an event.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Store.h"
#include "game/editor/EditorMap.h"
#include "game/editor/EditorPlay.h"
#include "game/editor/LevelEditor.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/support/SkaterTestSeam.h"

namespace {

// Every value of a state follows from its generation, and the text's length
// changes with it, so a file holding parts of two saves shows.
std::string TextOf(int generation) { return std::string(static_cast<size_t>(1 + generation % 9) * 700, 'a' + generation % 26); }

void WriteState(engine::Store& s, int generation) {
  s.SetInt("GEN", generation);
  s.SetInt("LIVES", generation * 3 + 1);
  s.SetFloat("CHECKPOINT_X", static_cast<float>(generation) * 10.5f);
  s.SetString("TEXT", TextOf(generation));
  // Keys come and go, so the key set changes between saves too.
  if (generation % 2) s.SetInt("ODD", generation);
  else s.DeleteKey("ODD");
}

// Empty when the store holds the whole state of its generation.
std::string CheckWhole(const engine::Store& s) {
  const int g = s.GetInt("GEN", -1);
  if (s.GetInt("LIVES", -1) != g * 3 + 1) return "LIVES does not belong to generation " + std::to_string(g);
  if (s.GetFloat("CHECKPOINT_X", -1) != static_cast<float>(g) * 10.5f) return "CHECKPOINT_X is not generation " + std::to_string(g) + "'s";
  if (s.GetString("TEXT", "") != TextOf(g)) return "TEXT is not generation " + std::to_string(g) + "'s";
  if (s.HasKey("ODD") != (g % 2 == 1) || (g % 2 && s.GetInt("ODD", -1) != g)) return "ODD does not match generation " + std::to_string(g);
  return "";
}

// The child: opens the store as the game does, says it is ready (0), then
// saves one generation after another, telling the parent each one that
// Save() finished.
[[noreturn]] void SaveForever(const std::string& path, int ackFd) {
  engine::Log::SetQuiet(true);
  engine::Store s(path);
  const int ready = 0;
  if (::write(ackFd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) _exit(4);
  for (int g = s.GetInt("GEN", 0) + 1;; ++g) {
    WriteState(s, g);
    if (!s.Save()) _exit(3);
    if (::write(ackFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) _exit(4);
  }
}

TEST(StoreCrash, EveryKillLeavesTheOldOrTheNewWholeState) {
  char tmpl[] = "/tmp/vandro-crash-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string path = dir + "/settings.json";
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayUs(0, 6000);

  constexpr int kKills = 300;
  int lastFinished = 0;  // the newest generation a child reported as saved
  int killsMidWrite = 0;  // kills that left a half-made temporary file behind
  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(path, fds[1]);
    }
    ::close(fds[1]);
    // The kill's moment counts from the child being ready, not from the
    // fork, so a slow start on a busy machine does not eat the window.
    int ready = -1;
    if (::read(fds[0], &ready, sizeof ready) == static_cast<ssize_t>(sizeof ready))
      ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own (status " << status << ") before kill " << kill;
    // Every save the child finished before it died.
    for (int g = 0; ::read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g);) lastFinished = g;
    ::close(fds[0]);

    if (::access((path + ".tmp").c_str(), F_OK) == 0) ++killsMidWrite;
    engine::Log::StartCapture();
    engine::Store after(path);
    std::vector<std::string> log = engine::Log::StopCapture();
    const int g = after.GetInt("GEN", 0);
    SCOPED_TRACE("kill " + std::to_string(kill) + ": last finished save " + std::to_string(lastFinished) +
                 ", file holds " + std::to_string(g));
    for (const std::string& line : log) EXPECT_EQ(line.find("could not be read"), std::string::npos) << line;
    if (lastFinished == 0 && g == 0) continue;  // killed before its first save ever finished
    ASSERT_TRUE(g == lastFinished || g == lastFinished + 1) << "a finished save was lost or a future one appeared";
    ASSERT_EQ(CheckWhole(after), "");
    lastFinished = g;  // the next child goes on from what the file holds
  }
  // The kills have to land inside saves, or the test proved nothing.
  EXPECT_GT(lastFinished, 0);
  EXPECT_GT(killsMidWrite, 0);

  std::remove(path.c_str());
  std::remove((path + ".tmp").c_str());
  ::rmdir(dir.c_str());
}

// Found by the test above: a first save cut off after its temporary file was
// recovered from that file but left there, so the next save truncated the
// only copy and a kill during it lost everything.
TEST(StoreCrash, ARecoveredFirstSaveIsInPlaceBeforeTheNextSaveStarts) {
  char tmpl[] = "/tmp/vandro-crash-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string path = dir + "/settings.json";
  {
    engine::Store first(path);
    WriteState(first, 7);
    first.FailNextSaveBeforeRenameForTest();
    EXPECT_FALSE(first.Save());
  }
  ASSERT_EQ(::access((path + ".tmp").c_str(), F_OK), 0) << "no temporary file was left";
  ASSERT_NE(::access(path.c_str(), F_OK), 0);
  engine::Log::StartCapture();
  {
    engine::Store recovered(path);
    EXPECT_EQ(recovered.GetInt("GEN", 0), 7);
  }
  engine::Log::StopCapture();
  // Now the state is in the file itself: a later save may die anywhere.
  EXPECT_EQ(::access(path.c_str(), F_OK), 0);
  engine::Store again(path);
  EXPECT_EQ(again.GetInt("GEN", 0), 7);
  EXPECT_EQ(CheckWhole(again), "");
  std::remove(path.c_str());
  std::remove((path + ".tmp").c_str());
  ::rmdir(dir.c_str());
}

// --- whole game events ---

void Ack(int fd, int value) {
  if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(4);
}

// Forks `child`, waits until it says it is ready (its first Ack), lets it
// run for a random moment and kills it. The last value it acknowledged, or
// -1 when it acknowledged nothing past being ready; `endedOnItsOwn` when it
// finished before the kill.
int RunAndKill(const std::function<void(int)>& child, std::mt19937& rng, int maxDelayUs, bool& endedOnItsOwn) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  EXPECT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    child(fds[1]);
    _exit(0);
  }
  ::close(fds[1]);
  int value = -1;
  int last = -1;
  const bool ready = ::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
  if (ready) ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, maxDelayUs)(rng)));
  ::kill(pid, SIGKILL);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  endedOnItsOwn = WIFEXITED(status);
  EXPECT_TRUE(ready || endedOnItsOwn) << "the child died before it was ready (status " << status << ")";
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child failed";
  }
  while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
  ::close(fds[0]);
  return last;
}

using GS = game::GlobalSettings;
using SC = game::SkaterControl;
using Seam = game::SkaterControl::TestSeam;

// A career ridden without a slam, every level with all five tokens and
// kRidePoints before the finish: after f finishes the record holds exactly
// these, and nothing else is a state the run ever passes through.
constexpr int kRidePoints = 2000;
constexpr int kPerLevel = kRidePoints + 10000;  // the five tokens' bonus
constexpr int kLastLevelRidden = 46;

void FinishLevelsForever(const std::string& dir, int ackFd) {
  engine::Log::SetQuiet(true);
  reliability::GameProcess run(dir);
  GS::LoadSavedDataAtMenuStart();
  GS::levelSelectMode = false;
  GS::gameOfSkateMode = false;
  run.engine().LoadScene(game::kSceneGame);
  if (!run.StepUntil([&] { return run.skater() && run.skater()->View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 600))
    _exit(5);
  SC* sc = run.skater();
  Ack(ackFd, 0);
  while (GS::currentLevelNumber <= kLastLevelRidden) {
    const int f = GS::currentLevelNumber - 1;
    GS::currentScore = static_cast<float>(kPerLevel * f + kRidePoints);
    GS::numberOfLives = GS::initNumberOfLives + f;
    GS::tokensCollectedTotal = 5 * f;
    GS::tokensCollectedLevel = 5;
    GS::levelSlamCount = 0;
    Seam::OnReachedFinish(*sc);
    Ack(ackFd, GS::currentLevelNumber);
  }
}

// What the next start loads, checked against the run: empty when it is a
// state the uninterrupted run passes through.
std::string CheckCareerAsLoaded(const std::string& dir, int& level) {
  reliability::GameProcess run(dir);
  GS::LoadSavedDataAtMenuStart();
  level = GS::currentLevelNumber;
  const int f = level - 1;
  std::string bad;
  auto expect = [&](const char* what, long long got, long long want) {
    if (got != want) bad += std::string(what) + " " + std::to_string(got) + " (the run has " + std::to_string(want) + "); ";
  };
  expect("score", static_cast<long long>(GS::currentScore), static_cast<long long>(kPerLevel) * f);
  expect("lives", GS::numberOfLives, GS::initNumberOfLives + f);
  expect("tokens", GS::tokensCollectedTotal, 5 * f);
  expect("levels unlocked", GS::numberOfLevelsUnlocked, level);
  for (int n = 1; n <= GS::numberOfLevels; ++n) {
    const bool finished = n < level;
    if (GS::HasAchievement(n, GS::ACHIEVE_TYPE_TOKENS | GS::ACHIEVE_TYPE_LIVES) != finished)
      bad += "level " + std::to_string(n) + (finished ? " finished without its awards; " : " has awards unfinished; ");
  }
  return bad;
}

TEST(StoreCrash, AKilledLevelFinishNeverCountsTwiceNorHalf) {
  const std::string dir = reliability::TempDir();
  std::mt19937 rng(20270102);
  int killsInFinishes = 0, furthest = 1;
  for (int round = 0; round < 120; ++round) {
    bool ended = false;
    const int acked = RunAndKill([&](int fd) { FinishLevelsForever(dir, fd); }, rng, 4000, ended);
    if (HasFailure()) break;
    if (!ended && acked > 0) ++killsInFinishes;
    int level = 0;
    engine::Log::StartCapture();
    const std::string bad = CheckCareerAsLoaded(dir, level);
    engine::Log::StopCapture();
    ASSERT_EQ(bad, "") << "round " << round << ": the next start loads level " << level;
    furthest = std::max(furthest, level);
    if (ended || level > kLastLevelRidden) {  // the whole career ridden: start a new one
      reliability::RemoveTree(dir);
      ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    }
  }
  EXPECT_GT(killsInFinishes, 0) << "no kill landed among the finishes";
  EXPECT_GT(furthest, 2);
  reliability::RemoveTree(dir);
}

// A save from before the tamper hashes: the first start hashes it once and
// must keep every value, wherever it is cut off.
std::string OldSave() {
  std::string awards, best;
  for (int n = 1; n <= 48; ++n) {
    awards += (n > 1 ? "_" : "") + std::string(n <= 5 ? "5" : "0");
    best += (n > 1 ? "_" : "") + std::to_string(n <= 5 ? 11000 + n : 0);
  }
  return "{\"CURRENT_SCORE\": {\"int\": 50000}, \"NUMBER_OF_LIVES\": {\"int\": 7}, \"CURRENT_LEVEL\": {\"int\": 6},"
         " \"TOKENS_TOTAL\": {\"int\": 25}, \"LEVELS_UNLOCKED\": {\"int\": 6}, \"TIMES_PLAYED2\": {\"int\": 3},"
         " \"IN_GAME2\": {\"int\": 1}, \"ACHIEVEMENTS\": {\"string\": \"" + awards + "\"},"
         " \"V142_SCORES\": {\"string\": \"" + best + "\"}}\n";
}

void MigrateForever(const std::string& dir, int ackFd) {
  engine::Log::SetQuiet(true);
  Ack(ackFd, 0);
  for (int i = 1;; ++i) {
    std::string error;
    if (!engine::WriteFileAtomically(dir + "/settings.json", OldSave(), error)) _exit(6);
    reliability::GameProcess run(dir);
    GS::LoadSavedDataAtMenuStart();
    Ack(ackFd, i);
  }
}

TEST(StoreCrash, AKilledFirstRunMigrationKeepsEveryValue) {
  const std::string dir = reliability::TempDir();
  std::mt19937 rng(20270103);
  int killsInMigrations = 0;
  for (int round = 0; round < 80; ++round) {
    bool ended = false;
    const int acked = RunAndKill([&](int fd) { MigrateForever(dir, fd); }, rng, 3000, ended);
    if (HasFailure()) break;
    if (acked > 0) ++killsInMigrations;
    if (::access((dir + "/settings.json").c_str(), F_OK) != 0) continue;  // killed before the first copy
    engine::Log::StartCapture();
    reliability::GameProcess run(dir);
    GS::LoadSavedDataAtMenuStart();
    engine::Log::StopCapture();
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(GS::currentScore, 50000);
    ASSERT_EQ(GS::numberOfLives, 7);
    ASSERT_EQ(GS::currentLevelNumber, 6);
    ASSERT_EQ(GS::tokensCollectedTotal, 25);
    for (int n = 1; n <= 48; ++n) {
      ASSERT_EQ(GS::achievementValues[static_cast<size_t>(n - 1)], n <= 5 ? 5 : 0) << "level " << n;
      ASSERT_EQ(GS::levelScores[static_cast<size_t>(n - 1)], n <= 5 ? 11000 + n : 0) << "level " << n;
    }
  }
  EXPECT_GT(killsInMigrations, 0);
  reliability::RemoveTree(dir);
}

// --- the editor's dump ---

// The dump alternates between two maps that differ in their first cell.
void DumpForever(const std::string& dir, int ackFd) {
  engine::Log::SetQuiet(true);
  if (::chdir(dir.c_str()) != 0) _exit(7);
  engine::Engine engine(engine::EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr);
  GS::ResetState();
  game::EditorStartRequest() = game::EditorRequest{0, true};
  game::RegisterScenes(engine, engine::Options{});
  engine.LoadScene("SceneEditor");
  engine.Step();
  auto* ed = engine.GetBehaviour<game::LevelEditor>(engine.world().Find("LevelEditor"));
  if (!ed) _exit(8);
  Ack(ackFd, 0);
  for (int i = 1;; ++i) {
    ed->SetTileAtPos(0, 0, i % 2 ? 2 : 3);
    if (!ed->DumpMap()) _exit(9);
    Ack(ackFd, i);
  }
}

// Empty when `text` is a whole dump of one of the two maps.
std::string CheckDump(const std::string& text) {
  if (text.empty()) return "the dump is empty";
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\n\n") != 0) return "the dump does not end as a whole dump";
  int lines = 0;
  for (size_t at = 0; at + 1 < text.size(); ++lines) {
    size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (std::count(line.begin(), line.end(), ',') != 149) return "line " + std::to_string(lines + 1) + " is not 150 codes";
    at = end + 1;
  }
  if (lines != 30) return "the dump has " + std::to_string(lines) + " lines";
  if (text[0] != '2' && text[0] != '3') return "the first code is neither map's";
  return "";
}

TEST(StoreCrash, AKilledEditorDumpLeavesTheOldOrTheNewDump) {
  const std::string dir = reliability::TempDir();
  const std::string dump = dir + "/" + game::kEditorDumpFile;
  std::mt19937 rng(20270104);
  int lastFinished = 0, killsMidWrite = 0;
  for (int round = 0; round < 80; ++round) {
    bool ended = false;
    const int acked = RunAndKill([&](int fd) { DumpForever(dir, fd); }, rng, 4000, ended);
    if (HasFailure()) break;
    lastFinished = std::max(lastFinished, acked);
    if (::access((dump + ".tmp").c_str(), F_OK) == 0) ++killsMidWrite;
    if (lastFinished <= 0 && ::access(dump.c_str(), F_OK) != 0) continue;  // no dump finished yet
    ASSERT_EQ(CheckDump(reliability::ReadFile(dump)), "") << "round " << round;
  }
  EXPECT_GT(lastFinished, 0);
  EXPECT_GT(killsMidWrite, 0) << "no kill landed inside a dump";
  reliability::RemoveTree(dir);
}

}  // namespace
