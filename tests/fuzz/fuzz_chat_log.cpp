// The chat log's outside input: the family-2 and family-14 handlers and the chat notices of 16
// over any payload, the blacklist file loader over any bytes, and the message list over any Big5
// text at any width. The list's per-line data must stay as long as its lines, the store within
// its limit, the friend and blacklist counts within their tables.
// ctest runs: 2000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "hud/Se_InputBar.h"
#include "runtime/ClientGlobals.h"
#include "social/MR_FriendForm.h"
#include "social/Se_CharMsg.h"
#include "social/Se_SendMailForm.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"

namespace {

// Runs once per process, from the static in the entry point, so the forms built here carry their
// state from one input to the next.
void SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  Player->Name = "Me";
  WHumManage = std::make_unique<TWHumManage>();
  SysMsgForm = std::make_unique<TSysMsgForm>();
  TalkMsgForm = std::make_unique<TTalkMsgForm>();
  MR_FriendForm = std::make_unique<TMR_FriendForm>();
  Se_SendMailForm = std::make_unique<TSe_SendMailForm>();
}

void Check(const TSe_CharMsg& list) {
  // Both arrays run parallel to Lines, one element per display line; a mismatch either way aborts,
  // which the fuzzer records as a crash.
  if (list.PerLine.size() != list.Lines.size() || list.LineColors.size() != list.Lines.size()) std::abort();
  if (list.Store.size() > TSe_CharMsg::kStoreLimit) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  // Two bytes are the minimum: one picks the case, and at least one is left, so payload[0] and
  // payload.substr(1) below stay valid.
  if (size < 2) return 0;
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  TTalkMsgForm& log = *TalkMsgForm;
  TMR_FriendForm& model = *MR_FriendForm;
  // Remainders 0 to 22 each name a handler, so only 23 falls to the default.
  switch (data[0] % 24) {
    case 0:
      log.RevAnnounce(payload);
      break;
    case 1:
      log.RevShout(payload);
      break;
    case 2:
      log.RevLocal(payload);
      break;
    case 3:
      log.RevWhisper(payload);
      break;
    case 4:
      log.RevTeam(payload);
      break;
    case 5:
      log.RevArmy(payload);
      break;
    case 6:
      log.RevAlliance(payload);
      break;
    case 7:
      log.RevCamp(payload);
      break;
    case 8:
      log.RevWorld(payload);
      break;
    case 9:
      log.RevNpcTalk(payload);
      break;
    case 10:
      log.RevPartyRoomCall(payload);
      break;
    case 11:
      log.RevBroadcastPart(payload);
      break;
    case 12:
      log.RevPlainAnnounce(payload);
      break;
    case 13:
      model.RevInvitation(payload);
      break;
    case 14:
      model.RevFriendRemoved(payload);
      break;
    case 15:
      model.RevFriendList(payload);
      break;
    case 16:
      model.RevFriendState(payload);
      break;
    case 17:
      model.RevSwornList(payload);
      break;
    case 18:
      model.RevSwornLeft(payload);
      break;
    case 19:
      model.RevRelativeChannel(payload);
      break;
    case 20:
      model.RevFriendPoints(payload);
      break;
    case 21:
      model.ReadBlacklistText(payload);
      break;
    case 22:
      Se_SendMailForm->ApplyChatBan(uint8_t(payload[0]));
      break;
    // Builds a fresh list for each input, so the outcome depends on these bytes alone. First bytes
    // 23 and 143 both land here, but only 143 has the top bit set, so both alignments get tried.
    default: {
      TSe_CharMsg list;
      list.BottomAligned = (data[0] & 0x80) != 0;
      // Widths run from 0 to 765 in steps of 3, so wrapping also meets a list with no width at
      // all.
      list.SetBounds(0, 0, uint8_t(payload[0]) * 3, 100);
      list.AddMessage(std::string(payload.substr(1)), uint8_t(data[0]), true, 7, "n", 1.0);
      // This list is local, so the checks after the switch would not cover it.
      Check(list);
      break;
    }
  }
  // Both shared lists are checked after every input, whichever case ran.
  Check(*log.MainList);
  Check(*SysMsgForm->MainList);
  if (model.FriendCount > TMR_FriendForm::kFriends || model.FriendTop > TMR_FriendForm::kFriends ||
      model.BlacklistCount > TMR_FriendForm::kBlacklist)
    std::abort();
  // Messages pile up across inputs, so the log is emptied past 60, after the checks have seen it
  // full.
  if (log.Messages().size() > 60) log.ClearLog();
  return 0;
}
