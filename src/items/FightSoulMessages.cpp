// Family 62: the server fills and changes the soul store; the client asks for equipping, locking,
// levelling and dismantling. Fields are read in order; a missing field reads as 0.
#include <array>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/FightSoulFields.h"
#include "items/FightSoulParts.h"
#include "items/FightSoulUI.h"
#include "items/FightSoul_Del.h"
#include "items/FightSoul_Equip.h"
#include "items/FightSoul_LvUp.h"
#include "items/FightSoul_LvUp2.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/TextDataManager.h"

namespace fs = fight_soul;
namespace tk = item_talk;

namespace {

constexpr uint32_t kBoxMs = 2000;

}  // namespace

// Ignores slots outside 1..4, so callers may pass on a failed general look-up unchecked. The
// bonuses are recalculated first, so that the status form is reselected with the new values in
// place.
void TFightSoulUI::GeneralSoulsChanged(int32_t Slot) {
  TFollowNpc* g = Player && Slot >= 1 && Slot <= 4 ? Player->General(Slot) : nullptr;
  if (!g) return;
  g->RecalcFightSoulBonus();
  TSe_StatusInfoForm* status = Se_StatusInfoForm.get();
  // The form holds an order number and not a slot, so it is translated before the comparison.
  if (status && status->Visible && status->ShownNumber > 0 &&
      Player->FindGeneralByOrder(status->ShownNumber) == Slot)
    status->SelectCharacter(status->ShownNumber);
}

// The first byte selects the handler and the rest are its fields. Unknown numbers are ignored.
void TFightSoulUI::RevFightSoul(std::string_view Payload) {
  if (Payload.empty()) return;
  const std::string_view fields = Payload.substr(1);
  switch (uint8_t(Payload[0])) {
    case 1:
      return RevSoulList(fields);
    case 2:
      return RevEquipResult(fields);
    case 3:
      return RevLevelUpResult(fields);
    case 4:
      return RevLockResult(fields);
    case 5:
      return RevSoulRemoved(fields);
    case 6:
      return RevDismantleResult(fields);
    case 255:
      return RevFightSoulError(fields);
    default:
      return;
  }
}

// Adds the listed souls to the store without clearing it first. The affected generals are only
// marked in the loop and recalculated after it, once each, when all their souls are stored.
void TFightSoulUI::RevSoulList(std::string_view Fields) {
  TSoulFields f(Fields);
  const uint16_t n = f.U16();
  const uint8_t mode = f.U8();
  std::array<bool, 5> marked{};
  int skipped = 0;
  for (uint16_t i = 0; i < n; ++i) {
    const uint16_t key = f.U16();
    TFightSoulRecord record;
    // A record that does not fit uses up the rest of the message, so every later entry fails too:
    // with n = 5 and three whole records, skipped ends at 2.
    if (!f.Record(record)) {
      ++skipped;
      continue;
    }
    AddSoul(key, record);
    TSoulTableRecord table;
    // Mode 2 also announces each added soul by name.
    if (mode == 2 && fight_soul::TableRecord(record.SoulId, table))
      tk::BoxB5(rtl::Format(GetGameText(4505), GetGameText(table.NameText)), kBoxMs);
    if (record.Owner != 0 && Player) {
      const int32_t slot = Player->FindGeneralByWordId(record.Owner);
      if (slot >= 1 && slot <= 4) marked[size_t(slot)] = true;
    }
  }
  if (skipped > 0)
    Memo1.Add("62/1: " + std::to_string(skipped) + " of " + std::to_string(n) + " souls cut short");
  if (n == 0) return;
  if (Visible) Show();
  for (int32_t slot = 1; slot <= 4; ++slot)
    if (marked[size_t(slot)]) GeneralSoulsChanged(slot);
}

// Moves a soul between the bag and the equipped list. An unknown key moves nothing, but the window
// is still refreshed and the general recalculated.
void TFightSoulUI::RevEquipResult(std::string_view Fields) {
  TSoulFields f(Fields);
  const uint16_t general = f.U16(), key = f.U16();
  const bool equipped = f.U8() != 0;
  if (equipped) {
    if (const TFightSoulObj* s = FindBagSoul(key)) {
      // The owner is changed on a copy, because AddSoul picks the list by owner. The old entry is
      // then removed from the list it was found in.
      TFightSoulRecord r = s->Record;
      r.Owner = general;
      AddSoul(key, r);
      RemoveBagSoul(key);
    }
  } else if (const TFightSoulObj* s = FindEquippedSoul(key)) {
    TFightSoulRecord r = s->Record;
    r.Owner = 0;
    AddSoul(key, r);
    RemoveEquippedSoul(key);
  }
  RefreshGrid(true, kKeepScroll);
  Equip->Refresh();
  // This must follow the move, since the bonus calculation reads the equipped list.
  if (Player) GeneralSoulsChanged(Player->FindGeneralByWordId(general));
}

void TFightSoulUI::RevLevelUpResult(std::string_view Fields) {
  TSoulFields f(Fields);
  const uint16_t key = f.U16();
  TFightSoulRecord record;
  if (!f.Record(record)) return void(Memo1.Add("62/3: the soul record is cut short"));
  // Only bag souls are updated. The pointer refers into BagSouls and holds only while that list is
  // unchanged; it is null for an unknown key, and TakeSoul receives it either way.
  TFightSoulObj* soul = FindBagSoul(key);
  if (soul) soul->Record = record;
  RefreshGrid(false, kLeaveScroll);
  LvUp->TakeSoul(soul);
  if (soul && FightSoul_LvUp2 && FightSoul_LvUp2->Visible) {
    FightSoul_LvUp2->SetSoul(soul->Record.SoulId, soul->Record.Level);
    FightSoul_LvUp2->Effects = soul->Record.Effects;
  }
}

void TFightSoulUI::RevLockResult(std::string_view Fields) {
  TSoulFields f(Fields);
  const uint16_t key = f.U16();
  const uint8_t locked = f.U8();
  TFightSoulObj* soul = FindBagSoul(key);
  if (!soul) return;
  soul->Record.Locked = locked;
  // The dismantle page is told only after the new lock state is stored, as it is handed the stored
  // soul.
  if (Mode == kDismantle) Del->SoulLockChanged(*soul);
  RefreshGrid(false, kLeaveScroll);
}

// Changes the store only; the grid is not redrawn here.
void TFightSoulUI::RevSoulRemoved(std::string_view Fields) {
  TSoulFields f(Fields);
  RemoveBagSoul(f.U16());
}

void TFightSoulUI::RevDismantleResult(std::string_view Fields) {
  TSoulFields f(Fields);
  // The leading word is read only to step over it to the result byte, where 0 means there is
  // nothing to do.
  f.U16();
  if (f.U8() == 0) return;
  tk::BoxB5(GetGameText(9393), kBoxMs);
  RefreshGrid(true, kKeepScroll);
  SetMode(kDismantle);
}

// The text comes from the table, from the literal for code 11, or else from a general message with
// the number. Code 7 shows text 9386, while code 3 falls through to the general one, as does a
// listed code whose game text is empty.
void TFightSoulUI::RevFightSoulError(std::string_view Fields) {
  TSoulFields f(Fields);
  const uint8_t code = f.U8();
  static constexpr std::pair<uint8_t, int32_t> kTexts[] = {{2, 9387}, {5, 9388},  {7, 9386}, {8, 9389},
                                                           {9, 9390}, {10, 9391}, {12, 9392}};
  std::string text;
  for (const auto& [c, id] : kTexts)
    if (c == code) text = GetGameText(id);
  if (code == 11) text = tk::B5Text("身上金錢不足夠");
  if (text.empty()) text = rtl::Format(tk::B5Text("戰魂錯誤碼: %d"), code);
  tk::BoxB5(text, kBoxMs);
}

// The general's id comes before the key here, while the other requests for a single soul start
// with the key.
void TFightSoulUI::SendEquip(uint16_t Key, uint16_t GeneralId, bool Equip) {
  fs::Send(62, 2, fs::Word(GeneralId) + fs::Word(Key) + char(Equip ? 1 : 0));
}

void TFightSoulUI::SendLevelUp(uint16_t Key, uint16_t Levels) {
  fs::Send(62, 3, fs::Word(Key) + fs::Word(Levels));
}

void TFightSoulUI::SendLock(uint16_t Key, bool Locked) {
  fs::Send(62, 4, fs::Word(Key) + char(Locked ? 1 : 0));
}

// The number of keys goes first as a word, then one word per key: two keys make six bytes. Request
// 5 is not the counterpart of incoming 5, which reports a removed soul; the dismantle result
// arrives as 6.
void TFightSoulUI::SendDismantle(const std::vector<uint16_t>& Keys) {
  std::string args = fs::Word(uint16_t(Keys.size()));
  for (uint16_t k : Keys) args += fs::Word(k);
  fs::Send(62, 5, args);
}

// Messages that arrive while there is no FightSoulUI are dropped.
void RevFightSoul(std::string_view Payload) {
  if (FightSoulUI) FightSoulUI->RevFightSoul(Payload);
}
