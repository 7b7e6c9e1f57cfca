/*
 * Gives the table games null-tolerant shortcuts to the message box, player, connection, picture
 * cache and clock, so that callers need not test those globals themselves.
 */
#include "minigames/TableGameKit.h"

#include "characters/Player.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace table_game {

void Say(const std::string& Utf8, int32_t Ms, bool Modal) {
  if (NoticeBox) NoticeBox->ShowText(B5(Utf8), Ms, Modal, false);
}

bool BoxIdle() {
  return !NoticeBox || !NoticeBox->Visible;
}

int64_t Money() {
  return Player ? Player->Gold : 0;
}

void Send(uint8_t Family, uint8_t Sub) {
  if (FConnect) FConnect->SedMsg(Family, Sub);
}

// Feeds a locally built message 26 to the receive handler, so nothing is sent. The payload is one
// byte, 1 for won or 2 for lost, followed by the amount.
void BookMoney(bool Won, int32_t Amount) {
  if (!FConnect) return;
  std::string payload(1, static_cast<char>(Won ? 1 : 2));
  payload += TPayloadCodec::WriteI32(Amount);
  FConnect->RevMsg(26, payload);
}

int Picture(const std::string& Name) {
  if (!Se_CachePicDB) return -1;
  int index = Se_CachePicDB->FindPicture(Name);
  if (index >= 0) return index;
  Se_CachePicDB->LoadFromArchive(Name, 0);
  // Looked up again because the load's outcome is judged only by whether the name is now found.
  return Se_CachePicDB->FindPicture(Name);
}

int Jpeg(const std::string& Name) {
  if (!Se_CachePicDB) return -1;
  int index = Se_CachePicDB->FindJpg(Name);
  if (index >= 0) return index;
  Se_CachePicDB->LoadFromArchive(Name, 1);
  return Se_CachePicDB->FindJpg(Name);
}

void DrawJpeg(int Index) {
  if (Se_CachePicDB && Index >= 0) Se_CachePicDB->DrawJpg(Index, 0, 0, 0);
}

uint32_t Ticks() {
  return platform::GetTickCount();
}

bool Elapsed(uint32_t Ms, uint32_t Since) {
  // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
  return Ticks() - Since >= Ms;
}

}  // namespace table_game
