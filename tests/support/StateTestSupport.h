// Fixture for the game-state tests: a fresh engine (memory store, or a file
// store to see what a save flushed) and every GlobalSettings value back at
// its start value.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/GlobalSettings.h"

class StateTest : public ::testing::Test {
 protected:
  StateTest() { game::GlobalSettings::ResetState(); }

  // Replaces the engine with one whose store is a file, so tests can tell
  // what reached storage (ReadBack) from what is only in memory.
  void UseFileStore() {
    char tmpl[] = "/tmp/vandro-state-XXXXXX";
    dir_ = mkdtemp(tmpl);
    path_ = dir_ + "/settings.json";
    engine_.reset();
    engine::EngineConfig config;
    config.storePath = path_;
    engine_ = std::make_unique<engine::Engine>(config, nullptr);
  }
  // The store as a fresh process would find it on disk.
  engine::Store ReadBack() const { return engine::Store(path_); }

  ~StateTest() override {
    engine_.reset();
    if (!dir_.empty()) {
      std::remove(path_.c_str());
      rmdir(dir_.c_str());
    }
  }

  engine::Engine& engine() { return *engine_; }
  engine::Store& store() { return engine_->store(); }

 private:
  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{}, nullptr);
  std::string dir_, path_;
};
