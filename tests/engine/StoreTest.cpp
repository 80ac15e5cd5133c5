/*
 * Checks that typed values put into a Store come back exactly, both from memory and through a JSON
 * settings file. Most tests make a fresh folder, then save with one Store or write the file by
 * hand, and open a new Store on the same path, because loading happens in the constructor. What a
 * load decided is read from the values left, the names in the folder and the captured log lines.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

using namespace engine;

namespace {

std::string TempDir() {
  char tmpl[] = "/tmp/vandro-store-XXXXXX";
  // mkdtemp fills in the X's in place, so the template must be a writable array. The returned
  // pointer aims into that array and is copied into the string before the array goes away.
  return mkdtemp(tmpl);
}

std::string Read(const std::string& p) {
  std::ifstream in(p);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Names starting with a dot are left out, which drops "." and ".." and any hidden file too.
// readdir promises no order, so the callers only compare lists of one name.
std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') out.push_back(e->d_name);
    closedir(d);
  }
  return out;
}

}  // namespace

TEST(Store, TypedReadsDefaultsAndWrongTypes) {
  Store s;
  s.SetInt("NUMBER_OF_LIVES", 4);
  s.SetFloat("SOUND_VOLUME", 95.0f);
  s.SetString("CSCH", "abc");
  EXPECT_EQ(s.GetInt("NUMBER_OF_LIVES", 9), 4);
  EXPECT_EQ(s.GetFloat("SOUND_VOLUME", 1), 95.0f);
  EXPECT_EQ(s.GetString("CSCH", "x"), "abc");
  // Missing keys and keys of another type give the default.
  EXPECT_EQ(s.GetInt("MISSING", 7), 7);
  EXPECT_EQ(s.GetInt("SOUND_VOLUME", 7), 7);
  EXPECT_EQ(s.GetFloat("NUMBER_OF_LIVES", 0.5f), 0.5f);
  EXPECT_EQ(s.GetString("NUMBER_OF_LIVES", "d"), "d");
  EXPECT_TRUE(s.HasKey("CSCH"));
  s.DeleteKey("CSCH");
  EXPECT_FALSE(s.HasKey("CSCH"));
}

TEST(Store, FileRoundTripKeepsEveryValueExactly) {
  std::string dir = TempDir();
  std::string path = dir + "/settings.json";
  {
    Store s(path);
    s.SetInt("NUMBER_OF_LIVES", 4);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    s.SetInt("NEG", -2147483647 - 1);
    s.SetFloat("SOUND_VOLUME", 95.0f);
    // One third has no exact decimal form, so the equality after loading holds only if the file
    // carries enough digits, nine significant ones for a float.
    s.SetFloat("THIRD", 1.0f / 3.0f);
    s.SetString("CSCH", "quote \" slash \\ line\nend \xc3\xa9");
    ASSERT_TRUE(s.Save());
  }
  std::string text = Read(path);
  EXPECT_NE(text.find("\"NUMBER_OF_LIVES\": {\"int\": 4}"), std::string::npos) << text;
  EXPECT_NE(text.find("\"SOUND_VOLUME\": {\"float\": 95.0}"), std::string::npos) << text;
  Store back(path);
  EXPECT_EQ(back.GetInt("NUMBER_OF_LIVES"), 4);
  EXPECT_EQ(back.GetInt("NEG"), -2147483647 - 1);
  EXPECT_EQ(back.GetFloat("SOUND_VOLUME"), 95.0f);
  EXPECT_EQ(back.GetFloat("THIRD"), 1.0f / 3.0f);
  EXPECT_EQ(back.GetString("CSCH"), "quote \" slash \\ line\nend \xc3\xa9");
  EXPECT_EQ(back.size(), 5u);
}

TEST(Store, ACrashBeforeTheRenameLeavesTheOldFile) {
  std::string dir = TempDir();
  std::string path = dir + "/settings.json";
  {
    Store s(path);
    s.SetInt("SCORE", 100);
    ASSERT_TRUE(s.Save());
    s.SetInt("SCORE", 200);
    s.FailNextSaveBeforeRenameForTest();
    EXPECT_FALSE(s.Save());
  }
  // The half-finished save left its temporary file; the saved game is the old one.
  Store after(path);
  EXPECT_EQ(after.GetInt("SCORE"), 100);
  EXPECT_EQ(Files(dir), std::vector<std::string>{"settings.json"});
}

TEST(Store, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  // In turn: an object cut short, plain text, valid JSON that is not an object, an empty file, and
  // a whole object with text after it.
  for (const char* bad : {"{\"A\": {\"int\": 1}", "not json", "[1, 2]", "", "{\"A\": {\"int\": 1}} trailing"}) {
    std::string dir = TempDir();
    std::string path = dir + "/settings.json";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the Store opens it.
    std::ofstream(path) << bad;
    Log::StartCapture();
    Store s(path);
    auto lines = Log::StopCapture();
    EXPECT_EQ(s.size(), 0u) << bad;
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_NE(lines[0].find("could not be read"), std::string::npos);
    auto files = Files(dir);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("settings.json.corrupt-", 0), 0u) << files[0];
    EXPECT_EQ(Read(dir + "/" + files[0]), bad);  // kept byte for byte
    // Setting the bad file aside must leave the path usable for a normal save.
    s.SetInt("X", 1);
    EXPECT_TRUE(s.Save());
  }
}

TEST(Store, MalformedMembersAreSkippedNotFatal) {
  std::string dir = TempDir();
  std::string path = dir + "/settings.json";
  std::ofstream(path) << R"({"GOOD": {"int": 3}, "FRACTION": {"int": 1.5}, "HUGE": {"int": 99999999999},
                          "UNTYPED": 5, "F": {"float": 2.5}, "S": {"string": "x\u00e9"}})";
  Store s(path);
  EXPECT_EQ(s.GetInt("GOOD"), 3);
  EXPECT_FALSE(s.HasKey("FRACTION"));
  EXPECT_FALSE(s.HasKey("HUGE"));
  EXPECT_FALSE(s.HasKey("UNTYPED"));
  EXPECT_EQ(s.GetFloat("F"), 2.5f);
  EXPECT_EQ(s.GetString("S"), "x\xc3\xa9");
}

TEST(Store, ABatchWritesOnceAtItsOutermostCommit) {
  std::string dir = TempDir();
  std::string path = dir + "/settings.json";
  Store s(path);
  {
    Store::Batch outer(s);
    s.SetInt("SCORE", 100);
    // Inside a batch Save reports success although it only notes that a write is wanted.
    EXPECT_TRUE(s.Save());
    {
      Store::Batch inner(s);
      s.SetInt("LIVES", 5);
      EXPECT_TRUE(s.Save());
    }
    // The inner commit wrote nothing: the file does not exist yet.
    EXPECT_EQ(s.fileWrites(), 0);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    EXPECT_TRUE(s.inBatch());
  }
  EXPECT_FALSE(s.inBatch());
  // Two Save calls, one in each batch, came to a single write when outer was destroyed.
  EXPECT_EQ(s.fileWrites(), 1);
  Store back(path);
  EXPECT_EQ(back.GetInt("SCORE"), 100);
  EXPECT_EQ(back.GetInt("LIVES"), 5);
  // A batch in which nobody asked for a save writes nothing, as the values'
  // own writes without a flush wait for the next save.
  {
    Store::Batch quiet(s);
    s.SetInt("GAMES", 3);
  }
  EXPECT_EQ(s.fileWrites(), 1);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(s.fileWrites(), 2);
  std::remove(path.c_str());
  rmdir(dir.c_str());
}

TEST(Store, AByteOrderMarkIsAcceptedAndHugeTextsAreDropped) {
  std::string dir = TempDir();
  std::string path = dir + "/settings.json";
  {
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF{\"LIVES\": {\"int\": 6}, \"JUNK\": {\"string\": \""
        << std::string(Store::kMaxTextOnLoad + 1, 'x') << "\"}, \"NAME\": {\"string\": \"\\u001b[2Jok\"}}\n";
  }
  Log::StartCapture();
  Store s(path);
  std::vector<std::string> log = Log::StopCapture();
  EXPECT_EQ(s.GetInt("LIVES"), 6);
  EXPECT_FALSE(s.HasKey("JUNK"));
  EXPECT_EQ(s.GetString("NAME"), "\x1b[2Jok");  // kept: short texts are the player's
  bool dropped = false;
  for (const std::string& l : log) dropped = dropped || l.find("dropped JUNK") != std::string::npos;
  EXPECT_TRUE(dropped);
  EXPECT_EQ(Files(dir), std::vector<std::string>{"settings.json"});  // not set aside
  std::remove(path.c_str());
  rmdir(dir.c_str());
}
