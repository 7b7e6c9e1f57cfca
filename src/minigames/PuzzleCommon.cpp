/*
 * Decodes the puzzle messages, sends their requests and shows their texts. The chat, box, font and
 * send helpers each test their global first and do nothing without it, so callers need no check.
 * The big centre text is kept by the caller as a code and a stamp: StepBigText advances them,
 * DrawBigText only reads the code.
 */
#include "minigames/PuzzleCommon.h"

#include <utility>

#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "widgets/CL_Font.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace puzzle {

std::string CutName(std::string_view Name) {
  return std::string(Name.substr(0, kNameBytes));
}

int ReadScoreFirst(std::string_view Payload, TTopTen& Into) {
  size_t at = 1;
  int count = 0;
  // The bound covers the three header bytes, so an empty payload gives 0. Places past the returned
  // count keep their old entries.
  while (count < 10 && at + 3 <= Payload.size()) {
    const uint16_t score = TPayloadCodec::U16At(Payload, at);
    const size_t length = uint8_t(Payload[at + 2]);
    if (at + 3 + length > Payload.size()) break;
    Into[size_t(count)] = {CutName(Payload.substr(at + 3, length)), score};
    // Advances by the full length even when the name was cut: a 20-byte name stores 14 bytes but
    // skips 23.
    at += 3 + length;
    ++count;
  }
  return count;
}

void ChatLine(const std::string& Text, int Channel) {
  if (event_seams::Feedback.AddChatLine) event_seams::Feedback.AddChatLine(0, Text, Channel);
}

void AwardLine(int64_t Experience, int64_t Points) {
  ChatLine(rtl::Format(B5("獲得經驗值 %d ,獲得武點 %d"), Experience, Points), 10);
}

void ShortMessage(const std::string& Text, int32_t Ms) {
  if (NoticeBox) NoticeBox->ShowText(Text, Ms, false, false);
}

void Confirm(const std::string& Text, std::function<void()> OnOk) {
  if (DialogBox) DialogBox->ShowConfirm(Text, true, std::move(OnOk), [] {}, false);
}

void Send(uint8_t Family, uint8_t Sub, const std::string& Record) {
  if (!FConnect) return;
  FConnect->State.Game.PuzzleRecord = Record;
  FConnect->SedMsg(Family, Sub);
}

void Dropped(const char* What, const char* Why) {
  Memo1.Add(std::string(What) + ": " + Why + ", message dropped");
}

void BigNumber(int64_t Value, int32_t OffsetX) {
  if (StripFont) StripFont->DrawNumber(ScreenWidth / 2 + OffsetX, ScreenHeight / 2, std::to_string(Value), 6, 10);
}

void BigLetters(std::string_view Text, int32_t OffsetX, int32_t OffsetY) {
  if (StripFont) StripFont->DrawLetters(ScreenWidth / 2 + OffsetX, ScreenHeight / 2 + OffsetY, Text, 1, 10);
}

void StepBigText(int32_t& Code, uint32_t& Stamp, uint32_t Now) {
  // The unsigned difference stays right when the tick counter wraps. A late call moves one step
  // only: Stamp 5000 and Now 7500 turn 10 into 7, and the next step is due at 8500.
  if (Code == 0 || Now - Stamp < 1000) return;
  Code = Code == 10 ? 7 : Code == 7 ? 3 : Code == 3 ? 2 : Code == 2 ? 1 : Code == 9 ? 8 : Code == 8 ? 5 : 0;
  Stamp = Now;
}

void DrawBigText(int32_t Code, int32_t Round, bool Bonus) {
  switch (Code) {
    case 1:
    case 2:
    case 3: return BigNumber(Code);
    case 4: return BigLetters("START");
    case 5:
    case 8:
    case 9: return BigLetters("END");
    case 6: return BigLetters("Perfect");
    case 7:
    case 10:
      if (Bonus) return BigLetters("Bonus Stage", -30);
      BigLetters("Round", -30);
      return BigNumber(Round, 90);
    default: return;
  }
}

void ReadAward(std::string_view Payload, int64_t& Experience, int64_t& Points) {
  // The size tests also keep substr from throwing on a start past the end.
  Experience = Payload.size() > 1 ? TPayloadCodec::ReadI64(Payload.substr(1)) : 0;
  Points = Payload.size() > 9 ? TPayloadCodec::ReadI64(Payload.substr(9)) : 0;
}

}  // namespace puzzle
