// What the strengthening window draws over its frame: the item's name, its description with the
// strengthening effects, and the frames around the grid icons in use.
#include <cstring>

#include "hud/EffectNames.h"
#include "items/ItemTalk.h"
#include "items/LH_EQUpgrade.h"
#include "items/ThingData.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/WidgetHooks.h"

namespace tk = item_talk;

namespace {

constexpr uint32_t kText = 16185078, kOutline = 1978176, kGain = 8454055, kGrey = 12632256;
constexpr int32_t kLine = 17;

struct TEffect {
  uint16_t Code;
  int32_t Value;  // as stored: 100 is nothing
};

// The code is read as a 16-bit word and the value as a 32-bit long, each at the offset passed in.
// The record index is not tested here, so a caller must first make sure that RecordIndex(Id) is
// not 0.
TEffect EffectAt(uint16_t Id, uint32_t CodeAt, uint32_t ValueAt) {
  const uint32_t at = FItem->RecordIndex(Id);
  return {FItem->Records.Word(at, CodeAt), int32_t(FItem->Records.Long(at, ValueAt))};
}

}  // namespace

void TLH_EQUpgrade::DrawDescription() {
  const rSurface16* target = UITargets.Main;
  if (!DrawFont || !target || !FItem) return;
  DrawFont->SetTarget(target->Width, target->Height, target->Pixels);
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut12(at.X + 98, at.Y + 63, ItemName, NameColour, kOutline, 1, false);
  rThingData eq;
  std::memcpy(&eq, EquipIcon->Record, sizeof eq);
  const uint16_t id = eq.ThingId;
  // The name is already drawn by now, so an empty icon or an id without a usable table record
  // skips only the rest.
  if (id == 0 || FItem->RecordIndex(id) == 0 || FItem->Records.Word(FItem->RecordIndex(id), 23) == 0) return;
  const auto text = [&](int32_t x, int32_t y, const std::string& s, uint32_t colour = kText, int style = 1) {
    DrawFont->TextOut12(at.X + x, at.Y + y, s, colour, kOutline, style, false);
  };
  static const char* const kMainNames[] = {"基礎攻擊:%d", "基礎法傷:%d", "基礎防禦:%d"};
  const TEffect main = EffectAt(id, 33, 39);
  // Codes 74..76 index the three names directly, and a stored 150 prints as 50.
  if (main.Code >= 74 && main.Code <= 76) {
    const std::string line = tk::FormatNumber(kMainNames[main.Code - 74], main.Value - 100);
    text(35, 120, line);
    if (Calculator) {
      // The gain is the calculated value of this very record less the plain table value: 62
      // calculated against a stored 150 gives 62 - 50, shown as +12 right after the measured line.
      const int32_t gain = Calculator->EquipBaseValue(EquipIcon->Record) - (main.Value - 100);
      text(35 + TDrawFont::TextWidth(line, 12) + 2, 120, rtl::Format("+%d", gain), kGain);
    }
  }
  int32_t y = 137;
  for (uint16_t socket : eq.Sockets) {
    // 0 and 1 are not material ids, so such sockets take no line.
    if (socket <= 1 || FItem->RecordIndex(socket) == 0) continue;
    for (const auto& [codeAt, valueAt] : {std::pair{35u, 43u}, std::pair{37u, 47u}}) {
      const TEffect e = EffectAt(socket, codeAt, valueAt);
      if (e.Value == 0 || e.Value == 100) continue;
      // A value below 100 brings its own minus sign: 85 prints -15, while 120 needs the plus in
      // the format and prints +20.
      text(35, y, rtl::Format(e.Value < 100 ? "%s%s:%d" : "%s%s:+%d", std::string(), EffectName(e.Code), e.Value - 100));
      y += kLine;
    }
  }
  static const char* const kSpirits[] = {"靈性:地", "靈性:水", "靈性:火", "靈性:風"};
  // The spirit line uses the y the socket loop left, so it closes up under the last effect drawn.
  if (eq.SpiritMark >= 1 && eq.SpiritMark <= 4) text(35, y, tk::B5Text(kSpirits[eq.SpiritMark - 1]));
  text(156, 120, tk::B5Text("強化效果"));
  int32_t shown = 0;
  for (int k = 0; k < 3; ++k) {
    // Codes are words and values longs, hence the steps of 2 and 4: k = 2 reads the code at 145
    // and the value at 155.
    const TEffect e = EffectAt(id, uint32_t(141 + 2 * k), uint32_t(147 + 4 * k));
    if (e.Value <= 100) continue;
    const uint8_t unlock = StrengthenUnlockLevels[k];
    const bool reached = eq.Strength >= unlock;
    ++shown;
    // Tiers above the item's strength are listed too, in grey. shown counts only tiers with an
    // effect, so an unused one leaves no gap.
    text(156, 120 + kLine * shown,
         rtl::Format(tk::B5Text("強化+%2d:"), unlock) + rtl::Format("%s+%d", EffectName(e.Code), e.Value - 100),
         reached ? kText : kGrey);
  }
  if (shown == 0) text(156, 120 + kLine, tk::B5Text("無"));
}

void TLH_EQUpgrade::DrawSourceFrames() {
  if (!Se_CachePicDB) return;
  const int32_t frame = Se_CachePicDB->FindPicture("icon_SelFeather");
  const TPoint at = GetAbsolutePos();
  for (const int slot : {EquipSource, MaterialSource, CharmSource}) {
    // A source of 0 means nothing is placed; the range test also keeps the Grid index valid.
    if (slot < 1 || slot > kCarried) continue;
    const TLH_ItemImage& icon = *Grid[size_t(slot)];
    Se_CachePicDB->Draw(frame, at.X + icon.X - 1, at.Y + icon.Y - 1);
  }
}
