// The war fields and the wish tree: the input's first byte picks a family-92 message (the room
// list's war list and refusals, the room's players, moves, removals and entry result, the
// countdown's end time) handed to its window over a room already holding the local player, or a
// family-85 message of the wish tree; the rest is the payload after the sub-code.
// ctest runs: 300
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "minigames/GC_WishTreeForm.h"
#include "minigames/ZW_TimeCountDownForm.h"
#include "minigames/ZW_WarFieldForm.h"
#include "minigames/ZW_WarRoomListForm.h"
#include "tables/FBattleFieldData.h"

namespace {

void Build() {
  Player = std::make_unique<TPlayer>();
  Player->Id = 7;
  WHumManage = std::make_unique<TWHumManage>();
  FBattleFieldData = std::make_unique<TFBattleFieldData>();
  ZW_WarRoomListForm = std::make_unique<TZW_WarRoomListForm>();
  ZW_WarFieldForm = std::make_unique<TZW_WarFieldForm>();
  ZW_TimeCountDownForm = std::make_unique<TZW_TimeCountDownForm>();
  GC_WishTreeForm = std::make_unique<TGC_WishTreeForm>();
  // The local player leads war 5, side 1, place 1.
  const std::string entry("\x02\x05\x00\x00\x00\x07\x00\x00\x00\x07\x00\x00\x00\x01\x01\x00\x00\x00", 18);
  ZW_WarFieldForm->RevPlayer(entry);
}

void Free() {
  GC_WishTreeForm.reset();
  ZW_TimeCountDownForm.reset();
  ZW_WarFieldForm.reset();
  ZW_WarRoomListForm.reset();
  FBattleFieldData.reset();
  WHumManage.reset();
  Player.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Build();
  const uint8_t pick = data[0] % 12;
  static const uint8_t kSubs[] = {2, 3, 4, 5, 6, 7, 10, 11, 1, 2, 3, 4};
  const std::string payload =
      std::string(1, char(kSubs[pick])) + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (pick) {
    case 0:
      ZW_WarFieldForm->RevPlayer(payload);
      break;
    case 1:
      ZW_WarFieldForm->RevPlayers(payload);
      break;
    case 2:
      ZW_WarFieldForm->RemovePlayer(payload);
      break;
    case 3:
      ZW_WarFieldForm->MovePlayer(payload);
      break;
    case 4:
      ZW_WarRoomListForm->RevOpenRefused(payload);
      break;
    case 5:
      ZW_WarRoomListForm->RevRoom(payload);
      ZW_WarRoomListForm->PageOn();
      break;
    case 6:
      ZW_WarFieldForm->RevEntry(payload);
      break;
    case 7:
      ZW_TimeCountDownForm->RevEndTime(payload);
      (void)TZW_TimeCountDownForm::Split(ZW_TimeCountDownForm->Remaining(0));
      break;
    case 8:
      ZW_WarRoomListForm->RevOpened(payload);
      break;
    case 9:
      GC_WishTreeForm->RevWishes(payload);
      GC_WishTreeForm->PageNext();
      GC_WishTreeForm->OpenCard(1);
      break;
    case 10:
      GC_WishTreeForm->RevWish(payload);
      break;
    default:
      GC_WishTreeForm->RevDeleted(payload);
      break;
  }
  Free();
  return 0;
}
