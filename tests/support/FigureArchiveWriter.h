#pragma once
// Writes figure sprite archives ("jma\N.jma" with "jma\N.jxa") for tests, fuzzers, benchmarks and
// the sample program folder. Header-only; needs zlib.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace figure_archive {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// One frame: Width x Height palette indices, rows top first, without padding.
struct Frame {
  uint16_t CanvasWidth = 0;
  uint16_t CanvasHeight = 0;
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  Bytes Indices;
  // Written instead of the true values when set (damaged archives).
  int64_t StoredHeight = -1;
  int64_t StoredDataOffset = -1;
};

// Palette entries as blue, green, red, unused.
using Palette = std::array<uint8_t, 1024>;

inline void SetColour(Palette& p, int index, uint8_t r, uint8_t g, uint8_t b) {
  p[size_t(index) * 4] = b;
  p[size_t(index) * 4 + 1] = g;
  p[size_t(index) * 4 + 2] = r;
}

struct Figure {
  int32_t Id = 0;
  std::vector<std::vector<Frame>> Actions;  // frames of each action
  Palette Colours{};
};

// The inflated sprite entry: header, frame records, palette, then the padded rows of each frame.
inline Bytes BuildEntry(const Figure& f) {
  size_t frames = 0;
  for (const auto& a : f.Actions) frames += a.size();
  const size_t paletteAt = 14 + 40 * frames;
  Bytes out(paletteAt + 1024, 0);
  PutU32(out, 10, uint32_t(frames));
  std::copy(f.Colours.begin(), f.Colours.end(), out.begin() + long(paletteAt));
  size_t n = 0;
  for (const auto& action : f.Actions) {
    for (const Frame& fr : action) {
      const size_t pitch = (size_t(fr.Width) + 3) & ~size_t(3);
      const size_t dataAt = out.size();
      const size_t rec = 14 + 40 * n++;
      PutU16(out, rec + 12, fr.CanvasWidth);
      PutU16(out, rec + 14, fr.CanvasHeight);
      PutU16(out, rec + 16, uint16_t(fr.OffsetX));
      PutU16(out, rec + 18, uint16_t(fr.OffsetY));
      PutU32(out, rec + 20, uint32_t(pitch * size_t(fr.Height)));
      PutU32(out, rec + 24, uint32_t(fr.StoredDataOffset >= 0 ? fr.StoredDataOffset : int64_t(dataAt)));
      PutU32(out, rec + 28, uint32_t(fr.Width));
      PutU32(out, rec + 32, uint32_t(fr.StoredHeight >= 0 ? fr.StoredHeight : fr.Height));
      out.resize(dataAt + pitch * size_t(fr.Height), 0);
      for (int32_t y = 0; y < fr.Height; ++y)
        for (int32_t x = 0; x < fr.Width; ++x)
          out[dataAt + size_t(y) * pitch + size_t(x)] = fr.Indices[size_t(y) * size_t(fr.Width) + size_t(x)];
    }
  }
  return out;
}

inline Bytes Deflate(const Bytes& in) {
  uLongf size = compressBound(uLong(in.size()));
  Bytes out(size);
  compress2(out.data(), &size, in.data(), uLong(in.size()), 6);
  out.resize(size);
  return out;
}

// One entry as stored: its table name, packed data and 80-byte info block.
struct StoredEntry {
  std::string Name;
  Bytes Packed;
  std::array<uint8_t, 80> Info{};
  // Written instead of the true values when set (damaged archives).
  int64_t StoredOffset = -1;
  int64_t StoredSize = -1;
};

inline StoredEntry Store(const Figure& f) {
  StoredEntry e;
  e.Name = std::to_string(f.Id) + ".jmp";
  e.Packed = Deflate(BuildEntry(f));
  for (size_t a = 0; a < f.Actions.size() && a < 79; ++a) e.Info[a] = uint8_t(f.Actions[a].size());
  e.Info[79] = uint8_t(f.Actions.size());
  return e;
}

// The .jma and .jxa bytes of the entries.
inline std::pair<Bytes, Bytes> BuildPair(const std::vector<StoredEntry>& entries) {
  Bytes jma(14 + 28 * entries.size(), 0), jxa(14, 0);
  PutU32(jma, 10, uint32_t(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const StoredEntry& e = entries[i];
    const size_t rec = 14 + 28 * i;
    const size_t len = std::min<size_t>(e.Name.size(), 19);
    jma[rec] = uint8_t(len);
    std::copy(e.Name.begin(), e.Name.begin() + long(len), jma.begin() + long(rec + 1));
    PutU32(jma, rec + 20, uint32_t(e.StoredSize >= 0 ? e.StoredSize : int64_t(e.Packed.size())));
    PutU32(jma, rec + 24, uint32_t(e.StoredOffset >= 0 ? e.StoredOffset : int64_t(jma.size())));
    jma.insert(jma.end(), e.Packed.begin(), e.Packed.end());
    jxa.insert(jxa.end(), e.Info.begin(), e.Info.end());
  }
  return {jma, jxa};
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Writes folder/jma/Name.jma and .jxa.
inline void WriteArchive(const std::string& folder, const std::string& name,
                         const std::vector<StoredEntry>& entries) {
  const auto [jma, jxa] = BuildPair(entries);
  WriteFile(std::filesystem::path(folder) / "jma" / (name + ".jma"), jma);
  WriteFile(std::filesystem::path(folder) / "jma" / (name + ".jxa"), jxa);
}

inline void WriteArchive(const std::string& folder, const std::string& name,
                         const std::vector<Figure>& figures) {
  std::vector<StoredEntry> entries;
  for (const Figure& f : figures) entries.push_back(Store(f));
  WriteArchive(folder, name, entries);
}

// A solid W x H frame of one index, standing on the canvas anchor (canvas W x (H + 32)).
inline Frame SolidFrame(int32_t w, int32_t h, uint8_t index) {
  Frame f;
  f.Width = w;
  f.Height = h;
  f.CanvasWidth = uint16_t(w);
  f.CanvasHeight = uint16_t(h + 32);
  f.Indices.assign(size_t(w) * size_t(h), index);
  return f;
}

}  // namespace figure_archive
