/*
 * Gives character tests a world they control: a settable clock, an empty map, a local player and a
 * figure registry, all rebuilt for each test. Code under test reaches the clock, shell and drawing
 * through global hooks, which the fixture points at its own members. Drawing is recorded only
 * after a test calls RecordDrawing; the calls then land as short strings that can be compared in
 * order. TearDown destroys the objects and empties the hooks, so a derived fixture should run the
 * base SetUp first and the base TearDown last.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"

namespace characters_test {

// Little-endian fields of a hand-built message payload.
inline std::string U16(uint16_t v) {
  // Low byte first: 1002 (0x03EA) becomes 0xEA, 0x03. The character list keeps zero bytes.
  return std::string{char(v & 0xFF), char(v >> 8)};
}

// A fake tick counter, the registry and local player, and a record of seam calls.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace cs = character_seams;
    cs::Clocks.Ticks = [this] { return ticks; };
    // Ticks are milliseconds and Now is in days, so 43200000 ticks read as 0.5. Both clocks move
    // together.
    cs::Clocks.Now = [this] { return ticks / 86400000.0; };
    cs::ShellHooks.InWorld = [] { return true; };
    Map = std::make_unique<TMap>("");
    Player = std::make_unique<TPlayer>();
    HumManage = std::make_unique<THumManage>();
  }
  void TearDown() override {
    // Objects go in the reverse order of their creation, while the hooks are still set.
    HumManage.reset();
    Player.reset();
    Map.reset();
    namespace cs = character_seams;
    // These lambdas hold this fixture's address, so leaving them set would let a later test call
    // into a destroyed object.
    cs::Clocks = {};
    cs::ShellHooks = {};
    cs::HudHooks = {};
    cs::FightHooks = {};
    cs::OtherHooks = {};
    cs::WorldHooks = {};
    cs::PictureHooks = {};
    cs::DrawHooks = {};
    cs::SceneHooks = {};
    cs::PlayerHooks = {};
  }
  // Records every layer, picture and text the figures draw, as "set:id:row" and the like.
  void RecordDrawing() {
    namespace cs = character_seams;
    cs::DrawHooks.Layer = [this](const char* set, int32_t id, uint8_t row, THuman&, uint8_t, int, uint8_t,
                                 uint32_t, int) {
      drawn.push_back(std::string(set) + ":" + std::to_string(id) + ":" + std::to_string(row));
    };
    cs::DrawHooks.Picture = [this](int32_t pic, int32_t x, int32_t y, int blend, int32_t srcY, int32_t h,
                                   int32_t w) {
      // The bracketed part appears only for a nonzero height and holds the source row and the
      // width, not the height itself.
      drawn.push_back("pic" + std::to_string(pic) + "@" + std::to_string(x) + "," + std::to_string(y) + "/" +
                      std::to_string(blend) +
                      (h ? "[" + std::to_string(srcY) + "," + std::to_string(w) + "]" : ""));
    };
    cs::DrawHooks.Piece = [this](int32_t pic, int32_t x, int32_t y, int32_t l, int32_t t, int32_t w,
                                 int32_t h) {
      drawn.push_back("piece" + std::to_string(pic) + "@" + std::to_string(x) + "," + std::to_string(y) +
                      "[" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," +
                      std::to_string(h) + "]");
    };
    cs::DrawHooks.Text = [this](int32_t x, int32_t y, const std::string& t, uint32_t c) {
      texts.push_back({x, y, t, c});
    };
    cs::DrawHooks.ScreenSize = [](int32_t& w, int32_t& h) { w = 800, h = 600; };
  }
  struct DrawnText {
    int32_t X, Y;
    std::string Text;
    uint32_t Colour;
  };
  void AddGroundObjects(int n) {
    for (int i = 0; i < n; ++i) Map->AddGroundObject({});
  }

  // Tests advance this by hand; time stands still otherwise.
  uint32_t ticks = 1000;
  std::vector<std::string> calls;
  std::vector<std::string> drawn;
  std::vector<DrawnText> texts;
};

}  // namespace characters_test
