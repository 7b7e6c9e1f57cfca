// The mail's and the equipment view's outside input: a box file's bytes, and 18/1, 18/2, 14/6 and
// 49/1 to 49/3 over any payload through the routes the program wires; then the relationship
// window's mail list rebuilt from the boxes and a read window opened on a line. The unread count
// must match the boxes, the list lines and their arrays stay as long as each other, every line's
// tag names a record of its box, and a shown equipment view holds only items in slots 1..13.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/ChatLogWiring.h"
#include "social/LH_MailManage.h"
#include "social/LH_MailSelectList.h"
#include "social/LH_PlayersEqForm.h"
#include "social/LH_ReadMail.h"
#include "social/MR_FriendForm.h"
#include "widgets/CY_MsgFlash.h"

namespace {

constexpr int32_t kViewed = 2001;

struct TMessage {
  uint8_t Family, Sub;
};
constexpr TMessage kMessages[] = {{18, 1}, {18, 2}, {14, 6}, {49, 1}, {49, 2}, {49, 3}};

TFConnect& SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  Player->Name = "Me";
  HumManage = std::make_unique<THumManage>();
  HumManage->ShowPlayer(kViewed)->Name = "Viewed";
  WHumManage = std::make_unique<TWHumManage>();
  auto& entry = WHumManage->Entries[1];
  entry = std::make_unique<TWorldPlayer>(1, WHumManage.get());
  entry->SetId(kViewed);
  entry->Name = "Viewed";
  MsgFlash = std::make_unique<TCY_MsgFlash>();
  MR_FriendForm = std::make_unique<TMR_FriendForm>();
  LH_MailManage = std::make_unique<TLH_MailManage>();
  LH_ReadMail = std::make_unique<TLH_ReadMail>();
  LH_PlayersEqForm = std::make_unique<TLH_PlayersEqForm>();
  MR_FriendForm->SelectTab(1);
  static TFConnect connect;
  connect.SendQueue = [](const std::string&) {};
  WireChatLog(connect);
  return connect;
}

void Check() {
  const TLH_MailManage& store = *LH_MailManage;
  int32_t unread = 0;
  for (int box = 0; box < 2; ++box)
    for (const rMailRecord& r : store.Box(box)) unread += r.Read == 0;
  if (unread != store.UnreadCount()) std::abort();
  const TLH_MailSelectList& list = *MR_FriendForm->MailList;
  const size_t n = list.Lines.size();
  if (list.Parties.size() != n || list.Dates.size() != n || list.ReadFlags.size() != n ||
      list.Tags.size() != n)
    std::abort();
  const size_t box = store.Box(MR_FriendForm->SubTab).size();
  for (int32_t tag : list.Tags)
    if (tag < 0 || size_t(tag) >= box) std::abort();
  const THuman* viewed = HumManage->Players[size_t(HumManage->FindHumanSlot(kViewed))].get();
  if (viewed->Equip[0].ItemId() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFConnect& connect = SetUp();
  if (size < 2) return 0;
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  TLH_MailManage& store = *LH_MailManage;
  const uint8_t pick = data[0] % 8;
  if (pick == 0) {
    store.ReadBoxFile(data[0] & 0x10 ? 1 : 0, payload, 46000.0);
  } else if (pick == 1) {
    MR_FriendForm->SelectMailBox(data[0] & 0x10 ? 1 : 0);
    LH_ReadMail->Open(int32_t(uint8_t(payload[0])) - 8);
    if (data[0] & 0x20) LH_ReadMail->Delete();
  } else {
    const TMessage m = kMessages[size_t(pick - 2) % std::size(kMessages)];
    std::string message(1, char(m.Sub));
    // Half the 49/1 inputs name the figure on the map, so the entries are read.
    if (m.Family == 49 && m.Sub == 1 && (data[0] & 0x80)) message += std::string("\xD1\x07\0\0", 4);
    message += payload;
    connect.Routes().Dispatch(m.Family, message);
  }
  MR_FriendForm->RefreshMailList();
  Check();
  if (store.Box(0).size() + store.Box(1).size() > 400) store.Clear();
  return 0;
}
