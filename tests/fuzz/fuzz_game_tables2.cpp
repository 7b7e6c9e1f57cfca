// The skill, talk, filter, mission, text, achievement and collection tables of the common, size-first
// and packed schemes: any file loads or is refused with a message, and every look-up stays inside.
// The tables are built once and reloaded for each input, as their record arrays are megabytes large.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/MemoLines.h"
#include "tables/FCollect.h"
#include "tables/FCollectEffect.h"
#include "tables/FEffortData.h"
#include "tables/FLifeSkill.h"
#include "tables/FMark.h"
#include "tables/FSkill.h"
#include "tables/FSkillTree.h"
#include "tables/FStatusSkill.h"
#include "tables/FTaboo.h"
#include "tables/FTalk.h"
#include "tables/FTitleData.h"
#include "tables/Festival.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"

// Loads one table per run from the input and then queries it with an id also taken from the input.
// Byte 0 picks the table, bytes 1 and 2 form the id and serve as smaller arguments, and the rest
// is the file. The load's outcome isn't checked, so the look-ups run after a refused file too.
// Because the tables are static, each load meets the state left by earlier inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Memo1.Clear();
  // Low byte first: 0x34 then 0x12 gives 0x1234.
  const uint16_t id = static_cast<uint16_t>(data[1] | data[2] << 8);
  std::string file(reinterpret_cast<const char*>(data) + 3, size - 3);
  // The top bit also counts in the remainder below: 133 (0x85) picks case 3 with packing, while a
  // plain 3 picks it without.
  const bool packHere = (data[0] & 0x80) != 0;
  switch (data[0] % 10) {
    case 0: {
      static TFMark marks;
      marks.LoadFromBytes(file);
      (void)marks.GetName(id);
      (void)marks.SearchRecordIndex(id);
      (void)marks.InKindSet(id);
      break;
    }
    case 1: {
      static TFSkill skills;
      skills.LoadFromBytes(file);
      // Keeps the address of skills, which is also static and built earlier, so it is destroyed
      // later and outlives this table.
      static TFStatusSkill status(&skills);
      status.LoadFromBytes(file);
      (void)skills.LevelUpCost(id, data[1]);
      (void)status.EffectValue(id, data[2] % 3, false, data[1]);
      break;
    }
    case 2: {
      static TFTaboo words;
      words.LoadFromBytes(file);
      (void)words.MaskTabooWords(file.substr(0, 60));
      break;
    }
    case 3: {
      // Packing the raw bytes here lets them get past the unpacking step and reach the record
      // parsing, which random input would seldom do.
      if (packHere) file = table_writer::PackBody(table_rows::kTalk, file, {});
      static TFTalk talk;
      talk.LoadFromBytes(file);
      (void)talk.GetText(id);
      break;
    }
    case 4: {
      static TFEffortData efforts;
      efforts.LoadFromBytes(file);
      (void)efforts.RecordIndex(id);
      break;
    }
    case 5: {
      static TFTitleData titles;
      titles.LoadFromBytes(file);
      (void)titles.RecordIndex(id);
      break;
    }
    case 6: {
      static TFCollectEffect effects;
      effects.LoadFromBytes(file);
      (void)effects.RecordIndex(id);
      static TFCollect book;  // the same record size
      book.LoadFromBytes(file);
      (void)book.Kind(book.FindIndex(id));
      (void)book.FindByPart(data[1] % 9, id);
      break;
    }
    case 7: {
      static TFLifeSkill life;
      life.LoadFromBytes(file);
      (void)life.GetRecipe(data[1] % 8, id % 402);
      break;
    }
    case 8: {
      static std::array<std::unique_ptr<TFSkillTree>, 6> trees;
      auto& tree = trees[data[1] % 6];
      // Each tree is built on first use and then kept. Index 0 to 5 goes with argument 1 to 6: a
      // byte of 11 uses entry 5, built with 6.
      if (!tree) tree = std::make_unique<TFSkillTree>(1 + data[1] % 6);
      tree->LoadFromBytes(file);
      (void)tree->LastRow();
      break;
    }
    default: {
      static TFestival festival;
      festival.LoadFromBytes(file);
      (void)festival.GetPage2Text(id);
      break;
    }
  }
  return 0;
}
