/*
 * Shows one line of scripted NPC talk and, for the driving player, reports when it is finished.
 * ShowTalk sets the mode and starts the clock; a click or the timeout in Paint then leads to
 * Advance, which sends 92/30.
 */
#include "minigames/NBTalkMsgForm.h"

#include <string>

#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "tables/NewBossMgr.h"

namespace {

constexpr uint8_t kNpcSpeaker = 3;

}  // namespace

TNBTalkMsgForm::TNBTalkMsgForm() {
  Name = "TNBTalkMsgForm";
  Visible = false;
}

void TNBTalkMsgForm::ShowTalk(uint16_t Stage, uint16_t TalkId, bool Driving) {
  const RD_NBTalk* talk = NewBossMgr ? NewBossMgr->FindTalk(Stage, TalkId) : nullptr;
  // An unknown talk returns before any state changes, so the line on show stays.
  if (!talk) return;
  TalkMode = Driving ? 1 : 0;
  TSpeaker speaker;
  speaker.Id = talk->SpeakerNpc;
  speaker.Kind = kNpcSpeaker;
  speaker.NpcPicture = talk->SpeakerNpc;
  SetSpeaker(&speaker, false, true);
  ShowTextCallback(
      talk->Text, 0, [this] { Advance(); }, false, true);
  ShownAt = platform::GetTickCount();
}

void TNBTalkMsgForm::Advance() {
  // Mode 2 is set before sending, so neither the timer nor a click acts again until the next
  // ShowTalk.
  TalkMode = 2;
  if (FConnect) FConnect->SedMsg(92, 30);
}

void TNBTalkMsgForm::LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) {
  // Only the driving player's clicks move the talk on.
  if (TalkMode == 1) TSe_TalkMsgFormPlus::LeftMouseUp(Shift, X, Y);
}

void TNBTalkMsgForm::Paint() {
  TSe_TalkMsgFormPlus::Paint();
  if (!Visible || TalkMode != 1 || platform::GetTickCount() - ShownAt < kDriveMs) return;
  Advance();
  Hide();
}

void TNBTalkMsgForm::DrawSpeaker() {
  if (Speaker.Id <= 0 || !Se_CachePicDB) return;
  const int32_t picture = Se_CachePicDB->FindPicture("npc_" + std::to_string(Speaker.Id));
  if (picture < 0) return;
  const TPoint box = GetAbsolutePos();
  // With the box at y 400 and a 120-pixel portrait, drawing starts at 281 and ends on row 400.
  const int32_t w = Se_CachePicDB->PictureWidth(picture), h = Se_CachePicDB->PictureHeight(picture);
  // The portrait stands on the box: its bottom row on the box's top edge, 15 px in from the left.
  Se_CachePicDB->DrawPartMasked(picture, box.X + 15, box.Y - h + 1, TRect{0, 0, w, h});
}
