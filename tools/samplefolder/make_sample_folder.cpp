// Makes a sample program folder for development and end-to-end tests, from Debian's free fonts and
// generated pictures only:
//   Font\      the six .fnt files (and the Simplified-locale names) rasterised from WenQuanYi Zen Hei
//   pic\       LogPic1..3 and Anim_load0..6, the loading screen's backgrounds and animations
//   menu\skins\default\   icon_Loading, Bar_Loading, Rail_Loading
//   txt\help\Tips.txt     tip lines in Big5
//   cursor\              cursor1.ani .. cursor14.ani, and the hint frame panel4-1 (SampleCursors.cpp)
//   menu\skins2\Skins.Flst   the skin list (SampleSkins.cpp)
//   menu\skins\default\   strip fonts, bars, question box and number quiz (SampleTimed.cpp)
//   menu\skins\default\ the server list, login, keyboard and combo pictures (SampleLogin.cpp)
//   txt\Agree.txt, txt\Agree1.dat and the agreement and challenge pictures (SampleAgree.cpp)
//   item icons, marks, money piles, sparkle, stall signs and the quantity dialog (SampleItems.cpp)
//   menu\skins\default\, menu\skins\jade\   the periphery widgets' pictures (SamplePeriphery.cpp)
//   the creation, character password and legal-name windows' pictures (SampleCreation.cpp)
//   txt\TradeSecurityCode.txt and the trade code windows' pictures (SampleSecurity.cpp)
//   the editor caret, the emoticons and the dialog controls' pictures (SampleDialogs.cpp)
//   txt\IPLockDetal.txt and the IP lock and line switch pictures (SampleIpLock.cpp)
//   Data\      small item, NPC, memoir, weapon-look and scene tables
//   Data\Formula_TW.dat and the counter, store-value, mall-limit and fight-soul files, and
//   Server\BlissBagPage1.bin, a lucky-bag page for the test server (sample_formula.cpp)
//   Data\Ground.MMG, pic\Map001.Jmg   two maps and their pictures, and the backdrop's (sample_maps.cpp)
//   Data\Movie.MMG   the opening backdrop and the story scene (SampleMovies.cpp)
//   Data\Eve.Emg   the event blocks of the two maps (SampleEvents.cpp)
//   Light\BC900.bcm the emotes of the timed actions (SampleEmotes.cpp)
// Usage: make_sample_folder <output folder> [font file]
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SampleAgree.h"
#include "SampleCreation.h"
#include "SampleCursors.h"
#include "SampleDialogs.h"
#include "SampleEmotes.h"
#include "SampleEvents.h"
#include "SampleFight.h"
#include "SampleFigures.h"
#include "SampleHelp.h"
#include "SampleIpLock.h"
#include "SampleItems.h"
#include "SampleLogin.h"
#include "SampleLooks.h"
#include "SampleMovies.h"
#include "SamplePeriphery.h"
#include "SamplePlayerFigures.h"
#include "SampleRegistry.h"
#include "SampleSecurity.h"
#include "SampleSiege.h"
#include "SampleSkins.h"
#include "SampleTimed.h"
#include "platform/AnsiText.h"
#include "sample_formula.h"
#include "sample_maps.h"
#include "sample_tables.h"
#include "sample_tables2.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBig5Glyphs = 94 * 157;
constexpr int kHalfGlyphs = 96;
// Faces of wqy-zenhei.ttc: 0 anti-aliased; 1 mono, whose Latin letters keep to half a cell but whose
// ideographs lose thin strokes at small sizes; 2 "Sharp", with hand-made bitmap strikes of the
// ideographs at 12 to 16 pixels but proportional Latin letters up to 12 pixels wide. The 1-bit
// full-width fonts take the strikes, the 1-bit half-width fonts the mono face.
constexpr int kSmoothFace = 0;
constexpr int kMonoFace = 1;
constexpr int kSharpFace = 2;

// ---- Big5 ----------------------------------------------------------------------------------

class Big5Decoder {
 public:
  Big5Decoder() : cd_(iconv_open("UTF-32LE", "CP950")) {}
  ~Big5Decoder() { iconv_close(cd_); }
  std::optional<char32_t> Decode(int lead, int trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8];
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 2, outLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outLeft != 4) {
      return std::nullopt;
    }
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
  }

 private:
  iconv_t cd_;
};

// ---- Glyph rasterising ---------------------------------------------------------------------

// One glyph as coverage 0..255 in a cell of width x height.
using Coverage = std::vector<uint8_t>;

class Rasteriser {
 public:
  // Glyphs go into cells cellHeight rows high; the baseline is the row that cuts the fewest rows
  // off the sample glyphs, so a cell keeps every row of the glyphs it is made for.
  Rasteriser(FT_Library lib, const std::string& path, int faceIndex, int pixelSize, bool mono, int cellHeight,
             const std::vector<char32_t>& samples)
      : mono_(mono), height_(cellHeight) {
    if (FT_New_Face(lib, path.c_str(), faceIndex, &face_) != 0) {
      std::cerr << "cannot open font " << path << " face " << faceIndex << "\n";
      std::exit(1);
    }
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    baseline_ = FittingBaseline(samples);
  }
  ~Rasteriser() { FT_Done_Face(face_); }

  Coverage Render(char32_t cp, int width, int height) {
    Coverage cell(static_cast<size_t>(width) * height, 0);
    const FT_GlyphSlot slot = Load(cp);
    if (!slot) return cell;
    const FT_Bitmap& bm = slot->bitmap;
    const int advance = static_cast<int>(slot->advance.x >> 6);
    const int left =
        (width - std::max(advance, static_cast<int>(bm.width))) / 2 + std::max(slot->bitmap_left, 0);
    const int rows = static_cast<int>(bm.rows);
    int top = baseline_ - slot->bitmap_top;
    // A glyph that reaches past the cell but fits in it moves in whole: a row off the baseline
    // reads better than a lost stroke.
    if (rows <= height) top = std::clamp(top, 0, height - rows);
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
        const uint8_t v =
            bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[col / 8] >> (7 - col % 8)) & 1) * 255 : line[col];
        cell[static_cast<size_t>(y) * width + x] = v;
      }
    }
    return cell;
  }

 private:
  FT_GlyphSlot Load(char32_t cp) {
    const FT_UInt index = FT_Get_Char_Index(face_, cp);
    if (index == 0) return nullptr;
    const FT_Int32 flags = FT_LOAD_RENDER | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    return FT_Load_Glyph(face_, index, flags) == 0 ? face_->glyph : nullptr;
  }

  int FittingBaseline(const std::vector<char32_t>& samples) {
    std::vector<std::pair<int, int>> extents;  // bitmap top and rows of each sample glyph
    for (char32_t cp : samples) {
      if (const FT_GlyphSlot slot = Load(cp))
        extents.emplace_back(slot->bitmap_top, static_cast<int>(slot->bitmap.rows));
    }
    int best = height_, bestCut = -1;
    for (int baseline = 0; baseline <= 2 * height_; ++baseline) {
      int cut = 0;
      for (const auto& [bitmapTop, rows] : extents) {
        const int top = baseline - bitmapTop;
        cut += std::max(0, -top) + std::max(0, top + rows - height_);
      }
      if (bestCut < 0 || cut < bestCut) {
        best = baseline;
        bestCut = cut;
      }
    }
    return best;
  }

  FT_Face face_ = nullptr;
  bool mono_;
  int height_;
  int baseline_ = 0;
};

// Glyphs the baseline is fitted to: the printable ASCII characters, or every seventh CJK ideograph.
std::vector<char32_t> BaselineSamples(bool fullWidth) {
  std::vector<char32_t> out;
  if (!fullWidth) {
    for (char32_t c = 0x21; c < 0x7F; ++c) out.push_back(c);
    return out;
  }
  for (char32_t c = 0x4E00; c < 0x9FA6; c += 7) out.push_back(c);
  return out;
}

// 1-bit: rows not padded, most significant bit first; the glyph padded to whole bytes.
void AppendBits(std::vector<uint8_t>& out, const Coverage& cell) {
  std::vector<uint8_t> glyph((cell.size() + 7) / 8, 0);
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] >= 128) glyph[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  }
  out.insert(out.end(), glyph.begin(), glyph.end());
}

// 4-bit: two pixels a byte, the left one high.
void AppendNibbles(std::vector<uint8_t>& out, const Coverage& cell) {
  for (size_t i = 0; i < cell.size(); i += 2) {
    out.push_back(static_cast<uint8_t>((cell[i] >> 4) << 4 | (cell[i + 1] >> 4)));
  }
}

struct FontSpec {
  const char* name;
  bool fullWidth;
  int width, height;
  bool fourBit;
};

std::vector<uint8_t> MakeFont(FT_Library lib, const std::string& fontPath, const FontSpec& spec) {
  const int face = spec.fourBit ? kSmoothFace : spec.fullWidth ? kSharpFace : kMonoFace;
  Rasteriser r(lib, fontPath, face, spec.height, !spec.fourBit, spec.height, BaselineSamples(spec.fullWidth));
  std::vector<uint8_t> out;
  auto append = [&](const Coverage& c) { spec.fourBit ? AppendNibbles(out, c) : AppendBits(out, c); };
  if (!spec.fullWidth) {
    for (int code = 32; code < 32 + kHalfGlyphs; ++code) {
      append(code == 127 ? Coverage(spec.width * spec.height, 0) : r.Render(code, spec.width, spec.height));
    }
    return out;
  }
  Big5Decoder big5;
  for (int lead = 0xA1; lead <= 0xFE; ++lead) {
    for (int col = 0; col < 157; ++col) {
      const int trail = col < 63 ? 0x40 + col : 0xA1 + col - 63;
      const auto cp = big5.Decode(lead, trail);
      append(cp ? r.Render(*cp, spec.width, spec.height) : Coverage(spec.width * spec.height, 0));
    }
  }
  if (static_cast<int>(out.size()) !=
      kBig5Glyphs * static_cast<int>((spec.width * spec.height * (spec.fourBit ? 4 : 1) + 7) / 8)) {
    std::cerr << "unexpected size for " << spec.name << "\n";
    std::exit(1);
  }
  return out;
}

// ---- Pictures --------------------------------------------------------------------------------

// Pure green (0, 255, 0) is the transparent key of the picture cache's BMP pictures.
struct Picture {
  Picture(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0) {}
  void FillKey() {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) Set(x, y, 0, 255, 0);
    }
  }
  void Set(int x, int y, int r, int g, int b) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = static_cast<uint8_t>(std::clamp(r, 0, 255));
    p[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
    p[2] = static_cast<uint8_t>(std::clamp(b, 0, 255));
  }
  int width, height;
  std::vector<uint8_t> rgb;
};

void Put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

// 24-bit BMP, bottom-up rows padded to four bytes.
void WriteBmp(const fs::path& path, const Picture& pic) {
  const uint32_t rowBytes = (static_cast<uint32_t>(pic.width) * 3 + 3) & ~3u;
  const uint32_t dataSize = rowBytes * static_cast<uint32_t>(pic.height);
  std::ofstream out(path, std::ios::binary);
  out.put('B').put('M');
  Put32(out, 54 + dataSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(pic.width));
  Put32(out, static_cast<uint32_t>(pic.height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, dataSize);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  std::vector<char> row(rowBytes, 0);
  for (int y = pic.height - 1; y >= 0; --y) {
    for (int x = 0; x < pic.width; ++x) {
      const uint8_t* p = &pic.rgb[(static_cast<size_t>(y) * pic.width + x) * 3];
      row[x * 3] = static_cast<char>(p[2]);
      row[x * 3 + 1] = static_cast<char>(p[1]);
      row[x * 3 + 2] = static_cast<char>(p[0]);
    }
    out.write(row.data(), rowBytes);
  }
}

// Draws text with the anti-aliased face into a picture: well-covered pixels take the colour, the
// rest stay as they are (hard edges, so no pixel mixes with the transparent key).
void DrawLabel(FT_Library lib, const std::string& fontPath, Picture& pic, int x, int y, int size,
               const std::u32string& text, int r, int g, int b) {
  Rasteriser ras(lib, fontPath, kSmoothFace, size, false, size, BaselineSamples(true));
  for (char32_t cp : text) {
    const int w = cp < 0x80 ? size / 2 : size;
    const Coverage c = ras.Render(cp, w, size);
    for (int cy = 0; cy < size; ++cy) {
      for (int cx = 0; cx < w; ++cx) {
        if (c[static_cast<size_t>(cy) * w + cx] >= 96) pic.Set(x + cx, y + cy, r, g, b);
      }
    }
    x += w;
  }
}

Picture Background(int variant) {
  Picture pic(1024, 768);
  const int hues[3][3] = {{40, 70, 120}, {90, 50, 40}, {40, 90, 60}};
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const double t = static_cast<double>(y) / pic.height;
      const double wave = 0.5 + 0.5 * std::sin(x / 90.0 + variant * 2.0 + y / 140.0);
      const int* h = hues[variant];
      pic.Set(x, y, static_cast<int>(h[0] * (1.2 - t) + 30 * wave) + 10,
              static_cast<int>(h[1] * (1.2 - t) + 30 * wave) + 10,
              static_cast<int>(h[2] * (1.2 - t) + 30 * wave) + 10);
    }
  }
  return pic;
}

Picture Rail() {
  Picture pic(650, 60);
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const bool edge = y < 3 || y >= pic.height - 3 || x < 3 || x >= pic.width - 3;
      const bool groove = x >= 34 && x < 34 + 581 && y >= 18 && y < 41;
      if (edge) {
        pic.Set(x, y, 180, 150, 90);
      } else if (groove) {
        pic.Set(x, y, 24, 20, 16);
      } else {
        pic.Set(x, y, 70, 55, 40);
      }
    }
  }
  return pic;
}

Picture Bar() {
  Picture pic(577, 19);
  for (int y = 0; y < pic.height; ++y) {
    const int shade = 255 - std::abs(y - 6) * 12;
    for (int x = 0; x < pic.width; ++x) pic.Set(x, y, shade, shade * 2 / 3, 40);
  }
  return pic;
}

// Four frames of a turning wheel stacked vertically (the screen uses the first three).
Picture Animation(int variant) {
  const int w = 64, h = 48;
  Picture pic(w, h * 4);
  pic.FillKey();
  for (int frame = 0; frame < 4; ++frame) {
    for (int spoke = 0; spoke < 8; ++spoke) {
      const double angle = (spoke + frame / 3.0) * M_PI / 4 + variant * 0.3;
      for (int rr = 6; rr < 20; ++rr) {
        const int x = w / 2 + static_cast<int>(std::lround(rr * std::cos(angle)));
        const int y = frame * h + h / 2 + static_cast<int>(std::lround(rr * std::sin(angle)));
        for (int d = 0; d < 2; ++d) pic.Set(x + d, y, 250, 210 - spoke * 15, 60 + variant * 25);
      }
    }
  }
  return pic;
}

Picture Caption(FT_Library lib, const std::string& fontPath) {
  Picture pic(165, 80);
  pic.FillKey();
  for (int row = 0; row < 4; ++row) {
    std::u32string text = U"載入中";
    text.append(static_cast<size_t>(row), U'.');
    DrawLabel(lib, fontPath, pic, 20, row * 20 + 1, 18, text, 255, 230, 150);
  }
  return pic;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Two files whose names differ only in case are one picture to the client, which then takes
// whichever it meets first.
std::optional<std::string> NamesDifferingInCaseOnly(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string folded = entry.path().generic_string();
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    names.emplace_back(std::move(folded), entry.path().generic_string());
  }
  std::sort(names.begin(), names.end());
  for (size_t i = 1; i < names.size(); ++i)
    if (names[i].first == names[i - 1].first) return names[i - 1].second + " and " + names[i].second;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_sample_folder <output folder> [font file]\n";
    return 2;
  }
  const fs::path root = argv[1];
  const std::string fontPath = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) return 1;

  fs::create_directories(root / "Font");
  const FontSpec fonts[] = {{"EM0612.fnt", false, 6, 12, false}, {"CM1212.fnt", true, 12, 12, false},
                            {"EM0816.fnt", false, 8, 16, false}, {"CM1616.fnt", true, 16, 16, false},
                            {"EQ1224.fnt", false, 12, 24, true}, {"CQ2424.fnt", true, 24, 24, true}};
  for (const FontSpec& spec : fonts) {
    const std::vector<uint8_t> bytes = MakeFont(lib, fontPath, spec);
    const std::string data(bytes.begin(), bytes.end());
    WriteFile(root / "Font" / spec.name, data);
    if (spec.fullWidth) WriteFile(root / "Font" / (std::string("S") + spec.name), data);  // Simplified locale
    std::cout << "Font/" << spec.name << ": " << bytes.size() << " bytes\n";
  }

  fs::create_directories(root / "pic");
  for (int i = 0; i < 3; ++i)
    WriteBmp(root / "pic" / ("LogPic" + std::to_string(i + 1) + ".bmp"), Background(i));
  for (int i = 0; i < 7; ++i)
    WriteBmp(root / "pic" / ("Anim_load" + std::to_string(i) + ".bmp"), Animation(i));
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  WriteBmp(skin / "Rail_Loading.bmp", Rail());
  WriteBmp(skin / "Bar_Loading.bmp", Bar());
  WriteBmp(skin / "icon_Loading.bmp", Caption(lib, fontPath));

  fs::create_directories(root / "txt" / "help");
  const char* tips[] = {"這是開發用的範例資料夾，字型由文泉驛正黑產生。", "按下 Esc 可以關閉最上層的視窗。",
                        "載入畫面的圖片都是程式產生的。"};
  std::string tipText;
  for (const char* tip : tips) tipText += platform::Utf8ToAnsi(tip) + "\r\n";
  WriteFile(root / "txt" / "help" / "Tips.txt", tipText);

  WriteSampleCursors(root);
  WriteSampleTables(root);
  WriteSampleTables2(root);
  WriteSampleFormula(root);
  WriteSampleMaps(root);
  WriteSampleMovies(root);
  WriteSampleEvents(root);
  WriteSampleFigures(root);
  WriteSampleFight(root);
  WriteSamplePlayerFigures(root);
  WriteSampleLooks(root);
  WriteSampleSiege(root);
  WriteSampleSkins(root);
  WriteSampleTimed(root);
  WriteSampleLogin(root, fontPath);
  WriteSampleAgree(root);
  WriteSampleItems(root);
  WriteSamplePeriphery(root);
  WriteSampleCreation(root, fontPath);
  WriteSampleDialogs(root);
  WriteSampleIpLock(root);
  WriteSampleHelp(root);
  WriteSampleEmotes(root);
  WriteSampleSecurity(root, fontPath);
  for (const auto& [name, writer] : RegisteredSampleWriters()) writer(root, fontPath);

  FT_Done_FreeType(lib);
  if (const auto clash = NamesDifferingInCaseOnly(root)) {
    std::cerr << "make_sample_folder: " << *clash << " name one file for the client (it matches names without regard to case)\n";
    return 1;
  }
  std::cout << "sample folder written to " << root << "\n";
  return 0;
}
