/*
 * Keeps the local player's chat permission flags and looks up player names by id.
 */
#include "social/Se_SendMailForm.h"

#include "characters/Player.h"
#include "characters/WHumManage.h"

TSe_SendMailForm::TSe_SendMailForm() {
  Name = "TSe_SendMailForm";
  Visible = false;
}

void TSe_SendMailForm::ApplyChatBan(uint8_t Kind) {
  if (Kind == 1 || Kind == 2) Muted = true;
  if (Kind == 3) GmChannelBlocked = true;
  if (Kind == 4) SpeakTooOften = true;
}

void TSe_SendMailForm::Reset() {
  Muted = false;
  SpeakTooOften = false;
}

std::string GetPlayerNameById(int32_t Id) {
  std::string name;
  if (Id == 0) return name;
  if (Player && Player->Id == Id) name = Player->Name;
  // Asked last, so the table's name replaces the own record's when both know the id.
  if (const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr) name = p->Name;
  return name;
}
