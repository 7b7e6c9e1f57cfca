// The growth windows over random payloads: 8/9 into the breakthrough window, 5/21 into the
// transformation window, 28/5 and 28/6 into the skill-upgrade window, and random skill-slot changes
// reaching the skill-book and skill-upgrade windows.
// ctest runs: 200
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "skills/CC_NpcLearnSklForm.h"
#include "skills/CC_NpcUpgradeSklForm.h"
#include "skills/FChangeBody.h"
#include "skills/LH_NpcStrengthenForm.h"
#include "skills/LN_ChgBodyForm.h"

// Sends random data to one of four growth windows, chosen by byte 0, for a player whose first
// general is set up as present. The payload starts at byte 2, so the bytes used as single
// arguments are also part of it. Each window is local to its case and is gone before the player
// that owns the general is released.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  Player = std::make_unique<TPlayer>();
  TFollowNpc& g = *Player->General(1);
  g.Id = data[1];
  g.NpcNo = data[1];
  g.Order = 1;
  g.Present = 1;
  g.GeneralState = 1;
  const std::string payload(reinterpret_cast<const char*>(data) + 2, size - 2);
  switch (data[0] % 4) {
    case 0: {
      TLH_NpcStrengthenForm form;
      form.OpenFor(g);
      // Set after opening, so that the reply finds the window waiting for this very general.
      form.TeamSlot = 1;
      form.GeneralId = g.Id;
      form.BreakthroughDone(payload);
      form.Hide();
      break;
    }
    case 1: {
      // This global table outlives the run and is reloaded each time, before the window opens on
      // the same bytes.
      if (!FChangeBody) FChangeBody = std::make_unique<TFChangeBody>();
      FChangeBody->LoadFromBytes(payload);
      TLN_ChgBodyForm form;
      form.OpenFromServer(payload);
      form.ArrangeGrids(data[1] % 24);
      form.SelectShape(data[2] % 24);
      break;
    }
    case 2: {
      TCC_NpcUpgradeSklForm form;
      form.Show();
      for (const char c : payload) {
        // A byte of 5 writes skill 35 at level 5 into slot 2, then selects slot 0; selection also
        // covers 0, which is never written here.
        g.GeneralSkills[size_t(1 + uint8_t(c) % 4)] = {uint16_t(uint8_t(c) * 7), uint8_t(c)};
        form.SelectSkill(uint8_t(c) % 5);
        form.OnGeneralSkillLevel(g.NpcNo, uint16_t(uint8_t(c) * 7), uint8_t(c));
        if (c & 1) form.HandleFailure();
      }
      break;
    }
    default: {
      TCC_NpcLearnSklForm form;
      form.OpenForBook(uint16_t(data[2] | data[3] << 8), data[1], data[2] % 5);
      form.SelectSlot(data[3] % 5);
      form.StudyClick();
      form.OnGeneralSkillLearned(g.NpcNo, uint16_t(data[2]), data[3]);
      break;
    }
  }
  Player.reset();
  return 0;
}
