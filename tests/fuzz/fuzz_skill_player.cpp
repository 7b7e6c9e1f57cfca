// The skill-animation script player over random script blocks (read by the script table from
// the bytes) for 500 ticks on a field with the player, his general and two enemies, then stopped.
// ctest runs: 300
#include <cstddef>
#include <cstdint>
#include <string>

#include "FightFuzzField.h"
#include "fight/SkillPlayer.h"
#include "tables/FSkillMaker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz_fight::Field field;
  static auto table = std::make_unique<TFSkillMaker>(std::string());
  table->LoadSkillScriptFromBytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (!FightField) return 0;
  TSkillPlayer player(*FightField, data[0] % 4 == 0 ? 0 : 2);
  player.Setup(TSkillPlayer::FromTable(*table), data[0] % 3 + 1);
  for (int i = 0; i < 500 && !player.Finished && field.Step(); ++i) player.Tick();
  player.Stop();
  return 0;
}
