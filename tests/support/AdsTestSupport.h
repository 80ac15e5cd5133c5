// Fixture for the ad tests: a headless engine at 1/60 s with two plain
// scenes, the ad statics and the network's settings back at known values
// (every request filled at once unless a test says otherwise).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdNetwork.h"
#include "game/state/GlobalSettings.h"

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    game::GlobalSettings::ResetState();
    game::AdsManager::ResetStatics();
    game::HouseAdNetwork::settings = game::HouseAdSettings{};
    game::HouseAdNetwork::settings.loadDelaySeconds = 0;
    engine::EngineConfig config;
    config.assetRoot = VANDRO_ASSETS;  // the skater sheets
    config.decodeAssets = false;
    engine_ = std::make_unique<engine::Engine>(config, nullptr);
    for (const char* name : {"first", "second"})
      engine_->RegisterScene(name, [](engine::Engine& e) {
        engine::ObjectId cam = e.world().Create("MainCamera");
        e.world().Get(cam).localPosition = {0, 0, -10};
        e.world().Get(cam).camera = engine::Camera{};
      });
    engine_->LoadScene(0);
    engine_->Step();
  }
  ~AdsTest() override {
    engine_.reset();
    game::AdsManager::ResetStatics();
    game::HouseAdNetwork::settings = game::HouseAdSettings::FromRelease();
  }

  engine::Engine& engine() { return *engine_; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  void StepSeconds(double s) { Steps(static_cast<int>(std::lround(s * 60))); }

  // The manager with both ads loaded and the cold-start cool-down running.
  game::AdsManager& ReadyManager() {
    game::AdsManager* m = game::AdsManager::Instance();
    Steps(3);  // answers come in the step after the request, delivery in the next
    EXPECT_TRUE(m->interstitial.IsLoaded());
    EXPECT_TRUE(m->RewardedVideoAvailable());
    return *m;
  }
  game::HouseAdNetwork& network() { return *game::HouseAdNetwork::Find(); }

  // Steps until no card is up; false if one is still up after `limit` steps.
  bool StepUntilCardGone(int limit = 600) {
    for (int i = 0; i < limit && game::HouseAdNetwork::IsFullScreenAdShowing(); ++i) engine_->Step();
    return !game::HouseAdNetwork::IsFullScreenAdShowing();
  }

  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
};
