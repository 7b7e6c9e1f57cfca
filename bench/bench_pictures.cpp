// Picture decoding and the picture store: BMP conversion, archive inflating, JPEG tile decoding,
// and making many small pictures ready, against a memcpy of the same bytes.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "map/Map.h"
#include "map/Se_SmallMap.h"
#include "render/BmpReader.h"
#include "render/IJL_JpgToBmp.h"
#include "render/MrgData.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "support/JpegFixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string PictureName(int i) {
  std::string name = "p";
  name += std::to_string(i);
  return name;
}

Bytes Bmp24(int w, int h) {
  const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
  Bytes b(54 + row * h);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, uint32_t(b.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, w, 4);
  put(22, h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (size_t i = 54; i < b.size(); ++i) b[i] = uint8_t(i * 31 / 7);
  return b;
}

Bytes Deflated(const Bytes& in) {
  uLongf size = compressBound(uLong(in.size()));
  Bytes out(size);
  compress(out.data(), &size, in.data(), uLong(in.size()));
  out.resize(size);
  return out;
}

Bytes Jpeg(int w, int h) {
  return pictures_test::MakeJpeg(
      w, h, 3, [](int x, int y, int k) { return uint8_t(((x * 3 + k) * 7 + y * 3) ^ ((x * 3 + k) / 17)); },
      85);
}

// The physical limit: copying the 16-bit pixels of a 256 x 256 picture.
void BM_Memcpy(benchmark::State& state) {
  std::vector<uint16_t> src(256 * 256, 7), dst(256 * 256);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * 2);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()) * 2);
}
BENCHMARK(BM_Memcpy);

void BM_DecodeBmp24(benchmark::State& state) {
  const Bytes file = Bmp24(256, 256);
  for (auto _ : state) {
    TBmpReader reader;
    reader.Open(file);
    auto pixels = reader.ToPixels16(0);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 256 * 256 * 2);
}
BENCHMARK(BM_DecodeBmp24);

void BM_InflateArchiveEntry(benchmark::State& state) {
  const Bytes packed = Deflated(Bmp24(256, 256));
  Bytes out;
  for (auto _ : state) {
    InflateZlibStream(packed.data(), packed.size(), TSe_MrgData::kMaxInflatedSize, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_InflateArchiveEntry);

// One 64 x 64 tile from the middle of a 1024 x 768 map layer.
void BM_DecodeJpegTile(benchmark::State& state) {
  TIJL_JpgToBmp jpg;
  jpg.OpenStream(Jpeg(1024, 768));
  std::vector<uint16_t> tile(64 * 64);
  for (auto _ : state) {
    jpg.DecodeRect(tile.data(), {512, 384, 576, 448}, nullptr, 0x101010);
    benchmark::DoNotOptimize(tile.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 64 * 64 * 2);
}
BENCHMARK(BM_DecodeJpegTile);

// A 3000 x 2000 map's minimap at 1:8 from tiles the picture store has decoded already (a second
// visit without a cache file): the stretch of every tile into the image and the cache file's
// compression, against the decode of one tile above.
void BM_BuildMinimap(benchmark::State& state) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "kv9_bench_minimap";
  std::filesystem::create_directories(root);
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(1024, 768, root.string() + "/");
  Se_CachePicDB->LoadJpgFromStream(Jpeg(3008, 2048), "9001");
  const int jpg = Se_CachePicDB->FindJpg("9001");
  for (int c = 0; c < Se_CachePicDB->JpgColumns(jpg); ++c)
    for (int r = 0; r < Se_CachePicDB->JpgRows(jpg); ++r) Se_CachePicDB->GetJpgTile(jpg, c, r, true, 0);
  TMap map(root.string() + "/");
  map.MapWidth = 3000;
  map.MapHeight = 2000;
  map.AddLayer(0, 0, 9001);
  map.LayerPictures[1] = jpg;
  TSe_SmallMap small(root.string() + "/");
  small.Scale = 8;
  small.ShownSceneNo = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(root / "public");
    small.SetMap(&map);
    state.ResumeTiming();
    small.Build();
    benchmark::DoNotOptimize(small.Image.data());
  }
  std::filesystem::remove_all(root);
  Se_CachePicDB.reset();
  state.SetBytesProcessed(int64_t(state.iterations()) * 47 * 32 * 64 * 64 * 2);
}
BENCHMARK(BM_BuildMinimap);

// One whole decode by the library in one pass, with the settings the tile decode uses (B, G, R
// out, plain chroma upsampling): rowFor(line) gives the row to decode into, then done(line, row).
template <typename RowFor, typename Done>
void DecodeJpegWholeRows(const Bytes& jpeg, RowFor rowFor, Done done) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGR;
  cinfo.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    const size_t line = cinfo.output_scanline;
    JSAMPROW row = rowFor(line);
    jpeg_read_scanlines(&cinfo, &row, 1);
    done(line, row);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

// The same 1024 x 768 picture decoded whole: what a first screen must come close to.
void BM_DecodeJpegWhole(benchmark::State& state) {
  const Bytes jpeg = Jpeg(1024, 768);
  std::vector<uint8_t> bgr(size_t(1024) * 768 * 3);
  for (auto _ : state) {
    DecodeJpegWholeRows(
        jpeg, [&](size_t line) { return bgr.data() + line * 1024 * 3; }, [](size_t, JSAMPROW) {});
    benchmark::DoNotOptimize(bgr.data());
  }
}
BENCHMARK(BM_DecodeJpegWhole)->Unit(benchmark::kMillisecond);

// The least a first screen must do beyond one decode: the same whole decode with each row packed
// to 5-6-5 into the back buffer as it comes (the fairer baseline for BM_DrawJpgFirstScreen).
void BM_DecodeJpegWholeTo565(benchmark::State& state) {
  const Bytes jpeg = Jpeg(1024, 768);
  std::vector<uint8_t> bgr(size_t(1024) * 3);
  std::vector<uint16_t> back(1024 * 768);
  for (auto _ : state) {
    DecodeJpegWholeRows(
        jpeg, [&](size_t) { return bgr.data(); },
        [&](size_t line, JSAMPROW) {
          uint16_t* out = back.data() + line * 1024;
          for (size_t c = 0; c < 1024; ++c)
            out[c] = static_cast<uint16_t>((bgr[c * 3 + 2] >> 3) << 11 | (bgr[c * 3 + 1] >> 2) << 5 |
                                           (bgr[c * 3] >> 3));
        });
    benchmark::DoNotOptimize(back.data());
  }
}
BENCHMARK(BM_DecodeJpegWholeTo565)->Unit(benchmark::kMillisecond);

// A 1024 x 768 map layer shown whole for the first time: every tile decoded and drawn.
void BM_DrawJpgFirstScreen(benchmark::State& state) {
  const Bytes jpeg = Jpeg(1024, 768);
  std::vector<uint16_t> back(1024 * 768);
  rSurface16 surface{1024, 768, 1024 * 768 * 2, 2048, back.data(), 1024 * 768};
  TSe_CachePicDB cache(1024, 768, "/nonexistent/");
  cache.SetTargetDraw(&surface);
  cache.SetTargetBuffer(back.data());
  for (auto _ : state) {
    cache.FreeAllJpgs();
    cache.LoadJpgFromStream(jpeg, "layer");
    cache.DrawJpg(0, 0, 0, 0);
    benchmark::DoNotOptimize(back.data());
  }
  Memo1.Clear();
}
BENCHMARK(BM_DrawJpgFirstScreen)->Unit(benchmark::kMillisecond);

// From registering a packed archive to 1,000 distinct 64 x 64 pictures with their pixels.
void BM_CacheThousandPictures(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("kv9bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const Bytes packed = Deflated(Bmp24(64, 64));
  Bytes archive(2 + 32 * 1000, 0);
  archive[0] = 1000 & 0xFF;
  archive[1] = 1000 >> 8;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = PictureName(i) + ".bmp";
    uint8_t* e = &archive[2 + 32 * size_t(i)];
    e[0] = uint8_t(name.size());
    std::memcpy(e + 1, name.data(), name.size());
    const uint32_t offset = uint32_t(archive.size()), size = uint32_t(packed.size());
    std::memcpy(e + 24, &offset, 4);
    std::memcpy(e + 28, &size, 4);
    archive.insert(archive.end(), packed.begin(), packed.end());
  }
  std::ofstream(folder / "p.BZp", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
  for (auto _ : state) {
    TSe_CachePicDB cache(1024, 768, folder.string() + "/");
    cache.RegisterArchive("p.BZp");
    for (int i = 0; i < 1000; ++i) cache.EnsureLoaded(cache.FindPicture(PictureName(i)));
    benchmark::DoNotOptimize(cache.PictureWidth(999));
  }
  Memo1.Clear();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CacheThousandPictures)->Unit(benchmark::kMillisecond);

}  // namespace
