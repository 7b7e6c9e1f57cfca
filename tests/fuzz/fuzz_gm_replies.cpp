// The game-master replies on random payloads: byte 0 chooses family 16 or 199, the rest is the
// payload (sub-code first) for the reply routine of that sub-code. With the top bit of byte 0 set,
// a 16/5 is built instead whose four blocks inflate to sizes taken from the input, up to eight times
// what each block may be: the record must be refused before anything is read from it.
// ctest runs: 4000
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "characters/HumManage.h"
#include "characters/MapNpcManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "gmtools/GmForm.h"
#include "gmtools/GmReplies.h"
#include "runtime/ClientGlobals.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"

namespace {

using Reply = void (*)(std::string_view);

struct Route {
  uint8_t Sub;
  Reply Call;
};
constexpr Route kFamily16[] = {
    {3, RevGmMuteNotice},   {4, RevGmPlayerPos},     {5, RevGmPlayerRecord},  {6, RevGmNameQuery},
    {9, RevGmActionResult}, {10, RevGmMuteList},     {11, RevGmLockList},     {12, RevGmBanTimeList},
    {14, RevGmNameList},    {15, RevGmNameList},     {18, RevGmSysNotice},    {20, RevGmPlayerLine},
    {21, RevGmIpList},      {22, RevGmPlayerName},   {24, RevGmSpeakTooFast}, {25, RevGmBoardLine},
    {26, RevGmBoardLine},   {27, RevGmSerialList},   {28, RevGmCommandResult}, {29, RevGmPlayerEquip},
    {30, RevGmMapInfo},     {31, RevGmServerCount},
};

void SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 42;
  WHumManage = std::make_unique<TWHumManage>();
  HumManage = std::make_unique<THumManage>();
  MapNpcManage = std::make_unique<TMapNpcManage>();
  SysMsgForm = std::make_unique<TSysMsgForm>();
  TalkMsgForm = std::make_unique<TTalkMsgForm>();
  GmForm = std::make_unique<TGmForm>();
}

std::string Packed(size_t Size, uint8_t Fill) {
  const std::string raw(Size, char(Fill));
  uLongf room = compressBound(uLong(raw.size()));
  std::string out(room, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &room, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 1);
  out.resize(room);
  return out;
}

// 16/5 with four blocks of the sizes the input picks: each a multiple of an eighth of the block's
// own size, so both the right sizes and far larger ones come up.
std::string RecordMessage(const uint8_t* data, size_t size) {
  std::string p(1, '\x05');
  for (size_t i = 0; i < 4; ++i) {
    const uint8_t pick = i + 1 < size ? data[i + 1] : 8;
    const size_t n = kGmRecordBlockSizes[i] * (pick % 65) / 8;
    const std::string block = Packed(n, uint8_t(pick));
    const auto length = uint32_t(block.size() + (pick > 200 ? pick : 0));  // some lengths lie
    p.append(reinterpret_cast<const char*>(&length), 4);
    p += block;
  }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 2) return 0;
  if (data[0] & 0x80) {
    RevGmPlayerRecord(RecordMessage(data, size));
    return 0;
  }
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  const uint8_t sub = data[1];
  if (data[0] & 1) {
    if (sub == 4) RevGmRelayChat(payload);
    if (sub == 6) RevGmRelayAll(payload);
    return 0;
  }
  for (const Route& r : kFamily16)
    if (r.Sub == sub) r.Call(payload);
  // The memos grow with every reply; start each input afresh.
  ClearMemo(*GmForm->Memo5);
  return 0;
}
