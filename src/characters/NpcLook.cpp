/*
 * Fills a figure's id, name, look and profession from its record in the NPC table. The fields are
 * taken from fixed byte offsets, low byte first, and the figure is left untouched when the table,
 * the number or a full-size record is lacking. A lacking table or number also raises the old-data
 * warning, at most once per run and only while LatestDataFlag is clear.
 */
#include "characters/NpcLook.h"

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FNpc.h"
#include "tables/FWeapBody.h"

namespace cs = character_seams;

namespace {

constexpr uint32_t kWarningMs = 5000;
constexpr size_t kDyeCodeAt[5] = {22, 26, 30, 34, 38};

// The casts to uint8_t keep a byte of 128 or more from sign-extending into the upper bits; the
// bytes 34 12 (hex) give 1234.
uint16_t Word(const std::string& r, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
}

uint32_t Long(const std::string& r, size_t at) {
  return uint32_t{Word(r, at)} | uint32_t{Word(r, at + 2)} << 16;
}

// An NPC number the installed tables do not know: the data is older than the server's.
void WarnMissingNpc() {
  if (LatestDataFlag || NpcLookWarningShown) return;
  NpcLookWarningShown = true;
  cs::Call(cs::HudHooks.MessageBox, B5("未安裝最新資料片\r畫面顯示及音樂撥放會異常!"), kWarningMs);
}

}  // namespace

void THuman::LoadNpcLook(uint16_t Number) {
  if (!FNpc || FNpc->RecordIndex(Number) == 0) {
    WarnMissingNpc();
    return;
  }
  const std::string r = FNpc->GetRecord(Number);
  // Fixed offsets up to 115 are read below without further checks.
  if (r.size() < TFNpc::kRecordSize) return;
  Present = 1;
  SetId(Word(r, 16));
  NpcNo = Number;
  // The name field ends where the kind byte starts.
  Name = r.substr(1, std::min<size_t>(static_cast<uint8_t>(r[0]), 14));
  NpcKind = static_cast<uint8_t>(r[15]);
  NpcWord = static_cast<int16_t>(Word(r, 20) % 1000);
  HairId = 0;
  // A stored 1745 gives body 745; a value below 1000 wraps, 0 giving 64536.
  BodyId = static_cast<uint16_t>(static_cast<int16_t>(Word(r, 18)) - 1000);
  ShadowStyle = static_cast<uint8_t>(r[43]);
  Attr24 = static_cast<uint8_t>(r[77]);
  Profession = static_cast<uint8_t>(r[115]);
  WeaponBodyId =
      FWeapBody ? FWeapBody->LookNumber(static_cast<uint8_t>(r[43]), static_cast<uint8_t>(r[44])) : 0;
  for (int g = 1; g <= 5; ++g) THumManage::UnpackDyeCode(DyeDigits, Long(r, kDyeCodeAt[g - 1]), 255, g);
}
