/*
 * Loads the five stage challenge files and answers lookups by boss, stage and talk line. Bosses
 * are stored at their own id, while stages form a list that is searched by number, with the talk
 * lines kept inside their stage. The order of loading matters: behaviours attach only to bosses
 * already loaded, and talks only to stages already known. Each loader reads a whole record, checks
 * the reader once and stores the record only then, so a record cut in the middle is dropped.
 */
#include "tables/NewBossMgr.h"

#include "runtime/Big5Text.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"
#include "tables/TextRecordReader.h"

namespace {

constexpr const char* kShortFile = "Read beyond end of file";

void Cut(const char* File) {
  ShowTableMessage(std::string(kShortFile) + "Read \\Data\\" + File + " Error");
}

// All five entries are read even when some are empty, because the fields after the list start
// behind the fifth. A Value of 0x00050000 counts as empty, since its low 16 bits are 0.
std::vector<RD_NBListEntry> List(TTextRecordReader& r) {
  std::vector<RD_NBListEntry> list;
  for (int i = 0; i < 5; ++i) {
    RD_NBListEntry e;
    e.Value = r.I32();
    e.Key = r.U16();
    e.Extra = r.U8();
    // An entry whose first 16 bits are 0 is empty, whatever follows it.
    if ((e.Value & 0xFFFF) != 0) list.push_back(e);
  }
  return list;
}

}  // namespace

TNewBossMgr::TNewBossMgr(const std::string& ProgramFolder) {
  // An empty folder gives an empty manager, which can then be filled through the Load methods
  // directly.
  if (ProgramFolder.empty()) return;
  const auto load = [&](const char* Name, void (TNewBossMgr::*Load)(std::string_view)) {
    const TTableFile f = ReadTableFile(ProgramFolder, std::string("Data\\") + Name);
    if (f.status == TTableFile::Status::Read) (this->*Load)(f.bytes);
    if (f.status == TTableFile::Status::Failed) ShowTableMessage(f.error + "Read \\Data\\" + Name + " Error");
  };
  load("NewBoss_C.dat", &TNewBossMgr::LoadBosses);
  load("NewBossBehavior_C.dat", &TNewBossMgr::LoadBehaviours);
  load("NewBossLevel_C.dat", &TNewBossMgr::LoadLevels);
  load("NewBossPosition_C.dat", &TNewBossMgr::LoadPositions);
  load("NewBossTalk_C.dat", &TNewBossMgr::LoadTalks);
}

void TNewBossMgr::LoadBosses(std::string_view File) {
  TTextRecordReader r(File);
  const int32_t n = r.Count();
  for (int32_t i = 0; i < n && r.Ok(); ++i) {
    RD_NBInfo b;
    b.Id = r.U16();
    b.FieldA = r.U16();
    // Read and thrown away to reach the next field; the same goes for the two reads after
    // FieldsGJ.
    r.U8();
    b.FieldB = r.U16();
    b.FieldC = r.I32();
    b.FieldD = r.I32();
    b.FieldE = r.U16();
    b.FieldF = r.U16();
    for (uint16_t& f : b.FieldsGJ) f = r.U16();
    r.U16();
    r.U16();
    b.FirstList = List(r);
    b.SecondList = List(r);
    if (!r.Ok()) return Cut("NewBoss_C.dat");
    // Ids outside 1..3000 have no place in Bosses. The record has been read in full by now, so the
    // reader already stands at the next one.
    if (b.Id == 0 || b.Id > kBosses) continue;
    b.Loaded = true;
    // Replaces the whole entry, so a later record with the same id wins and any behaviour set
    // earlier is lost.
    Bosses[b.Id] = std::move(b);
  }
}

void TNewBossMgr::LoadBehaviours(std::string_view File) {
  TTextRecordReader r(File);
  const int32_t n = r.Count();
  for (int32_t i = 0; i < n && r.Ok(); ++i) {
    const uint16_t id = r.U16();
    const uint8_t behaviour = r.U8();
    std::array<uint16_t, 10> values{};
    for (uint16_t& v : values) v = r.U16();
    if (!r.Ok()) return Cut("NewBossBehavior_C.dat");
    if (behaviour == 0 || id == 0 || id > kBosses || !Bosses[id].Loaded) continue;
    Bosses[id].Behaviour = behaviour;
    Bosses[id].BehaviourValues = values;
  }
}

void TNewBossMgr::LoadLevels(std::string_view File) {
  TTextRecordReader r(File);
  const int32_t n = r.Count();
  for (int32_t i = 0; i < n && r.Ok(); ++i) {
    std::array<uint8_t, 11> level{};
    for (uint8_t& b : level) b = r.U8();
    if (!r.Ok()) return Cut("NewBossLevel_C.dat");
    // The row is the record's position in the file, not a value in it: the first record becomes
    // Levels[0], the eleventh Levels[10].
    if (size_t(i) < kLevels) Levels[size_t(i)] = level;  // further records are read over
  }
}

void TNewBossMgr::LoadPositions(std::string_view File) {
  TTextRecordReader r(File);
  const int32_t n = r.Count();
  for (int32_t i = 0; i < n && r.Ok(); ++i) {
    RD_NBStageInfo s;
    s.StageNo = r.U16();
    for (uint16_t& b : s.BossAtPosition) b = r.U16();
    if (!r.Ok()) return Cut("NewBossPosition_C.dat");
    if (FindStageInfo(s.StageNo)) continue;  // the first record of a stage counts
    Stages.push_back(std::move(s));
  }
}

void TNewBossMgr::LoadTalks(std::string_view File) {
  TTextRecordReader r(File);
  const int32_t n = r.Count();
  for (int32_t i = 0; i < n && r.Ok(); ++i) {
    const uint16_t stage = r.U16();
    RD_NBTalk t;
    t.TalkId = r.U16();
    t.SpeakerNpc = r.U16();
    t.Text = r.Text();
    if (!r.Ok()) return Cut("NewBossTalk_C.dat");
    // The cast is sound because Stages is not const in this method. Talks for an unknown stage are
    // read and dropped.
    if (auto* s = const_cast<RD_NBStageInfo*>(FindStageInfo(stage))) s->Talks.push_back(std::move(t));
  }
}

// The pointer leads into Stages, so a later LoadPositions that adds a stage can leave it dangling.
const RD_NBStageInfo* TNewBossMgr::FindStageInfo(uint16_t StageNo) const {
  if (StageNo == 0) return nullptr;
  const RD_NBStageInfo* found = nullptr;
  for (const RD_NBStageInfo& s : Stages)
    if (s.StageNo == StageNo) found = &s;
  return found;
}

const RD_NBTalk* TNewBossMgr::FindTalk(uint16_t StageNo, uint16_t TalkId) const {
  const RD_NBStageInfo* s = FindStageInfo(StageNo);
  if (!s) return nullptr;
  for (const RD_NBTalk& t : s->Talks)
    if (t.TalkId == TalkId) return &t;
  return nullptr;
}

const RD_NBInfo* TNewBossMgr::GetBossInfo(uint16_t BossId) const {
  if (BossId == 0 || BossId > kBosses || !Bosses[BossId].Loaded) return nullptr;
  return &Bosses[BossId];
}
