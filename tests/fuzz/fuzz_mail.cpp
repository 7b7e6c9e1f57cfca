// The mail's outside input: a box file's bytes, 18/1 and the send results (18/2, 14/6) over any
// payload, then the relationship window's mail list rebuilt from the boxes and a read window
// opened on a line. The unread count must match the boxes, the list lines and their arrays stay
// as long as each other, and every line's tag names a record of its box.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "characters/Player.h"
#include "runtime/ClientGlobals.h"
#include "social/LH_MailManage.h"
#include "social/LH_MailSelectList.h"
#include "social/LH_ReadMail.h"
#include "social/MR_FriendForm.h"

namespace {

void SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  Player->Name = "Me";
  MR_FriendForm = std::make_unique<TMR_FriendForm>();
  LH_MailManage = std::make_unique<TLH_MailManage>();
  LH_ReadMail = std::make_unique<TLH_ReadMail>();
  MR_FriendForm->SelectTab(1);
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 2) return 0;
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  TLH_MailManage& store = *LH_MailManage;
  switch (data[0] % 4) {
    case 0:
      store.ReadBoxFile(data[0] & 0x10 ? 1 : 0, payload, 46000.0);
      break;
    case 1:
      store.RevNewMail(payload);
      break;
    case 2:
      store.RevSendResult(payload);
      break;
    default:
      MR_FriendForm->SelectMailBox(data[0] & 0x10 ? 1 : 0);
      LH_ReadMail->Open(int32_t(uint8_t(payload[0])) - 8);
      if (data[0] & 0x20) LH_ReadMail->Delete();
      break;
  }
  MR_FriendForm->RefreshMailList();
  Check();
  if (store.Box(0).size() + store.Box(1).size() > 400) store.Clear();
  return 0;
}
