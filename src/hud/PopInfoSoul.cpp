// The tooltip of a fight-soul cell: the soul's name, level values, effect lines, set skills (the
// one its set-mates make active in yellow) and whether it may be traded. Rebuilt every frame.
#include <algorithm>

#include "characters/Light.h"
#include "hud/EffectNames.h"
#include "hud/Se_PopInfoForm.h"
#include "items/FightSoulImage.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/RD_FightSoulMgr.h"
#include "text/DrawFont.h"
#include "widgets/CL_StarLight.h"
#include "widgets/Se_Memo.h"

namespace fs = fight_soul;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 0xFFFF, kRed = 0xFF;
constexpr int32_t kMaxWidth = 350;

}  // namespace

// Returns false before touching anything when the cell holds no soul, so the form keeps its former
// content. Otherwise it first clears what the item tooltip left in the shared form, then collects
// the lines, and only then sizes and places the window, because the size depends on them.
bool TSe_PopInfoForm::BuildSoulInfo(const TFightSoulImage* Icon) {
  if (!Icon || Icon->Soul.SoulId == 0) return false;
  SoulLayout = Icon->SlotKind;
  TitleLines.Clear();
  DetailLines.Clear();
  DescriptionText.clear();
  DescriptionBox->Clear();
  Sparkle->Visible = false;
  ItemIcon->Visible = false;
  for (size_t k = 0; k < SocketIcons.size(); ++k) {
    SocketIcons[k]->Empty();
    SocketIcons[k]->Visible = false;
    SocketTexts[k].clear();
  }
  SocketCount = 0;
  Strengthened = false;
  ShownItem = 0;
  ShownRecord.fill(0);  // the next item icon always rebuilds
  TitleLines.AddColored(Icon->SoulName, kWhite);
  const int grade = Icon->Grade, level = Icon->Soul.Level;
  if (fs::ValidGrade(grade)) {
    DetailLines.AddColored(rtl::Format(B5("等級:%d/%d"), level, fs::MaxLevel(grade)), kYellow);
    const TSoulLevelGroup& v = Icon->LevelValues;
    static const char* kLabels[5] = {"力量:%d", "智慧:%d", "體質:%d", "能量:%d", "HP:%d"};
    const uint16_t values[5] = {v.Strength, v.Wisdom, v.Constitution, v.Energy, v.MaxHP};
    for (int i = 0; i < 5; ++i) DetailLines.AddColored(rtl::Format(B5(kLabels[i]), values[i]), kYellow);
    DetailLines.AddColored(" ", kYellow);
    for (int line = 1; line <= fs::EffectLineCount(grade); ++line) {
      const TSoulEffect& e = Icon->Soul.Effects[size_t(line - 1)];
      // An effect line goes through three stages. Below its shown level only a hint tells when it
      // will appear; from there on its value is visible in red, and it turns yellow once the soul
      // reaches the effect level.
      if (fs::ShownLevel(line) > level) {
        DetailLines.AddColored(
            rtl::Format(B5("Lv%d:強化到%d級時顯示"), fs::EffectLevel(line), fs::ShownLevel(line)), kRed);
        continue;
      }
      // The effect name goes in as plain text: some names are patterns themselves.
      DetailLines.AddColored(rtl::Format("Lv%d:", fs::EffectLevel(line)) + EffectName(e.Code) +
                                 rtl::Format("+%d", e.Value) + (e.Percent ? B5("％") : std::string()),
                             level >= fs::EffectLevel(line) ? kYellow : kRed);
    }
  }
  DetailLines.AddColored(" ", kYellow);
  DetailLines.AddColored(B5("戰魂抗性效果："), kYellow);
  int active = Icon->SetMates;
  // A single-effect soul has just entry 1 to light up, so any non-zero number is brought down to
  // 1; a 2 or 3 would match no entry and leave it red.
  if (active != 0 && RD_FightSoulMgr && RD_FightSoulMgr->IsSingleEffectSoul(Icon->Soul.SoulId)) active = 1;
  if (AddSoulResistances(Icon->Soul.SoulId, Icon->DescriptionTexts, active) == 0) {
    DetailLines.AddColored(B5("無"), kYellow);
    DetailLines.AddColored(" ", kYellow);
  }
  if (Icon->Tradeable == 0) DetailLines.AddColored(B5("(不可交易)"), kWhite);

  // Length is counted in bytes at 9 pixels each: 20 bytes give 180 pixels, while 39 would give 351
  // and are held at 350.
  int32_t longest = 0;
  for (int32_t j = 0; j < DetailLines.Count(); ++j)
    longest = std::max(longest, int32_t(DetailLines[j].size()));
  const int32_t width = longest > 0 ? std::min(9 * longest, kMaxWidth) : Width;
  // The title area takes at least 60 pixels. One title line needs only 20, so with 10 detail lines
  // the height is 60 + 160 + 25 = 245.
  const int32_t height = std::max(16 * TitleLines.Count() + 4, 60) + 16 * DetailLines.Count() + 25;
  SetSize(width, height);
  const TPoint at = Icon->GetAbsolutePos();
  int32_t x = at.X + Icon->Width;
  if (x + width > ScreenWidth) x = at.X - 288;
  int32_t y = at.Y + 30;
  // Moves the window up just far enough for its lower edge to meet the bottom of the screen.
  if (y + height > ScreenHeight) y = ScreenHeight - height;
  SetPosition(x, y);
  StartGradeLight(grade);  // placed by the window's new position
  Show();
  return true;
}

void TSe_PopInfoForm::StartGradeLight(int Grade) {
  static const char* const kLights[] = {"", "LGold", "LSilver", "LCopper"};
  if (Grade < 1 || Grade > 3) return GradeLight.reset();
  // The tooltip is rebuilt while it is on show, so a light with the right picture is kept;
  // starting a new one each time would begin its animation again. Only its position is set on
  // every call.
  if (!GradeLight || GradeLight->PictureName != kLights[Grade]) {
    GradeLight = std::make_unique<TLight>();
    GradeLight->Start(kLights[Grade], 80, 1, 7, 7, 1, 0, 0, 255, true, 0, 0, 0, 0.36, 1, 1.0);
  }
  GradeLight->X = X + 15;
  GradeLight->Y = Y + 37;
}

void TSe_PopInfoForm::PaintSoulLayout() {
  if (TitleLines.Count() == 0) return;
  if (GradeLight) GradeLight->Draw();
  DrawFont->TextOut16(X + 30, Y + 17, TitleLines[0], TitleLines.Colors[0], 0, 1, false);
  int32_t last = Y + 10;
  for (int32_t i = 1; i < TitleLines.Count(); ++i) {
    last = Y + 16 * i;
    DrawFont->TextOut12(X + 65, last, TitleLines[i], TitleLines.Colors[size_t(i)], 0, 1, false);
  }
  // Details start below the last title line but never above Y + 50. A single title line leaves
  // last at Y + 10 and gives Y + 50; four lines put last at Y + 48 and give Y + 64.
  const int32_t top = std::max(last + 16, Y + 50);
  for (int32_t j = 0; j < DetailLines.Count(); ++j)
    DrawFont->TextOut12(X + 10, top + 16 * j, DetailLines[j], DetailLines.Colors[size_t(j)], 0, 1, false);
}
