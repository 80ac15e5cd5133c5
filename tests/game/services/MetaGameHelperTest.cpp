/*
 * Checks achievements, the leaderboard and sign-in notices through the traces they leave: log
 * lines, stored "Achiev_" values and handler calls. The lookups turn a count or a visit key into a
 * pointer to one of the static id strings, or null when nothing is earned, and RegisterAchievement
 * takes the id from there. The handler lists are static too, so the fixture empties them around
 * each test. The final tests change a list while it is being raised, first from a handler and then
 * from other threads.
 */
#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "StateTestSupport.h"
#include "game/services/MetaGameHelper.h"

using game::GlobalSettings;
using game::MetaGameHelper;

namespace {

class MetaGameTest : public StateTest {
 protected:
  // Cleared before and after: handlers here capture a test's locals by reference, and one left in
  // the static list would later be called with those locals gone.
  MetaGameTest() { ClearHandlers(); }
  ~MetaGameTest() override { ClearHandlers(); }
  static void ClearHandlers() {
    MetaGameHelper::playerAuthentcatedEvent.Clear();
    MetaGameHelper::playerAuthentcateFailEvent.Clear();
  }
};

int CountLines(const std::vector<std::string>& lines, const std::string& line) {
  // Only whole lines count, so a line that merely contains the text is not a match.
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST_F(MetaGameTest, RegisteringRecordsTheIdAndFlushes) {
  UseFileStore();
  engine::Log::StartCapture();
  MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_ChangeSkater);
  // Registering again is not filtered out: it logs a second line, while the stored value stays 1
  // and is not a counter.
  MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_ChangeSkater);
  auto lines = engine::Log::StopCapture();
  // Reads what reached the file, so the value is found only if registering also flushed the store.
  EXPECT_EQ(ReadBack().GetInt("Achiev_" + MetaGameHelper::Achieve_ChangeSkater), 1);
  EXPECT_EQ(CountLines(lines, "Achievement unlocked: " + MetaGameHelper::Achieve_ChangeSkater), 2);
}

TEST_F(MetaGameTest, GameOfSkateRoundsEarnTheirAchievement) {
  EXPECT_EQ(MetaGameHelper::GameOfSkateAchievement(0), nullptr);  // no round decided
  // These compare addresses, not text, so the result must point at the static id itself and not at
  // a copy. One to four rounds give the first id, five or more the second.
  EXPECT_EQ(MetaGameHelper::GameOfSkateAchievement(1), &MetaGameHelper::Achieve_PlayGOS);
  EXPECT_EQ(MetaGameHelper::GameOfSkateAchievement(4), &MetaGameHelper::Achieve_PlayGOS);
  EXPECT_EQ(MetaGameHelper::GameOfSkateAchievement(5), &MetaGameHelper::Achieve_PlayGOS5);
  EXPECT_EQ(MetaGameHelper::GameOfSkateAchievement(80), &MetaGameHelper::Achieve_PlayGOS5);
}

TEST_F(MetaGameTest, LeaderboardSubmissionOnlyLogs) {
  UseFileStore();
  GlobalSettings::levelScores[0] = 12000;
  engine::Log::StartCapture();
  MetaGameHelper::SynchLeaderboard();
  auto lines = engine::Log::StopCapture();
  EXPECT_EQ(CountLines(lines, "Attempting to send off score"), 1);
  // Nothing at all is written, although there is a score of 12000 to send.
  EXPECT_EQ(ReadBack().size(), 0u);
  EXPECT_FALSE(MetaGameHelper::isSignedIn());
}

TEST_F(MetaGameTest, EveryIdIsItsOwn) {
  const std::vector<const std::string*> ids = {
      &MetaGameHelper::leaderboardName,          &MetaGameHelper::Achieve_Play10,
      &MetaGameHelper::Achieve_Play25,           &MetaGameHelper::Achieve_Play50,
      &MetaGameHelper::Achieve_Play100,          &MetaGameHelper::Achieve_Visit_Dogtown,
      &MetaGameHelper::Achieve_Visit_Carlsbad,   &MetaGameHelper::Achieve_Visit_Hollywood,
      &MetaGameHelper::Achieve_Visit_Wilshire,   &MetaGameHelper::Achieve_Visit_LovePark,
      &MetaGameHelper::Achieve_Visit_Tampa,      &MetaGameHelper::Achieve_Complete_All_Levels,
      &MetaGameHelper::Achieve_100Complete_All_Levels, &MetaGameHelper::Achieve_PlayGOS,
      &MetaGameHelper::Achieve_PlayGOS5,         &MetaGameHelper::Achieve_ChangeSkater};
  // Holds the texts, not the pointers: two ids with equal text would collapse into one entry and
  // make the set smaller than the list.
  std::set<std::string> distinct;
  for (const std::string* id : ids) {
    EXPECT_EQ(id->size(), 18u) << *id;
    distinct.insert(*id);
  }
  EXPECT_EQ(distinct.size(), ids.size());
}

TEST_F(MetaGameTest, GamesPlayedBands) {
  // The first three bands start at 10, 25 and 50, but the last starts at 101: exactly 100 games
  // still give Achieve_Play50.
  const struct {
    int played;
    const std::string* expected;
  } cases[] = {
      {0, nullptr},
      {9, nullptr},
      {10, &MetaGameHelper::Achieve_Play10},
      {24, &MetaGameHelper::Achieve_Play10},
      {25, &MetaGameHelper::Achieve_Play25},
      {49, &MetaGameHelper::Achieve_Play25},
      {50, &MetaGameHelper::Achieve_Play50},
      {100, &MetaGameHelper::Achieve_Play50},
      {101, &MetaGameHelper::Achieve_Play100},
  };
  for (const auto& c : cases) EXPECT_EQ(MetaGameHelper::GamesPlayedAchievement(c.played), c.expected) << c.played;
}

TEST_F(MetaGameTest, TenthStartRegistersPlay10UntilTheTwentyFifth) {
  std::vector<int> startsThatRegistered;
  for (int start = 1; start <= 26; ++start) {
    // A fresh capture for each start, so the count below belongs to that start alone.
    engine::Log::StartCapture();
    GlobalSettings::GamesPlayed = GlobalSettings::GamesPlayed + 1;
    // Null for starts 1 to 9, which register nothing.
    if (const std::string* id = MetaGameHelper::GamesPlayedAchievement(GlobalSettings::GamesPlayed))
      MetaGameHelper::RegisterAchievement(*id);
    if (CountLines(engine::Log::StopCapture(), "Achievement unlocked: " + MetaGameHelper::Achieve_Play10) == 1)
      startsThatRegistered.push_back(start);
  }
  // Starts 10 to 24 are 15 registrations of the same achievement; starts 25 and 26 fall into the
  // next band.
  ASSERT_EQ(startsThatRegistered.size(), 15u);
  EXPECT_EQ(startsThatRegistered.front(), 10);
  EXPECT_EQ(startsThatRegistered.back(), 24);
  EXPECT_EQ(store().GetInt("Achiev_" + MetaGameHelper::Achieve_Play25), 1);
}

TEST_F(MetaGameTest, VisitKeysOfUnlockedLevels) {
  // 49 is one past the last level and still gives the last location's achievement.
  const struct {
    int levelsUnlocked;
    const std::string* expected;
  } cases[] = {
      {1, &MetaGameHelper::Achieve_Visit_Dogtown},
      {41, &MetaGameHelper::Achieve_Visit_Tampa},
      {49, &MetaGameHelper::Achieve_Visit_Tampa},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MetaGameHelper::VisitAchievement(GlobalSettings::CheckHasVisitedArea(c.levelsUnlocked)), c.expected)
        << c.levelsUnlocked;
  // Every location reaches its own achievement; the key of LOVE PARK has no space.
  std::set<const std::string*> reached;
  for (int level = 1; level <= 48; ++level)
    reached.insert(MetaGameHelper::VisitAchievement(GlobalSettings::CheckHasVisitedArea(level)));
  EXPECT_EQ(reached.size(), 6u);
  // A null would count as a member of the set, so the size of 6 alone would not prove that every
  // level found an achievement.
  EXPECT_EQ(reached.count(nullptr), 0u);
  EXPECT_EQ(MetaGameHelper::VisitAchievement("LOVE PARK"), nullptr);
}

TEST_F(MetaGameTest, SignInNotifications) {
  int signedIn = 0;
  std::vector<std::string> errors;
  const int a = MetaGameHelper::playerAuthentcatedEvent.Add([&] { ++signedIn; });
  // Adds 10 where the first handler adds 1, so the sum tells who ran: 11 is both once, and 21 is
  // one more call of this handler alone.
  const int b = MetaGameHelper::playerAuthentcatedEvent.Add([&] { signedIn += 10; });
  MetaGameHelper::playerAuthentcateFailEvent.Add([&](const std::string& e) { errors.push_back(e); });

  engine::Log::StartCapture();
  MetaGameHelper::playerAuthenticated("player-1");
  MetaGameHelper::playerFailedToAuthenticate("no network");
  auto lines = engine::Log::StopCapture();
  EXPECT_EQ(signedIn, 11);
  EXPECT_EQ(errors, std::vector<std::string>{"no network"});
  EXPECT_EQ(CountLines(lines, "Connected to Play Services"), 1);
  EXPECT_EQ(CountLines(lines, "Failed to connect to Play Services: no network"), 1);

  EXPECT_TRUE(MetaGameHelper::playerAuthentcatedEvent.Remove(a));
  // An id that has already been removed is refused and leaves the other handler in place.
  EXPECT_FALSE(MetaGameHelper::playerAuthentcatedEvent.Remove(a));
  MetaGameHelper::playerAuthenticated("player-1");
  EXPECT_EQ(signedIn, 21);
  EXPECT_TRUE(MetaGameHelper::playerAuthentcatedEvent.Remove(b));
  EXPECT_FALSE(MetaGameHelper::playerAuthentcatedEvent.HasHandlers());
  MetaGameHelper::playerAuthenticated("player-1");  // no handlers: nothing to call
  EXPECT_EQ(signedIn, 21);
}

TEST_F(MetaGameTest, HandlerRemovingItselfDuringARaise) {
  auto& event = MetaGameHelper::playerAuthentcatedEvent;
  int calls = 0, later = 0;
  // Declared before Add because the handler needs its own id, which is known only once Add
  // returns; the capture by reference reads it at the time of the call.
  int self = 0;
  self = event.Add([&] {
    ++calls;
    event.Remove(self);
  });
  event.Add([&] { ++later; });
  // The first raise must still reach the second handler although the first one drops out during
  // the walk. The second raise then finds only the later one, hence 1 call against 2.
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(later, 2);
}

// Handlers added and removed from several threads at once: with the list
// replaced by compare-and-swap no change is lost.
TEST_F(MetaGameTest, ConcurrentAddsAndRemovesLoseNothing) {
  auto& event = MetaGameHelper::playerAuthentcatedEvent;
  std::atomic<int> calls{0};
  constexpr int kThreads = 4, kPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) {
        int keep = event.Add([&] { ++calls; });
        // The large step makes a handler that should have been removed obvious in the final count.
        // Each thread has at most one of these in the list at a time.
        int drop = event.Add([&] { calls += 1000000; });
        (void)keep;
        EXPECT_TRUE(event.Remove(drop));
      }
    });
  for (int i = 0; i < 50; ++i) event.Raise();  // raising meanwhile walks whole lists only
  for (auto& th : threads) th.join();
  // The raises made while the threads ran have already counted, so the count starts over. One
  // raise of the settled list must then give 4 * 200 = 800: fewer means a lost add, a million more
  // a lost remove.
  calls = 0;
  event.Raise();
  EXPECT_EQ(calls.load(), kThreads * kPerThread);
}
