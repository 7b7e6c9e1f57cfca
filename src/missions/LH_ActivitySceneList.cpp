/*
 * Runs a four-tab window of today's announcements, the week's activities, the mission guide and an
 * introduction, all sharing one scroll bar. The constructor builds the pages and fills them; after
 * that SelectTab decides which page is visible, which headings Paint draws and which text holds
 * the bar. A row's tag carries its activity record number to ShowRules and JoinRow, and a join
 * waits in ChosenId for the confirm dialog. Paint also drives the running line of today's activity
 * names, so its speed depends on the clock and on the painting.
 */
#include "missions/LH_ActivitySceneList.h"

#include <algorithm>

#include "characters/Player.h"
#include "hud/SM_ActWarning.h"
#include "missions/ActivityHooks.h"
#include "missions/LH_ActionRule.h"
#include "missions/LH_ActionStringList.h"
#include "missions/LH_MissionSelectText.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FActionList.h"
#include "text/DrawFont.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kTodayColor = 0x91EBF4;
constexpr uint32_t kOtherDayColor = 0x808080;
constexpr uint32_t kHeaderOutline = 0x1E2F40;
constexpr uint32_t kMarqueeColor = 0xF0CAA6;
constexpr int32_t kRowHeight = 28;
constexpr int32_t kMarqueeWidth = 536;
// Activity texts are a few pages; a larger file is not one.
constexpr size_t kMaxTextBytes = size_t{1} << 20;

const char* const kWeekDays[7] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

std::string GameFolder() {
  return HelpTextRoot.empty() ? platform::ExecutableFolder() : HelpTextRoot;
}

// The lines of a text file below the game folder; none when it is missing.
std::vector<std::string> TextLines(const std::string& WindowsPath) {
  const auto path = platform::ResolveExisting(GameFolder(), WindowsPath);
  if (!path) return {};
  const platform::FileContents file = platform::ReadWholeFile(*path, kMaxTextBytes);
  // A failed read gives the same empty result as a missing file, so callers simply add no lines.
  return file.Ok() ? rtl::SplitLines(file.Text()) : std::vector<std::string>{};
}

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, W, H, false);
  return button;
}

// A button without picture takes the clicks on its whole rectangle.
TSe_Button* MakeArea(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H) {
  TSe_Button* button = MakeButton(Parent, "", X, Y, W, H);
  button->PixelHit = false;
  return button;
}

TSe_Memo* MakeMemo(TSe_GrBasic* Parent) {
  auto* memo = new TSe_Memo(Parent);
  memo->SetBounds(31, 88, 526, 252);
  memo->ReadOnly = true;
  memo->CursorKind = 0;
  return memo;
}

}  // namespace

TLH_ActivitySceneList::TLH_ActivitySceneList() {
  Name = "TLH_ActivitySceneList";
  SetupPicture("form_Action1", 0, 0, 597, 389, false);
  SetCloseButtonPos(Width - 25, 4);
  CloseButton2 = MakeButton(this, "btn_close", Width / 2 - 36, Height - 36, 72, 25);
  CloseButton2->OnLeftUp = [this] { Hide(); };
  MarqueeStrip = MakeArea(this, 31, 62, kMarqueeWidth, 18);
  MarqueeStrip->CursorKind = 0;
  MarqueeStrip->OnLeftUp = [this] { SelectTab(0); };
  // The array goes by tab index, not by place: at a width of 597 the tabs stand at 273, 425, 501
  // and 349, so from left to right they are 0, 3, 1, 2.
  const int32_t tabX[4] = {Width - 324, Width - 172, Width - 96, Width - 248};
  for (int32_t i = 0; i < 4; ++i) {
    auto* tab = new TLH_TabButton(this);
    tab->SetupPicture("tab_Action" + std::to_string(i + 1), tabX[i], 27, 76, 29, true);
    tab->Tag = i;
    tab->OnLeftUp = [this, i] { SelectTab(i); };
    Tabs[size_t(i)] = tab;
  }
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", 562, 98, 13, 232, true, 0, 0, 13, 101);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  ScrollBar->SetScrollPos(0);
  const auto focusBar = [this] {
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(ScrollBar);
  };
  auto* up = MakeButton(this, "btn_Bar2", 562, 98 - 13, 13, 13);
  up->OnLeftUp = [this, focusBar] {
    ScrollBar->LineUp();
    focusBar();
  };
  auto* down = MakeButton(this, "btn_Bar1", 562, 98 + 232, 13, 13);
  down->OnLeftUp = [this, focusBar] {
    ScrollBar->LineDown();
    focusBar();
  };
  OnLeftDown = focusBar;

  Announcements = MakeMemo(this);
  Pages[0] = Announcements;
  auto* listPage = new TSe_panel(this);
  listPage->SetupPicture("", 31, 115, 523, 226, false);
  for (int32_t j = 0; j < kRows; ++j) {
    // Both buttons belong to the page and stay put while the list scrolls, so j is a place on
    // screen and the handlers add TopLine to reach the row.
    RuleButtons[size_t(j)] = MakeButton(listPage, "btn_ActionRule", 395, j * kRowHeight + 2, 24, 24);
    RuleButtons[size_t(j)]->Tag = j;
    RuleButtons[size_t(j)]->OnLeftUp = [this, j] { ShowRules(j); };
    JoinButtons[size_t(j)] = MakeButton(listPage, "btn_ActionEnter", 470, j * kRowHeight + 2, 24, 24);
    JoinButtons[size_t(j)]->Tag = j;
    JoinButtons[size_t(j)]->OnLeftUp = [this, j] { JoinRow(j); };
  }
  ActivityList = new TLH_ActionStringList(listPage);
  ActivityList->SetBounds(0, 0, 523, 226);
  ActivityList->SetRowHeight(kRowHeight);
  ActivityList->FrameOn = ActivityList->HoverBarOn = ActivityList->SelectionBarOn = false;
  Pages[1] = listPage;

  for (int32_t k = 1; k <= kRows; ++k) {
    TSe_Button* b = MakeArea(this, 31 + 400, 115 + k * kRowHeight - 26, 126, 28);
    b->Tag = k - 1;
    b->SetHintText(B5("點擊左鍵導航"));
    b->OnLeftUp = [this, k] { NavigateRow(k - 1); };
    NavigateButtons[size_t(k - 1)] = b;
  }
  const int32_t sortX[3] = {33, 258, 346}, sortW[3] = {72, 88, 82};
  for (int32_t key = 1; key <= 3; ++key) {
    TSe_Button* b = MakeArea(this, sortX[key - 1], 85, sortW[key - 1], 25);
    b->Tag = key;
    b->SetHintText(B5("點擊左鍵排序"));
    b->OnLeftDown = [this, key] { SortClick(key); };
    SortButtons[size_t(key - 1)] = b;
  }
  HeaderStrip = MakeArea(this, 31, 85, 529, 25);
  HeaderStrip->CursorKind = 0;
  HeaderStrip->OnLeftUp = focusBar;
  GuideList = new lh_menu::TLH_MissionSelectText(this);
  GuideList->SetBounds(31, 115, 523, 226);
  GuideList->SetRowHeight(kRowHeight);
  GuideList->FrameOn = GuideList->HoverBarOn = GuideList->SelectionBarOn = false;
  LevelFilterBox = new TLH_CheckBox(this);
  LevelFilterBox->SetPosition(20, 32);
  LevelFilterBox->SetLabel(B5("適合當前等級"), 0x91E8F4, kHeaderOutline, 2);
  LevelFilterBox->SetHintText(B5("任務顯示模式"));
  LevelFilterBox->Checked = false;
  LevelFilterBox->OnLeftUp = [this] { LevelFilterClick(); };
  Pages[2] = GuideList;

  Introduction = MakeMemo(this);
  Pages[3] = Introduction;

  FillActivityList();
  LoadMissionIntro();
  SortKey = 2;
  SortDescending = 0;
  if (Se_CachePicDB) {
    SortUpPicture = Se_CachePicDB->FindPicture("Sort_Up");
    SortDownPicture = Se_CachePicDB->FindPicture("Sort_Dn");
  }
  BuildMissionGuide();
  // SelectTab uses the tabs, pages, bar, filter box and both button groups without null checks, so
  // it can run only once all of them exist.
  SelectTab(2);
  Visible = false;
}

TLH_ActivitySceneList::~TLH_ActivitySceneList() = default;

void TLH_ActivitySceneList::Show() {
  TLH_Form::Show();
  SortMissionGuide(2);
  RefreshGuideColors(true);
  SelectTab(2);
  GuideList->ScrollToTop();
}

void TLH_ActivitySceneList::Hide() {
  TLH_Form::Hide();
  // Drops the sort direction left from this visit, so the next Show starts from the value the
  // constructor set.
  SortDescending = 0;
}

void TLH_ActivitySceneList::AttachScrollBar(TSe_GrBasic* Target) {
  // One bar serves four texts: all of them let go of it before it returns to 0, so the old page is
  // not left holding a bar that moves for another.
  Announcements->ScrollBar = nullptr;
  Introduction->ScrollBar = nullptr;
  ActivityList->ScrollBar = nullptr;
  GuideList->ScrollBar = nullptr;
  ScrollBar->SetScrollPos(0);
  if (Target == Announcements || Target == Introduction)
    static_cast<TSe_Memo*>(Target)->SetScrollButton(ScrollBar);
  if (Target == ActivityList) ActivityList->SetScrollButton(ScrollBar);
  if (Target == GuideList) GuideList->SetScrollButton(ScrollBar);
}

void TLH_ActivitySceneList::SelectTab(int32_t Index) {
  if (Index < 0 || Index > 3) return;
  for (TSe_GrBasic* page : Pages) page->Visible = false;
  // The navigate and sort buttons and the filter box are children of the form, not of a page, so
  // hiding the pages does not hide them and they are switched separately.
  for (TSe_Button* b : NavigateButtons) b->Visible = false;
  for (TSe_Button* b : SortButtons) b->Visible = false;
  LevelFilterBox->Visible = false;
  Pages[size_t(Index)]->Visible = true;
  Page = Index;
  for (TLH_TabButton* tab : Tabs) tab->Latched = tab->Tag == Index;
  // Tabs 0 to 2 use form_Action1 to form_Action3, and tab 3 shares form_Action1; passing the
  // current X and Y keeps a moved window in place.
  SetupPicture(Index == 3 ? "form_Action1" : "form_Action" + std::to_string(Index + 1), X, Y, Width, Height,
               false);
  Headers = {};
  switch (Index) {
    case 0:
      AttachScrollBar(Announcements);
      break;
    case 1:
      Headers = {B5("時間"), B5("名稱"), B5("類型"), B5("入場"), B5("規則"), B5("參加活動")};
      AttachScrollBar(ActivityList);
      break;
    case 2:
      Headers = {B5("種類"), B5("任務名稱"), B5("等級"), B5("可解次數"), B5("移動指引"), ""};
      LevelFilterBox->Visible = true;
      for (TSe_Button* b : NavigateButtons) b->Visible = true;
      for (TSe_Button* b : SortButtons) b->Visible = true;
      AttachScrollBar(GuideList);
      break;
    default:
      AttachScrollBar(Introduction);
      break;
  }
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(ScrollBar);
}

uint8_t TLH_ActivitySceneList::ServerWeekDay() {
  // Without a clock the day is 0, which gives 13 % 7 = 6, a Saturday. Adding 13 also keeps earlier
  // days in range: day -1 gives (-1 + 13) % 7 = 5, a Friday.
  const double now = ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : 0.0;
  // Day 0 (30 December 1899) was a Saturday.
  return uint8_t((rtl::Floor(now) % 7 + 13) % 7);
}

void TLH_ActivitySceneList::FillActivityList() {
  MarqueeNames.clear();
  ActivityList->Clear();
  // A second table would otherwise add every announcement again.
  Announcements->Clear();
  Today = ServerWeekDay();
  if (!FActionList) return;
  int32_t n = 0;
  for (uint32_t j = 1; j <= FActionList->Count; ++j) {
    const uint8_t day = FActionList->WeekDay(j);
    const std::string text = day < 7 ? B5(kWeekDays[day]) : std::string();
    if (day != Today) {
      ActivityList->AddItem(text, int32_t(j), kOtherDayColor, 0, 2);
      continue;
    }
    // n is the end of today's block, so today's rows go on top in table order and the others
    // follow: records 1 (today), 2 (another day) and 3 (today) are listed as 1, 3, 2.
    ActivityList->InsertItem(text, int32_t(j), n++, kTodayColor, 0, 2);
    const std::string marquee = "[" + FActionList->Name(j) + "]";
    if (std::find(MarqueeNames.begin(), MarqueeNames.end(), marquee) != MarqueeNames.end()) continue;
    MarqueeNames.push_back(marquee);
    Announcements->AddLine("%C6" + marquee + B5("：") + "%E");
    // The announcement has its own file beside the rules: a name of abc reads txt\abc_BI.txt here,
    // while ShowRules reads txt\abc.txt.
    if (const std::string file = FActionList->SafeFileName(j); !file.empty())
      for (const std::string& line : TextLines("txt\\" + file + "_BI.txt")) Announcements->AddLine(line);
    Announcements->AddLine("");
    Announcements->AddLine("");
  }
}

void TLH_ActivitySceneList::LoadMissionIntro() {
  Introduction->Clear();
  bool empty = true;
  for (const std::string& line : TextLines("txt\\MissionIntro.txt")) {
    // A line in square brackets is a heading; two blank lines go before it unless it is the first
    // line of the file.
    if (!line.empty() && line.front() == '[' && line.back() == ']') {
      if (!empty) {
        Introduction->AddLine("");
        Introduction->AddLine("");
      }
      Introduction->AddLine("%C6" + line + "%E");
    } else {
      Introduction->AddLine(line);
    }
    empty = false;
  }
  Introduction->AddLine("");
  Introduction->AddLine("");
}

void TLH_ActivitySceneList::ShowRules(int32_t Row) {
  // Record numbers start at 1, so a tag of 0 is taken as no activity on this row.
  const int32_t record = ActivityList->ItemTag(Row + ActivityList->TopLine);
  if (record == 0 || !LH_ActionRule) return;
  const std::string file = FActionList ? FActionList->SafeFileName(uint32_t(record)) : std::string();
  LH_ActionRule->ShowFile("txt", file.empty() ? std::string() : file + ".txt");
  LH_ActionRule->Show();
}

// Lets a join through only for an activity of Today that ActivityJoinRefusal does not object to;
// another day's row is ignored without a message, while a refusal is flashed.
void TLH_ActivitySceneList::JoinRow(int32_t Row) {
  const int32_t id = ActivityList->ItemTag(Row + ActivityList->TopLine);
  if (id == 0 || !FActionList || FActionList->WeekDay(uint32_t(id)) != Today) return;
  const std::string refusal = ActivityJoinRefusal(FActionList->MinLevel(uint32_t(id)));
  if (!refusal.empty()) {
    if (MsgFlash) MsgFlash->AddMessage(refusal, 16, 0xFFFFFF, 0);
    return;
  }
  // Stored before the dialog opens, because SendJoin runs later and takes the record from here;
  // CancelJoin puts it back to 0.
  ChosenId = id;
  if (!DialogBox) return;
  DialogBox->ShowConfirm(
      rtl::Format(B5("確定要參加 %s?"), FActionList->Name(uint32_t(id))), false, [this] { SendJoin(); },
      [this] { CancelJoin(); }, false);
}

void TLH_ActivitySceneList::SendJoin() {
  if (!FConnect) return;
  FConnect->State.Mission.Activity = uint16_t(ChosenId);
  FConnect->SedMsg(80, 1);
}

void TLH_ActivitySceneList::CancelJoin() {
  ChosenId = 0;
}

// Centres each heading between two neighbouring bounds, so six headings need seven bounds. At 8
// pixels a byte, a four-byte heading between 33 and 112 starts at 72 - 16 = 56. DrawFont is not
// tested here; Paint does that before calling.
void TLH_ActivitySceneList::PaintHeaders(const std::vector<int32_t>& Bounds) {
  const TPoint at = GetAbsolutePos();
  for (size_t i = 0; i + 1 < Bounds.size() && i < Headers.size(); ++i) {
    const int32_t width = int32_t(Headers[i].size()) * 8;
    const int32_t x = at.X + (Bounds[i] + Bounds[i + 1]) / 2 - width / 2;
    DrawFont->TextOut16(x, at.Y + 92, Headers[i], kTodayColor, kHeaderOutline, 1, false);
  }
}

void TLH_ActivitySceneList::Paint() {
  TLH_Form::Paint();
  if (DrawFont && Page == 1) PaintHeaders({33, 112, 260, 320, 406, 471, 556});
  if (Page == 2) {
    if (DrawFont) PaintHeaders({33, 105, 258, 343, 428, 550, 556});
    DrawSortArrow();
    UpdateGuideHints();
  }
  RefreshGuideColors(false);
  DrawMarquee();
}

void TLH_ActivitySceneList::DrawMarquee() {
  const size_t width = kMarqueeWidth / 8;
  // A refill may have shortened the names, so the index is brought back in range before
  // StepMarquee uses it; this also wraps from the last name to the first.
  if (MarqueeIndex >= MarqueeNames.size()) MarqueeIndex = 0;
  if (MarqueeNames.empty()) return;
  if (MarqueeText.empty()) {
    MarqueeText.assign(width, ' ');
    MarqueePos = 1;
    // From a count of 0, the first empty text starts a run with 67 spaces; once that has scrolled
    // away the count reaches 2, is reset, and the index moves on for the next paint.
    if (++MarqueePasses > 1) {
      MarqueePasses = 0;
      MarqueeText.clear();
      ++MarqueeIndex;
      return;
    }
  }
  const uint32_t now = platform::timeGetTime();
  if (now > LastStep + StepInterval) {
    StepMarquee(width);
    LastStep = platform::timeGetTime();
  }
  if (!DrawFont) return;
  const TPoint at = MarqueeStrip->GetAbsolutePos();
  DrawFont->TextOut16(at.X, at.Y, MarqueeText, kMarqueeColor, 0, 2, false);
}

// Moves the line on by about one character, dropping at the front and adding the next bytes of the
// name at the end. MarqueePos is the 1-based byte of the name to add next.
void TLH_ActivitySceneList::StepMarquee(size_t Width) {
  const auto charSize = [](const std::string& Text, size_t At) -> size_t {
    // A byte from 0x80 up starts a two-byte Big5 character, which must be dropped or added whole;
    // a lone one at the end counts as 1, so nothing is taken past the text.
    return uint8_t(Text[At]) >= 0x80 && At + 1 < Text.size() ? 2 : 1;
  };
  const auto dropFront = [&] {
    const size_t n = MarqueeText.empty() ? 0 : charSize(MarqueeText, 0);
    MarqueeText.erase(0, n);
    return n;
  };
  const size_t removed = dropFront();
  StepInterval = 200;
  const std::string& name = MarqueeNames[MarqueeIndex];
  // Once the whole name is in, nothing is added and the text shrinks with each step until
  // DrawMarquee finds it empty.
  if (MarqueeText.size() > Width || MarqueePos > name.size()) return;
  const size_t added = charSize(name, MarqueePos - 1);
  // Adding two bytes after dropping one would lengthen the line, so another character goes: with
  // single bytes in front, 67 - 1 - 1 + 2 = 67.
  if (removed == 1 && added == 2) dropFront();
  MarqueeText += name.substr(MarqueePos - 1, added);
  MarqueePos += added;
  // In the reverse case two bytes left and one came in, so a second single-byte character fills
  // the gap: 67 - 2 + 1 + 1 = 67. A two-byte one waits for the next step.
  if (removed == 2 && added == 1 && MarqueePos <= name.size() && uint8_t(name[MarqueePos - 1]) < 0x80) {
    MarqueeText += name[MarqueePos - 1];
    ++MarqueePos;
  }
}
