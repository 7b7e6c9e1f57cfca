// The general windows over random inputs: 15/25 payloads into the upgrade window, sequences of
// "+" presses on a player or general of random attributes and free points into the status window,
// and random names through the roster's rename checks.
// ctest runs: 1000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/Se_StatusInfoForm.h"
#include "hud/Se_TeamForm.h"
#include "widgets/Se_Editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 14) return 0;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  TFollowNpc& g = *Player->General(1);
  g.Id = 3001;
  g.Kind = kKindGeneral;
  g.Order = 1;
  g.Present = 1;
  g.GeneralState = 1;
  Player->GeneralCount = 1;
  const std::string rest(reinterpret_cast<const char*>(data) + 14, size - 14);
  switch (data[0] % 3) {
    case 0: {
      TCL_FNpcUpGradeForm upgrade;
      upgrade.SelectGeneral(1);
      upgrade.CurrencyShort(rest);
      break;
    }
    case 1: {
      THuman& shown = data[1] & 1 ? static_cast<THuman&>(g) : *Player;
      for (size_t i = 0; i < 6; ++i) shown.SixAttrs[i] = uint16_t(data[2 + i] | data[8 + i] << 8);
      shown.Attr38 = uint16_t(rest.size());
      TSe_StatusInfoForm status;
      status.SelectCharacter(data[1] & 1);
      for (const char c : rest) status.AllocatePoint(uint8_t(c) % 8);
      status.ConfirmPoints();
      break;
    }
    default: {
      TSe_TeamForm roster;
      roster.Show();
      roster.StartRename(data[1] % 5);
      roster.NameEditors[1]->SetText(rest);
      roster.CommitRename();
      break;
    }
  }
  Player.reset();
  return 0;
}
