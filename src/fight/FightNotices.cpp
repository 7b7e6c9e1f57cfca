// The fight family's short notices (53/10, 53/11, 53/13, 53/18): a message box or a chat line
// spoken as the local player, nothing else.
#include <string>

#include "characters/Player.h"
#include "fight/FightManage.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint8_t kSystemChannel = 0, kFightInfoChannel = 10;

void OwnLine(const std::string& Big5, uint8_t Channel) {
  if (TalkMsgForm) TalkMsgForm->AddChatLine(Player ? Player->Id : 0, Big5, Channel);
}

}  // namespace

void TFightManage::ShowGeneralOwned(std::string_view) {
  if (NoticeBox) NoticeBox->ShowText(B5("玩家已有該武將"), 2000, false, false);
}

void TFightManage::ShowDeathProtection(std::string_view) {
  OwnLine(B5("死亡保護回城(二十分鐘內死亡三次)"), kSystemChannel);
}

void TFightManage::ShowIdleFightReturn(std::string_view) {
  OwnLine(B5("戰鬥太久無回應,保護回城"), kSystemChannel);
}

void TFightManage::ShowEnemyRandomPlace(std::string_view Payload) {
  const int place = TPayloadCodec::ByteAt(Payload, 1);  // a missing byte reads as 0
  OwnLine(rtl::Format(B5("敵方亂數位置:%d"), place), kFightInfoChannel);
}
