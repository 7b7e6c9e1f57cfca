/*
 * Holds the state the 16-bit drawing code shares: the channel masks, the indexed blit table and
 * one effect tick. InitPixelFormat is the entry point: it sets the masks to 5-6-5, swaps a
 * surface's pixel block for one of the new size and fills the blit table, whose entries start out
 * null. Pixel blocks come from GetMemAligned8 and go back through FreeMemAligned8.
 */
#include "render/BlendEngine.h"

#include <cstdlib>
#include <new>

#include "platform/Clock.h"
#include "render/PixelRoutines.h"
#include "runtime/MemoLines.h"

IndexedBlitRoutine IndexedBlitTable[8][4] = {};

namespace {

PixelLayout layout;
uint32_t effectTick = 0;

uint16_t HalfMaskOf(uint16_t r, uint16_t g, uint16_t b) {
  // Shifting right, masking and shifting back clears the field's lowest bit: 0x07E0 becomes
  // 0x07C0.
  auto half = [](uint16_t m) { return uint16_t(((m >> 1) & m) << 1); };
  return uint16_t(half(r) + half(g) + half(b));
}

}  // namespace

const PixelLayout& EngineLayout() {
  return layout;
}

void SetEngineLayout(bool is565) {
  layout.Is565 = is565;
  layout.RedMask = is565 ? 0xF800 : 0x7C00;
  layout.GreenMask = is565 ? 0x07E0 : 0x03E0;
  layout.BlueMask = 0x001F;
  layout.SpreadMask = is565 ? 0x07E0F81F : 0x03E07C1F;
  layout.HalfMask = HalfMaskOf(layout.RedMask, layout.GreenMask, layout.BlueMask);
  layout.HalfMask32 = (uint32_t{layout.HalfMask} << 16) | layout.HalfMask;
}

bool IsPixel565() {
  return layout.Is565;
}

bool CpuHasMmx() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("mmx");
}

void* GetMemAligned8(void*& P, size_t Size) {
  const size_t r = Size % 8;
  // aligned_alloc is given a multiple of the alignment: 13 bytes become 16, and 0 becomes 8.
  const size_t bytes = r != 0 ? Size + 8 - r : Size;
  P = std::aligned_alloc(8, bytes == 0 ? 8 : bytes);
  if (P == nullptr) throw std::bad_alloc();
  return P;
}

void FreeMemAligned8(void* P) {
  std::free(P);
}

void FreeSurface16(rSurface16& Surface) {
  FreeMemAligned8(Surface.Pixels);
  Surface = rSurface16{};
}

void InitPixelFormat(int32_t width, int32_t height, uint32_t redMask, rSurface16& Surface) {
  static bool toldDisplay555 = false;
  if (redMask == 0x7C00 && !toldDisplay555) {
    toldDisplay555 = true;
    Memo1.Add("display is 5-5-5; drawing stays 5-6-5 and presentation converts");
  }
  SetEngineLayout(true);
  // This frees the record's old block, so Pixels must be null or come from GetMemAligned8.
  FreeSurface16(Surface);
  const int32_t w = width > 0 ? width : 0, h = height > 0 ? height : 0;
  Surface.Width = w;
  Surface.Height = h;
  Surface.PixelCount = w * h;
  Surface.Pitch = w * 2;
  Surface.ByteSize = w * h * 2;
  void* p = nullptr;
  GetMemAligned8(p, size_t(Surface.ByteSize));
  Surface.Pixels = static_cast<uint16_t*>(p);
  for (int o = 0; o < 8; ++o)
    for (int k = 0; k < 4; ++k) IndexedBlitTable[o][k] = PlainIndexedBlit(o, k);
  LogPixelRoutinesChoice();
}

void StampEffectTick() {
  effectTick = platform::GetTickCount();
}
uint32_t GetEffectTick() {
  return effectTick;
}
