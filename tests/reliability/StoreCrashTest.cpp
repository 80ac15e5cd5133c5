// A save cut off at any moment: a child process writes and flushes the real
// store in a loop and is killed with SIGKILL at a random moment, a few
// hundred times over. After every kill the file must open and hold one whole
// state, the last one the child finished saving or the one it was writing,
// never a mix of two and never nothing once a save has finished.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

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

// The child: opens the store as the game does, then saves one generation
// after another, telling the parent each one that Save() finished.
[[noreturn]] void SaveForever(const std::string& path, int ackFd) {
  engine::Log::SetQuiet(true);
  engine::Store s(path);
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

}  // namespace
