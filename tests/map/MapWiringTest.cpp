/*
 * Checks the wiring between shell and map both ways: sound lookups reach the areas of the global
 * Map, and a pack that cannot be opened reaches the platform's dialogs.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "platform/NullPlatform.h"
#include "shell/MapWiring.h"
#include "shell/SoundHooks.h"

namespace map_test {
namespace {

class MapWiringTest : public MapPackTest {
 protected:
  void TearDown() override {
    // The hooks go first, so that none of them is still wired when the map they look into is
    // destroyed.
    UnwireMapSeams();
    Map.reset();
    MapPackTest::TearDown();
  }
};

TEST_F(MapWiringTest, TheShellReachesTheMapsSoundAreasAndTheMapReachesTheMessageBox) {
  auto platform = platform::CreateNullPlatform(folder.root());
  WireMapSeams(platform->dialogs.get());
  EXPECT_EQ(sound_hooks::MapAreaAt(1, 1), 0) << "no map yet";
  mappack::MapSource m = SmallMap(2000, 2000, 10, 10);
  m.Areas = {{3, 4, 7, 1}};
  WriteMaps({{1, m}});
  Map = std::make_unique<TMap>(folder.root());
  Map->LoadMap("1.Map", false);
  // The map is larger than the screen, so no offset applies, and (4, 5) is the far corner of the
  // area at (3, 4) with half size 1.
  EXPECT_EQ(sound_hooks::MapAreaAt(4, 5), 1);
  sound_hooks::MapSoundArea area;
  ASSERT_TRUE(sound_hooks::MapSoundAreaAt(1, area));
  EXPECT_EQ(area.centerCellX, 3);
  EXPECT_EQ(area.centerCellY, 4);
  EXPECT_EQ(area.soundNumber, 7);
  EXPECT_EQ(area.halfSizeCells, 1);
  // Areas are numbered from 1: 2 is past the last one, and 0 means no area.
  EXPECT_FALSE(sound_hooks::MapSoundAreaAt(2, area));
  EXPECT_FALSE(sound_hooks::MapSoundAreaAt(0, area));

  TCY_WmgData missing(folder.root(), "Data\\Wem.MMG");
  EXPECT_EQ(platform::NullDialogsOf(*platform).shown.size(), 1u);
}

}  // namespace
}  // namespace map_test
