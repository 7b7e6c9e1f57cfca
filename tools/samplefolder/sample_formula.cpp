// The sample folder's formula table and the plain tables of the mall, counters and fight souls,
// written by the table packer.
#include "sample_formula.h"
#include "SamplePack.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tablepack/TablePack.h"

namespace {

// Coefficients of a gentle curve: maximum HP and SP grow with level and constitution or energy,
// damage and defence with the main attributes, experience per level with its square.
std::string FormulaSource() {
  std::string s = R"({"table": "Formula", "keySeed": 3, "coefficients": [)";
  const struct {
    int offset;
    double value;
  } coefficients[] = {
      {0, 1.5},     {8, 2.0},    {80, 1.5},   {88, 2.0},    {160, 1.0},  {168, 0.5},   {176, 1.5},
      {248, 1.0},   {256, 0.5},  {264, 1.5},  {328, 1.0},   {456, 12.0}, {464, 0.5},   {472, 1.0},
      {480, 50.0},  {488, 4.0},  {504, 8.0},  {512, 0.5},   {520, 1.0},  {528, 30.0},  {536, 3.0},
      {552, 0.1},   {560, 0.2},  {672, 0.1},  {680, 0.2},   {768, 0.2},  {784, 0.1},   {928, 0.2},
      {944, 0.1},   {1136, 0.5}, {1160, 1.0}, {1304, 2.0},  {1312, 1.0}, {1320, 0.05}, {1328, 0.1},
      {1424, 0.05}, {1432, 0.1}, {1696, 1.0}, {1704, 10.0}, {1712, 1.0}, {1720, 20.0},
  };
  for (const auto& c : coefficients) {
    s += R"({"offset": )" + std::to_string(c.offset) + R"(, "value": )" + std::to_string(c.value) + "},";
  }
  for (int t = 0; t <= 4; ++t)
    for (int s2 = 0; s2 <= 10; ++s2) {
      s += R"({"offset": )" + std::to_string(1834 + 88 * t + 8 * s2) + R"(, "value": )" +
           std::to_string(2 * t + 3 * s2) + "},";
    }
  s.back() = ']';
  s += R"(, "levels": [)";
  for (int n = 2; n <= 301; ++n)
    s += R"({"level": )" + std::to_string(n) + R"(, "exp": )" + std::to_string(50 * n * n) + "},";
  s.back() = ']';
  return s + "}";
}

// Soul levels 1..50: a lead byte, then per grade g the money (100 g L) and essence (10 g L) to
// reach level L and the strength (g L), wisdom (g L), constitution (2 g L), energy (g L) and maximum
// HP (20 g L) it gives.
std::string SoulLevelsSource() {
  const auto hexWord = [](unsigned v) {
    static const char* digits = "0123456789abcdef";
    std::string h;
    for (unsigned b : {v & 0xFF, v >> 8 & 0xFF}) h += std::string{digits[b >> 4], digits[b & 15]};
    return h;
  };
  std::string s = R"({"table": "BattleSoulEXP", "records": [)";
  for (unsigned level = 1; level <= 50; ++level) {
    std::string hex = "01";
    for (unsigned g = 1; g <= 3; ++g)
      for (unsigned v : {100 * g * level, 10 * g * level, g * level, g * level, 2 * g * level, g * level,
                         20 * g * level})
        hex += hexWord(v);
    s += R"({"hex": ")" + hex + R"("},)";
  }
  s.back() = ']';
  return s + "}";
}

const char* const kSources[] = {
    R"({"table": "RoleCount", "records": [
      {"id": 1, "limit": 9999, "resetKind": 3, "textId": 9001},
      {"id": 2, "limit": 100, "resetKind": 1, "textId": 9002},
      {"id": 5, "limit": 9999, "resetKind": 3, "textId": 9402},
      {"id": 502, "limit": 9999, "resetKind": 0, "textId": 4458},
      {"id": 3001, "limit": 65535, "resetKind": 0, "textId": 4529},
      {"id": 3002, "limit": 9999, "resetKind": 0, "textId": 4521},
      {"id": 3003, "limit": 9999, "resetKind": 0, "textId": 4528},
      {"id": 3004, "limit": 9999, "resetKind": 0, "textId": 4486}]})",
    R"({"table": "StoreValue", "records": [
      {"category": 3, "amount": 100, "price": 30, "badge": 1},
      {"category": 3, "amount": 500, "price": 150, "badge": 2},
      {"category": 3, "amount": 6001, "price": 990, "itemId": 1001, "itemCount": 1, "counterId": 2, "badge": 255}]})",
    R"({"table": "MallLimit", "records": [{"itemId": 1001, "counterId": 2, "limit": 5}]})",
    // The walker's souls (tools/testserver's SoulSteps): 1 and 2 of one set, a grade-2 soul, a
    // grade-3 soul and an untradeable one; names are the game texts 9370..9374.
    R"({"table": "BattleSoul", "records": [
      {"nameText": 9370, "grade": 1, "picture": 6001, "effect1": 11, "effect2": 11, "effect3": 11, "set": 1,
       "tradeable": 1},
      {"nameText": 9371, "grade": 1, "picture": 6002, "effect1": 11, "effect2": 12, "effect3": 13, "set": 1,
       "tradeable": 1},
      {"nameText": 9372, "grade": 2, "picture": 6003, "set": 2, "tradeable": 1},
      {"nameText": 9373, "grade": 3, "picture": 6004, "set": 3, "tradeable": 1},
      {"nameText": 9374, "grade": 2, "picture": 6005, "set": 4}]})",
    R"({"table": "BlissBagPage", "page": 1, "perPage": 3, "total": 3, "records": [
      {"bagId": 1001, "needSlots": 2}, {"bagId": 1002, "needSlots": 3},
      {"hex": "280003020000000000000004000500f40100050003002c01001f000100c80001"}]})",
};

}  // namespace

void WriteSampleFormula(const std::filesystem::path& root) {
  sample_pack::PackAndSave(root, FormulaSource());
  sample_pack::PackAndSave(root, SoulLevelsSource());
  for (const char* source : kSources) sample_pack::PackAndSave(root, source);
}
