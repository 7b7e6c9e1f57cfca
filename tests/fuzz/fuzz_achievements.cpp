#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "characters/Player.h"
#include "missions/AchieveValueRd.h"
#include "missions/AchievementMgr.h"
#include "missions/JD_QueryEffortForm.h"
#include "missions/ReelForm.h"

// The achievement tables and the book's tags come from the program folder and 89/255 from the server: any bytes must
// load or be dropped, and judging and answering must stay within the loaded lists; 89/13's parts
// must fill the other player's window or be dropped. The first byte chooses the input.
// ctest runs: 6000
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!Player) Player = std::make_unique<TPlayer>();
  AchieveValueRd = std::make_unique<TAchieveValueRd>();
  AchievementManager = std::make_unique<AchievementMgr>();
  Player->RoleCountValues[5] = 30;
  switch (data[0] % 5) {
    case 0: {
      AchieveValueRd->LoadFromBytes(bytes);
      TAchieveValueRd::TBlock block{};
      AchieveValueRd->BuildEffectBlock(block);
      AchieveValueRd->AddReachedEffects(5, 1, block);
      (void)AchieveValueRd->TotalValue();
      break;
    }
    case 1:
      AchievementManager->LoadFromBytes(bytes);
      AchievementManager->RebuildJudgeLists();
      AchievementManager->JudgeAll();
      break;
    case 4: {
      // The book's tags: every row it lays out must name a loaded tag.
      TReelForm book;
      book.LoadTagsFromBytes(bytes);
      book.SelectTag(1000);
      for (const rAchieveTag& t : book.TagEntries) book.TagClicked(t.Tag * 1000u + t.SubTag);
      break;
    }
    case 3: {
      TJD_QueryEffortForm query;
      query.PlayerId = 2001;
      query.RevQuery(bytes);
      for (int tab = 1; tab <= 5; ++tab) {
        query.SelectTab(tab);
        for (size_t i = 0; i < 8; ++i) (void)query.RowTexts(i);
      }
      break;
    }
    default: {
      // Two achievements, then the answer.
      std::string file("\x02\x00\x00\x00", 4);
      for (uint8_t id : {1, 2}) {
        std::string r(37, '\0');
        r[0] = char(id);
        r[6] = 2;
        r[7] = 1;
        r[15] = 3;
        r[16] = 5;
        file += r;
      }
      AchievementManager->LoadFromBytes(file);
      AchievementManager->HandleResult(bytes);
      AchievementManager->JudgeCounter(5);
      break;
    }
  }
  AchievementManager.reset();
  AchieveValueRd.reset();
  return 0;
}
