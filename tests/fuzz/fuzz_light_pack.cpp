// Light packs from arbitrary bytes: the header, directory, picture heads and pixel blocks must be
// read inside the pack, and a lent picture must draw inside the target. Each input is tried as it
// is and as byte edits of a valid pack.
// ctest runs: 3000
#include <cstdint>
#include <vector>

#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "support/LightPackWriter.h"

namespace {

void TryPack(const std::vector<uint8_t>& bytes) {
  static TCombineBitmapManage manager;
  manager.Clear();
  if (!manager.MergePack(TLightPackSource::FromBytes(bytes))) return;
  std::vector<uint16_t> pixels(64 * 64);
  rSurface16 target;
  target.Width = target.Height = 64;
  target.Pitch = 128;
  target.ByteSize = 64 * 64 * 2;
  target.PixelCount = 64 * 64;
  target.Pixels = pixels.data();
  // The directory numbers sit at offset 20 + 10 k.
  for (size_t at = 20; at + 2 <= bytes.size() && at < 20 + 10 * 16; at += 10) {
    const uint16_t number = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
    TPictureS pic(manager);
    if (!pic.StartAnimation(number, 1, true, 1, 48, 10, 10, 0, 0, 0, 1.0f,
                            static_cast<uint8_t>(bytes[at] & 0x77), false, true,
                            static_cast<uint8_t>(5 + bytes[at + 1] % 20), 10))
      continue;
    for (int i = 0; i < 3; ++i) pic.DrawFrame(target);
  }
}

const std::vector<uint8_t>& Valid() {
  static const std::vector<uint8_t> pack = [] {
    light_pack::Picture p;
    p.Number = 20;
    p.Frames = {light_pack::Solid(0, 3, 2, 1), light_pack::Solid(2, 2, 2, 2)};
    return light_pack::Write({p}, 1.0);
  }();
  return pack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TryPack(std::vector<uint8_t>(data, data + size));
  std::vector<uint8_t> edited = Valid();
  for (size_t i = 0; i + 2 <= size; i += 2) edited[data[i] * 7u % edited.size()] = data[i + 1];
  TryPack(edited);
  return 0;
}
