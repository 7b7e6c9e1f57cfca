/*
 * Converts UTF-8 texts to Big5 and hands them to hooks or the message flash, which do the showing.
 * Notice and Box convert once and pass on to their B5 variants, which expect text already
 * converted.
 */
#include "items/ItemTalk.h"

#include <utility>

#include "characters/CharacterSeams.h"
#include "characters/PurseSeams.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "widgets/CY_MsgFlash.h"

namespace cs = character_seams;
namespace ps = purse_seams;

namespace item_talk {

std::string B5Text(const char* Utf8) {
  return B5(Utf8);
}

void Notice(const char* Utf8) {
  NoticeB5(B5(Utf8));
}

void NoticeB5(const std::string& Big5) {
  ps::Call(ps::TalkHooks.Notice, Big5);
}

void GainNotice(const std::string& Big5) {
  if (MsgFlash) MsgFlash->AddMessage(Big5, 16, 0xFFFF, 0);
}

void Box(const char* Utf8, uint32_t Ms) {
  BoxB5(B5(Utf8), Ms);
}

void BoxB5(const std::string& Big5, uint32_t Ms) {
  cs::Call(cs::HudHooks.MessageBox, Big5, Ms);
}

void Confirm(const std::string& Big5, std::function<void()> Ok, std::function<void()> Cancel) {
  // Without the hook no question appears and neither callback runs.
  if (ps::TalkHooks.Confirm) ps::TalkHooks.Confirm(Big5, std::move(Ok), std::move(Cancel));
}

void ChatLine(const std::string& Big5, int Channel) {
  ps::Call(ps::TalkHooks.ChatLine, Channel, Big5);
}

void PickUpSound() {
  cs::Call(cs::PlayerHooks.PlaySound, std::string("sound\\WA0014.ogg"));
}

// S goes in after the conversion, so it must already be Big5. A text without %s comes back without
// S.
std::string Format(const char* Utf8, const std::string& S) {
  std::string text = B5(Utf8);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, S);
  return text;
}

std::string FormatNumber(const char* Utf8, int64_t N) {
  std::string text = B5(Utf8);
  const size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(N));
  return text;
}

std::string FormatNumberName(const char* Utf8, int64_t N, const std::string& Big5) {
  std::string text = B5(Utf8);
  const size_t number = text.find("%d");
  // The number goes in before the name, so a "%d" inside the name cannot be mistaken for the
  // placeholder.
  if (number != std::string::npos) text.replace(number, 2, std::to_string(N));
  const size_t name = text.find("%s");
  if (name != std::string::npos) text.replace(name, 2, Big5);
  return text;
}

std::string ItemName(uint16_t ItemId) {
  return FItem && ItemId != 0 && FItem->RecordIndex(ItemId) != 0 ? FItem->GetName(ItemId) : std::string();
}

}  // namespace item_talk
