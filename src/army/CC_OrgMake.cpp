/*
 * Runs a batch of weapon research or conscription as a chain of single units. StartBatch puts the
 * class and kind in the connection's player state and the count in Remaining; StartNextUnit then
 * checks the army, starts the bar and sends the request. When the server reports the unit done,
 * UnitDone starts the next one while Remaining is above 0. UnitRunning is set between request and
 * answer and blocks a new selection or batch. CancelProduction ends a running unit from the
 * player's side, Stopped from the server's.
 */
#include "army/CC_OrgMake.h"

#include <algorithm>
#include <limits>

#include "army/ArmyWindowKit.h"
#include "army/CC_OrgPanel.h"
#include "army/CY_Organ.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "text/DrawFont.h"
#include "widgets/CC_TimeBar.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr int32_t kWidth = 297, kHeight = 422;
constexpr const char* kSelectFrame = "icon_FNpcSKillLvUpSel";

// Values match the fields of TOrgMakeKind by position, so a field added or moved there must be
// followed in both tables. A weapon takes 300000 ms, five minutes; a troop unit takes 180000 ms,
// three minutes.
const TOrgMakeKind kWeaponKind{
    true,  "Form_OrgMake", "Title_OrgMakeWeapon", "Btn_Research",       "Btn_MaxResearch", 2,
    50000, 300000,         "器械研發中！",        "器械庫存已達上限！", "書院等級不足！"};
const TOrgMakeKind kTroopKind{
    false, "Form_OrgMake", "Title_OrgMakeArmy", "Btn_Conscript",  "Btn_MaxConscript", 1,
    20000, 180000,         "徵兵中！",          "兵力已達上限！", "教場等級不足！"};

}  // namespace

TCC_OrgMake::TCC_OrgMake(const TOrgMakeKind& MakeKind) : Kind(MakeKind), Sort{MakeKind.Weapons} {
  Name = Kind.Weapons ? "TCC_OrgMakeWeapon" : "TCC_OrgMakeArmy";
  SetupPicture(Kind.Frame, 0, 0, kWidth, kHeight, false);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  ShowCloseButton(false);
  SetTitlePicture(Kind.Title);
  if (TitlePicture >= 0 && Se_CachePicDB)
    SetTitleOffset((kWidth - Se_CachePicDB->PictureWidth(TitlePicture)) / 2, 15);
  // Panels count from 1 to match their tags and SelectedPanel, and slot 0 stays null. They sit at
  // Y 58, 116 and 174.
  for (int i = 1; i <= kPanels; ++i) {
    auto* p = new TCC_OrgPanel(this);
    p->SetPosition(28, 58 * i);
    p->Tag = i;
    p->OnLeftUpTag = [this](int32_t tag) { SelectPanel(tag); };
    Panels[size_t(i)] = p;
  }
  CloseButtonBottom = army_kit::Button(this, "Btn_Close", (kWidth - 72) / 2, 384, 72, 25, [this] { Hide(); });
  StartButton = army_kit::Button(this, Kind.StartPicture, 149, 321, 72, 25, [this] { StartBatch(); });
  MaxButton = army_kit::Button(this, Kind.MaxPicture, 200, 321, 72, 25, [this] { MakeMax(); });
  CancelButton = army_kit::Button(this, "btn_Cancel_M", 232, 351, 72, 25, [this] { CancelProduction(); });
  CountUp = army_kit::Button(this, "arrow_up1", 130, 321, 11, 12, [this] { StepCount(1); });
  CountDown = army_kit::Button(this, "arrow_dw1", 130, 335, 11, 12, [this] { StepCount(2); });
  CountEditor = army_kit::CountEditor(this, 67, 321, [this] { ClampCount(); });
  Scroll = new TSe_ScrollButton(this);
  Scroll->SetupPicture("rail_H6", 264, 66, 13, 157, false);
  Scroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  army_kit::Button(this, "btn_Bar2", 264, 53, 13, 13, [this] { Scroll->LineUp(); });
  army_kit::Button(this, "btn_Bar1", 264, 223, 13, 13, [this] { Scroll->LineDown(); });
  TimeBar = new TCC_TimeBar(this);
  TimeBar->SetPosition(38, 356);
  TimeBar->SetFillPicture("iconBarLifeMake");
  costBoard_ = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_OrgMakeRes") : -1;
  Visible = false;
}

TCC_OrgMake::~TCC_OrgMake() = default;

void TCC_OrgMake::Show() {
  if (Sort.Closed()) return army_kit::Notice(B5(Kind.ShowRefusal));
  // The position is reset before RefreshList, which fills the panels from it.
  Scroll->SetScrollPos(0);
  RefreshList();
  for (int i = 1; i <= kPanels; ++i) Panels[size_t(i)]->SetFrame("");
  TimeBar->Reset();
  UnitCount = 1;
  Remaining = 0;
  // Must be cleared before SelectPanel below, which returns at once while a unit is running.
  UnitRunning = false;
  CountEditor->SetText("1");
  SelectedPanel = 1;
  SelectPanel(1);
  if (FConnect) FConnect->SedMsg(39, 64);
  TLH_Form::Show();
}

void TCC_OrgMake::Hide() {
  // Read before the base class hides the window, so that StepDone is reported only for a window
  // that was open.
  const bool shown = Visible;
  TLH_Form::Hide();
  CancelProduction();
  if (shown) army_kit::StepDone();
}

void TCC_OrgMake::SelectPanel(int32_t Index) {
  if (UnitRunning) return;
  if (SelectedPanel >= 1 && SelectedPanel <= kPanels) Panels[size_t(SelectedPanel)]->SetFrame("");
  if (Index >= 1 && Index <= kPanels) {
    Panels[size_t(Index)]->SetFrame(kSelectFrame);
    SelectedPanel = Index;
  }
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Scroll);
}

void TCC_OrgMake::StepCount(int Direction) {
  UnitCount = army_kit::StepCount(*CountEditor, Direction, Sort.Capacity());
}

void TCC_OrgMake::ClampCount() {
  UnitCount = army_kit::ClampCount(*CountEditor, Sort.Capacity());
}

uint8_t TCC_OrgMake::SelectedKind() const {
  if (SelectedPanel < 1 || SelectedPanel > kPanels) return 0;
  return Sort.KindOf(Panels[size_t(SelectedPanel)]->ItemId);
}

void TCC_OrgMake::StartBatch() {
  if (UnitRunning) return army_kit::Notice(B5(Kind.BusyText));
  RefreshList();  // the entries as the army stands now, not as last painted
  if (SelectedPanel < 1 || SelectedPanel > kPanels || !FConnect) return;
  TLocalPlayerStage& stage = FConnect->State.Player;
  stage.WorkshopValue = 1;
  // These bytes serve the whole batch. StartNextUnit takes the kind from WorkshopByte2 and not
  // from the panel, so scrolling the list during a batch does not change what is made.
  stage.WorkshopByte1 = Kind.RequestClass;
  stage.WorkshopByte2 = SelectedKind();
  ClampCount();
  Remaining = UnitCount;
  StartNextUnit();
}

// Tries to request one unit. Every refusal returns before UnitRunning is set, which leaves the
// window idle. The checks run again for each unit, since stock and resources can change during a
// batch: first the contribution, asked of plain members only, then room in the stock, then
// resources 1 to 6, of which only the first shortage is reported.
void TCC_OrgMake::StartNextUnit() {
  if (!FConnect || !CY_OrganManage || !Player) return;
  const uint8_t kind = FConnect->State.Player.WorkshopByte2;
  if (kind == 0) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  if (m.OwnDuty == kDutyMember && m.MemberContribution(Player->Id) < Kind.ContributionNeeded)
    return army_kit::Notice(rtl::Format(B5("升級需要貢獻度:%d"), Kind.ContributionNeeded));
  if (Sort.Stock(kind) >= Sort.Capacity()) return army_kit::Notice(B5(Kind.FullText));
  static const char* const kShort[] = {"升級需要軍團黃金:%d", "升級需要軍團糧食:%d", "升級需要軍團礦產:%d",
                                       "升級需要軍團木材:%d", "升級需要軍團布料:%d", "升級需要軍團皮革:%d"};
  for (int r = 1; r <= 6; ++r) {
    const int32_t cost = Sort.Cost(kind, r);
    if (m.Resources[size_t(r)] >= cost) continue;
    const std::string text = rtl::Format(B5(kShort[r - 1]), cost);
    army_kit::Notice(text);
    if (TalkMsgForm) TalkMsgForm->AddChatLine(0, text, 10);
    return;
  }
  UnitRunning = true;
  // Remaining counts the units not yet requested. A batch of 3 goes to 2, 1 and 0, so the third
  // UnitDone starts nothing more.
  --Remaining;
  TimeBar->Start(Kind.UnitMs, platform::GetTickCount());
  FConnect->SedMsg(39, 20);
}

// The count is the smallest quotient of resource by cost, limited by the free stock. For weapon
// kind 1 with 5000 of each resource, the cost of 1500 allows 3; with 28 of 30 already in stock the
// result is 2.
void TCC_OrgMake::MakeMax() {
  RefreshList();
  const uint8_t kind = SelectedKind();
  if (kind == 0 || !CY_OrganManage) return;
  int64_t most = std::numeric_limits<int32_t>::max();
  for (int r = 1; r <= 6; ++r) {
    const int32_t cost = Sort.Cost(kind, r);
    if (cost > 0) most = std::min<int64_t>(most, CY_OrganManage->Resources[size_t(r)] / cost);
  }
  most = std::min<int64_t>(most, int64_t{Sort.Capacity()} - Sort.Stock(kind));
  // This is 0 or less when nothing can be paid for or the stock is full. ClampCount in StartBatch
  // then makes it 1, and StartNextUnit tells the player what stands in the way.
  UnitCount = int32_t(most);
  CountEditor->SetText(rtl::Format("%d", UnitCount));
  StartBatch();
}

// Does nothing without a running unit, so Hide can call it on every close.
void TCC_OrgMake::CancelProduction() {
  if (!UnitRunning) return;
  if (FConnect) {
    FConnect->State.Player.WorkshopByte1 = 0;
    // A kind of 0 also breaks the chain: if UnitDone still arrives with Remaining above 0,
    // StartNextUnit returns without a request.
    FConnect->State.Player.WorkshopByte2 = 0;
  }
  CountEditor->SetText("1");
  UnitRunning = false;
  TimeBar->Reset();
  if (FConnect) FConnect->SedMsg(39, 51);
}

void TCC_OrgMake::UnitDone() {
  UnitRunning = false;
  TimeBar->Reset();
  if (Remaining > 0) StartNextUnit();
}

// Unlike CancelProduction, this sends nothing to the server and leaves the editor's count as it
// was.
void TCC_OrgMake::Stopped() {
  UnitRunning = false;
  TimeBar->Reset();
}

void TCC_OrgMake::RefreshList() {
  TCC_OrgPanel::FillList(Sort, *Scroll, Panels.data() + 1, kPanels);
}

void TCC_OrgMake::Paint() {
  RefreshList();
  // The bar only shows the time passing; a unit ends through UnitDone, not when the bar is full.
  TimeBar->Update(platform::GetTickCount());
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (costBoard_ >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(costBoard_, at.X + 27, at.Y + 243);
  if (SelectedPanel < 1 || SelectedPanel > kPanels || !DrawFont) return;
  // A selected panel without an entry stands for kind 0, whose costs are all 0.
  const uint8_t kind = SelectedKind();
  // Two columns of three, right-aligned at 8 pixels per character. For weapon kind 1 and a count
  // of 3, resource 5 costs 600: column 1, row 1, so the text starts at X 265 - 24 = 241 and Y 270.
  for (int r = 1; r <= 6; ++r) {
    const std::string cost = rtl::Format("%d", int64_t{Sort.Cost(kind, r)} * UnitCount);
    DrawFont->TextOut16(at.X + 139 + 126 * ((r - 1) / 3) - 8 * int32_t(cost.size()),
                        at.Y + 247 + 23 * ((r - 1) % 3), cost, TextColor, OutlineColor, 2, false);
  }
}

TCC_OrgMakeWeapon::TCC_OrgMakeWeapon() : TCC_OrgMake(kWeaponKind) {}

uint8_t TCC_OrgMakeWeapon::WeaponKindOf(uint16_t Item) {
  return army_workshop::WeaponKindOf(Item);
}

TCC_OrgMakeArmy::TCC_OrgMakeArmy() : TCC_OrgMake(kTroopKind) {}

uint8_t TCC_OrgMakeArmy::TroopKindOf(uint16_t Item) {
  return army_workshop::TroopKindOf(Item);
}
