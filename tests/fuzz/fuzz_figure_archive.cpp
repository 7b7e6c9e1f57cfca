// Figure sprite archives and their inflated entries from arbitrary bytes: merging the index,
// loading, measuring, picking and drawing every frame must stay inside the files, the entries and
// the back buffer. Each input is tried as byte edits of a valid archive pair, and as an inflated
// entry packed into a valid archive.
// ctest runs: 2000
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "render/FigureServices.h"
#include "render/role_show.h"
#include "runtime/MemoLines.h"
#include "support/FigureArchiveWriter.h"

namespace fa = figure_archive;

namespace {

// A program folder of its own, removed at exit.
struct FuzzFolder {
  std::string path;
  FuzzFolder() {
    char pattern[] = "/tmp/kv9fuzzjmaXXXXXX";
    path = std::string(mkdtemp(pattern)) + "/";
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::string& Folder() {
  static const FuzzFolder folder;
  return folder.path;
}

fa::Figure Sample() {
  fa::Figure f;
  f.Id = 1000;
  fa::Frame a = fa::SolidFrame(5, 3, 7), b = fa::SolidFrame(9, 4, 200);
  b.OffsetX = 2;
  b.CanvasHeight = 256;
  f.Actions = {{a, b}, {b}};
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(255 - i), uint8_t(i * 3));
  return f;
}

void DrawEverything() {
  static std::vector<uint16_t> pixels(64 * 48);
  static rSurface16 surface{64, 48, 64 * 48 * 2, 128, pixels.data(), 64 * 48};
  figure_services::BackBuffer = &surface;
  figure_services::ReadWorld = [](figure_services::WorldState& w) {
    w.MouseX = 30;
    w.MouseY = 30;
    w.LocalScene = 59841;
  };
  platform::InvalidatePathCache(Folder());
  Trole_show set(Folder(), "f", 27);
  set.AddArchive("f");
  TSpriteFigure figure;
  figure.ScreenX = 32;
  figure.ScreenY = 40;
  figure.DyeDigits[0] = 9;
  for (int32_t id : {1000, 1001}) {
    for (int action = 0; action < set.ActionCount(id) && action < 80; ++action) {
      for (int frame = 0; frame < set.ActionFrameCount(id, action) && frame < 64; ++frame) {
        uint8_t count = 0, var = 0;
        set.DrawFigure(id, action, count, var, figure, uint8_t(frame), 1, 255, 0, 0);
      }
    }
  }
}

void Check(const fa::Bytes& jma, const fa::Bytes& jxa) {
  fa::WriteFile(Folder() + "jma/f.jma", jma);
  fa::WriteFile(Folder() + "jma/f.jxa", jxa);
  DrawEverything();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fa::Figure sample = Sample();
  static const std::vector<fa::StoredEntry> entries = {fa::Store(sample)};
  static const auto pair = fa::BuildPair(entries);
  if (size == 0) return 0;
  if (data[0] & 1) {
    // Byte edits of the archive pair, and a cut.
    fa::Bytes jma = pair.first, jxa = pair.second;
    for (size_t i = 1; i + 2 < size; i += 3) {
      fa::Bytes& target = data[i] & 1 ? jxa : jma;
      target[data[i + 1] * 7u % target.size()] = data[i + 2];
    }
    if (data[0] & 2) jma.resize(jma.size() * (data[0] >> 2) / 64);
    Check(jma, jxa);
  } else {
    // Byte edits of the inflated entry, or the input itself as the entry.
    static const fa::Bytes sampleEntry = fa::BuildEntry(sample);
    fa::Bytes entry = sampleEntry;
    if (data[0] & 2) {
      for (size_t i = 1; i + 2 < size; i += 3)
        entry[(data[i] | data[i + 1] << 8) % entry.size()] = data[i + 2];
    } else {
      entry.assign(data + 1, data + size);
    }
    std::vector<fa::StoredEntry> raw = entries;
    raw[0].Packed = fa::Deflate(entry);
    const auto built = fa::BuildPair(raw);
    Check(built.first, built.second);
  }
  Memo1.Clear();
  return 0;
}
