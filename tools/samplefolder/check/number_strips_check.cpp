// Checks the digit strips of a made sample program folder against the picture numbers' grid: for
// every number kind, its strip (found by name, in any letter case, under menu\ and pic\) holds the
// ten digit cells at x = step x d with the kind's cell size, every cell shows its digit, and no
// pixel of the digits lies outside the cells (in a gap between them or below them), where reading
// the grid would pick up pieces of a neighbour. Strips the strip fonts read as equal cells too are
// exactly their cells wide. Exits 0 when every kind holds, 1 with a line per fault.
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

// The faults of one kind's strip; empty when it stands on its grid.
std::vector<std::string> Check(const fs::path& root, const Kind& k) {
  const fs::path path = FindPicture(root, k.name);
  if (path.empty()) return {"no picture"};
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TBmpReader bmp;
  if (!bmp.Open(bytes)) return {"not a readable picture"};
  const int w = bmp.Width(), h = bmp.Height();
  const std::vector<uint16_t> pixels = bmp.ToPixels16(0);  // 0 is the key
  const auto opaque = [&](int x, int y) { return pixels[size_t(y) * size_t(w) + size_t(x)] != 0; };
  std::vector<std::string> faults;
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  if (w < 9 * k.step + k.width || h < k.height) return {size + " holds no ten cells"};
  if (k.fontCells && w != k.fontCells * k.step)
    faults.push_back(size + ": the strip font's " + std::to_string(k.fontCells) + " cells are not " +
                     std::to_string(k.step) + " wide");
  for (int d = 0; d < 10; ++d) {
    bool shown = false;
    for (int y = 0; y < k.height && !shown; ++y)
      for (int x = d * k.step; x < d * k.step + k.width && !shown; ++x) shown = opaque(x, y);
    if (!shown) faults.push_back("digit " + std::to_string(d) + "'s cell is empty");
  }
  int strays = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 10 * k.step && x < w; ++x)
      strays += opaque(x, y) && (x % k.step >= k.width || y >= k.height);
  if (strays) faults.push_back(std::to_string(strays) + " digit pixels lie outside the cells");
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
  if (!failed) std::cout << "every number kind's strip stands on its grid\n";
  return failed;
}
