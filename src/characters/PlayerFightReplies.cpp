// Two short replies of the fight family about the player's own: a general that complains of being
// neglected (11/2) and the automatic potions left (11/9).
#include <string>
#include <tuple>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;

namespace {

constexpr uint8_t kGeneralSpeaker = 4;

// Describes a general as the speaker of a dialog line. The frame size comes from its body picture,
// and both halves of the result are assigned in one step.
TSpeaker GeneralSpeaker(const TFollowNpc& General) {
  TSpeaker s;
  s.Id = General.Id;
  s.Kind = kGeneralSpeaker;
  s.Name = General.Name;
  s.NpcPicture = General.NpcNo;
  std::tie(s.FrameWidth, s.FrameHeight) = BodyFrameSize(General.BodySet, General.BodyId, kSpeakerRow);
  return s;
}

}  // namespace

void TPlayer::RevGeneralComplaint(std::string_view Payload) {
  const uint8_t slot = TPayloadCodec::ByteAt(Payload, 1);
  // The slot is an index into GeneralComplaint, so values outside 1..4 are logged and dropped
  // before use.
  if (slot < 1 || slot > 4) {
    return Memo1.Add("11/2: general slot " + std::to_string(slot) + " dropped");
  }
  // Recorded before the dialog test, so the complaint is remembered even when there is no box to
  // show it.
  GeneralComplaint[slot] = 1;
  if (!DialogBox) return;
  const TFollowNpc* general = General(slot);
  // A general that is absent or has no id gives no speaker, but its line is still shown.
  if (general && general->Present == 1 && general->Id != 0) {
    const TSpeaker speaker = GeneralSpeaker(*general);
    DialogBox->SetSpeaker(&speaker, false, false);
  } else {
    DialogBox->SetSpeaker(nullptr, false, false);
  }
  DialogBox->ShowText(B5("主人好像不太重視我！這個主人值得為他出生入死嗎？"), 1000, false, false);
}

// The count is stored each time; byte 2 only decides whether the player sees a message about it.
void TPlayer::RevAutoPotionCount(std::string_view Payload) {
  AutoPotionCount = TPayloadCodec::ByteAt(Payload, 1);
  if (TPayloadCodec::ByteAt(Payload, 2) == 1)
    cs::Call(cs::HudHooks.MessageBox, B5("使用自動補血丸") + std::to_string(AutoPotionCount) + B5("次"),
             2000u);
}
