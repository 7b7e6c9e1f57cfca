// The formula file and every formula over whatever coefficients it decodes to (NaNs, infinities,
// huge values): no read outside the block, no undefined conversion or overflow.
// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/MemoLines.h"
#include "tables/Calculator.h"
#include "tables/Formula.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  Memo1.Clear();
  const std::string input(reinterpret_cast<const char*>(data), size);
  TFormula formula;
  if ((data[0] & 1) != 0) {
    // Grow the input to two whole blocks so the decoding and the formulas see its bytes.
    std::string file;
    while (file.size() < 2 * TFormula::kBlockSize) file += input;
    file.resize(2 * TFormula::kBlockSize);
    formula.LoadFromBytes(file);
  } else {
    formula.LoadFromBytes(input);
  }
  const TCalculator calc({&formula});
  const int32_t a = static_cast<int8_t>(data[1]) * 1000, b = data[2], c = data[3] % 6, d = data[4] % 6;
  const int32_t big = (data[5] & 1) ? INT32_MAX : INT32_MIN;
  volatile double sink = 0;
  for (int32_t level : {a, b, big}) {
    sink = sink + calc.CalcMaxHP(level, b, c, a) + calc.CalcMaxSP(level, b, c, big);
    sink = sink + calc.CalcPhysicalDamage(level, a, b, c, d, c, big, a) +
           calc.CalcMagicDamage(level, a, b, c, d, d, a, big);
    sink = sink + calc.CalcPhysicalDefence(level, b, a, c, d, 1, a, b) +
           calc.CalcMagicDefence(level, b, a, c, d, 2, b, a);
    sink =
        sink + calc.CalcPhysicalDodge(level, a, b, c, d, 4, a) + calc.CalcMagicDodge(level, a, b, c, d, 0, b);
    sink = sink + calc.CalcPhysicalHit(level, a, b, a, c, d, 2, a) +
           calc.CalcMagicHit(level, a, b, a, c, d, 1, b);
    sink = sink + calc.CalcPhysicalCritRate(a, b, c, d, a) + calc.CalcMagicCritRate(a, b, c, d, b);
    sink = sink + calc.CalcActionSpeed(level, a, b, a, b, a, b, c, d, 4, big);
    sink = sink + calc.LevelExp(level) + static_cast<double>(calc.TotalLevelExp(level));
    sink = sink + calc.LevelFromExp(level, static_cast<int64_t>(a) * 100000);
    sink = sink + calc.SpiritLevelFromExp(1, level, a, b) + calc.TotalSpiritExp(1, b);
  }
  uint8_t slot[49] = {};
  slot[12] = data[6] % 12;
  slot[13] = data[7] % 6;
  sink = sink + calc.EquipBaseValue(slot);
  sink = sink + TFormula::UpgradeTime(data[1], static_cast<uint16_t>(a)) +
         TFormula::UpgradeMoney(data[2], data[3], big);
  (void)sink;
  return 0;
}
