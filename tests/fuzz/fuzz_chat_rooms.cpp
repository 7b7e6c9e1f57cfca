// The chat rooms' messages (82/1 to 82/8) over random payloads through the routes the program
// wires, mixed with the windows' own actions and the room-name check on random bytes. The list
// never holds more than a hundred rooms nor shows more than ten rows, the room's member count
// matches its filled slots, and the talk log keeps at most a hundred lines with one row record per
// display row.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/ChatRoomWiring.h"
#include "social/MS_ChatRChatBar.h"
#include "social/MS_ChatRCreate.h"
#include "social/MS_ChatRForm.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ChatRPass.h"
#include "social/MS_ChatRTalkMsg.h"
#include "social/MS_ImgListBox.h"
#include "widgets/Se_Editor.h"

namespace {

TFConnect& SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 0x01010101;
  Player->Name = "Me";
  WHumManage = std::make_unique<TWHumManage>();
  MS_ChatRForm = std::make_unique<TMS_ChatRForm>();
  MS_ChatRListForm = std::make_unique<TMS_ChatRListForm>();
  MS_ChatRCreate = std::make_unique<TMS_ChatRCreate>();
  MS_ChatRPass = std::make_unique<TMS_ChatRPass>();
  static TFConnect connect;
  connect.SendQueue = [](const std::string&) {};
  WireChatRooms(connect);
  return connect;
}

void Check() {
  const TMS_ChatRListForm& list = *MS_ChatRListForm;
  if (list.RoomCount < 0 || list.RoomCount > TMS_ChatRListForm::kMaxRooms || list.List->LineCount() > 10 ||
      list.Page < 1 || list.Page > TMS_ChatRListForm::kMaxPages)
    std::abort();
  const TMS_ChatRForm& room = *MS_ChatRForm;
  int32_t filled = 0;
  for (const rChatRPlayer& m : room.Room.Members) filled += m.Id != 0 ? 1 : 0;
  if (filled != room.Room.MemberCount || filled > rChatR::kMaxMembers || room.Room.Members[0].Id != 0)
    std::abort();
  const TMS_ChatRTalkMsg& log = *room.TalkLog;
  if (log.Entries.size() > TMS_ChatRTalkMsg::kMaxEntries || log.Rows.size() != size_t(log.LineCount()))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFConnect& connect = SetUp();
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const uint8_t pick = data[0] % 10;
  if (pick < 8) {
    connect.Routes().Dispatch(82, std::string(1, char(1 + pick)) + rest);
  } else if (pick == 8) {
    TMS_ChatRCreate::IsValidRoomName(rest);
  } else {
    // The windows' own actions on whatever the messages left.
    TMS_ChatRForm& room = *MS_ChatRForm;
    const int32_t row = rest.empty() ? 0 : int32_t(uint8_t(rest[0])) - 4;
    room.MemberRightClick(row);
    room.LogRightClick(row);
    room.MemberDblClick(row);
    room.ChatBar->Editor->SetText(rest.substr(0, 60));
    room.ChatBar->Send();
    room.ChatBar->HistoryPrevious();
    MS_ChatRListForm->OrderByCategory(row & 7);
    MS_ChatRListForm->TurnPage(1 + (row & 1));
    MS_ChatRListForm->List->SetSelected(row);
    MS_ChatRListForm->JoinSelected();
  }
  Check();
  return 0;
}
