#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"

namespace characters_test {

// A fake tick counter, the registry and local player, and a record of seam calls.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace cs = character_seams;
    cs::Clocks.Ticks = [this] { return ticks; };
    cs::Clocks.Now = [this] { return ticks / 86400000.0; };
    cs::ShellHooks.InWorld = [] { return true; };
    Map = std::make_unique<TMap>("");
    Player = std::make_unique<TPlayer>();
    HumManage = std::make_unique<THumManage>();
  }
  void TearDown() override {
    HumManage.reset();
    Player.reset();
    Map.reset();
    namespace cs = character_seams;
    cs::Clocks = {};
    cs::ShellHooks = {};
    cs::HudHooks = {};
    cs::FightHooks = {};
    cs::OtherHooks = {};
    cs::WorldHooks = {};
    cs::PictureHooks = {};
  }
  void AddGroundObjects(int n) {
    for (int i = 0; i < n; ++i) Map->AddGroundObject({});
  }

  uint32_t ticks = 1000;
  std::vector<std::string> calls;
};

}  // namespace characters_test
