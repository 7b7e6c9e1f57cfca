// The emblems of all armies: the list, the per-server cache file and family 39's emblem messages.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "army/Ensign.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "net/FConnect.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "widgets/ItemHooks.h"

namespace {

namespace as = army_seams;

// A record in the cache file: 4 bytes of army id, 288 of pixels, 1 of version and 3 of padding.
// The version stands behind the pixels here but in front of them in a 39/32 entry, so the two
// layouts cannot share offsets.
constexpr size_t kRecordSize = 296;
constexpr size_t kEntrySize = 293;  // 39/32: id, version, pixels

// Writes the low byte first, so 0x01020304 becomes 04 03 02 01. The cast to unsigned makes the
// shift well defined for negative ids as well.
void PutI32(std::string& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out += char((uint32_t(v) >> (8 * i)) & 0xFF);
}

// The server number is part of the folder name, so army ids of different servers do not mix in one
// cache.
std::string CacheFolder() {
  return "Public\\Ensign\\Server" + std::to_string(as::Ask(as::ShellHooks.ServerNumber, int32_t{0}));
}

}  // namespace

std::string TCY_OrganManage::EnsignCachePath() {
  return CacheFolder() + "\\AllOrgEnsign.dat";
}

// Numbers below 10 get a leading zero: 7 gives sample07.ens and 12 gives sample12.ens.
std::string TCY_OrganManage::SampleEnsignPath(uint8_t Number) {
  return std::string("user\\sample") + (Number < 10 ? "0" : "") + std::to_string(Number) + ".ens";
}

// The pointer leads into the Ensigns vector, so it must not be kept across a call that adds or
// clears emblems.
const rEnsign* TCY_OrganManage::EnsignOf(int32_t ArmyId) const {
  const int32_t i = EnsignIndexOf(ArmyId);
  return i < 0 ? nullptr : &Ensigns[size_t(i)];
}

// Returns a position counted from 0, or -1 for a negative id or an army without an emblem. Index 0
// is therefore a real hit, unlike in the member table.
int32_t TCY_OrganManage::EnsignIndexOf(int32_t ArmyId) const {
  if (ArmyId < 0) return -1;
  for (size_t i = 0; i < Ensigns.size(); ++i)
    if (Ensigns[i].ArmyId == ArmyId) return int32_t(i);
  return -1;
}

const rEnsign* TCY_OrganManage::EnsignAt(int32_t Index) const {
  return Index >= 0 && size_t(Index) < Ensigns.size() ? &Ensigns[size_t(Index)] : nullptr;
}

// TitleIcon holds a position in Ensigns, so it has to be worked out again whenever the list is
// rebuilt or a figure changes army. Figures without an army keep the value they have.
void TCY_OrganManage::RefreshEnsignIndices() {
  if (Player && Player->ArmyId != 0) Player->TitleIcon = EnsignIndexOf(Player->ArmyId);
  if (!HumManage) return;
  for (auto& f : HumManage->Players)
    if (f && f->Id != 0 && f->ArmyId != 0) f->TitleIcon = EnsignIndexOf(f->ArmyId);
}

void TCY_OrganManage::ClearEnsigns() {
  EnsignVersions.clear();
  Ensigns.clear();
}

void TCY_OrganManage::RequestMissingEnsigns() {
  if (FConnect) {
    // The ids are handed over before the request is sent and cleared after it. They are also
    // cleared without a connection, so they do not pile up for a later request.
    FConnect->State.Army.EmblemRequest = MissingEnsigns;
    FConnect->SedMsg(39, 19);
  }
  MissingEnsigns.clear();
}

// Matches the cache file against EnsignVersions, which ReceiveEnsignIndex fills just before.
// Records with a matching id and version go into Ensigns; the armies left over are requested.
// Without a readable file the request goes out with no ids added here.
void TCY_OrganManage::LoadEnsignFile() {
  const std::string root = as::Ask(as::ShellHooks.ProgramFolder, std::string());
  const auto path = root.empty() ? std::nullopt : platform::ResolveExisting(root, EnsignCachePath());
  const platform::FileContents file =
      path ? platform::ReadWholeFile(*path, 64 * 1024 * 1024) : platform::FileContents{};
  if (!file.Ok()) {
    RequestMissingEnsigns();
    return;
  }
  std::vector<int32_t> wanted;
  for (size_t i = 1; i < EnsignVersions.size(); ++i) wanted.push_back(EnsignVersions[i].ArmyId);
  const std::string_view text = file.Text();
  // A rest shorter than a full record at the end of the file is ignored.
  for (size_t at = 0; at + kRecordSize <= text.size(); at += kRecordSize) {
    rEnsign r;
    TWorldPayload p(text.substr(at, kRecordSize), true);
    r.ArmyId = p.I32(0);
    for (size_t b = 0; b < r.Pixels.size(); ++b) r.Pixels[b] = uint8_t(text[at + 4 + b]);
    r.Version = uint8_t(text[at + 292]);
    bool known = false;
    // The search starts at 1 because element 0 is a placeholder. The version must match too: a
    // cached version 3 is skipped when the server lists 4, so the army stays in wanted and is
    // fetched again.
    for (size_t i = 1; i < EnsignVersions.size() && !known; ++i)
      known = r.ArmyId != 0 && EnsignVersions[i].ArmyId == r.ArmyId && EnsignVersions[i].Version == r.Version;
    if (!known) continue;
    Ensigns.push_back(r);
    std::erase(wanted, r.ArmyId);
  }
  if (!wanted.empty()) {
    for (int32_t id : wanted) PutI32(MissingEnsigns, id);
    RequestMissingEnsigns();
  }
  RefreshEnsignIndices();
}

void TCY_OrganManage::SaveEnsignFile() {
  // With nothing to write, an existing cache file is left as it is.
  if (Ensigns.empty()) return;
  const std::string root = as::Ask(as::ShellHooks.ProgramFolder, std::string());
  if (root.empty()) return;
  const auto folder = platform::ResolveForWrite(root, CacheFolder());
  if (!folder) return;
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) return;
  // The folder may have just been created, so remembered lookups are dropped before the file path
  // is resolved.
  platform::InvalidatePathCache(root);
  const auto path = platform::ResolveForWrite(root, EnsignCachePath());
  if (!path) return;
  std::string bytes;
  bytes.reserve(Ensigns.size() * kRecordSize);
  // Must write the fields in the order LoadEnsignFile reads them, padding included; otherwise the
  // records after the first would be read from the wrong offsets.
  for (const rEnsign& r : Ensigns) {
    PutI32(bytes, r.ArmyId);
    bytes.append(reinterpret_cast<const char*>(r.Pixels.data()), r.Pixels.size());
    bytes += char(r.Version);
    bytes.append(3, '\0');
  }
  if (!platform::WriteFileAtomically(*path, bytes)) Memo1.Add("The emblem cache could not be written");
}

// Updates the army's entry or appends a new one. Appending leaves existing positions unchanged, so
// icon indices already given out stay right. Pixel data shorter than an emblem overwrites just the
// front part.
void TCY_OrganManage::StoreEnsign(int32_t ArmyId, uint8_t Version, std::string_view Pixels) {
  const int32_t i = EnsignIndexOf(ArmyId);
  rEnsign* r = i < 0 ? nullptr : &Ensigns[size_t(i)];
  if (!r) {
    Ensigns.push_back({});
    // Taken after push_back, which can move the elements and would make an earlier pointer
    // invalid.
    r = &Ensigns.back();
    r->ArmyId = ArmyId;
  }
  r->Version = Version;
  for (size_t b = 0; b < r->Pixels.size() && b < Pixels.size(); ++b) r->Pixels[b] = uint8_t(Pixels[b]);
}

void TCY_OrganManage::ReceiveOwnEnsign(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t version = r.U8(2);
  if (!r.Has(3, 288) || r.Short("39/30")) return void(Memo1.Add("39/30: shorter than an emblem"));
  if (!Player) return;
  StoreEnsign(Player->ArmyId, version, r.From(3).substr(0, 288));
  const int32_t index = EnsignIndexOf(Player->ArmyId);
  Player->TitleIcon = index;
  // Just the figures of this army need the index, as the other entries have not moved.
  if (HumManage)
    for (auto& f : HumManage->Players)
      if (f && f->Id != 0 && f->ArmyId == Player->ArmyId) f->TitleIcon = index;
  if (Window) Window->RefreshEnsigns();
  ShowNotice(B5("本團團徽更新"), 3000);
}

// Starts the emblem exchange: both lists are emptied, the server's ids and versions are read, and
// LoadEnsignFile then decides what can come from disk and what must be requested.
void TCY_OrganManage::ReceiveEnsignIndex(std::string_view Payload) {
  ClearEnsigns();
  EnsignVersions.push_back({});  // element 0 is unused
  TWorldPayload r(Payload, false);
  for (size_t at = 2; r.Has(at, 5); at += 5) {
    rEnsign v;
    v.ArmyId = r.I32(at);
    v.Version = r.U8(at + 4);
    v.Pixels.fill(255);
    EnsignVersions.push_back(v);
  }
  LoadEnsignFile();
}

void TCY_OrganManage::ReceiveEnsigns(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // Goes on while a whole entry is left, so an incomplete one at the end is dropped. The indices
  // are refreshed and the file saved once, after all entries are stored.
  for (size_t at = 2; r.Has(at, kEntrySize); at += kEntrySize)
    StoreEnsign(r.I32(at), r.U8(at + 4), r.From(at + 5).substr(0, 288));
  RefreshEnsignIndices();
  SaveEnsignFile();
}

void TCY_OrganManage::ReceiveForcedEnsign(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t army = r.I32(2);
  const uint8_t number = r.U8(6);
  if (r.Short("39/34")) return;
  const int32_t i = EnsignIndexOf(army);
  rEnsign* e = i < 0 ? nullptr : &Ensigns[size_t(i)];
  const std::string root = as::Ask(as::ShellHooks.ProgramFolder, std::string());
  const auto path = root.empty() ? std::nullopt : platform::ResolveExisting(root, SampleEnsignPath(number));
  // The army must already have an entry, since the sample picture replaces its pixels in place.
  // Its version and position stay the same, so no icon index has to change.
  if (!e || !path) return;
  if (!ReadEnsignFile(*path, e->Pixels)) return;
  ShowNotice(B5("團徽已強制更改"), 3000);
}
