/*
 * Builds the hint's text as coloured lines once, when ShowFor is called, then paints those stored
 * lines until Hide drops them. ShowFor reads State for the closing lines, so the caller sets State
 * before the call. It also sizes the panel from the text and moves it near the mouse, but leaves
 * Visible alone. Paint splits a line at its first colon into a label and a value, and it relies on
 * the level limit being the first line.
 */
#include "missions/LH_MissionDesc.h"

#include <algorithm>

#include "characters/Player.h"
#include "missions/MissionRecord.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FSceneSet.h"
#include "text/DrawFont.h"
#include "widgets/WidgetHooks.h"

namespace {

// Colours are 0x00BBGGRR: yellow is full red plus full green, and 0x000000FF is pure red.
constexpr uint32_t kYellow = 0x0000FFFF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kPink = 0x00FF7BFF;

}  // namespace

TLH_MissionDesc::TLH_MissionDesc() {
  Name = "TLH_MissionDesc";
  SetupPicture("panel4-1", 0, 0, 100, 60, true, 0, 0, 50, 50);
  SetMargins(10, 10, 10, 10);
  // Over every window, the tree it describes included.
  Topmost = true;
  Visible = false;
}

std::string TLH_MissionDesc::ResetLine(int32_t Ms) {
  // 3725000 ms gives 1, 2 and 5, shown as 1時2分5秒. With an hour ahead, zero minutes are still
  // written: 3605000 ms gives 1時0分5秒.
  const int32_t h = Ms / 3600000, m = Ms % 3600000 / 60000, s = Ms % 60000 / 1000;
  std::string text = B5("重置剩餘時間: ");
  if (h > 0) text += std::to_string(h) + B5("時");
  if (h > 0 || m > 0) text += std::to_string(m) + B5("分");
  return text + std::to_string(s) + B5("秒");
}

void TLH_MissionDesc::ShowFor(uint16_t MissionId, int32_t MouseX, int32_t MouseY) {
  Lines.clear();
  const missions::TMissionRecord m = missions::ReadMission(MissionId);
  const uint16_t level = Player ? Player->Level : 0;
  // Keep this line first: Paint reads the number after its colon again to colour the label.
  // Without a player the level counts as 0.
  Lines.push_back({B5("等級限制:") + std::to_string(m.Level), level < m.Level ? 0x000000FFu : kYellow});
  if (m.DailyLimit != 0)
    Lines.push_back({rtl::Format(B5("可解次數: %d / %d"), Player ? int(Player->DailyCount(MissionId)) : 0,
                                 int(m.DailyLimit)),
                     kYellow});
  const std::string scene = FSceneSet && m.StartScene > 0 ? FSceneSet->GetName(uint16_t(m.StartScene)) : "";
  Lines.push_back({B5("開始場景:") + scene, kGreen});
  const bool markOn = missions::MarkSwitchOn(MissionId);
  std::string person = B5("起始人物:神祕人物");
  // The cut counts bytes: the label takes 9 in Big5, which leaves 14 for the name, or seven
  // two-byte characters.
  if (markOn) person = (B5("起始人物:") + missions::NpcName(m.StartNpc)).substr(0, 23);
  Lines.push_back({person, kGreen});
  if ((m.TeamFlags & 3) == 1) Lines.push_back({B5("(建議組隊)"), 0x003399FF});
  if ((m.TeamFlags & 3) == 2) Lines.push_back({B5("(必須組隊)"), 0x003399FF});
  const int32_t reset = Player ? Player->QuestTimerLeftMs(MissionId) : 0;
  if (reset > 0) Lines.push_back({ResetLine(reset), kGreen});
  // A closed mission gets this one line in place of its state and the navigation advice.
  if (!missions::MissionOpen(MissionId)) {
    Lines.push_back({B5("暫未開放"), kPink});
  } else {
    const bool startPoint = m.StartScene != 0 && m.StartX != 0 && m.StartY != 0;
    if (State == 1) Lines.push_back({B5("(未接任務)"), 0x006DFF00});
    if (State == 2) Lines.push_back({B5("(進行中任務)"), 0x006666FF});
    if ((State == 1 || State == 2) && startPoint) Lines.push_back({B5("點擊左鍵導航"), kPink});
    if (State == 3) Lines.push_back({B5("(已完成任務)"), 0x0091E8F4});
    if (State == 0) Lines.push_back({B5("(不可取得任務)"), 0x00F6F6F6});
  }
  int32_t width = 0;
  // Text is reckoned at 8 pixels a byte plus 10 at either side, so a longest line of 23 bytes
  // gives 204.
  for (const TLine& line : Lines) width = std::max(width, 8 * int32_t(line.Text.size()) + 20);
  const int32_t height = 20 * int32_t(Lines.size()) + 20;
  int32_t x = MouseX + 10, y = MouseY + 15;
  if (x + width > ScreenWidth) x = ScreenWidth - width;
  if (y + height > ScreenHeight) y = ScreenHeight - height;
  SetPosition(x, y);
  SetSize(width, height);
}

void TLH_MissionDesc::Hide() {
  Lines.clear();
  TSe_panel::Hide();
}

void TLH_MissionDesc::Paint() {
  const rSurface16* target = UITargets.Main;
  const TPoint at = GetAbsolutePos();
  // The dark backing is blended in before the panel's own picture, 4 pixels inside its edges.
  if (target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 4, at.Y + 4,
                     Width - 8, Height - 8, ColorToARGB(200, 0), false);
  TSe_panel::Paint();
  if (!DrawFont) return;
  const uint16_t level = Player ? Player->Level : 0;
  for (size_t i = 0; i < Lines.size(); ++i) {
    const TLine& line = Lines[i];
    const int32_t y = at.Y + 10 + 20 * int32_t(i);
    // A byte search is enough here, because the second byte of a Big5 character is never as low as
    // a colon.
    const size_t colon = line.Text.find(':');
    if (colon == std::string::npos) {
      DrawFont->TextOut16(at.X + 10, y, line.Text, line.Colour, 0, 1, false);
      continue;
    }
    const std::string label = line.Text.substr(0, colon + 1), rest = line.Text.substr(colon + 1);
    uint32_t labelColour = 0xFFFFFFFF;
    // Checked at each paint, so the label follows the player's level while the value keeps the
    // colour ShowFor gave it.
    if (i == 0 && level < uint32_t(std::atoi(rest.c_str()))) labelColour = 0x000000FF;
    DrawFont->TextOut16(at.X + 10, y, label, labelColour, 0, 2, false);
    DrawFont->TextOut16(at.X + 10 + 8 * int32_t(label.size()), y, rest, line.Colour, 0, 1, false);
  }
}

void TLH_MissionDesc::Render(TSe_HInputDevice& Input) {
  if (Visible) TSe_panel::Render(Input);
}
