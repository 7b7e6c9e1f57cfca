/*
 * Keeps the achievement table, watches which achievements the player has not finished, and reports
 * those whose condition is met. Loading groups the records by tag and sub-tag; RebuildJudgeLists
 * then copies the unfinished ones into waiting lists by kind, which must happen before judging can
 * find anything. The Judge methods test one list or all of them and send the ids that are due in
 * one message per list. HandleResult takes the server's answer and puts a refused achievement back
 * on its list.
 */
#include "missions/AchievementMgr.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "missions/AchieveValueRd.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

constexpr const char* kReadError = "Read AchievementData_C.dat Error";
// Achievement ids are 16-bit: more records than that cannot be told apart.
constexpr uint32_t kMaxRecords = 65535;

// Without a player nothing counts as done.
bool Done(const rAchievement& r) {
  return Player && Player->FlagBit(r.DoneFlag);
}

// Writes the low byte first, so 300 becomes 2C 01. HandleResult reads its id in the same order.
void PutWord(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}

}  // namespace

// Tag 3 with sub-tag 12 gives 3012. Sub-tags stay below 1000 because records hold them in one
// byte, so two pairs cannot share a code.
uint32_t MakeCode(uint32_t Tag, uint32_t SubTag) {
  return Tag * 1000 + SubTag;
}

// Returns 1 for a code that names only a tag, 2 for one with a sub-tag as well, and 0 when the tag
// is missing.
int CodeKind(uint32_t Code) {
  const uint32_t tag = CodeTag(Code), sub = CodeSubTag(Code);
  if (tag > 0 && sub == 0) return 1;
  if (tag > 0 && sub > 0) return 2;
  return 0;
}

// Stores a copy of the record at the end of its list and does not sort. An entry added after
// Rebuild is therefore judged first, whatever its Order, until the next Rebuild.
bool JudgeAchieve::Add(uint8_t Kind, const rAchievement& Record) {
  switch (Kind) {
    case 1:
      Money.push_back(Record);
      return true;
    case 2:
      Level.push_back(Record);
      return true;
    case 3:
      // The counter id indexes Counters directly, so an id outside 1..kCounters is refused here.
      if (Record.CounterId < 1 || Record.CounterId > kCounters) return false;
      Counters[size_t(Record.CounterId)].push_back(Record);
      return true;
    case 4:
      Total.push_back(Record);
      return true;
    default:
      return false;
  }
}

void JudgeAchieve::Clear() {
  for (auto& list : Counters) list.clear();
  Money.clear();
  Level.clear();
  Total.clear();
}

void JudgeAchieve::Rebuild(const std::vector<AchievementObj>& Objects) {
  // A repeated flag load must not leave an achievement waiting twice.
  Clear();
  for (const AchievementObj& o : Objects)
    for (const rAchievement& r : o.Records)
      if (!Done(r)) Add(r.Kind, r);
  // Sorts the highest Order to the front because JudgeList walks from the back: orders 3, 1, 2
  // become 3, 2, 1 and are judged as 1, 2, 3.
  const auto byOrder = [](const rAchievement& a, const rAchievement& b) { return a.Order > b.Order; };
  for (auto& list : Counters) std::stable_sort(list.begin(), list.end(), byOrder);
  for (auto* list : {&Money, &Level, &Total}) std::stable_sort(list->begin(), list->end(), byOrder);
}

void AchievementMgr::LoadDataFile(const std::string& folder) {
  const TTableFile file = ReadTableFile(folder, "Data\\AchievementData_C.dat");
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + kReadError);
    return;
  }
  if (file.status == TTableFile::Status::Read) LoadFromBytes(file.bytes);
}

void AchievementMgr::LoadFromBytes(std::string_view file) {
  TPlainRecordFile plain(rAchievement::kSize, kMaxRecords);
  plain.Read(file, kReadError);
  // One entry more than there are records, so that ids 1..Count can be used as indexes. Code 0
  // marks an id without an achievement.
  IdToCode.assign(size_t(plain.Count()) + 1, 0);
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const rAchievement r = rAchievement::Read(plain.Record(i));
    // A record with an id above the record count still joins its object but gets no code, so
    // HandleResult cannot find it by id.
    if (AddRecord(r) && r.Id <= plain.Count()) IdToCode[r.Id] = MakeCode(r.Tag, r.SubTag);
  }
}

bool AchievementMgr::AddRecord(const rAchievement& Record) {
  // Zero in any of the three is refused, which keeps code 0 free to mean "none".
  if (Record.Id == 0 || Record.Tag == 0 || Record.SubTag == 0) return false;
  for (AchievementObj& o : Objects) {
    if (o.Tag == Record.Tag && o.SubTag == Record.SubTag) {
      o.Records.push_back(Record);
      return true;
    }
  }
  Objects.push_back({Record.Tag, Record.SubTag, {Record}});
  return true;
}

// The pointer leads into Objects, so adding records can make it invalid; use it at once and do not
// store it.
const AchievementObj* AchievementMgr::FindObject(uint8_t Tag, uint8_t SubTag) const {
  for (const AchievementObj& o : Objects)
    if (o.Tag == Tag && o.SubTag == SubTag) return &o;
  return nullptr;
}

const std::vector<rAchievement>* AchievementMgr::FindList(uint8_t Tag, uint8_t SubTag) const {
  const AchievementObj* o = FindObject(Tag, SubTag);
  return o ? &o->Records : nullptr;
}

const std::vector<rAchievement>* AchievementMgr::FindListByCode(uint32_t Code) const {
  const uint32_t tag = CodeTag(Code), sub = CodeSubTag(Code);
  // Checked before the casts, since a tag of 257 would otherwise narrow to 1 and find the wrong
  // list.
  if (tag > 255 || sub > 255) return nullptr;
  return FindList(uint8_t(tag), uint8_t(sub));
}

void AchievementMgr::RebuildJudgeLists() {
  Judge.Rebuild(Objects);
}

void AchievementMgr::JudgeAll() {
  for (int id = 1; id <= JudgeAchieve::kCounters; ++id) JudgeList(Judge.Counters[size_t(id)]);
  JudgeList(Judge.Money);
  JudgeList(Judge.Level);
  JudgeList(Judge.Total);
}

void AchievementMgr::JudgeMoney() {
  JudgeList(Judge.Money);
}

void AchievementMgr::JudgeLevel() {
  JudgeList(Judge.Level);
}

void AchievementMgr::JudgeTotalValue() {
  JudgeList(Judge.Total);
}

void AchievementMgr::JudgeCounter(uint16_t CounterId) {
  if (CounterId == 0 || CounterId > JudgeAchieve::kCounters) return;
  JudgeList(Judge.Counters[CounterId]);
}

void AchievementMgr::JudgeList(std::vector<rAchievement>& List) {
  // From the last entry: after the sort that is the lowest Order first.
  std::string ids;
  uint16_t count = 0;
  for (size_t i = List.size(); i-- > 0;) {
    const rAchievement& r = List[i];
    // An entry can be finished after the lists were built, so the flag is asked again here. Such
    // an entry stays on the list and is skipped until the next rebuild.
    if (r.Id == 0 || Done(r) || !CheckCondition(r)) continue;
    PutWord(ids, r.Id);
    ++count;
    // Taking the entry off keeps a later judging from reporting it again while the answer is
    // outstanding. Walking backwards makes this possible, as only entries already visited move.
    // The reference r is invalid from here on, so its id had to be written first.
    List.erase(List.begin() + std::ptrdiff_t(i));
  }
  if (count == 0) return;
  Pending.clear();
  // The count goes before the ids: achievements 5 and 300 are sent as 02 00 05 00 2C 01.
  PutWord(Pending, count);
  Pending += ids;
  Send(6);
}

// Sends a bare id with no count in front, unlike the list that JudgeList sends.
void AchievementMgr::RequestReward(uint16_t Id) {
  if (Id == 0) return;
  Pending.clear();
  PutWord(Pending, Id);
  Send(7);
}

void AchievementMgr::Send(uint8_t SubCode) {
  if (!FConnect) return;
  // SedMsg gets only the codes, so the message body has to be in the mission state before the
  // call.
  FConnect->State.Mission.AchievementText = Pending;
  FConnect->SedMsg(89, SubCode);
}

void AchievementMgr::HandleResult(std::string_view Payload) {
  // The bytes read below go up to index 4, so five is the least that can be decoded.
  if (Payload.size() < 5) {
    Memo1.Add("89/255: " + std::to_string(Payload.size()) + " bytes, dropped");
    return;
  }
  const auto byte = [Payload](size_t at) { return uint8_t(Payload[at]); };
  const uint8_t which = byte(1), result = byte(2);
  const uint16_t id = uint16_t(byte(3) | byte(4) << 8);
  // Result 0 is success for both kinds of answer; there is nothing to put back and only the panels
  // need refreshing.
  if (result == 0 && (which == 1 || which == 2)) {
    if (RefreshPanels) RefreshPanels();
    return;
  }
  if (which == 2 && result == 2) {
    character_seams::Call(character_seams::HudHooks.MessageBox, B5("身上空間不足"), 2000u);
    return;
  }
  // From here on only a refused achievement report (1) matters. The id is checked against IdToCode
  // because it comes from the message.
  if (which != 1 || id == 0 || id >= IdToCode.size()) return;
  const std::vector<rAchievement>* list = FindListByCode(IdToCode[id]);
  if (!list) return;
  for (const rAchievement& r : *list) {
    if (r.Id == id) {
      // Back on its waiting list, the achievement is tested and reported again the next time that
      // list is judged.
      Judge.Add(r.Kind, r);
      return;
    }
  }
}
