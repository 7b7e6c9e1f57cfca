/*
 * Finds one frame of a figure in an archive entry and checks that its data can be used.
 * LoadFrameHeader turns an action and a frame into one running number, acquires the entry's slot
 * from list_ and copies the frame's record into frame_, Width and Height. FrameUsable judges that
 * loaded state, so a successful LoadFrameHeader must come first. An entry found damaged makes the
 * load fail and is noted in Memo1.
 */
#include "render/role_show.h"

#include <cstring>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "render/FigureGroups.h"
#include "runtime/MemoLines.h"

namespace {

constexpr size_t kEntryHeader = 14;
constexpr size_t kFrameRecordSize = 40;
constexpr size_t kPaletteSize = 1024;

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

Trole_show::Trole_show(const std::string& programFolder, const std::string& Name, int Kind)
    : name_(Name), list_(programFolder) {
  // Registered before the early return, so the destructor's Unregister has its match even when the
  // archive is absent.
  figure_groups::Register(this);
  if (!platform::ResolveExisting(programFolder, "jma\\" + Name + ".jma")) return;
  kind_ = Kind;
  list_.LoadIndex(Name, false);
}

Trole_show::~Trole_show() {
  figure_groups::Unregister(this);
}

void Trole_show::AddArchive(const std::string& Name) {
  list_.LoadIndex(Name, true);
}

uint8_t Trole_show::ActionCount(int32_t Id) const {
  const rJmpInfo* info = list_.InfoOf(Id);
  return info == nullptr ? 0 : info->Info[79];
}

uint8_t Trole_show::ActionFrameCount(int32_t Id, int Action) const {
  const rJmpInfo* info = list_.InfoOf(Id);
  if (info == nullptr || Action < 0 || Action > 78) return 0;
  return info->Info[Action];
}

bool Trole_show::LoadFrameHeader(int32_t Id, int Frame, int Action) {
  if (Id < 1000) return false;
  return LoadFrameHeader(Id, list_.InfoOf(Id), Frame, Action, platform::GetTickCount());
}

bool Trole_show::LoadFrameHeader(int32_t Id, const rJmpInfo* info, int Frame, int Action, uint32_t Now) {
  if (Id < 1000) return false;
  frameValid_ = false;
  if (info == nullptr || Action < 0 || Action > 78 || Frame < 0) return false;
  uint32_t n = static_cast<uint32_t>(Frame);
  // Frames of all actions are numbered in one run: with counts of 8 and 6 ahead, frame 3 of action
  // 2 is 8 + 6 + 3 = 17.
  for (int a = 0; a < Action; ++a) n += info->Info[a];
  slot_ = list_.Acquire(Id, Now);
  if (slot_ == 0) return false;
  const std::vector<uint8_t>& data = list_.SlotStream(slot_);
  if (data.size() < kEntryHeader + kPaletteSize) return ReportDamage(Id, "no room for its palette");
  frameCount_ = ReadU32(data.data() + 10);
  // Dividing the room left, instead of multiplying the count, cannot overflow; the size test above
  // keeps the subtraction from wrapping.
  if (frameCount_ > (data.size() - kEntryHeader - kPaletteSize) / kFrameRecordSize)
    return ReportDamage(Id, "more frames than the entry holds");
  if (n >= frameCount_) return ReportDamage(Id, "frame " + std::to_string(n) + " missing");
  const uint8_t* r = data.data() + kEntryHeader + kFrameRecordSize * n;
  frame_.CanvasWidth = ReadU16(r + 12);
  frame_.CanvasHeight = ReadU16(r + 14);
  frame_.OffsetX = static_cast<int16_t>(ReadU16(r + 16));
  frame_.OffsetY = static_cast<int16_t>(ReadU16(r + 18));
  frame_.DataSize = ReadU32(r + 20);
  frame_.DataOffset = ReadU32(r + 24);
  frame_.Width = static_cast<int32_t>(ReadU32(r + 28));
  frame_.Height = static_cast<int32_t>(ReadU32(r + 32));
  Width = frame_.Width;
  // A height of 0 makes FrameUsable refuse the frame.
  Height = frame_.Height > 65000 || frame_.Height < 0 ? 0 : frame_.Height;
  frameValid_ = true;
  return true;
}

bool Trole_show::ReportDamage(int32_t Id, const std::string& what) {
  // Each Id is noted once per object, however often its load fails.
  if (damageReported_.insert(Id).second)
    Memo1.Add("Figure " + std::to_string(Id) + " of set " + name_ + ": " + what);
  return false;
}

// The frame's pixels lie inside the entry: rows of Width padded to 4 bytes, Height of them.
bool Trole_show::FrameUsable() const {
  if (!frameValid_ || slot_ == 0 || Width <= 0 || Height <= 0 || Width > 0xFFFF) return false;
  const size_t size = list_.SlotStream(slot_).size();
  const uint64_t pitch = (uint64_t(Width) + 3) & ~uint64_t{3};
  // A Width of 5 takes 8 bytes a row. The offset is tested first so that the subtraction cannot
  // wrap.
  return frame_.DataOffset <= size && pitch * uint64_t(Height) <= size - frame_.DataOffset;
}
