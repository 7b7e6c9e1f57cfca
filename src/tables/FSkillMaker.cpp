/*
 * Unpacks one skill script into fixed-size slots that stay in place between loads. The script
 * comes from the pack or a loose file, and both ways end in LoadSkillScriptFromBytes, which reads
 * the header, the general block, the steps, the tails, the small blocks and the groups in that
 * order. Block sizes come from the script's own header, so a block may be shorter or longer than
 * its slot. A load overwrites the previous script, so pointers from the accessors then show the
 * new data.
 */
#include "tables/FSkillMaker.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "map/CY_WmgData.h"
#include "runtime/Big5Text.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

constexpr const char* kPackPath = "Data\\Skill.MMG";

// Header fields: the sizes of each block kind.
enum Size : size_t {
  // The values are byte offsets into the header, where a low-byte-first word gives the size.
  kGeneral = 2,
  kBlockA = 4,
  kBlock40s = 6,
  kSubEntry = 8,
  kTailEntry = 10,
  kBlockB = 14,
  kBlockC = 16,
  kBlockD = 18,
  kSmall = 20,
  kBlockE = 22,
};

// Stores the low byte first whatever the machine's byte order: 360 (0x168) becomes 0x68, 0x01.
void PutWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Reads blocks in file order; a block larger than its slot fills the slot and the rest is
// stepped over, so the blocks after it still line up.
class ScriptReader {
 public:
  explicit ScriptReader(std::string_view data) : data_(data) {}
  bool Block(uint8_t* slot, size_t slotSize, size_t fileSize) {
    // at_ never passes the end, so this subtraction can't wrap, whereas at_ + fileSize could in
    // principle.
    if (data_.size() - at_ < fileSize) return false;
    // A block shorter than its slot leaves the slot's remaining bytes as they were, which is zero
    // after Zero().
    if (slot != nullptr) std::memcpy(slot, data_.data() + at_, std::min(slotSize, fileSize));
    at_ += fileSize;
    return true;
  }
  bool Byte(uint8_t& out) { return Block(&out, 1, 1); }
  void Seek(size_t at) { at_ = std::min(at, data_.size()); }

 private:
  std::string_view data_;
  size_t at_ = 0;
};

}  // namespace

const std::array<uint8_t, TFSkillMaker::kBlock40>& TFSkillMaker::DefaultBlock40() {
  static const std::array<uint8_t, kBlock40> block = [] {
    std::array<uint8_t, kBlock40> b{};
    b[0] = 2;
    b[3] = 1;
    PutWord(&b[4], 360);
    b[7] = 1;
    PutWord(&b[8], 2001);
    PutWord(&b[10], 2000);
    return b;
  }();
  return block;
}

const std::array<uint8_t, TFSkillMaker::kSubEntrySize>& TFSkillMaker::DefaultSubEntry() {
  static const std::array<uint8_t, kSubEntrySize> entry = [] {
    std::array<uint8_t, kSubEntrySize> e{};
    e[1] = 2;
    PutWord(&e[4], 500);
    for (int i = 6; i <= 9; ++i) e[static_cast<size_t>(i)] = 1;
    e[10] = 255;
    PutWord(&e[13], 360);
    e[19] = 100;
    e[20] = 100;
    e[23] = 1;
    PutWord(&e[24], 2001);
    PutWord(&e[26], 2000);
    e[28] = 1;
    PutWord(&e[29], 2001);
    PutWord(&e[31], 2000);
    return e;
  }();
  return entry;
}

TFSkillMaker::TFSkillMaker(const std::string& programFolder) : programFolder_(programFolder) {
  ResetScript();
  pack_ = std::make_unique<TCY_WmgData>(programFolder, kPackPath);
  // An empty path means there is no pack to load; LoadSkillScript makes the same test before
  // reading an entry.
  if (!pack_->NativePath().empty()) pack_->LoadIntoMemory(kPackPath);
}

// Defined here because destroying pack_ needs the complete TCY_WmgData type, which the header only
// declares.
TFSkillMaker::~TFSkillMaker() = default;

void TFSkillMaker::Zero() {
  general_ = {};
  for (auto& s : steps_) s.fill(0);
  for (auto& t : tails_) t.fill(0);
  for (auto& s : small_) s.fill(0);
  for (auto& g : groups_) g.fill(0);
}

void TFSkillMaker::ResetScript() {
  Zero();
  general_[2] = general_[3] = general_[4] = 1;
  for (auto& step : steps_) {
    std::memcpy(&step[6], DefaultBlock40().data(), kBlock40);
    std::memcpy(&step[47], DefaultBlock40().data(), kBlock40);
    // The second 40-byte block starts at 47 and differs from the first only in its byte 7, 2
    // instead of 1.
    step[47 + 7] = 2;
    // Sub-entry 0 stays zero; entries 1..4 start at 142, 196, 250 and 304, and the last ends just
    // before byte 358.
    for (size_t k = 1; k <= 4; ++k)
      std::memcpy(&step[88 + k * kSubEntrySize], DefaultSubEntry().data(), kSubEntrySize);
  }
  steps_[0][5] = 1;
  steps_[0][46] = 1;
}

// Puts back the two 40-byte blocks and their flags in slot 0 after Zero(); its sub-entries stay
// zero.
void TFSkillMaker::RestoreSlotZero() {
  auto& slot = steps_[0];
  slot[5] = 1;
  slot[46] = 1;
  std::memcpy(&slot[6], DefaultBlock40().data(), kBlock40);
  std::memcpy(&slot[47], DefaultBlock40().data(), kBlock40);
  slot[47 + 7] = 2;
}

const uint8_t* TFSkillMaker::GroupEntry(size_t group, size_t i) const {
  // Indexes out of range get the first entry of group 0, so callers receive a readable pointer and
  // never null.
  if (group >= 3 || i >= kGroupRoom[group]) return groups_[0].data();
  return groups_[group].data() + i * kSubEntrySize;
}

bool TFSkillMaker::LoadSkillScript(std::string_view name, bool fromPack) {
  ResetScript();
  Zero();
  if (fromPack) {
    std::vector<uint8_t> entry;
    // Pack entries are looked up without folders: "a\b.skl" is searched as "b.skl".
    const size_t cut = name.find_last_of("\\/");
    const std::string_view fileName = cut == std::string_view::npos ? name : name.substr(cut + 1);
    if (!pack_ || pack_->NativePath().empty() || !pack_->ReadEntry(fileName, entry)) return false;
    return LoadSkillScriptFromBytes(
        std::string_view(reinterpret_cast<const char*>(entry.data()), entry.size()));
  }
  const TTableFile file = ReadTableFile(programFolder_, name);
  if (file.status != TTableFile::Status::Read) return false;
  return LoadSkillScriptFromBytes(file.bytes);
}

bool TFSkillMaker::LoadSkillScriptFromBytes(std::string_view script) {
  ResetScript();
  Zero();
  ScriptReader in(script);
  std::array<uint8_t, kHeaderSize> header{};
  const auto size = [&header](size_t at) -> size_t { return header[at] | header[at + 1] << 8; };
  bool read = script.size() >= 2;
  if (read) {
    // The first two bytes give the header's length, themselves included, since the reader still
    // stands at 0 when it takes the header. With a length below 24 the missing size fields stay
    // zero, and blocks of those kinds take no bytes.
    const size_t length = static_cast<uint8_t>(script[0]) | static_cast<uint8_t>(script[1]) << 8;
    read = in.Block(header.data(), kHeaderSize, length);
  }
  read = read && in.Block(general_.data(), kGeneralSize, size(kGeneral));
  // Steps are stored from slot 1, so 20 is the highest count that fits.
  if (read && general_[4] > kSteps - 1) {
    ShowTableMessage("Read Skill File Error");
    return false;
  }
  for (size_t s = 1; read && s <= general_[4]; ++s) {
    uint8_t* step = steps_[s].data();
    read = in.Block(step, 5, size(kBlockA)) && in.Byte(step[5]) &&
           in.Block(step + 6, kBlock40, size(kBlock40s)) && in.Byte(step[46]) &&
           in.Block(step + 47, kBlock40, size(kBlock40s)) && in.Byte(step[87]);
    // The byte holds the last entry's index, not a count: 7 means 8 entries in the script, of
    // which 5 are kept and the byte becomes 4.
    const size_t entries = static_cast<size_t>(step[87]) + 1;
    // Room for five: the rest are stepped over and the count kept to what is held.
    if (step[87] >= kStepSubEntries) step[87] = kStepSubEntries - 1;
    for (size_t k = 0; read && k < entries; ++k) {
      uint8_t* slot = k < kStepSubEntries ? step + 88 + k * kSubEntrySize : nullptr;
      read = in.Block(slot, kSubEntrySize, size(kSubEntry));
    }
    read = read && in.Byte(step[358]) && in.Block(step + 359, 2, size(kBlockB)) &&
           in.Block(step + 361, 5, size(kBlockC)) && in.Block(step + 366, 2, size(kBlockD)) &&
           in.Block(step + 368, 4, size(kBlockE));
  }
  // Byte 5 is also a last index, so at least one tail is read, and 255 fills exactly the 256
  // slots.
  for (size_t t = 0; read && t <= general_[5]; ++t)
    read = in.Block(tails_[t].data(), kTailSize, size(kTailEntry));
  for (size_t b = 0; read && b < 3; ++b) read = in.Block(small_[b].data(), kSmallSize, size(kSmall));
  for (size_t g = 0; read && g < 3; ++g) {
    // Here the small block's last byte is a plain count, and 0 means no entries. A count of 6 for
    // the third group keeps 4 and steps over 2.
    const size_t entries = small_[g][kSmallSize - 1];
    if (entries > kGroupRoom[g]) small_[g][kSmallSize - 1] = static_cast<uint8_t>(kGroupRoom[g]);
    for (size_t k = 0; read && k < entries; ++k) {
      uint8_t* slot = k < kGroupRoom[g] ? groups_[g].data() + k * kSubEntrySize : nullptr;
      read = in.Block(slot, kSubEntrySize, size(kSubEntry));
    }
  }
  // A script that ends early is dropped as a whole, so no half-read steps remain.
  if (!read) {
    ShowTableMessage("Read SKill File Error");
    Zero();
  }
  RestoreSlotZero();
  return read;
}
