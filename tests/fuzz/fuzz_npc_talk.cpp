// The messages of the windows an NPC talk opens, over random payloads through the routes the
// program wires: the boards' 36/1 to 36/7 and the assist and sworn windows' 68/1 to 68/3, with
// the world-player table knowing some ids. The boards' list keeps at most 500 rows with an author
// and look for each, and every listed assist row names a known player.
// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/NpcTalkWiring.h"
#include "social/BK_AnnounceForm.h"
#include "social/BK_LeaveWordForm.h"
#include "social/BK_RoleImgList.h"
#include "social/MR_AssistForm.h"
#include "social/MR_SwornForm.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/Se_Editor.h"

namespace {

TFConnect& SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 0x01010101;
  Player->Name = "Me";
  WHumManage = std::make_unique<TWHumManage>();
  for (int slot = 1; slot <= 3; ++slot) {
    auto& entry = WHumManage->Entries[size_t(slot)];
    entry = std::make_unique<TWorldPlayer>(slot, WHumManage.get());
    entry->SetId(0x01010101 + slot);  // ids made of bytes the fuzzer finds easily
    entry->Name = "P" + std::to_string(slot);
  }
  MR_AssistForm = std::make_unique<TMR_AssistForm>();
  MR_SwornForm = std::make_unique<TMR_SwornForm>();
  BK_AnnounceForm = std::make_unique<TBK_AnnounceForm>();
  BK_LeaveWordForm = std::make_unique<TBK_LeaveWordForm>();
  static TFConnect connect;
  connect.SendQueue = [](const std::string&) {};
  WireNpcTalkWindows(connect);
  return connect;
}

void Check() {
  const TBK_RoleImgList& board = *BK_LeaveWordForm->List;
  const size_t rows = size_t(board.LineCount());
  if (rows > size_t(TBK_LeaveWordForm::kMaxEntries) || board.Authors.size() != rows ||
      board.Looks.size() != rows || board.ColumnStrings.size() != rows)
    std::abort();
  if (board.MarkedLine >= int32_t(rows)) std::abort();
  const TBK_BiImgList& list = *MR_AssistForm->List;
  if (list.ColumnStrings.size() != size_t(list.LineCount())) std::abort();
  for (const std::string& name : list.ColumnStrings)
    if (!WHumManage->WorldPlayerByName(name)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFConnect& connect = SetUp();
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const uint8_t pick = data[0] % 11;
  if (pick < 7) {
    connect.Routes().Dispatch(36, std::string(1, char(1 + pick)) + rest);
  } else if (pick < 10) {
    connect.Routes().Dispatch(68, std::string(1, char(pick - 6)) + rest);
  } else {
    // The board's own actions on whatever rows the messages left.
    TBK_LeaveWordForm& board = *BK_LeaveWordForm;
    const int32_t row = rest.empty() ? 0 : int32_t(uint8_t(rest[0])) - 4;
    board.SelectOwnEntry(row);
    board.ClearOwnEntry();
    board.Search->SetText(rest.substr(rest.empty() ? 0 : 1, 3));
    board.DoForwardFind();
    board.PageDown();
    board.PageUp();
    board.WhisperToAuthor(row);
    board.RevRefused(std::string("\x07\x01\x07", 3));
  }
  Check();
  return 0;
}
