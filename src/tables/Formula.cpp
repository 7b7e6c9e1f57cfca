/*
 * Loads a scrambled coefficient block and its key from one file, decodes the block in place and
 * serves numbers from it by byte offset. LoadDataFile hands the file's bytes to LoadFromBytes,
 * which copies both blocks and runs Descramble; C and Long then read the decoded Block, so they
 * give 0 until a load has succeeded. The two upgrade formulas use no table data.
 */
#include "tables/Formula.h"

#include <cstring>

#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

TFormula::TFormula() = default;

void TFormula::LoadDataFile(const std::string& programFolder) {
  const TTableFile file = ReadTableFile(programFolder, "Data\\Formula_TW.dat");
  if (file.status == TTableFile::Status::Failed) {
    Block.fill(0);
    Memo1.Add(file.error);
    ShowTableMessage(B5("讀Formula_TW.dat檔錯誤"));
    return;
  }
  if (file.status == TTableFile::Status::Missing) {
    LoadFromBytes(std::nullopt);
    return;
  }
  LoadFromBytes(file.bytes);
}

void TFormula::LoadFromBytes(std::optional<std::string_view> file) {
  if (!file) {
    // Block keeps what it held before, since the wipe comes only after this test.
    ShowTableMessage(B5("Formula_TW.dat檔不存在"));
    return;
  }
  Block.fill(0);
  if (file->size() % kBlockSize != 0) {
    ShowTableMessage(B5("Formula_TW.dat size 錯誤"));
    return;
  }
  // An empty file is a whole number of blocks but holds neither block: a short read.
  if (file->size() < 2 * kBlockSize) {
    Memo1.Add("Formula_TW.dat holds " + std::to_string(file->size() / kBlockSize) + " of its 2 blocks");
    ShowTableMessage(B5("讀Formula_TW.dat檔錯誤"));
    return;
  }
  std::memcpy(Block.data(), file->data(), kBlockSize);
  std::memcpy(FormulaKey.data(), file->data() + kBlockSize, kBlockSize);
  Descramble(Block.data(), FormulaKey.data());
}

// Both pointers need kBlockSize bytes. At i = 0 a key byte of 200 gives the mask (200 + 71) % 251
// + 1 = 21.
void TFormula::Descramble(uint8_t* block, const uint8_t* key) {
  for (uint32_t i = 0; i < kBlockSize; ++i) {
    block[i] ^= static_cast<uint8_t>((key[i] + i * kMultiplier + kAddend) % kModulus + 1);
  }
  for (uint32_t i = 0; i < kBlockSize; ++i) block[i] ^= key[i];
}

double TFormula::C(uint32_t offset) const {
  // Subtracting on the constant side keeps a huge offset from wrapping past the test; 14611 is the
  // last one accepted.
  if (offset > kBlockSize - sizeof(double)) return 0;
  double v = 0;
  std::memcpy(&v, Block.data() + offset, sizeof v);
  return v;
}

uint32_t TFormula::Long(uint32_t offset) const {
  if (offset > kBlockSize - 4) return 0;
  const uint8_t* p = Block.data() + offset;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// a = 3, b = 20, c = 5005 gives 60000 - 500 = 59500, as c / 10 drops the fraction.
int32_t TFormula::UpgradeMoney(uint8_t a, uint8_t b, int32_t c) {
  const int64_t money = int64_t{a} * b * 1000 - c / 10;
  return money < 0 ? 0 : static_cast<int32_t>(money);
}

int64_t TFormula::UpgradeTime(uint8_t a, uint16_t b) {
  return rtl::Round(5.0 * a * a - b) * 1000;
}
