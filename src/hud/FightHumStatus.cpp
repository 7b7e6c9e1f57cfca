/*
 * Draws a fighter's strip during a fight: name, HP bar, an SP bar for some fighters, and two rows
 * of status icons. Each Draw reads the fighter anew and has CollectRows copy his statuses into
 * Upper and Lower. HintAt tests the mouse against those copies, so its answer belongs to the icons
 * drawn last. Drawing and hit test repeat the same row geometry and must be changed together.
 */
#include "hud/FightHumStatus.h"

#include <utility>

#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FSkill.h"
#include "text/DrawFont.h"

namespace {

constexpr uint16_t kFallbackIcon = 12001;
constexpr const char* kProfessions[] = {"百姓", "猛將", "豪傑", "鬼謀", "醫者"};
constexpr const char* kElementIcons[] = {"btn_Earth", "btn_Water", "btn_Fire", "btn_Wind"};

// A status holder as an icon; the level is read where the holder keeps one.
template <class Holder>
TFightHumStatus::TIcon IconOf(const Holder& h) {
  TFightHumStatus::TIcon icon;
  icon.SkillId = h.SkillId;
  icon.Rounds = h.RoundsLeft;
  // Checked at compile time: a holder type without a Level member still compiles and leaves the
  // level at 0.
  if constexpr (requires { h.Level; }) icon.Level = h.Level;
  return icon;
}

// Appends to a row while it has room; an empty source takes no icon.
struct RowFiller {
  TFightHumStatus::TRow& Row;
  size_t Count = 0;
  void Add(const TFightHumStatus::TIcon& Icon) {
    // Skill 0 marks the end of a row for DrawRow and HintAt. Skipping empty sources keeps the rows
    // free of gaps, which would hide the icons behind them.
    if (Icon.SkillId == 0 || Count >= Row.size()) return;
    Row[Count++] = Icon;
  }
  template <class Holder>
  void Add(const std::unique_ptr<Holder>& Source) {
    if (Source) Add(IconOf(*Source));
  }
};

uint8_t TargetKind(uint16_t skill) {
  // Without the skill table the kind is 0, which puts Status3 in neither row.
  return FSkill ? FSkill->TargetKind(skill) : 0;
}

int32_t IconPicture(uint16_t skill) {
  if (!Se_CachePicDB) return -1;
  const int32_t own = Se_CachePicDB->FindPicture("icon_sk" + std::to_string(skill) + "s");
  // The fallback may be missing too; DrawRow then leaves the place blank but keeps the spacing.
  return own >= 0 ? own : Se_CachePicDB->FindPicture("icon_sk" + std::to_string(kFallbackIcon) + "s");
}

}  // namespace

TFightHumStatus::TFightHumStatus() {
  const std::pair<TEnergyBar*, const char*> bars[] = {{&HpBar, "icon_HP1"}, {&SpBar, "icon_SP1"}};
  for (const auto& [bar, fill] : bars) {
    // The pictures are looked up once, here, so the picture cache must exist before a strip is
    // constructed.
    if (Se_CachePicDB) {
      bar->FillPicture = Se_CachePicDB->FindPicture(fill);
      bar->FillWidth = Se_CachePicDB->PictureWidth(bar->FillPicture);
      bar->FillHeight = Se_CachePicDB->PictureHeight(bar->FillPicture);
    }
    bar->FillOffsetX = bar->FillOffsetY = 3;
    bar->ShowText = true;
  }
  FramePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("main_PlayerStat") : -1;
}

void TFightHumStatus::CollectRows(const TFightHum& F, TRow& UpperRow, TRow& LowerRow) {
  // Both rows start empty on each call, so a status that has ended disappears with the next
  // drawing.
  UpperRow = {};
  LowerRow = {};
  RowFiller upper{UpperRow}, lower{LowerRow};
  const auto addList = [](RowFiller& row, const TStrongFaintStatus::TList& list) {
    for (const auto& e : list) row.Add(IconOf(e));
  };
  // The order of the calls is the priority: once seven icons are in, later sources are dropped.
  // Seven Strong entries, for instance, leave no room for Status2.
  if (F.FaintStatus) addList(upper, F.FaintStatus->Strong);
  upper.Add(F.Status2);
  const uint16_t third = F.Status3 ? F.Status3->SkillId : 0;
  const uint8_t thirdKind = third ? TargetKind(third) : 0;
  // The target kind of the skill in Status3 decides its row: 17 and 25 go up, 20 goes down, and
  // other kinds are not shown.
  if (thirdKind == 17 || thirdKind == 25) upper.Add(F.Status3);
  // Entry 0 is passed over. The rounds are given as 0, so the hints of these skills name no
  // remaining rounds.
  for (size_t i = 1; i < F.FightSkills.size(); ++i)
    upper.Add(TIcon{F.FightSkills[i].SkillId, F.FightSkills[i].Level, 0});
  if (F.FaintStatus) addList(lower, F.FaintStatus->Faint);
  lower.Add(F.Status1);
  if (thirdKind == 20) lower.Add(F.Status3);
  lower.Add(F.Status4);
  lower.Add(F.Status5);
  lower.Add(F.Status6);
}

std::string TFightHumStatus::HintText(const std::string& SkillName, const TIcon& Icon) {
  const std::string text = rtl::Format("%s Lv:%d", SkillName, int(Icon.Level));
  // Level 3 with 2 rounds left gives the name followed by " Lv:3 剩餘回合:2"; with 0 rounds the text
  // ends after the level.
  if (Icon.Rounds == 0) return text;
  return rtl::Format(B5("%s 剩餘回合:%d"), text, int(Icon.Rounds));
}

void TFightHumStatus::DrawRow(const TRow& Row, int32_t Top) const {
  if (!Se_CachePicDB) return;
  for (int n = 0; n < kIcons && Row[size_t(n)].SkillId != 0; ++n) {
    const int32_t picture = IconPicture(Row[size_t(n)].SkillId);
    // Cuts 20 x 20 pixels out of the icon, leaving one free pixel column at the step of 21.
    if (picture >= 0) Se_CachePicDB->DrawPart(picture, X + 21 * n, Top, TRect{2, 2, 22, 22});
  }
}

void TFightHumStatus::Draw() {
  // Fighter is a plain pointer the strip does not own. It has to be reset before the fighter is
  // destroyed, since drawing and hints read through it.
  if (!Fighter || !FightField) return;
  const TFightHum& f = *Fighter;
  if (Kind == 1) {
    // Elements count from 1 and the table from 0; a value outside 1..4 draws no icon.
    if (f.Element >= 1 && f.Element <= 4 && Se_CachePicDB) {
      const int32_t icon = Se_CachePicDB->FindPicture(kElementIcons[f.Element - 1]);
      if (icon >= 0) Se_CachePicDB->DrawPart(icon, X, Y, TRect{0, 64, 32, 96});
    }
    // A profession byte outside the table shows no profession text.
    const std::string job = f.Class <= 4 ? B5(kProfessions[f.Class]) : std::string();
    if (DrawFont)
      DrawFont->TextOut16(X + 35, Y, rtl::Format("Lv %d %s", int(f.Level), job), 0xFFFF, 0, 2, false);
  }
  // The compact strip moves the name to the right to clear the 32-pixel element icon.
  const int32_t nameX = Kind == 0 ? X : X + 35;
  if (DrawFont) DrawFont->TextOut16(nameX, NameY(), f.Name, 0xFFFF, 0, 2, false);
  if (FramePicture >= 0 && Se_CachePicDB)
    Se_CachePicDB->DrawPart(FramePicture, X + 4, NameY() + 20, TRect{14, 0, 144, 14});
  HpBar.X = X + 28;
  HpBar.Y = NameY() + 20;
  HpBar.Value = f.HP;
  HpBar.Maximum = f.MaxHP;
  HpBar.Draw();
  if (Kind == 0 && (f.Kind == 2 || f.Kind == 4)) {
    const int32_t own = FightStripHooks.OwnId ? FightStripHooks.OwnId() : 0;
    int32_t sp = 0;
    // The hooks supply SP for the local player (Kind 2) and his general (Kind 4) alone. Another
    // fighter's bar is drawn with value 0, and an own id of 0 matches nobody.
    if (f.Kind == 2 && own != 0 && f.Id == own && FightStripHooks.OwnSp) sp = FightStripHooks.OwnSp();
    if (f.Kind == 4 && own != 0 && f.OwnerId == own && FightStripHooks.GeneralSp)
      sp = FightStripHooks.GeneralSp();
    if (FramePicture >= 0 && Se_CachePicDB)
      Se_CachePicDB->DrawPart(FramePicture, X + 4, NameY() + 37, TRect{7, 17, 137, 31});
    SpBar.X = X + 28;
    SpBar.Y = NameY() + 37;
    SpBar.Value = sp;
    SpBar.Maximum = f.MaxSP;
    SpBar.Draw();
  }
  CollectRows(f, Upper, Lower);
  DrawRow(Upper, RowTop());
  // The lower row moves up when the upper one is empty. On a full strip at Y = 100 it starts at
  // 175 below an upper row, or else at 154.
  DrawRow(Lower, RowTop() + (Upper[0].SkillId != 0 ? 21 : 0));
}

bool TFightHumStatus::HintAt(int32_t MouseX, int32_t MouseY, std::string& Text) const {
  if (!Fighter || !FightField) return false;
  const auto find = [&](const TRow& row, int32_t top) -> const TIcon* {
    for (int n = 0; n < kIcons && row[size_t(n)].SkillId != 0; ++n) {
      const int32_t left = X + 21 * n;
      // The right and bottom edges are exclusive: with X = 10 the first icon covers columns 10 to
      // 29, column 30 belongs to none, and the second begins at 31.
      if (MouseX >= left && MouseX < left + 20 && MouseY >= top && MouseY < top + 20) return &row[size_t(n)];
    }
    return nullptr;
  };
  const TIcon* icon = find(Upper, RowTop());
  // Must use the same shift as Draw, or the hints would belong to icons 21 pixels away.
  if (!icon) icon = find(Lower, RowTop() + (Upper[0].SkillId != 0 ? 21 : 0));
  if (!icon) return false;
  // Without the skill table the hint still appears, with an empty name before the level.
  Text = HintText(FSkill ? FSkill->GetName(icon->SkillId) : std::string(), *icon);
  return true;
}

void TFightHumStatus::ShowStatusHint(int32_t MouseX, int32_t MouseY) const {
  std::string text;
  if (HintAt(MouseX, MouseY, text) && FightStripHooks.ShowHintAt)
    FightStripHooks.ShowHintAt(text, MouseX, MouseY);
}
