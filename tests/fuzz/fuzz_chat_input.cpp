// The chat input bar over any line in any channel with any restriction flags: nothing but one
// message of family 2 with the channel's sub-code may go out, and a whisper only on 2/3.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "hud/ChatSeams.h"
#include "hud/GC_ComboBox.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "social/TalkMsgForm.h"

namespace {

std::vector<std::string> sent;
uint8_t flags = 0;

void SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  FConnect = std::make_unique<TFConnect>();
  FConnect->SendQueue = [](const std::string& payload) { sent.push_back(payload); };
  SendGate = 1;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  Player->Name = "Me";
  WHumManage = std::make_unique<TWHumManage>();
  auto& bob = WHumManage->Entries[1];
  bob = std::make_unique<TWorldPlayer>(1, WHumManage.get());
  bob->SetId(501);
  bob->Name = "Bob";
  TalkMsgForm = std::make_unique<TTalkMsgForm>();
  namespace cs = chat_seams;
  cs::ChatLogHooks.FloodBlock = [] { return (flags & 1) != 0; };
  cs::ChatLogHooks.Muted = [] { return (flags & 2) != 0; };
  cs::ChatLogHooks.MaySpeak = [] { return (flags & 4) == 0; };
  cs::ChatLogHooks.DisplayMode = [] { return uint8_t(flags >> 6); };
  cs::ChatLogHooks.BlacklistedName = [](const std::string& n) { return (flags & 8) != 0 && n == "Bob"; };
  cs::ChatLogHooks.FriendIdByName = [](const std::string& n) { return n == "Ann" ? 777 : 0; };
  cs::ArmyHooks.HasArmy = [] { return (flags & 16) != 0; };
  cs::ArmyHooks.HasCamp = [] { return (flags & 32) != 0; };
}

// Sub-code of family 2 for each channel 0..9; 0 where nothing is sent.
constexpr uint8_t kSubCodes[10] = {0, 1, 2, 6, 7, 5, 3, 0, 8, 9};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  static const auto bar = std::make_unique<TSe_InputBar>();
  (void)ready;
  if (size < 3) return 0;
  bar->SelectChannel(1 + data[0] % 9);
  flags = data[1];
  Player->Horns = data[2] & 3;
  if (data[2] & 4) bar->ToggleListen(1 + (data[2] >> 3) % 9);
  if (data[2] & 0x80) bar->StartGmShoutBlock();
  const std::string line(reinterpret_cast<const char*>(data + 3), size - 3);
  sent.clear();
  bar->Editor->SetText(line);
  bar->SendInput();
  if (sent.size() > 1) std::abort();
  if (sent.empty()) return 0;
  const std::string& m = sent[0];
  // The channel may have changed by a slash command before the send.
  if (m.size() < 2 || uint8_t(m[0]) != 2 || uint8_t(m[1]) != kSubCodes[bar->CurrentChannel]) std::abort();
  if (uint8_t(m[1]) == 3 && (m.size() < 7 || size_t(uint8_t(m[6])) + 7 > m.size())) std::abort();
  if (TalkMsgForm->Messages().size() > 1000) TalkMsgForm->ClearLog();
  return 0;
}
