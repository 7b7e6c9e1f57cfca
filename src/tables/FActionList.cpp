/*
 * Inflates a server message into one fixed block of 545-byte records and decodes a field from its
 * byte offset each time it is asked for. LoadTable fills the block; until it succeeds, and after
 * each refusal, the block is zeroed and the readers give zeros and empty strings. The readers go
 * through Record, which turns a number into a pointer and sends numbers out of range to a shared
 * zero record. PackRecord and PackMessage write the same layout, so an offset changed in a reader
 * must change there too.
 */
#include "tables/FActionList.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "tables/TableFile.h"

namespace {

constexpr size_t kHeader = 7;  // sub-code, count (16), stream length (32)
constexpr uint16_t kMaxCount = 300;

// Little-endian. The bytes are widened to unsigned before shifting, because a promoted int shifted
// by 24 would run into the sign bit.
int32_t I32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// A two-digit part of a time, 0 when it is no number.
int TimePart(std::string_view Text) {
  if (Text.empty()) return 0;
  int value = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string TwoDigits(int Value) {
  return (Value < 10 ? "0" : "") + std::to_string(Value);
}

// Writes a length byte at At and the text after it, cut to MaxLength. Exactly n bytes replace n
// bytes, so the record keeps its size and later offsets stay valid.
void PutShort(std::string& Record, size_t At, const std::string& Text, size_t MaxLength) {
  const size_t n = std::min(Text.size(), MaxLength);
  Record[At] = char(n);
  Record.replace(At + 1, n, Text.substr(0, n));
}

template <typename T>
void PutLe(std::string& Record, size_t At, T Value) {
  // A negative value is sign-extended by the cast and its low bytes are kept: an int32_t of -2 is
  // written as FE FF FF FF.
  for (size_t i = 0; i < sizeof(T); ++i) Record[At + i] = char(uint64_t(Value) >> (8 * i));
}

}  // namespace

TFActionList::TFActionList(const std::string& ProgramFolder) {
  if (ProgramFolder.empty()) return;
  // The table only ever comes from the server; an old file would only mislead.
  if (const auto stale = platform::ResolveExisting(ProgramFolder, "Data\\ActionList_TW.dat"))
    std::remove(stale->c_str());
}

void TFActionList::Clear() {
  // Zeroed in place and not shrunk: Record computes pointers on the block having its full size.
  std::fill(Records.begin(), Records.end(), uint8_t{0});
  Count = 0;
}

bool TFActionList::LoadTable(std::string_view Payload) {
  // Clearing first lets each refusal below simply return with the table empty.
  Clear();
  if (Payload.size() < kHeader) {
    Memo1.Add("80/6: short message dropped");
    return false;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(Payload.data());
  const uint16_t count = uint16_t(p[1] | p[2] << 8);
  const int32_t length = I32(p + 3);
  if (count > kMaxCount) {
    Memo1.Add("80/6: " + std::to_string(count) + " activities refused (at most 300)");
    return false;
  }
  // The subtraction cannot wrap, since a payload shorter than the header has already returned.
  // Bytes after the stream are tolerated.
  if (length < 0 || size_t(length) > Payload.size() - kHeader) {
    Memo1.Add("80/6: the stream length passes the message");
    return false;
  }
  size_t produced = 0;
  bool overflow = false;
  // A stream shorter than the table is normal, as PackMessage writes only record 0 and the
  // activities it is given.
  const bool ok = InflateInto(Payload.substr(kHeader, size_t(length)), Records.data(), Records.size(),
                              produced, overflow);
  // The stream is inflated straight into Records, so a failed attempt may have left part of a
  // table there; hence the second Clear.
  if (!ok || overflow) {
    Clear();
    Memo1.Add(ok ? "80/6: the table inflates beyond 301 records; refused" : "80/6: damaged table dropped");
    return false;
  }
  Count = count;
  return true;
}

// The limit is the table's 300, not Count. The empty record has full record size, so the fixed
// offsets of the readers stay inside it.
const uint8_t* TFActionList::Record(uint32_t Number) const {
  static const uint8_t kEmpty[kRecordSize] = {};
  if (Number < 1 || Number > kMaxCount) return kEmpty;
  return Records.data() + size_t(Number) * kRecordSize;
}

// The stored length is capped at the field's size, so a wrong length byte cannot run into the next
// field. Name has its length at 24 and text at 25 to 278; a length of 255 is read as 254.
std::string TFActionList::Short(uint32_t Number, size_t Offset, size_t MaxLength) const {
  const uint8_t* p = Record(Number) + Offset;
  return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], MaxLength));
}

int16_t TFActionList::MapId(uint32_t Number) const {
  const uint8_t* p = Record(Number) + 1;
  return int16_t(p[0] | p[1] << 8);
}
int32_t TFActionList::X(uint32_t Number) const {
  return I32(Record(Number) + 3);
}
int32_t TFActionList::Y(uint32_t Number) const {
  return I32(Record(Number) + 7);
}
uint16_t TFActionList::MinLevel(uint32_t Number) const {
  const uint8_t* p = Record(Number) + 11;
  return uint16_t(p[0] | p[1] << 8);
}
uint8_t TFActionList::WeekDay(uint32_t Number) const {
  return Record(Number)[14];
}
std::string TFActionList::StartTime(uint32_t Number) const {
  return Short(Number, 15, 5);
}
uint8_t TFActionList::Kind(uint32_t Number) const {
  return Record(Number)[23];
}
std::string TFActionList::Name(uint32_t Number) const {
  return Short(Number, 24, 254);
}
std::string TFActionList::KindText(uint32_t Number) const {
  return Short(Number, 279, 10);
}
std::string TFActionList::FileName(uint32_t Number) const {
  // The last field: 290 + 1 + 254 = 545, exactly the end of the record.
  return Short(Number, 290, 254);
}

// Subtracts by adding the complement modulo 60; a result above the original minutes means an hour
// must be borrowed, and adding 23 modulo 24 does that across midnight. "20:03" of kind 0 gives
// minute 58 and so "19:58"; "00:10" of kind 13 gives "23:50". An empty start time counts as 00:00
// and gives "23:55".
std::string TFActionList::EntryTimeOf(std::string_view StartTime, uint8_t Kind) {
  int hour = TimePart(StartTime.substr(0, std::min<size_t>(2, StartTime.size())));
  const int minutes = StartTime.size() > 3 ? TimePart(StartTime.substr(3, 2)) : 0;
  const int entry = (minutes + (Kind == 13 ? 40 : 55)) % 60;
  if (entry > minutes) hour = (hour + 23) % 24;
  return TwoDigits(hour) + ":" + TwoDigits(entry);
}

std::string TFActionList::EntryTime(uint32_t Number) const {
  return EntryTimeOf(StartTime(Number), Kind(Number));
}

std::string TFActionList::SafeFileName(uint32_t Number) const {
  const std::string name = FileName(Number);
  if (name.empty() || name.find("..") != std::string::npos) return {};
  // The cast to uint8_t matters where char is signed: bytes from 0x80 up, as in Big5 names, would
  // otherwise be negative and be refused as control bytes.
  for (const char c : name)
    if (c == '/' || c == '\\' || c == ':' || uint8_t(c) < 0x20 || c == 0x7F) return {};
  return name;
}

std::string TFActionList::PackRecord(const rActivityInfo& Info) {
  // Bytes 0, 13, 21 and 22 belong to no field written below and stay zero.
  std::string r(kRecordSize, '\0');
  PutLe(r, 1, Info.MapId);
  PutLe(r, 3, Info.X);
  PutLe(r, 7, Info.Y);
  PutLe(r, 11, Info.MinLevel);
  r[14] = char(Info.WeekDay);
  PutShort(r, 15, Info.StartTime, 5);
  r[23] = char(Info.Kind);
  PutShort(r, 24, Info.Name, 254);
  PutShort(r, 279, Info.KindText, 10);
  PutShort(r, 290, Info.FileName, 254);
  return r;
}

std::string TFActionList::PackMessage(const std::vector<rActivityInfo>& Activities) {
  // The empty leading record puts the first activity at record 1, where the readers expect it.
  std::string raw(kRecordSize, '\0');
  for (const rActivityInfo& a : Activities) raw += PackRecord(a);
  // compressBound gives the worst case; compress2 then sets size to the bytes really written, and
  // the resize trims the rest.
  uLongf size = compressBound(uLong(raw.size()));
  std::string stream(size, '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 6);
  stream.resize(size);
  std::string m(kHeader, '\0');
  m[0] = 6;
  // The limit of 300 is not applied here; LoadTable refuses a larger count.
  PutLe(m, 1, uint16_t(Activities.size()));
  PutLe(m, 3, int32_t(stream.size()));
  return m + stream;
}
