// Writes the Big5 <-> GB2312 character tables of the text layer as C++ source.
//
// Every Big5 position (lead A1..FE x 157 trails) is decoded with glibc iconv (CP950), turned into
// its simplified form with OpenCC's TSCharacters table and encoded as GB2312; every GB2312
// position (lead A1..F7 x 94 trails) is decoded, turned into its traditional form with OpenCC's
// STCharacters table and encoded as CP950. OpenCC's Taiwan variant tables bridge the forms Big5
// prefers. A character whose counterpart is outside the other repertoire gets 0x2020 (two
// spaces), except simplified ideographs without a Big5 form, which get the white square A1BC, and
// a few Big5 punctuation marks, which get a GB2312 look-alike. GB2312 kana and Cyrillic go to
// Big5's ETEN rows; the way back leaves those rows unmapped.
//
// Usage: gen_big5gb_tables TSCharacters.txt STCharacters.txt TWVariants.txt TWVariantsRev.txt out.cpp
// (the .txt files are OpenCC dictionaries converted with opencc_dict -t text; see generate.sh)
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kNone = 0x2020;
constexpr uint16_t kWhiteSquare = 0xA1BC;
constexpr int kBig5Count = 94 * 157;
constexpr int kGBCount = 87 * 94;

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      std::cerr << "iconv_open " << from << " -> " << to << " failed\n";
      std::exit(1);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::optional<std::string> Run(const std::string& in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(64, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
      return std::nullopt;
    }
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

std::string PairText(uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// One code point from a two-byte character, or nullopt when the code page leaves it undefined.
std::optional<char32_t> Decode(Converter& toUtf32, uint16_t code) {
  auto out = toUtf32.Run(PairText(code));
  if (!out || out->size() != 4) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(out->data());
  return static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
}

// The two-byte code of one code point, or nullopt when the code page has no such character.
std::optional<uint16_t> Encode(Converter& fromUtf32, char32_t cp) {
  std::string in(4, '\0');
  for (int i = 0; i < 4; ++i) in[i] = static_cast<char>((cp >> (8 * i)) & 0xFF);
  auto out = fromUtf32.Run(in);
  if (!out || out->size() != 2) return std::nullopt;
  return static_cast<uint16_t>(static_cast<unsigned char>((*out)[0]) << 8 |
                               static_cast<unsigned char>((*out)[1]));
}

std::vector<char32_t> Utf8ToCodePoints(const std::string& s) {
  std::vector<char32_t> cps;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (s[i + k] & 0x3F);
    cps.push_back(cp);
    i += n;
  }
  return cps;
}

// OpenCC text dictionary: "key<TAB>candidate candidate ...". Only single-character keys matter
// here; the first candidate is the usual form.
using CharacterTable = std::map<char32_t, std::vector<char32_t>>;

CharacterTable ReadCharacterTable(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    std::exit(1);
  }
  CharacterTable table;
  std::string line;
  while (std::getline(in, line)) {
    auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    auto key = Utf8ToCodePoints(line.substr(0, tab));
    std::vector<char32_t> values;
    for (char32_t cp : Utf8ToCodePoints(line.substr(tab + 1))) {
      if (cp != U' ') values.push_back(cp);
    }
    if (key.size() == 1 && !values.empty()) table.emplace(key[0], std::move(values));
  }
  return table;
}

// Big5 punctuation and symbols whose own code point is not in GB2312 but which have an obvious
// GB2312 look-alike: small and vertical presentation forms, and a few dashes and brackets.
std::optional<char32_t> LookAlike(char32_t cp) {
  static const std::map<char32_t, char32_t> table = {
      {0xFE50, 0xFF0C}, {0xFE51, 0x3001}, {0xFE52, 0xFF0E}, {0xFE54, 0xFF1B}, {0xFE55, 0xFF1A},
      {0xFE56, 0xFF1F}, {0xFE57, 0xFF01}, {0xFE59, 0xFF08}, {0xFE5A, 0xFF09}, {0xFE5B, 0xFF5B},
      {0xFE5C, 0xFF5D}, {0xFE5D, 0x3014}, {0xFE5E, 0x3015}, {0xFE5F, 0xFF03}, {0xFE60, 0xFF06},
      {0xFE61, 0xFF0A}, {0xFE62, 0xFF0B}, {0xFE63, 0xFF0D}, {0xFE64, 0xFF1C}, {0xFE65, 0xFF1E},
      {0xFE66, 0xFF1D}, {0xFE68, 0xFF3C}, {0xFE69, 0xFF04}, {0xFE6A, 0xFF05}, {0xFE6B, 0xFF20},
      {0xFE30, 0x2025}, {0xFE31, 0xFF5C}, {0xFE33, 0xFF5C}, {0xFE34, 0xFF5C}, {0xFE35, 0xFF08},
      {0xFE36, 0xFF09}, {0xFE37, 0xFF5B}, {0xFE38, 0xFF5D}, {0xFE39, 0x3014}, {0xFE3A, 0x3015},
      {0xFE3B, 0x3010}, {0xFE3C, 0x3011}, {0xFE3D, 0x300A}, {0xFE3E, 0x300B}, {0xFE3F, 0x3008},
      {0xFE40, 0x3009}, {0xFE41, 0x300C}, {0xFE42, 0x300D}, {0xFE43, 0x300E}, {0xFE44, 0x300F},
      {0x2027, 0x00B7}, {0x2574, 0xFF3F}, {0xFF5E, 0xFF5E}};
  auto it = table.find(cp);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

bool IsIdeograph(char32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF);
}

uint16_t Big5CodeOf(int index) {
  int lead = 0xA1 + index / 157;
  int col = index % 157;
  int trail = col < 63 ? 0x40 + col : 0xA1 + (col - 63);
  return static_cast<uint16_t>(lead << 8 | trail);
}

uint16_t GBCodeOf(int index) {
  return static_cast<uint16_t>((0xA1 + index / 94) << 8 | (0xA1 + index % 94));
}

int GBIndexOf(uint16_t code) {
  return ((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1);
}

struct Counts {
  int same = 0, other = 0, lookAlike = 0, square = 0, fixed = 0, none = 0;
};

void WriteTable(std::ostream& out, const char* name, const std::vector<uint16_t>& values) {
  out << "const uint16_t " << name << "[" << values.size() << "] = {";
  for (size_t i = 0; i < values.size(); ++i) {
    out << (i % 12 == 0 ? "\n    " : " ");
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X,", values[i]);
    out << buf;
  }
  out << "\n};\n\n";
}

}  // namespace

// The forms a character may take on the other side, in order of preference: its own table's
// candidates, each followed by its regional variant, the candidates of the character's regional
// variant, then the character itself and its variant.
std::vector<char32_t> Candidates(char32_t cp, const CharacterTable& table, const CharacterTable& variants) {
  std::vector<char32_t> out;
  auto addWithVariant = [&](char32_t c) {
    out.push_back(c);
    if (auto v = variants.find(c); v != variants.end())
      out.insert(out.end(), v->second.begin(), v->second.end());
  };
  if (auto it = table.find(cp); it != table.end()) {
    for (char32_t c : it->second) addWithVariant(c);
  }
  if (auto v = variants.find(cp); v != variants.end()) {
    for (char32_t c : v->second) {
      if (auto it = table.find(c); it != table.end()) {
        for (char32_t t : it->second) out.push_back(t);
      }
    }
  }
  out.push_back(cp);
  if (auto v = variants.find(cp); v != variants.end())
    out.insert(out.end(), v->second.begin(), v->second.end());
  return out;
}

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: gen_big5gb_tables TSCharacters.txt STCharacters.txt TWVariants.txt "
                 "TWVariantsRev.txt out.cpp\n";
    return 2;
  }
  const auto toSimplified = ReadCharacterTable(argv[1]);
  const auto toTraditional = ReadCharacterTable(argv[2]);
  const auto toTaiwan = ReadCharacterTable(argv[3]);
  const auto fromTaiwan = ReadCharacterTable(argv[4]);
  const char* outPath = argv[5];
  Converter big5Decode("UTF-32LE", "CP950"), big5Encode("CP950", "UTF-32LE");
  Converter gbDecode("UTF-32LE", "GB2312"), gbEncode("GB2312", "UTF-32LE");
  Converter etenEncode("BIG5-HKSCS", "UTF-32LE");

  std::vector<uint16_t> big5ToGB(kBig5Count, kNone);
  Counts b;
  for (int i = 0; i < kBig5Count; ++i) {
    const uint16_t code = Big5CodeOf(i);
    // The ideographic space and the kana rows stay unmapped.
    if (code == 0xA140 || (code >= 0xC6A5 && code <= 0xC8FE)) {
      ++b.none;
      continue;
    }
    auto cp = Decode(big5Decode, code);
    if (!cp) {
      ++b.none;
      continue;
    }
    bool done = false;
    for (char32_t c : Candidates(*cp, toSimplified, fromTaiwan)) {
      if (auto gb = Encode(gbEncode, c)) {
        big5ToGB[i] = *gb;
        ++(c == *cp ? b.same : b.other);
        done = true;
        break;
      }
    }
    if (done) continue;
    if (auto alike = LookAlike(*cp); alike && Encode(gbEncode, *alike)) {
      big5ToGB[i] = *Encode(gbEncode, *alike);
      ++b.lookAlike;
    } else {
      ++b.none;
    }
  }

  std::vector<uint16_t> gbToBig5(kGBCount, kNone);
  Counts g;
  for (int i = 0; i < kGBCount; ++i) {
    const uint16_t code = GBCodeOf(i);
    // GB2312 leaves D7FA..D7FE undefined; the game's table holds 9657..965B there.
    if (code >= 0xD7FA && code <= 0xD7FE) {
      gbToBig5[i] = static_cast<uint16_t>(0x9657 + (code - 0xD7FA));
      ++g.fixed;
      continue;
    }
    // The ideographic space and the last position have no counterpart in the game's table.
    if (code == 0xA1A1 || code == 0xF7FE) {
      ++g.none;
      continue;
    }
    auto cp = Decode(gbDecode, code);
    if (!cp) {
      ++g.none;
      continue;
    }
    bool done = false;
    for (char32_t c : Candidates(*cp, toTraditional, toTaiwan)) {
      if (auto b5 = Encode(big5Encode, c)) {
        gbToBig5[i] = *b5;
        ++(c == *cp ? g.same : g.other);
        done = true;
        break;
      }
    }
    if (done) continue;
    // Kana and Cyrillic live in the ETEN rows C6A1..C8FE, which CP950 leaves out.
    if (auto eten = Encode(etenEncode, *cp); eten && *eten >= 0xC6A1 && *eten <= 0xC8FE) {
      gbToBig5[i] = *eten;
      ++g.same;
    } else if (IsIdeograph(*cp)) {
      gbToBig5[i] = kWhiteSquare;
      ++g.square;
    } else {
      ++g.none;
    }
  }

  int roundTrips = 0, mappedBig5 = 0, mappedGB = 0;
  for (int i = 0; i < kBig5Count; ++i) {
    if (big5ToGB[i] == kNone) continue;
    ++mappedBig5;
    const int gi = GBIndexOf(big5ToGB[i]);
    if (gi >= 0 && gi < kGBCount && gbToBig5[gi] == Big5CodeOf(i)) ++roundTrips;
  }
  for (uint16_t v : gbToBig5) mappedGB += v != kNone;

  std::ofstream out(outPath);
  out << "// Generated by tools/big5gb/generate.sh from OpenCC's TSCharacters and STCharacters tables and\n"
         "// glibc iconv (CP950, GB2312). Do not edit by hand.\n"
         "//\n";
  out << "// Big5 -> GB2312: " << mappedBig5 << " mapped (" << b.same << " same character, " << b.other
      << " simplified form, " << b.lookAlike << " look-alike), " << b.none << " without counterpart.\n";
  out << "// GB2312 -> Big5: " << mappedGB << " mapped (" << g.same << " same character, " << g.other
      << " traditional form, " << g.square << " white square, " << g.fixed << " fixed), " << g.none
      << " without counterpart.\n";
  out << "// Round trips Big5 -> GB2312 -> Big5: " << roundTrips << ".\n";
  out << "#include \"text/Big5GB.h\"\n\n";
  WriteTable(out, "Big5ToGBTable", big5ToGB);
  WriteTable(out, "GBToBig5Table", gbToBig5);
  if (!out) {
    std::cerr << "cannot write " << outPath << "\n";
    return 1;
  }
  std::cout << "Big5->GB mapped " << mappedBig5 << " (same " << b.same << ", other " << b.other
            << ", look-alike " << b.lookAlike << "); GB->Big5 mapped " << mappedGB << " (same " << g.same
            << ", other " << g.other << ", square " << g.square << ", fixed " << g.fixed << "); round trips "
            << roundTrips << "\n";
  return 0;
}
