/*
 * Keeps the generals left in the inns in step with the server's messages. The records live in
 * Player, while maximum HP and SP sit in tables of this class, so code that fills or empties a
 * place has to update both. Messages naming a place outside the inns are logged and dropped
 * instead of being applied. An exchange spans several steps: the window copies the place into
 * PendingSwap before asking, and 31/11 later builds the team general from that copy, whatever the
 * place holds by then.
 */
#include "skills/INNManage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ThingManage.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "skills/INNFNpcForm.h"
#include "skills/SkillTalk.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "widgets/VenderItem.h"

namespace {

// Made up of 36 bytes up to the name, 4 skills of 5, 3 switches, 13 items of 40 and 15 closing
// bytes: 36 + 20 + 3 + 520 + 15 = 594.
constexpr size_t kEntryFixed = 594;  // an entry of 31/6 without its name
constexpr size_t kWireItem = 40;
constexpr size_t kNameMax = 14;

bool KnownNpc(uint16_t NpcNo) { return NpcNo != 0 && FNpc && FNpc->RecordIndex(NpcNo) != 0; }

TFollowNpc* TeamGeneral(int32_t General) {
  return Player && General >= 1 && General <= 4 ? Player->General(General) : nullptr;
}

void PutName(rInnGeneral& To, const std::string& Name) {
  const std::string cut = CutBig5(Name, kNameMax);
  // The field is zeroed first, so a shorter name leaves no bytes of a longer one behind its length
  // byte.
  std::memset(To.Name, 0, sizeof To.Name);
  To.Name[0] = uint8_t(cut.size());
  std::memcpy(To.Name + 1, cut.data(), cut.size());
}

std::string NameOf(const rInnGeneral& G) {
  // The length byte is capped, so a record with a larger value cannot make the read run past the
  // name.
  const size_t n = std::min<size_t>(G.Name[0], kNameMax);
  return std::string(reinterpret_cast<const char*>(G.Name + 1), n);
}

uint16_t Word(const uint8_t* At) { return uint16_t(At[0] | At[1] << 8); }

bool BadPlace(const char* What, int32_t InnNo, int32_t PlaceNo) {
  // True means the message is to be dropped and has been logged; callers return at once.
  if (TINNManage::ValidPlace(InnNo, PlaceNo)) return false;
  Memo1.Add(std::string(What) + ": inn " + std::to_string(InnNo) + " place " + std::to_string(PlaceNo) +
            " dropped");
  return true;
}

// Team place General for NpcNo: kept when it holds that general, else made anew for it (the one
// going to the inn may still hold it). Null when another team place carries that general.
TFollowNpc* TakeTeamPlace(int32_t General, uint16_t NpcNo, const char* What) {
  TFollowNpc* g = TeamGeneral(General);
  if (!g || (g->Present && g->Id == NpcNo)) return g;
  // The general must not end up in two team places, so one carried elsewhere stops the change
  // here.
  if (Player->FindGeneralById(NpcNo) != 0) {
    Memo1.Add(std::string(What) + ": general " + std::to_string(NpcNo) + " is carried already");
    return nullptr;
  }
  // A present general here is a different one, as the matching one was returned above; his place
  // is made anew before the new number is set.
  if (g->Present) Player->RecreateGeneral(General);
  Player->SetGeneral(General, NpcNo);
  return TeamGeneral(General);
}

}  // namespace

std::string InnGeneralName(const rInnGeneral& G) { return NameOf(G); }

rInn* TINNManage::Inn(int32_t N) {
  // The inns belong to Player, so without one each lookup gives null.
  return Player && ValidInn(N) ? &Player->InnGenerals[size_t(N)] : nullptr;
}

rInnGeneral* TINNManage::Place(int32_t N, int32_t P) {
  rInn* inn = ValidPlace(N, P) ? Inn(N) : nullptr;
  return inn ? &inn->Place(P) : nullptr;
}

void TINNManage::StoreGeneral(int32_t InnNo, int32_t PlaceNo, int32_t General) {
  if (BadPlace("31/3", InnNo, PlaceNo)) return;
  const TFollowNpc* g = TeamGeneral(General);
  rInnGeneral* to = Place(InnNo, PlaceNo);
  // A general whose NPC is not in the table is not stored, and the place keeps what it had.
  if (!g || !to || !KnownNpc(uint16_t(g->Id))) return;
  // The record is built apart and copied in whole at the end, so fields not set here are zero and
  // nothing of the former general remains.
  rInnGeneral r{};
  r.NpcNo = uint16_t(g->Id);
  PutName(r, g->Name);
  r.Hp = uint16_t(g->HP);
  r.Sp = uint16_t(g->SP);
  for (size_t k = 0; k < 6; ++k) r.Attributes[k] = g->SixAttrs[k];
  r.SkillPoints = uint16_t(g->Attr37);
  r.StateByte = g->GeneralByteA;
  r.Loyalty = g->Loyalty;
  for (size_t k = 0; k < 4; ++k) {
    // The general's slots count from 1, the record's from 0. A skill packs into 7 bytes: id low
    // byte first, level, then experience; id 0x1234 is stored as 0x34, 0x12.
    const auto& s = g->GeneralSkills[k + 1];
    const uint32_t points = uint32_t(s.Experience);
    r.Skills[k][0] = uint8_t(s.Id), r.Skills[k][1] = uint8_t(s.Id >> 8), r.Skills[k][2] = s.Level;
    std::memcpy(&r.Skills[k][3], &points, 4);
  }
  for (size_t k = 0; k < 13; ++k) std::memcpy(r.Equipment[k], g->Equip[k + 1].Record.data(), 49);
  r.Storable = g->GeneralState;
  r.VitalityMax = g->MaxVitality;
  r.Vitality = g->Vitality;
  r.Date = g->GeneralDate;
  for (size_t k = 0; k < 3; ++k) r.Switches[k] = g->SkillSlotFlags[k + 1];
  r.StarLevel = g->UpgradeStar;
  r.ExtraByte = g->Talent;
  r.BindFlags = g->BindState;
  r.UnbindTime = g->UnbindAt;
  r.Level = uint16_t(g->Level);
  r.Exp = g->Experience;
  r.Breakthrough[0] = g->StrengthenLevel;
  for (size_t k = 0; k < 6; ++k) r.Breakthrough[k + 1] = g->GeneralBytes[k];
  *to = r;
  // These two have no field in the record and must follow it into the tables, or the place would
  // show the former general's maxima.
  HpMaxOf(InnNo, PlaceNo) = uint16_t(g->MaxHP);
  SpMaxOf(InnNo, PlaceNo) = uint16_t(g->MaxSP);
}

// Copies what both ways back to the team share. Maximum HP and SP and both vitality values are
// left to the callers, because they get them from different sources or set them later.
void TINNManage::CopyToGeneral(const rInnGeneral& From, TFollowNpc& To) const {
  To.Name = CutBig5(NameOf(From), 17);
  To.HP = From.Hp;
  To.SP = From.Sp;
  for (size_t k = 0; k < 6; ++k) To.SixAttrs[k] = From.Attributes[k];
  To.Level = From.Level;
  To.Experience = From.Exp;
  To.GeneralByteA = From.StateByte;
  To.Loyalty = From.Loyalty;
  To.GeneralState = From.Storable;
  To.Attr37 = From.SkillPoints;
  To.UpgradeStar = From.StarLevel;
  To.Talent = From.ExtraByte;
  To.GeneralDate = From.Date;
  for (size_t k = 0; k < 4; ++k) {
    auto& s = To.GeneralSkills[k + 1];
    uint32_t points = 0;
    std::memcpy(&points, &From.Skills[k][3], 4);
    s.Id = Word(From.Skills[k]);
    s.Level = From.Skills[k][2];
    s.Experience = int32_t(points);
  }
  for (size_t k = 0; k < 3; ++k) To.SkillSlotFlags[k + 1] = From.Switches[k];
  for (size_t k = 1; k <= 13; ++k) {
    // The record holds 49 bytes of an item; whatever TItemBytes has beyond them stays zero.
    TItemBytes item{};
    std::memcpy(item.data(), From.Equipment[k - 1], 49);
    // Cleared even when the stored slot is empty, so the general does not keep an item he wore
    // before.
    To.Equip[k].Clear();
    if (Word(item.data()) != 0) To.SetEquipGraphic(item, false, 1);
  }
}

void TINNManage::RestoreGeneral(int32_t InnNo, int32_t PlaceNo, int32_t General) {
  if (BadPlace("31/5", InnNo, PlaceNo)) return;
  const rInnGeneral* from = Place(InnNo, PlaceNo);
  if (!from || !KnownNpc(from->NpcNo) || General < 1 || General > 4) return;
  // Readies the team place first; null means this NPC is already carried in another one, and
  // nothing is copied.
  TFollowNpc* g = TakeTeamPlace(General, from->NpcNo, "31/5");
  if (!g) return;
  CopyToGeneral(*from, *g);
  g->MaxHP = HpMaxOf(InnNo, PlaceNo);
  g->MaxSP = SpMaxOf(InnNo, PlaceNo);
  // The maxima have moved to the general, so the tables forget them. The record itself stays as it
  // is here; ClearPlace is what empties it.
  HpMaxOf(InnNo, PlaceNo) = SpMaxOf(InnNo, PlaceNo) = 0;
  g->SetAuraFromEquipment();
  // Written last, so the stored vitality stands whatever the steps before it did.
  g->MaxVitality = from->VitalityMax;
  g->Vitality = from->Vitality;
}

void TINNManage::ApplyPendingSwap(int32_t General) {
  if (General < 1 || General > 4 || !Player) return Memo1.Add("31/11: team general " + std::to_string(General) + " dropped");
  if (!KnownNpc(PendingSwap.NpcNo)) return;
  TFollowNpc* g = TakeTeamPlace(General, PendingSwap.NpcNo, "31/11");
  if (!g) return;
  // Reads the copy taken before the request, not the place, which may already hold the other
  // general.
  CopyToGeneral(PendingSwap, *g);
  g->MaxVitality = PendingSwap.VitalityMax;
  g->Vitality = PendingSwap.Vitality;
  // A team selection, if there is one, moves to the place just filled.
  if (INNFNpcForm && INNFNpcForm->SelectedTeam != 0) INNFNpcForm->SelectedTeam = uint8_t(General);
}

void TINNManage::RevPendingSwap(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  // Offsets count one more than positions in Payload: the sub-code is at 1 and the first value at
  // 2.
  const uint8_t general = m.U8(2);
  const uint16_t hpMax = m.U16(3);
  const uint16_t spMax = m.U16(5);
  if (m.Short("31/11")) return;
  ApplyPendingSwap(general);
  // ApplyPendingSwap may have given up without saying so, so the maxima are set just when the team
  // place really holds the copied general.
  if (TFollowNpc* g = TeamGeneral(general); g && g->Id == PendingSwap.NpcNo && PendingSwap.NpcNo != 0) {
    g->MaxHP = hpMax;
    g->MaxSP = spMax;
  }
}

void TINNManage::ClearPlace(int32_t InnNo, int32_t PlaceNo) {
  if (BadPlace("31/4", InnNo, PlaceNo)) return;
  if (rInnGeneral* p = Place(InnNo, PlaceNo)) *p = rInnGeneral{};
  // The tables are cleared with the record, so the next general here does not inherit its maxima.
  HpMaxOf(InnNo, PlaceNo) = SpMaxOf(InnNo, PlaceNo) = 0;
}

void TINNManage::RevInitINNFNpc(std::string_view Data) {
  // With a player present and valid numbers, the lookups of inns and places below cannot give
  // null.
  if (!Player) return;
  TWorldPayload m(Data, false);
  const uint8_t capacities[3] = {m.U8(2), m.U8(3), m.U8(4)};
  if (m.Short("31/6")) return;
  // Held to kPlaces, since capacity is compared with place numbers elsewhere.
  for (int32_t n = 1; n <= kInns; ++n) Inn(n)->Capacity = std::min<uint8_t>(capacities[n - 1], kPlaces);
  size_t at = 5;
  int dropped = 0;
  while (at < m.Size()) {
    // The name makes entries vary in size, so its length byte is read first: a 6-byte name puts
    // the next entry 600 bytes further on.
    const uint8_t length = m.U8(at + 35);
    // The whole entry is checked before a place is touched. Entries already read stay applied, but
    // the rest cannot be found once one is cut short.
    if (m.Failed() || !m.Has(at, kEntryFixed + length)) {
      Memo1.Add("31/6: an entry cut short In <procedure TINNManage.RevInitINNFNpc>");
      break;
    }
    const size_t n = length;
    const int32_t innNo = m.U8(at), placeNo = m.U8(at + 1);
    const size_t next = at + kEntryFixed + n;
    // An entry outside the inns is still stepped over by its full size, so those after it are read
    // from the right offset.
    if (!ValidPlace(innNo, placeNo)) {
      ++dropped;
      at = next;
      continue;
    }
    rInnGeneral& r = *Place(innNo, placeNo);
    // The message has no breakthrough bytes, so those of the place are set aside before the record
    // is reset and put back at the end.
    const std::array<uint8_t, 7> breakthrough = [&] {
      std::array<uint8_t, 7> b{};
      std::memcpy(b.data(), r.Breakthrough, 7);
      return b;
    }();
    // The list carries no date: a general already in that place keeps the one 15/39 gave him.
    const uint16_t npc = m.U16(at + 2);
    const double date = r.NpcNo == npc ? r.Date : 0;
    r = rInnGeneral{};
    r.NpcNo = npc;
    r.Date = date;
    r.Exp = int64_t(m.U64(at + 4));
    r.Level = m.U16(at + 12);
    r.Hp = m.U16(at + 14);
    r.Sp = m.U16(at + 16);
    for (size_t k = 0; k < 6; ++k) r.Attributes[k] = m.U16(at + 18 + 2 * k);
    r.StateByte = m.U8(at + 30);
    r.Loyalty = m.U8(at + 31);
    r.Storable = m.U8(at + 32);
    r.SkillPoints = m.U16(at + 33);
    PutName(r, std::string(m.From(at + 36).substr(0, n)));
    size_t p = at + 36 + n;
    for (size_t k = 0; k < 4; ++k, p += 5) {
      // Four bytes are sent for the id and the low 16 bits are kept. Experience is not in the
      // message and stays 0.
      const uint16_t id = uint16_t(m.U32(p));
      r.Skills[k][0] = uint8_t(id), r.Skills[k][1] = uint8_t(id >> 8), r.Skills[k][2] = m.U8(p + 4);
    }
    for (size_t k = 0; k < 3; ++k) r.Switches[k] = m.Bool(p + k);
    p += 3;
    for (size_t k = 0; k < 13; ++k) {
      TItemBytes item{};
      size_t cursor = p - 1;  // the payload starts at the sub-code
      TThingManage::ReadWireItem(item, Data, cursor);
      std::memcpy(r.Equipment[k], item.data(), 49);
      // Moves by the fixed item size, not by the reader's cursor, so the next item's offset does
      // not depend on how much was read.
      p += kWireItem;
    }
    r.VitalityMax = m.U16(p);
    r.Vitality = m.U16(p + 2);
    HpMaxOf(innNo, placeNo) = m.U16(p + 4);
    SpMaxOf(innNo, placeNo) = m.U16(p + 6);
    r.StarLevel = m.U8(p + 8);
    r.ExtraByte = m.U8(p + 9);
    r.BindFlags = m.U8(p + 10);
    const uint32_t countdown = m.U32(p + 11);
    // The message gives time left, the record a tick to compare with: 5000 left at tick 100000
    // becomes 105000. A countdown of 0 stays 0, meaning no time set.
    r.UnbindTime = countdown ? double(character_seams::Ticks()) + countdown : 0;
    std::memcpy(r.Breakthrough, breakthrough.data(), 7);
    at = next;
  }
  if (dropped) Memo1.Add("31/6: " + std::to_string(dropped) + " entries outside the inns dropped");
}

void TINNManage::UpdateVitality(std::string_view Data) {
  TWorldPayload m(Data, false);
  const uint8_t count = m.U8(2);
  if (m.Short("31/14")) return;
  int dropped = 0;
  for (size_t k = 0, at = 3; k < count; ++k, at += 8) {
    // With a count of 3 but bytes for two entries, two are applied and one is logged as missing.
    if (!m.Has(at, 8)) return Memo1.Add("31/14: " + std::to_string(count - k) + " entries missing");
    const int32_t innNo = m.U8(at), placeNo = m.U8(at + 1);
    rInnGeneral* p = Place(innNo, placeNo);
    if (!p) {
      ++dropped;
      // The loop header still moves on by 8 bytes, so a dropped entry does not shift the next.
      continue;
    }
    p->Vitality = m.U16(at + 2);
    HpMaxOf(innNo, placeNo) = m.U16(at + 4);
    SpMaxOf(innNo, placeNo) = m.U16(at + 6);
  }
  if (dropped) Memo1.Add("31/14: " + std::to_string(dropped) + " entries outside the inns dropped");
}

void TINNManage::AddCapacity(std::string_view Data) {
  TWorldPayload m(Data, false);
  // The pairs of inn and added places carry no count; reading goes on while two more bytes are
  // left.
  for (size_t at = 2; m.Has(at, 2); at += 2) {
    rInn* inn = Inn(m.U8(at));
    if (!inn) {
      Memo1.Add("31/15: inn " + std::to_string(m.U8(at)) + " dropped");
      continue;
    }
    // The sum is made as int before the cut, so it cannot wrap at 255: 3 + 255 is 258 and becomes
    // kPlaces.
    inn->Capacity = uint8_t(std::min<int>(inn->Capacity + m.U8(at + 1), kPlaces));
    skill_talk::Box("客棧可存放武將數量增加", 2000);
  }
}

void TINNManage::RevInnFull(std::string_view Data) {
  TWorldPayload m(Data, false);
  const uint8_t inn = m.U8(2);
  const uint8_t full = m.U8(3);
  if (m.Short("31/16") || full != 1) return;
  skill_talk::BoxB5(rtl::Format(B5("客棧 %d 可用空間到達上限！"), int(inn)), 1500);
}

void TINNManage::RevSavePoint(std::string_view Data) {
  TWorldPayload m(Data, false);
  const uint8_t result = m.U8(2);
  if (m.Short("31/19") || result != 0) return;
  skill_talk::Box("您成功紀錄儲存點！", 3000);
}

// The result depends on the argument: 0 searches the inns from last to first and gives an inn
// number, another value gives a place number in that inn. Both use 0 for nothing free.
int32_t TINNManage::FindFreePlace(int32_t InnNo) const {
  if (InnNo == 0) {
    for (int32_t n = kInns; n >= 1; --n)
      if (FindFreePlace(n) != 0) return n;
    return 0;
  }
  const rInn* inn = Inn(InnNo);
  // The bound is kPlaces, not Capacity, so a place beyond the inn's capacity can be returned.
  for (int32_t p = 1; inn && p <= kPlaces; ++p)
    if (inn->Place(p).NpcNo == 0) return p;
  return 0;
}

// Gives the number of the inn, not of the place. NPC number 0 marks an empty place, so it is
// refused rather than found.
int32_t TINNManage::FindStoredGeneral(uint16_t NpcNo) const {
  for (int32_t n = kInns; n >= 1 && NpcNo != 0; --n)
    for (int32_t p = 1; p <= kPlaces; ++p)
      if (Inn(n) && Inn(n)->Place(p).NpcNo == NpcNo) return n;
  return 0;
}

bool TINNManage::CanUseInnExpansion(int32_t CarriedSlot) const {
  const TThing* t = ThingManage ? ThingManage->Carried(CarriedSlot) : nullptr;
  const uint16_t item = t ? t->ItemId() : 0;
  if (item == 0 || !FItem || FItem->RecordIndex(item) == 0) return false;
  // Class and subclass decide, not the item number, so each item of that kind passes.
  if (FItem->ItemClass(item) != kExpansionClass || FItem->ItemSubClass(item) != kExpansionSubClass) return false;
  int total = 0;
  for (int32_t n = 1; n <= kInns; ++n) total += Inn(n) ? Inn(n)->Capacity : 0;
  // Refused with a message once the capacities together reach the full size of all inns, as the
  // item could add nothing.
  if (total >= kInns * kPlaces) {
    skill_talk::BoxB5(rtl::Format(B5("客棧 %d 可用空間到達上限！"), kInns), 1500);
    return false;
  }
  return true;
}

void TINNManage::Clear() {
  for (int32_t n = 1; n <= kInns; ++n)
    if (rInn* inn = Inn(n)) *inn = rInn{};
  // Cleared even without a player, when the loop above finds no inn to reset.
  HpMaxOfInn = {};
  SpMaxOfInn = {};
}
