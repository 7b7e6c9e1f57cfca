// Family 39: the army's economy, board, relations and war declaration.

#include "army/ArmySeams.h"
#include "army/ArmyText.h"
#include "army/CY_Organ.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "tables/FTaboo.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

namespace as = army_seams;

// Gives 0 while there is no Player. Zero also marks an empty member slot, so callers must rule it
// out before they match ids.
int32_t OwnId() {
  return Player ? Player->Id : 0;
}

void Notice(const char* Utf8, int Ms) {
  ShowNotice(B5(Utf8), Ms);
}

// One memo line for an index outside its range.
void OutOfRange(const char* What, int Index) {
  Memo1.Add(std::string(What) + ": index " + std::to_string(Index) + " out of range, skipped");
}

}  // namespace

// Looks the code up in the table and shows its text; a code that is not listed shows nothing. Code
// 18 is handled apart because the player's own figure speaks it in the dialog box.
void TCY_OrganManage::ReceiveActionResult(std::string_view Payload) {
  static const std::pair<uint8_t, const char*> kTexts[] = {{1, "已在其他軍團中"},
                                                           {2, "軍團某職位已滿"},
                                                           {3, "軍團不存在"},
                                                           {4, "己無空間可放置團員"},
                                                           {5, "無法讓位給會員"},
                                                           {6, "無法讓位給副軍團長"},
                                                           {7, "該玩家官階不足,無法讓位"},
                                                           {8, "該玩家不在線上"},
                                                           {9, "對方不願意當副軍團長"},
                                                           {10, "對方無回應"},
                                                           {11, "對方不願意當軍團長"},
                                                           {12, " 答應擔任副軍團長"},
                                                           {13, "金錢不足,捐獻失敗"},
                                                           {14, "數量不足,捐獻失敗"},
                                                           {15, "物資已滿"},
                                                           {16, "該物品不可捐獻"},
                                                           {17, "貢獻度滿了"},
                                                           {19, "等級不夠,無法生產"},
                                                           {20, "請加入軍團才可以執行生產"},
                                                           {21, "你己被禁止上傳團徽"},
                                                           {22, "對方忙碌中"},
                                                           {23, "身上物己滿,無法放置"},
                                                           {24, "需為大型城池才可製作"},
                                                           {25, "只有軍團長才可製作"},
                                                           {26, "貢獻度不足"},
                                                           {100, "權限不足,無法製造"},
                                                           {101, "物資不足,停止製造"},
                                                           {255, "無法使用該功能"}};
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  if (r.Short("39/15")) return;
  if (result == 18) {
    if (!DialogBox || !Player) return;
    TSpeaker speaker;
    speaker.Id = Player->Id;
    speaker.Kind = 1;
    speaker.Name = Player->Name;
    DialogBox->SetSpeaker(&speaker, false, true);
    DialogBox->ShowText(B5("啊!還沒有裝備鋤頭 ......"), 0, true, false);
    return;
  }
  for (const auto& [code, text] : kTexts)
    if (code == result) return Notice(text, 1200);
}

// A count byte is followed by pairs of five bytes, a kind and a 32-bit value. Pair 2 starts at 3 +
// 2 * 5 = 13. A missing pair ends the loop, while a kind outside 1..6 skips just that pair; the
// values stored before either case stay.
void TCY_OrganManage::ReceiveResources(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t n = r.U8(2);
  if (r.Short("39/21")) return;
  for (int i = 0; i < n; ++i) {
    const size_t at = 3 + size_t(i) * 5;
    if (!r.Has(at, 5)) {
      Memo1.Add("39/21: fewer pairs than the count says");
      break;
    }
    const uint8_t k = r.U8(at);
    const int32_t value = r.I32(at + 1);
    if (k >= 1 && k <= 6)
      Resources[k] = value;
    else
      OutOfRange("39/21", k);
  }
}

void TCY_OrganManage::ReceiveDonateResult(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  if (r.Short("39/22")) return;
  if (result == 0) Notice("捐獻成功", 1200);
  if (result == 1) Notice("捐獻失敗", 1200);
}

// Updates the contribution of one member. A flag other than 1 is ignored, and so is id 0, which
// would otherwise match empty slots.
void TCY_OrganManage::ReceiveContribution(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t flag = r.U8(6);
  const int32_t value = r.I32(7);
  if (r.Short("39/23") || flag != 1 || id == 0) return;
  // The table counts from 1, and the clamp keeps the loop inside it whatever the member count
  // says.
  const int32_t last = std::min<int32_t>(OrgMemberCount, kOrgMembers);
  for (int i = 1; i <= last; ++i)
    if (OrgMembers[size_t(i)].PlayerId == id) OrgMembers[size_t(i)].Contribution = value;
  if (TabShown(1)) Window->RefreshMemberList();
}

// Sets or clears one of a member's five command duties. The table is updated for whichever member
// is named, but the notice is for the local player alone, and not when that player holds one of
// the four offices.
void TCY_OrganManage::ReceiveCommandDuty(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const int32_t id = r.I32(3);
  const bool granted = r.U8(7) == 1;
  if (r.Short("39/24")) return;
  if (k < 1 || k > 5) return OutOfRange("39/24", k);
  const int32_t last = std::min<int32_t>(OrgMemberCount, kOrgMembers);
  bool found = false;
  // The test on id sits in the loop condition, so id 0 leaves found false and the method ends
  // without a notice.
  for (int i = 1; i <= last && id != 0; ++i)
    if (OrgMembers[size_t(i)].PlayerId == id) {
      OrgMembers[size_t(i)].Commands[k] = granted ? 1 : 0;
      found = true;
    }
  if (!found || id != OwnId()) return;
  // Officers 1 to 4 (the leader and three vice-leaders) get the table change without a notice.
  for (int o = 1; o <= 4; ++o)
    if (OfficerIds[size_t(o)] == id) return;
  static const char* const kGranted[] = {
      "", "你具有監工的職權", "你可帶領輕步兵", "你可帶領勁裝兵", "你可帶領重鎧兵", "你可帶領強甲兵"};
  if (granted)
    Notice(kGranted[k], 5000);
  else
    Notice(k == 1 ? "解除監工的職務" : "你被解除帶領士兵", 5000);
}

void TCY_OrganManage::ReceiveSpareValue(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const int32_t value = r.I32(3);
  if (r.Short("39/26")) return;
  // Index 0 is refused along with anything above 4, as the values are numbered from 1.
  if (k < 1 || k > 4) return OutOfRange("39/26", k);
  SpareValues[k] = value;
}

void TCY_OrganManage::ReceiveBankWeapon(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const int32_t value = r.I32(3);
  if (r.Short("39/27")) return;
  if (k < 1 || k > 7) return OutOfRange("39/27", k);
  BankWeapons[k] = value;
}

// The job number is taken over even when it is outside 1..5, and then no progress is stored.
// ReceiveProductionWork is stricter and changes nothing for such a number.
void TCY_OrganManage::ReceiveProductionState(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const uint32_t progress = r.U32(3);
  if (r.Short("39/50") || !Player) return;
  Player->ProductionJob = k;
  if (k >= 1 && k <= 5) ProductionProgress[k] = progress;
}

// Starts a spell of work: it records the job, its progress and level, stamps the start tick, and
// picks the length of the pose. All checks come before the first store, so a refused message
// leaves the running job as it was.
void TCY_OrganManage::ReceiveProductionWork(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const uint32_t progress = r.U32(3);
  const uint16_t level = r.U16(7);
  if (r.Short("39/51") || !Player) return;
  if (k < 1 || k > 5) return OutOfRange("39/51", k);
  Player->ProductionJob = k;
  ProductionProgress[k] = progress;
  // The level arrives as 16 bits but its low byte alone is kept, so 0x0103 is stored as 3.
  ProductionLevel[k] = uint8_t(level & 0xFF);
  ProductionStartTick = platform::GetTickCount();
  // In a city (its main or war scene) the work pose is shorter.
  const bool city = k != 5 && as::Ask(as::ShellHooks.IsCityScene, false, Player->MapNo);
  // Tick counts are in milliseconds, so this is five minutes in a city and ten elsewhere.
  ProductionPoseMs = city ? 300000 : 600000;
  Player->StartPose(k == 3 ? 42 : 34);
}

void TCY_OrganManage::ReceiveFacilityLevel(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const uint8_t level = r.U8(3);
  if (r.Short("39/61")) return;
  if (k < 1 || k > 6) return OutOfRange("39/61", k);
  Facilities[k] = level;
  // Pages 0 and 3 are both redrawn for a facility change; on another page the stored level waits
  // for the next redraw.
  if (TabShown(0) || TabShown(3)) Window->RefreshPage();
}

// Stores the policy and redraws in any case, but announces it only as a change from a known value.
// Going from 0 to 3 is silent, since 0 counts as not yet received; 3 to 5 writes a line to the
// army chat; 5 to 5 is silent again.
void TCY_OrganManage::ReceivePolicy(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const uint8_t value = r.U8(3);
  if (r.Short("39/68")) return;
  if (k < 1 || k > 6) return OutOfRange("39/68", k);
  // The old value has to be read before the store, or the comparison below would find no change.
  const uint8_t old = Policies[k];
  Policies[k] = value;
  if (TabShown(3)) Window->RefreshPage();
  as::Run(as::WindowHooks.RefreshArmyShop);
  if (old == 0 || old == value) return;
  ArmyLine(rtl::Format(B5("內政 %s 調整為 %d "), PolicyName(k), int32_t{value}));
  as::Run(as::WindowHooks.RefreshArmySkillLevelUp);
}

void TCY_OrganManage::ReceiveAttribute(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const uint16_t value = r.U16(3);
  if (r.Short("39/69")) return;
  if (k < 1 || k > 6) return OutOfRange("39/69", k);
  Attributes[k] = value;
}

void TCY_OrganManage::ReceiveBuildProgress(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t facility = r.U8(2);
  const int32_t remaining = r.I32(3);
  if (r.Short("39/70")) return;
  BuildingFacility = facility;
  BuildRemaining = remaining;
  // The tick belongs to BuildRemaining: it records when that figure was valid, so the two must be
  // set together.
  BuildTick = platform::GetTickCount();
  if (TabShown(3)) Window->RefreshPage();
}

// Adds a post to the first free slot. The header is a 4-byte poster id at 2 and an 8-byte date at
// 6, so the text starts at 14 and runs to the end of the message. A full board drops the post.
void TCY_OrganManage::ReceiveBoardPost(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t poster = r.I32(2);
  const double when = r.Date(6);
  if (r.Short("39/71")) return;
  // The text is cut to its limit first, so the word mask works on what will really be shown.
  std::string text = army_text::CutBig5(r.From(14), 60);
  if (FTaboo) text = FTaboo->MaskTabooWords(text);
  const std::string name = MemberNameOf(poster);
  for (int i = 1; i <= kBoardSlots; ++i) {
    const rAmryBoardRd& b = Board[size_t(i)];
    // The same poster, name and time mean the post is already on the board, and a repeated message
    // adds no second copy. The text is not compared.
    if (b.PosterId == poster && b.PosterName == name && b.PostedAt == when) return;
  }
  for (int i = 1; i <= kBoardSlots; ++i) {
    rAmryBoardRd& b = Board[size_t(i)];
    // A poster id of 0 marks a free slot.
    if (b.PosterId != 0) continue;
    b = {i, poster, name, when, text};
    SortBoard();
    if (TabShown(7)) Window->RefreshPage();
    return;
  }
}

void TCY_OrganManage::ReceiveBoardDelete(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  if (r.Short("39/72")) return;
  if (k < 1 || k > kBoardSlots) return OutOfRange("39/72", k);
  // Closes the gap by moving the later posts down one place. Deleting post 3 puts post 4 in slot
  // 3, and its Index must be rewritten to 3 because the copy brings the old number along.
  for (int i = k; i < kBoardSlots; ++i) {
    Board[size_t(i)] = Board[size_t(i + 1)];
    Board[size_t(i)].Index = i;
  }
  // The last slot has no successor to copy from, so it is emptied by hand; without this the last
  // post would stand there twice.
  Board[kBoardSlots] = {};
  SortBoard();
  if (TabShown(7)) Window->RefreshPage();
}

void TCY_OrganManage::ReceiveScale(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t scale = r.U8(2);
  if (r.Short("39/73") || scale == Scale) return;
  // Compared before Scale is overwritten, because the direction decides which text is used. An
  // unchanged scale has already returned above without a line.
  const bool grew = scale > Scale;
  Scale = scale;
  ArmyLine(rtl::Format(B5(grew ? "規模提升為:%d" : "規模下降為:%d"), int32_t{scale}));
}

void TCY_OrganManage::ReceiveSkillLevel(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t k = r.U8(2);
  const uint8_t level = r.U8(3);
  if (r.Short("39/75")) return;
  if (k < 1 || k > 20) return OutOfRange("39/75", k);
  Skills[k] = level;
  if (TabShown(5)) Window->RefreshPage();
}

void TCY_OrganManage::ReceiveResearch(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t skill = r.U8(2);
  const int32_t remaining = r.I32(3);
  if (r.Short("39/76")) return;
  ResearchingSkill = skill;
  ResearchRemaining = remaining;
  ResearchTick = platform::GetTickCount();
  if (TabShown(5)) Window->RefreshPage();
}

// Replaces the list of relations. It is cleared before the count is checked, so a message too
// short to hold a count leaves it empty.
void TCY_OrganManage::ReceiveRelations(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  Relations.clear();
  const uint16_t n = r.U16(2);
  if (r.Short("39/77")) return;
  size_t at = 4;
  for (int i = 0; i < n; ++i) {
    rAllyInfo a;
    a.ArmyId = r.U32(at);
    a.Relation = r.U8(at + 4);
    a.ArmyScale = r.U8(at + 5);
    // The names follow six fixed bytes: a 4-byte id, the relation and the scale. Both reads move
    // this offset on, and it becomes the start of the next entry once the whole entry has been
    // read.
    size_t name = at + 6;
    std::string armyName, leader;
    if (r.Failed() || !r.ReadName(name, armyName) || !r.ReadName(name, leader)) {
      Memo1.Add("39/77: fewer relations than the count says");
      break;
    }
    a.ArmyName = army_text::CutBig5(armyName, 14);
    a.LeaderName = leader;
    Relations.push_back(std::move(a));
    at = name;
  }
  if (TabShown(6)) Window->RefreshPage();
}

void TCY_OrganManage::ReceiveWarDeclaration(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t state = r.U8(2);
  const uint8_t phase = r.U8(3);
  const uint16_t line = r.U16(4);
  const uint32_t rival = r.U32(6);
  if (r.Short("39/81")) return;
  // The record is reset first, so nothing from an earlier declaration remains in fields this
  // message does not set.
  WarDeclaration = {};
  WarDeclaration.DeclState = state;
  WarDeclaration.DeclPhase = phase;
  WarDeclaration.WarLine = line;
  WarDeclaration.RivalArmyId = rival;
  // The message carries just the rival's id; the name and scale are looked up from it.
  WarDeclaration.RivalArmyName = RelationArmyName(rival);
  WarDeclaration.RivalScale = ScaleOf(rival);
  // Comes after the record is complete, so the notice is marked for the new declaration and not
  // for the previous one.
  MarkDeclarationNotice();
  if (TabShown(6)) Window->RefreshPage();
}

void TCY_OrganManage::ReceiveBoardClear() {
  // Both arrays are emptied together, so the view by time keeps no posts that the board has lost.
  Board.fill({});
  BoardByTime.fill({});
  if (TabShown(7)) Window->RefreshPage();
}

void TCY_OrganManage::ReceiveTroops(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  std::array<int32_t, 16> values{};
  // Fifteen 32-bit values follow from offset 2, with value 15 at 2 + 4 * 14 = 58. They are read
  // into a local array, so a message that is too short leaves Troops untouched. Element 0 is
  // unused and stays 0.
  for (int k = 1; k <= 15; ++k) values[size_t(k)] = r.I32(2 + 4 * size_t(k - 1));
  if (r.Short("39/91")) return;
  Troops = values;
}

void TCY_OrganManage::ReceiveWeapons(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  std::array<int32_t, 11> values{};
  // Works like the troop counts with ten values, the last one at 2 + 4 * 9 = 38, and Weapons is
  // replaced as a whole or not at all.
  for (int k = 1; k <= 10; ++k) values[size_t(k)] = r.I32(2 + 4 * size_t(k - 1));
  if (r.Short("39/92")) return;
  Weapons = values;
}

void TCY_OrganManage::ReceiveSiegeReward(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t bonus = r.I32(2);
  if (r.Short("39/96")) return;
  // Kept even while the window is hidden; the window is told directly only when it is shown.
  SiegeExpBonus = bonus;
  if (WindowShown()) {
    Window->SetSiegeReward(bonus);
    Window->RefreshPage();
  }
}
