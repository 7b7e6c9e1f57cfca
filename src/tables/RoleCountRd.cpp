/*
 * Loads the role counter definitions and answers questions about limits, names and resets, and
 * also turns a gain message into a notice. LoadFromBytes puts the records in slots from 1 and
 * fills index_ from counter id to slot; the lookups then go through GetRecord. Ids are also
 * grouped by reset kind, so that ResetKind need not walk the whole table.
 */
#include "tables/RoleCountRd.h"

#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"
#include "tables/TextDataManager.h"
#include "widgets/CY_MsgFlash.h"

namespace {
constexpr const char* kReadError = "Read RoleCount_Info_C.dat Error";

uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Long(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
// Bytes past the end read as 0, so a short payload needs no length checks in ShowGain.
uint8_t ByteAt(std::string_view s, size_t at) {
  return at < s.size() ? static_cast<uint8_t>(s[at]) : 0;
}
uint16_t WordAt(std::string_view s, size_t at) {
  return static_cast<uint16_t>(ByteAt(s, at) | ByteAt(s, at + 1) << 8);
}
}  // namespace

TRoleCountRd::TRoleCountRd() : records_(kMaxCounters + 1), index_(65536, 0) {}

void TRoleCountRd::LoadDataFile(const std::string& folder) {
  const TTableFile file = ReadTableFile(folder, "Data\\RoleCount_Info_C.dat");
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + kReadError);
    return;
  }
  if (file.status == TTableFile::Status::Read) LoadFromBytes(file.bytes);
}

void TRoleCountRd::LoadFromBytes(std::string_view file) {
  // Counters beyond the 4000 the player keeps values for are dropped.
  TPlainRecordFile plain(kRecordSize, kMaxCounters);
  plain.Read(file, kReadError);
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    rRoleCount& r = records_[i + 1];
    r = {Word(p), Long(p + 2), Long(p + 6), p[10], Word(p + 11)};
    // Kinds 1 to 3 go to Kinds[0] to Kinds[2]; a counter of another kind is stored but joins no
    // group.
    if (r.ResetKind >= 1 && r.ResetKind <= 3) {
      TRoleCountKind& kind = Kinds[r.ResetKind - 1];
      kind.Ids.push_back(r.Id);
      kind.Count = static_cast<uint32_t>(kind.Ids.size());
    }
  }
  Count = plain.Count();
  for (uint32_t slot = 0; slot <= kMaxCounters; ++slot) {
    // When an id occurs twice, the later slot wins.
    if (records_[slot].Id != 0) index_[records_[slot].Id] = static_cast<uint16_t>(slot);
  }
}

rRoleCount TRoleCountRd::GetRecord(uint16_t id) const {
  // An id without an entry maps to slot 0, which the loader does not fill; callers recognise it by
  // Id 0.
  const uint16_t slot = index_[id];
  if (slot > Count) return {};
  return records_[slot];
}

bool TRoleCountRd::WithinLimit(uint16_t id, int64_t value) const {
  const uint32_t limit = GetRecord(id).Limit;
  // A limit of 0 means no limit of its own, only the largest signed 32-bit value. A limit of 50
  // accepts 50 and refuses 51.
  return value <= (limit == 0 ? int64_t{2147483647} : int64_t{limit});
}

uint32_t TRoleCountRd::CounterLimit(uint16_t id) const {
  const rRoleCount r = GetRecord(id);
  return r.Id == 0 ? 0 : r.Limit;
}

std::string TRoleCountRd::CounterName(uint16_t id) const {
  const rRoleCount r = GetRecord(id);
  return r.Id == 0 ? std::string() : GetGameText(r.TextId);
}

void TRoleCountRd::ResetKind(int kind, std::span<int32_t> values) const {
  if (kind < 1 || kind > 3) return;
  for (uint16_t id : Kinds[static_cast<size_t>(kind - 1)].Ids) {
    // values is indexed by counter id, not by slot, so ids beyond its end are passed over.
    if (!IsValidId(id) || id >= values.size()) continue;
    // An id listed with kind 1 and again with kind 2 sits in both groups, but its record is the
    // later one, so only a reset of kind 2 clears it.
    if (GetRecord(id).ResetKind == kind) values[id] = 0;
  }
}

// Byte 1 is the kind, bytes 2 and 3 the id, bytes 4 and 5 the amount, low byte first: 34 12 is id
// 0x1234. Kinds 1 and 2 name a counter, kind 3 an item. The result is empty when nothing applies.
std::string TRoleCountRd::ShowGain(std::string_view payload) const {
  const uint8_t kind = ByteAt(payload, 1);
  const uint16_t id = WordAt(payload, 2);
  const uint16_t amount = WordAt(payload, 4);
  std::string notice;
  if (kind == 1 || kind == 2) {
    // Format prints nothing for a directive without an argument, so a template never reads further.
    notice = rtl::Format(GetGameText(kind == 1 ? 4509 : 4510), CounterName(id), amount);
  } else if (kind == 3 && FItem && id != 0 && FItem->RecordIndex(id) != 0) {
    const uint16_t code = FItem->Records.Word(FItem->RecordIndex(id), 33);
    // The code is passed on as one byte, so larger values must be stopped here.
    if (code >= 1 && code <= 255) {
      const std::string effect =
          RoleCountHooks.EffectKindName ? RoleCountHooks.EffectKindName(static_cast<uint8_t>(code)) : "";
      const uint8_t flags = FItem->RestrictFlags(id);
      // Either bit selects the wording for the general in battle; otherwise the player's name is
      // used.
      if ((flags & 0x08) != 0 || (flags & 0x80) != 0) {
        notice = rtl::Format(B5("出戰武將 %s 提升 %d 點"), effect, amount);
      } else {
        const std::string player = RoleCountHooks.PlayerName ? RoleCountHooks.PlayerName() : "";
        notice = rtl::Format(B5("%s %s 提升 %d 點"), player, effect, amount);
      }
    }
  }
  // The notice is returned even when there is no MsgFlash to show it.
  if (!notice.empty() && MsgFlash) MsgFlash->AddMessage(notice, 16, 0, 0xFFFFFF);
  return notice;
}
