// Checks the digit strips of a made sample program folder against the picture numbers' grid: for
// every number kind, its strip (found by name, in any letter case, under menu\ and pic\) holds the
// ten digit cells at x = step x d with the kind's cell size, every cell shows its digit, and no
// pixel of the digits lies outside the cells (in a gap between them or below them), where reading
// the grid would pick up pieces of a neighbour. Strips the strip fonts read as equal cells too are
// exactly their cells wide. Where a window stretches a kind onto a layout's cell, each digit
// stretched as the client draws it keeps its strokes and the gaps between them across every row
// and column, and its holes, and the ten stay distinct. Exits 0 when every kind holds, 1 with a
// line per fault.
//   number_strips_check <sample program folder>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "render/BmpReader.h"
#include "render/Pixel16.h"
#include "text/PictureNumbers.h"

namespace {

namespace fs = std::filesystem;

struct Kind {
  int number;
  const char* name;
  int step, width, height;
  int fontCells;  // cells of the strip font that reads the same picture (0: none)
};

// The kinds 0..20: the strip, the x step of a digit and the digit cell.
constexpr Kind kKinds[] = {
    {0, "Num_YRN", 20, 20, 23, 10},   {1, "Number_sw", 16, 16, 17, 0},     {2, "Number_sb", 16, 16, 17, 0},
    {3, "Number_LB", 30, 30, 37, 0},  {4, "Number_LR", 30, 30, 37, 0},     {5, "Number_MR", 30, 30, 37, 0},
    {6, "Number_MW", 30, 30, 37, 0},  {7, "Number_MB", 30, 30, 37, 0},     {8, "Number_MR1", 20, 20, 28, 0},
    {9, "Number_MR2", 11, 10, 12, 0}, {10, "Number_MW2", 11, 10, 12, 0},   {11, "Number_MB2", 11, 10, 12, 0},
    {12, "Number_IB", 10, 10, 13, 0}, {13, "MainIcoNumS", 10, 10, 12, 0},  {14, "MainIcoNumL", 12, 12, 16, 0},
    {15, "Number_YB", 18, 18, 24, 0}, {16, "Number_Gold", 11, 10, 12, 10}, {17, "Number_Red", 11, 11, 12, 0},
    {18, "Num_YBNs", 11, 11, 12, 15}, {19, "Num_YRNs", 11, 11, 12, 15},    {20, "Num_Y1", 20, 20, 23, 10},
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

fs::path FindPicture(const fs::path& root, const std::string& name) {
  const std::string wanted = Lower(name + ".bmp");
  for (const char* top : {"menu", "pic"}) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / top, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file() && Lower(it->path().filename().string()) == wanted) return it->path();
  }
  return {};
}

struct Strip {
  int w = 0, h = 0;
  std::vector<uint16_t> pixels;  // 5-6-5, 0 is the key
  bool Opaque(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)] != 0; }
};

// Reads a kind's strip; an empty result names what failed.
std::string ReadStrip(const fs::path& root, const Kind& k, Strip& strip) {
  const fs::path path = FindPicture(root, k.name);
  if (path.empty()) return "no picture";
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TBmpReader bmp;
  if (!bmp.Open(bytes)) return "not a readable picture";
  strip.w = bmp.Width();
  strip.h = bmp.Height();
  strip.pixels = bmp.ToPixels16(0);  // 0 is the key
  return {};
}

// The faults of one kind's strip against its grid; empty when it stands on it.
std::vector<std::string> CheckGrid(const Strip& s, const Kind& k) {
  const int w = s.w, h = s.h;
  std::vector<std::string> faults;
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  if (w < 9 * k.step + k.width || h < k.height) return {size + " holds no ten cells"};
  if (k.fontCells && w != k.fontCells * k.step)
    faults.push_back(size + ": the strip font's " + std::to_string(k.fontCells) + " cells are not " +
                     std::to_string(k.step) + " wide");
  for (int d = 0; d < 10; ++d) {
    bool shown = false;
    for (int y = 0; y < k.height && !shown; ++y)
      for (int x = d * k.step; x < d * k.step + k.width && !shown; ++x) shown = s.Opaque(x, y);
    if (!shown) faults.push_back("digit " + std::to_string(d) + "'s cell is empty");
  }
  int strays = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 10 * k.step && x < w; ++x)
      strays += s.Opaque(x, y) && (x % k.step >= k.width || y >= k.height);
  if (strays) faults.push_back(std::to_string(strays) + " digit pixels lie outside the cells");
  return faults;
}

// The layouts windows stretch a kind onto (a padded number is always stretched). Layouts whose
// cell is not smaller than the kind's keep every pixel; they stand here all the same.
struct Stretch {
  int kind, layout;
  const char* where;
};
constexpr Stretch kStretches[] = {
    {0, 9, "the draw machine's prizes"}, {2, 9, "the draw machine's totals and winners"},
    {2, 14, "the mini-games' clocks"},   {3, 14, "the mini-games' clocks"},
    {4, 14, "the mini-games' scores"},   {4, 6, "the chess table's turn"},
    {9, 9, "the lottery tickets"},       {10, 9, "character creation's points"},
    {11, 9, "the lottery tickets"},      {12, 9, "the image lists' values"},
    {17, 7, "the countdowns"},
};

// Where the client draws digit d of a kind on a layout: the source cell and the destination.
class CellRecorder final : public PictureDrawer {
 public:
  int FindPicture(const std::string&) override { return 0; }
  void DrawPartAt(int, const CellRect&, const CellRect&) override {}
  void StretchDraw(int, const CellRect& dest, const CellRect& src) override {
    Dest = dest;
    Src = src;
    ++Draws;
  }
  int ScreenWidth() const override { return 1024; }
  int ScreenHeight() const override { return 768; }
  CellRect Dest, Src;
  int Draws = 0;
};

using Mask = std::vector<std::vector<bool>>;  // [y][x]: a pixel of a stroke

// A digit's make-up: its strokes across each row and each column (the counts of stroke runs, a
// repeat of the line before left out, so a stretch that only thickens or thins strokes keeps it)
// and the holes its strokes close.
struct MakeUp {
  std::vector<int> rows, columns;
  int holes = 0;
  bool operator==(const MakeUp&) const = default;
};

// The margins without strokes are left off too: a shrink may take a blank row off the edge.
std::vector<int> Collapsed(const std::vector<int>& counts) {
  std::vector<int> out;
  for (int c : counts)
    if ((out.empty() && c != 0) || (!out.empty() && out.back() != c)) out.push_back(c);
  if (!out.empty() && out.back() == 0) out.pop_back();
  return out;
}

int Holes(const Mask& m) {
  const int h = int(m.size()), w = h ? int(m[0].size()) : 0;
  std::vector<std::vector<int>> seen(size_t(h), std::vector<int>(size_t(w), 0));
  int regions = 0, holes = 0;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (m[size_t(y0)][size_t(x0)] || seen[size_t(y0)][size_t(x0)]) continue;
      bool edge = false;
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      seen[size_t(y0)][size_t(x0)] = ++regions;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          if (m[size_t(ny)][size_t(nx)] || seen[size_t(ny)][size_t(nx)]) continue;
          seen[size_t(ny)][size_t(nx)] = regions;
          todo.push_back({nx, ny});
        }
      }
      holes += !edge;
    }
  return holes;
}

MakeUp MakeUpOf(const Mask& m) {
  const int h = int(m.size()), w = h ? int(m[0].size()) : 0;
  const auto runs = [](int n, auto at) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += at(i) && (i == 0 || !at(i - 1));
    return count;
  };
  MakeUp u;
  std::vector<int> rows, columns;
  for (int y = 0; y < h; ++y) rows.push_back(runs(w, [&](int x) { return bool(m[size_t(y)][size_t(x)]); }));
  for (int x = 0; x < w; ++x)
    columns.push_back(runs(h, [&](int y) { return bool(m[size_t(y)][size_t(x)]); }));
  u.rows = Collapsed(rows);
  u.columns = Collapsed(columns);
  u.holes = Holes(m);
  return u;
}

std::string Text(const std::vector<int>& v) {
  std::string s;
  for (int n : v) s += (s.empty() ? "" : " ") + std::to_string(n);
  return s;
}

// A stroke is the strip's bright colour; a darker outline or shadow round it is background.
int Brightness(uint16_t p) {
  return 2 * ((p >> 11) & 31) * 8 + 5 * ((p >> 5) & 63) * 4 + (p & 31) * 8;
}

Mask Strokes(const uint16_t* pixels, int pitch, int w, int h, int bright) {
  Mask m(size_t(h), std::vector<bool>(size_t(w), false));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint16_t p = pixels[size_t(y) * size_t(pitch) + size_t(x)];
      m[size_t(y)][size_t(x)] = p != 0 && 2 * Brightness(p) >= bright;
    }
  return m;
}

// The faults of a kind's digits stretched onto one layout's cell as the client draws them.
std::vector<std::string> CheckStretch(const Strip& s, const Stretch& t) {
  int bright = 0;
  for (uint16_t p : s.pixels) bright = std::max(bright, p ? Brightness(p) : 0);
  std::vector<std::string> faults;
  std::vector<Mask> stretched;
  for (int d = 0; d < 10; ++d) {
    CellRecorder cells;
    SetPictureDrawer(&cells);
    LoadNumberPictures();
    DrawPictureNumber(0, 0, d, t.kind, t.layout, false, true);
    SetPictureDrawer(nullptr);
    const CellRect src = cells.Src, dest = cells.Dest;
    if (cells.Draws != 1 || src.Right > s.w || src.Bottom > s.h)
      return {"no cell of digit " + std::to_string(d)};
    const int dw = dest.Width(), dh = dest.Height();
    std::vector<uint16_t> out(size_t(dw) * size_t(dh), 0);
    StretchRect16(out.data(), s.pixels.data(), dw * 2, s.w * 2, TRect{0, 0, dw, dh},
                  TRect{src.Left, src.Top, src.Right, src.Bottom});
    const Mask before =
        Strokes(s.pixels.data() + src.Top * s.w + src.Left, s.w, src.Width(), src.Height(), bright);
    const Mask after = Strokes(out.data(), dw, dw, dh, bright);
    const MakeUp a = MakeUpOf(before), b = MakeUpOf(after);
    const std::string on = "digit " + std::to_string(d) + " on layout " + std::to_string(t.layout) + " (" +
                           std::to_string(dw) + " x " + std::to_string(dh) + ", " + t.where + ")";
    if (a.rows != b.rows)
      faults.push_back(on + ": strokes across the rows " + Text(a.rows) + " become " + Text(b.rows));
    if (a.columns != b.columns)
      faults.push_back(on + ": strokes across the columns " + Text(a.columns) + " become " + Text(b.columns));
    if (a.holes != b.holes)
      faults.push_back(on + ": " + std::to_string(a.holes) + " holes become " + std::to_string(b.holes));
    stretched.push_back(after);
  }
  for (int d = 0; d < 10; ++d)
    for (int e = d + 1; e < 10; ++e)
      if (stretched[size_t(d)] == stretched[size_t(e)])
        faults.push_back("digits " + std::to_string(d) + " and " + std::to_string(e) +
                         " look the same on layout " + std::to_string(t.layout) + " (" + t.where + ")");
  return faults;
}

std::vector<std::string> Check(const fs::path& root, const Kind& k) {
  Strip strip;
  if (std::string failed = ReadStrip(root, k, strip); !failed.empty()) return {failed};
  std::vector<std::string> faults = CheckGrid(strip, k);
  if (!faults.empty()) return faults;
  for (const Stretch& t : kStretches) {
    if (t.kind != k.number) continue;
    for (std::string& f : CheckStretch(strip, t)) faults.push_back(std::move(f));
  }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: number_strips_check <sample program folder>\n";
    return 2;
  }
  int failed = 0;
  for (const Kind& k : kKinds) {
    for (const std::string& fault : Check(argv[1], k)) {
      std::cerr << "kind " << k.number << " (" << k.name << "): " << fault << "\n";
      failed = 1;
    }
  }
  if (!failed)
    std::cout << "every number kind's strip stands on its grid and keeps its digits where it is stretched\n";
  return failed;
}
