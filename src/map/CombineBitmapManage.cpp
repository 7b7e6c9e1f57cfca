/*
 * Reads palette-indexed light pictures out of pack files, each on first use. LoadLightPacks passes
 * packs to MergePack, which only notes in a table slot which pack holds a picture and at what
 * offset and size. The first Lend of a number runs LoadHead for the palette and frame headers, and
 * LoadHead then points Offset and Size at the pixel block that LoadPixels copies from, so the
 * order of the two is fixed. Pictures share ownership of their pack, which keeps it open while a
 * slot still refers to it.
 */
#include "map/CombineBitmapManage.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "map/MapSeams.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"

namespace {

constexpr uint32_t kHeadFixed = 521;  // pixel block place, palette and frame-header count
constexpr uint32_t kFrameHeader = 23;
// Keeps a frame at 4096 x 4096 = 16777216 bytes at most, which fits the signed Size, Width and
// Height.
constexpr uint32_t kMaxSide = 4096;

uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

class FilePack final : public TLightPackSource {
 public:
  FilePack(std::ifstream File, uint64_t Size) : file_(std::move(File)), size_(Size) {}
  bool Read(uint64_t Offset, uint32_t Size, std::vector<uint8_t>& Out) override {
    // Subtracting avoids the overflow that Offset + Size could have: in a 100-byte pack, offset 90
    // with size 20 fails because 20 > 10.
    if (Offset > size_ || Size > size_ - Offset) return false;
    Out.resize(Size);
    // An earlier short read leaves the stream's fail state set, and seekg would then do nothing.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(Offset));
    file_.read(reinterpret_cast<char*>(Out.data()), static_cast<std::streamsize>(Size));
    return static_cast<uint32_t>(file_.gcount()) == Size;
  }

 private:
  std::ifstream file_;
  uint64_t size_;
};

class MemoryPack final : public TLightPackSource {
 public:
  explicit MemoryPack(std::vector<uint8_t> Bytes) : bytes_(std::move(Bytes)) {}
  bool Read(uint64_t Offset, uint32_t Size, std::vector<uint8_t>& Out) override {
    if (Offset > bytes_.size() || Size > bytes_.size() - Offset) return false;
    Out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(Offset),
               bytes_.begin() + static_cast<std::ptrdiff_t>(Offset + Size));
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::shared_ptr<TLightPackSource> TLightPackSource::OpenFile(const std::string& NativePath) {
  struct stat st {};
  if (::stat(NativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  std::ifstream file(NativePath, std::ios::binary);
  if (!file) return nullptr;
  return std::make_shared<FilePack>(std::move(file), static_cast<uint64_t>(st.st_size));
}

std::shared_ptr<TLightPackSource> TLightPackSource::FromBytes(std::vector<uint8_t> Bytes) {
  return std::make_shared<MemoryPack>(std::move(Bytes));
}

TCombinePicture::~TCombinePicture() {
  for (auto& f : Frames) FreeIndexedPicture(f);
}

bool TCombineBitmap::LoadHead() {
  if (HeadRead) return FrameCount != 0;
  // Set before reading, so a head that failed is not read again; FrameCount 0 then keeps answering
  // false.
  HeadRead = true;
  std::vector<uint8_t> head;
  if (!Pack || Size < kHeadFixed || !Pack->Read(Offset, Size, head)) return false;
  const uint8_t* h = head.data();
  const uint32_t blockOffset = U32(h), blockSize = U32(h + 4);
  const uint32_t count = h[520];
  // count is one byte, so the sum is at most 521 + 255 * 23 = 6386 and cannot wrap.
  if (kHeadFixed + count * kFrameHeader > Size) return false;
  for (int i = 0; i < 256; ++i) {
    const uint16_t c = U16(h + 8 + 2 * i);
    Palette[size_t(i)] = c;
    // Widening by shifting leaves the low bits zero: 0xFFFF becomes 248, 252, 248, not 255.
    PaletteRgb[size_t(i) * 3] = static_cast<uint8_t>((c >> 11) * 8);
    PaletteRgb[size_t(i) * 3 + 1] = static_cast<uint8_t>((c >> 5 & 63) * 4);
    PaletteRgb[size_t(i) * 3 + 2] = static_cast<uint8_t>((c & 31) * 8);
  }
  uint8_t frames = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* f = h + kHeadFixed + k * kFrameHeader;
    const uint8_t index = f[0];
    const uint32_t bytes = U32(f + 1), w = U32(f + 5), hgt = U32(f + 9);
    // A frame the picture cannot hold, or whose pixel count is not its size, spoils the picture.
    if (index >= kMaxFrames || w > kMaxSide || hgt > kMaxSide || uint64_t(w) * hgt != bytes) {
      for (auto& fr : Frames) FreeIndexedPicture(fr);
      Frames = {};
      Memo1.Add("light picture: frame " + std::to_string(index) + " cannot be read");
      FrameCount = 0;
      return false;
    }
    rIndexedPicture& p = Frames[index];
    FreeIndexedPicture(p);
    p = rIndexedPicture{};
    p.Size = static_cast<int32_t>(bytes);
    p.Width = static_cast<int32_t>(w);
    p.Height = static_cast<int32_t>(hgt);
    p.OffsetX = static_cast<int32_t>(U32(f + 13));
    p.OffsetY = static_cast<int32_t>(U32(f + 17));
    p.FrameDelay = U16(f + 21);
    // The last header in the file sets the count: indexes 0, 1, 3 give 4, with slot 2 left empty.
    frames = static_cast<uint8_t>(index + 1);
  }
  FrameCount = frames;
  // From here on the head can no longer be found through Offset, which is why HeadRead must stop a
  // second pass.
  Offset = blockOffset;
  Size = blockSize;
  return FrameCount != 0;
}

bool TCombineBitmap::LoadPixels() {
  if (PixelsRead || FrameCount == 0) return PixelsRead;
  PixelsRead = true;
  uint64_t total = 0;
  for (int i = 0; i < FrameCount; ++i) total += static_cast<uint32_t>(Frames[size_t(i)].Size);
  std::vector<uint8_t> block;
  if (total > Size || !Pack->Read(Offset, Size, block)) {
    Memo1.Add("light picture: pixel block too short");
    return false;
  }
  // Frames lie back to back in slot order: with sizes 100 and 50 the second starts at byte 100.
  size_t at = 0;
  for (int i = 0; i < FrameCount; ++i) {
    rIndexedPicture& p = Frames[size_t(i)];
    if (p.Size <= 0) continue;
    p.Pixels = static_cast<uint8_t*>(std::malloc(size_t(p.Size)));
    if (!p.Pixels) return false;
    std::memcpy(p.Pixels, block.data() + at, size_t(p.Size));
    at += size_t(p.Size);
  }
  return true;
}

TCombineBitmapManage::TCombineBitmapManage() : Slots(65536) {}
TCombineBitmapManage::~TCombineBitmapManage() = default;

void TCombineBitmapManage::Clear() {
  // Destroys the pictures whatever their UseCount, so pointers from Lend must not be used
  // afterwards.
  for (auto& slot : Slots) slot.reset();
}

bool TCombineBitmapManage::MergePack(std::shared_ptr<TLightPackSource> Pack) {
  std::vector<uint8_t> head;
  if (!Pack || !Pack->Read(0, 20, head)) {
    Memo1.Add("Read File Error !!");
    if (map_seams::Shell.ShowMessage) map_seams::Shell.ShowMessage("Read File Error !!");
    return false;
  }
  const uint32_t count = U32(&head[4]), dirSize = U32(&head[8]);
  // The 64-bit product cannot wrap, and an entry takes 10 bytes: 3 entries need a dirSize of 30.
  if (head[0] != 0x13 || head[1] != 0xD7 || U16(&head[2]) != 0x0201 || count == 0 ||
      uint64_t(count) * 10 != dirSize)
    return false;
  uint64_t bits = 0;
  std::memcpy(&bits, &head[12], sizeof bits);
  const double date = rtl::DateTimeFromBits(bits);
  std::vector<uint8_t> dir;
  if (!Pack->Read(20, dirSize, dir)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = &dir[size_t(i) * 10];
    auto& slot = Slots[U16(e)];
    // Only a strictly newer pack holds its slot; with equal dates the pack merged later wins.
    if (slot && slot->PackDate > date) continue;
    slot = std::make_unique<TCombineBitmap>();
    slot->PackDate = date;
    slot->Pack = Pack;
    slot->Offset = U32(e + 2);
    slot->Size = U32(e + 6);
  }
  return true;
}

TCombineBitmap* TCombineBitmapManage::Lend(uint16_t Number) {
  TCombineBitmap* p = Slots[Number].get();
  if (!p) return nullptr;
  // A picture whose head or pixels fail is still lent, so a caller must check FrameCount and each
  // frame's Pixels.
  if (p->LoadHead()) p->LoadPixels();
  ++p->UseCount;
  return p;
}

void TCombineBitmapManage::Return(TCombineBitmap* Picture) {
  if (Picture && Picture->UseCount > 0) --Picture->UseCount;
}

void LoadLightPacks(const std::string& ProgramFolder, const std::string& Folder) {
  if (!CombineBitmapManage) return;
  const auto dir = platform::ResolveExisting(ProgramFolder, Folder);
  if (!dir) return;
  std::vector<std::filesystem::path> packs;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
    const std::string name = entry.path().filename().string();
    // "bc.bcm" has 6 characters, the shortest name in which prefix and extension do not overlap.
    if (name.size() < 6 || !entry.is_regular_file(ec)) continue;
    const auto lower = [](std::string s) {
      std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      return s;
    };
    const std::string l = lower(name);
    if (l.rfind("bc", 0) == 0 && l.size() >= 4 && l.compare(l.size() - 4, 4, ".bcm") == 0)
      packs.push_back(entry.path());
  }
  // Directory order is unspecified; since MergePack lets the later of two equal dates win, sorting
  // makes the result repeatable.
  std::sort(packs.begin(), packs.end());
  for (const auto& path : packs) {
    // A pack that cannot be opened is left out; the others still load.
    auto pack = TLightPackSource::OpenFile(path.string());
    if (!pack) {
      Memo1.Add("light pack " + path.filename().string() + " cannot be opened");
      continue;
    }
    CombineBitmapManage->MergePack(std::move(pack));
  }
}
