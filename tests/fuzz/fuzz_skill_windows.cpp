// The skill windows over random inputs: the results of 28/1, 28/3 and 42/3 into the level-up, generals'
// level-up and forgetting windows, with random learned skills, a random teacher list and random
// tabs and scroll positions of the skill book.
// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "skills/LH_SkillLevelUpForm.h"
#include "skills/SM_SKillForm.h"
#include "skills/SM_SkillRegressForm.h"
#include "widgets/Se_ScrollButton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  TFollowNpc& g = *Player->General(1);
  g.Id = 3001;
  g.Order = 1;
  g.Present = 1;
  for (size_t i = 0; i + 1 < size && i < 16; i += 2) Player->Skills[1 + i / 2] = {data[i] | data[i + 1] << 8, data[i], 0};
  const std::string payload(reinterpret_cast<const char*>(data) + 6, size - 6);
  switch (data[0] % 4) {
    case 0: {
      TLH_SkillLevelUpForm window;
      for (size_t i = 6; i + 1 < size; i += 2) window.AddSkill(uint16_t(data[i] | data[i + 1] << 8));
      window.Show();
      window.SelectSkillRow(data[1] % 7);
      window.HandleResult(payload);
      window.Hide();
      break;
    }
    case 1: {
      TSM_FNpcSkillLvUpForm window;
      window.HandleResult(payload);
      window.SelectSkillRow(data[1] % 6);
      window.HandleResult(payload.substr(payload.size() / 2));
      break;
    }
    case 2: {
      TSM_SkillRegressForm window;
      window.ItemSlot = data[1];
      window.Show();
      window.ConfirmForget(data[2] % 14);
      window.HandleResult(payload);
      break;
    }
    default: {
      TSM_SKillForm book;
      book.Show();
      book.SelectTab(data[1] % 8);
      book.SelectOwner(data[2] % 11);
      book.ScrollBar->SetScrollPos(data[3]);
      book.RefreshSkills();
      book.NextGeneral();
      book.Hide();
      break;
    }
  }
  Player.reset();
  return 0;
}
