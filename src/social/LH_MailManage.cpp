/*
 * Keeps a character's received and sent mails in two vectors and moves them between memory, server
 * payloads and box files. RevNewMail and ReadBoxFile both end in AddMail, which filters records
 * and counts the unread ones. Code that alters a box sets its Changed flag, and SaveMailBoxes uses
 * the flags, together with Version, to decide what to write. LoadMailBoxes replaces the contents
 * of both boxes, so changes not yet saved are lost by it.
 */
#include "social/LH_MailManage.h"

#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/MR_FriendForm.h"
#include "social/SocialSeams.h"
#include "tables/TableFile.h"
#include "widgets/ItemHooks.h"
#include "widgets/WidgetHooks.h"

namespace {

namespace ss = social_seams;

// The date fills bytes 0 to 7. Each short text has a length byte before it: the name takes 8 to 22
// (1 + 14), the subject 23 to 39 (1 + 16). The body runs from 40 to 539, and the two flags end the
// 542 bytes.
constexpr size_t kNameAt = 8, kSubjectAt = 23, kBodyAt = 40, kKindAt = 540, kReadAt = 541;

// Bytes after a shorter text keep their old value, so Encode starts from a zeroed record. Max must
// fit the one length byte.
void PutShort(std::string& r, size_t At, const std::string& Text, size_t Max) {
  const size_t n = std::min(Text.size(), Max);
  r[At] = char(n);
  r.replace(At + 1, n, Text.substr(0, n));
}

// The stored length is limited to Max, so a damaged byte can't pull in the next field: a name
// length of 200 reads as 14.
std::string GetShort(std::string_view r, size_t At, size_t Max) {
  const size_t n = std::min<size_t>(uint8_t(r[At]), Max);
  return std::string(r.substr(At + 1, n));
}

// Lowest byte first. The caller checks that four bytes remain. The uint8_t cast keeps a byte such
// as 0xFF from being sign-extended over the higher bits.
uint32_t U32(std::string_view b, size_t At) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[At + size_t(i)])) << (8 * i);
  return v;
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// compressBound gives the room needed in the worst case, and compress2 then sets size to the real
// length. A failure returns an empty string, which BoxFileBytes stores as length 0 and ReadBoxFile
// skips.
std::string Deflate(const std::string& data) {
  uLongf size = compressBound(uLong(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                uLong(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

const std::string& Untitled() {
  return B5("無標題");
}

std::string MailFolder() {
  return ss::Ask(ss::ShellHooks.PlayerSubfolder, std::string(), std::string("Mail"));
}

std::string Character() {
  return ss::Ask(ss::ShellHooks.AcceptedName, std::string());
}

}  // namespace

std::string rMailRecord::Encode() const {
  std::string r(kSize, '\0');
  std::memcpy(r.data(), &Date, 8);
  PutShort(r, kNameAt, Name, kNameBytes);
  PutShort(r, kSubjectAt, Subject, kSubjectBytes);
  // Removes as many bytes as it puts in, so the record keeps its size and the flag offsets stay
  // right.
  r.replace(kBodyAt, std::min(Body.size(), kBodyBytes), Body.substr(0, kBodyBytes));
  r[kKindAt] = char(Kind);
  r[kReadAt] = char(Read);
  return r;
}

rMailRecord rMailRecord::Decode(std::string_view Bytes) {
  std::string r(Bytes.substr(0, kSize));
  // Padding first lets the fixed offsets below be read whatever length came in.
  r.resize(kSize, '\0');
  rMailRecord m;
  uint64_t date = 0;
  std::memcpy(&date, r.data(), sizeof date);
  m.Date = rtl::DateTimeFromBits(date);
  m.Name = GetShort(r, kNameAt, kNameBytes);
  m.Subject = GetShort(r, kSubjectAt, kSubjectBytes);
  const std::string_view body = std::string_view(r).substr(kBodyAt, kBodyBytes);
  // The body has no length byte: it ends at the first zero, or fills all 500 bytes when there is
  // none.
  m.Body = std::string(body.substr(0, body.find('\0')));
  m.Kind = uint8_t(r[kKindAt]);
  m.Read = uint8_t(r[kReadAt]);
  return m;
}

// Drops a record without a name, a subject or a date above 0; the negated test also catches NaN.
// It leaves Changed alone, so loading a file doesn't mark its box, and other callers must set the
// flag themselves.
void TLH_MailManage::AddMail(int Box, const rMailRecord& Record) {
  if (Box != kInbox && Box != kSentBox) return;
  if (!(Record.Date > 0) || Record.Name.empty() || Record.Subject.empty()) return;
  Boxes[size_t(Box)].push_back(Record);
  if (Record.Read == 0) ++Unread;
}

void TLH_MailManage::DeleteMail(int Box, int32_t Index) {
  if (Box != kInbox && Box != kSentBox) return;
  auto& box = Boxes[size_t(Box)];
  if (Index < 0 || size_t(Index) >= box.size()) return;
  // Must come before the erase, while the record's Read flag can still be seen.
  if (box[size_t(Index)].Read == 0 && Unread > 0) --Unread;
  box.erase(box.begin() + Index);
  Changed[size_t(Box)] = true;
  SaveMailBoxes();
}

// Changes memory only; the file follows at the next SaveMailBoxes.
void TLH_MailManage::MarkRead(int32_t Index) {
  auto& box = Boxes[kInbox];
  if (Index < 0 || size_t(Index) >= box.size() || box[size_t(Index)].Read != 0) return;
  box[size_t(Index)].Read = 1;
  if (Unread > 0) --Unread;
  Changed[kInbox] = true;
}

// Leaves the files alone, but SaveMailBoxes removes the file of an empty box, so load again before
// the next save.
void TLH_MailManage::Clear() {
  for (auto& box : Boxes) box.clear();
  Unread = 0;
}

std::string TLH_MailManage::BoxFileName(const std::string& Name, int Box) {
  return Name + (Box == kInbox ? "InBox.dat" : "SentMail.dat");
}

// Version, record count, then for each mail its packed length and zlib stream.
std::string TLH_MailManage::BoxFileBytes(int Box) const {
  const auto& box = Boxes[size_t(Box & 1)];
  std::string out;
  PutU32(out, kVersion);
  PutU32(out, uint32_t(box.size()));
  for (const rMailRecord& m : box) {
    const std::string packed = Deflate(m.Encode());
    PutU32(out, uint32_t(packed.size()));
    out += packed;
  }
  return out;
}

// Appends to the box, so the caller empties it first. Version ends up as the number from the file
// read last.
void TLH_MailManage::ReadBoxFile(int Box, std::string_view Bytes, double Now) {
  if (Bytes.size() < 8) return;
  Version = U32(Bytes, 0);
  const uint32_t n = U32(Bytes, 4);
  size_t at = 8;
  for (uint32_t k = 0; k < n; ++k) {
    if (at + 4 > Bytes.size()) break;  // the count runs past the file
    const int32_t length = int32_t(U32(Bytes, at));
    at += 4;
    if (length > int32_t(rMailRecord::kSize)) break;
    // Zero and negative lengths have no data after them: 0xFFFFFFFF reads as -1, and only its four
    // bytes are passed over.
    if (length <= 0) continue;
    if (size_t(length) > Bytes.size() - at) break;  // the record runs past the file
    std::vector<uint8_t> plain;
    bool overflow = false;
    const bool ok = InflateTable(Bytes.substr(at, size_t(length)), rMailRecord::kSize, plain, overflow);
    at += size_t(length);
    // A stream that fails after giving some bytes is still used; Decode fills the rest with zeros.
    if (!ok && plain.empty()) continue;
    rMailRecord m =
        rMailRecord::Decode(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    // Now has to be above 0, since AddMail would refuse a record dated 0.
    if (!rtl::IsDateTime(m.Date) || m.Date > Now) m.Date = Now;
    if (m.Subject.empty()) m.Subject = Untitled();
    AddMail(Box, m);
  }
}

void TLH_MailManage::LoadMailBoxes() {
  Unread = 0;
  const std::string folder = MailFolder(), name = Character();
  const double now = ss::Ask(ss::ShellHooks.ServerNow, 0.0);
  for (int box = kInbox; box <= kSentBox; ++box) {
    // Emptied before the folder and name are checked, so another character's mails don't stay when
    // either is missing.
    Boxes[size_t(box)].clear();
    Changed[size_t(box)] = false;
    if (folder.empty() || name.empty()) continue;
    const platform::FileContents file =
        platform::ReadWholeFile(folder + "/" + BoxFileName(name, box), 16 << 20);
    if (file.Ok()) ReadBoxFile(box, file.Text(), now);
  }
  if (MR_FriendForm) MR_FriendForm->RefreshMailList();
}

// Does nothing without a character name and a folder. An empty box is stored as no file at all.
void TLH_MailManage::SaveMailBoxes() {
  const std::string name = Character();
  if (name.empty()) return;
  const std::string folder = MailFolder();
  if (folder.empty()) return;
  for (int box = kInbox; box <= kSentBox; ++box) {
    const std::string path = folder + "/" + BoxFileName(name, box);
    if (Boxes[size_t(box)].empty()) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    } else if (Changed[size_t(box)] || Version != kVersion) {
      if (!platform::WriteFileAtomically(path, BoxFileBytes(box))) {
        Memo1.Add("The mail box could not be written");
        // Skips the reset below, so Changed stays set and the next save tries again.
        continue;
      }
    }
    Changed[size_t(box)] = false;
  }
  Version = kVersion;
}

void TLH_MailManage::RevNewMail(std::string_view Payload) {
  // From the sub-code: [1][u8 n] then n × [4 unused][f64 date][str8 sender][str8 subject][u16 n body][u8
  // kind].
  const uint8_t n = Payload.size() >= 2 ? uint8_t(Payload[1]) : 0;
  size_t at = 2;
  for (int k = 0; k < n; ++k) {
    // The inner min keeps the unsigned subtraction from wrapping. 13 bytes are the 4 unused, the 8
    // of the date and one more for the first length.
    if (Payload.size() - std::min(at, Payload.size()) < 13) break;
    rMailRecord m;
    uint64_t date = 0;
    std::memcpy(&date, Payload.data() + at + 4, sizeof date);
    m.Date = rtl::DateTimeFromBits(date);
    at += 12;
    size_t fieldAt = at;
    // Reads a text after a length of one byte or two, low byte first, and moves fieldAt on only
    // when the whole text is there.
    const auto text = [&](size_t width, std::string& out) {
      if (fieldAt + width > Payload.size()) return false;
      const size_t len = width == 1 ? uint8_t(Payload[fieldAt])
                                    : uint8_t(Payload[fieldAt]) | uint8_t(Payload[fieldAt + 1]) << 8;
      if (len > Payload.size() - fieldAt - width) return false;
      out = std::string(Payload.substr(fieldAt + width, len));
      fieldAt += width + len;
      return true;
    };
    std::string sender, subject, body;
    // The last test makes sure the kind byte exists. On a cut payload the mails already added are
    // kept and saved below.
    if (!text(1, sender) || !text(1, subject) || !text(2, body) || fieldAt >= Payload.size()) {
      Memo1.Add("18/1: mail " + std::to_string(k + 1) + " of " + std::to_string(n) + " runs past the end");
      break;
    }
    m.Kind = uint8_t(Payload[fieldAt]);
    // Moved on before the filter, so a skipped mail doesn't upset the reading of the next one.
    at = fieldAt + 1;
    m.Name = sender.substr(0, rMailRecord::kNameBytes);
    m.Subject = subject.empty() ? Untitled() : subject.substr(0, rMailRecord::kSubjectBytes);
    m.Body = body.substr(0, rMailRecord::kBodyBytes);
    if ((MR_FriendForm && MR_FriendForm->IsBlacklistedName(m.Name)) || m.Date == 0 || m.Name.empty())
      continue;
    AddMail(kInbox, m);
    Changed[kInbox] = true;
  }
  SaveMailBoxes();
  if (MR_FriendForm) MR_FriendForm->RefreshMailList();
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect("sound\\WA0021.ogg");
}

void TLH_MailManage::RevSendResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  static const char* const kTexts[] = {"信件已送達", "查無此玩家", "郵差忙碌中", "今日可寄送信件已達上限",
                                       "對方信箱已滿"};
  const uint8_t result = uint8_t(Payload[1]);
  // Results 1 to 5 pick texts 0 to 4; other values show nothing.
  if (result >= 1 && result <= 5) ShowNotice(B5(kTexts[result - 1]), 5000);
}
