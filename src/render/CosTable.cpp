#include "render/CosTable.h"

#include <cmath>
#include <numbers>

namespace {

std::array<double, 256> MakeCosTable() {
  std::array<double, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = std::cos(2.0 * std::numbers::pi * i / 256.0);
  // The quarter points exactly, so a full slide ends exactly where it should.
  table[0] = 1.0;
  table[64] = 0.0;
  table[128] = -1.0;
  table[192] = 0.0;
  return table;
}

}  // namespace

const std::array<double, 256> CosTable = MakeCosTable();
