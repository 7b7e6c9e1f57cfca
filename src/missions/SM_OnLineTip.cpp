/*
 * Shows help text in steps, from a chapter list through a section list to the text, using one
 * scroll bar and three views that take turns in the same area. ReloadFiles fills Files, SelectTab
 * lists the chapters, SelectChapter lists the sections or goes straight on, and ShowMemo shows the
 * lines. Each step finds its lines through THelpFile::Part, which gives the range in the next file
 * that an entry covers. ChapterOffset links a row of the section list to its entry in the section
 * file and must match the chapter on display. ReturnForm, when set, is the window to show again as
 * this one closes.
 */
#include "missions/SM_OnLineTip.h"

#include "missions/SM_Memo.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_panel.h"

namespace {

constexpr int32_t kWidth = 350;
constexpr int32_t kHeight = 384;
constexpr uint32_t kTextColor = 0x0091EBF4;
constexpr uint32_t kOutlineColor = 0x001E2F40;
// 4 << 20 is 4194304 bytes, the limit handed to ReadWholeFile.
constexpr size_t kMaxHelpFileBytes = size_t{4} << 20;
constexpr const char* kTabPictures[4] = {"TagPrompt", "TagNewBie", "TagSystem", "TagDesc"};
// The order must follow FileId, because ReloadFiles uses one index for both: 3 is kSystemA and
// "System_A.txt".
constexpr const char* kFileNames[TSM_OnLineTip::kFileCount] = {
    "NewBie_A.txt", "NewBie_B.txt", "NewBie_C.txt", "System_A.txt",
    "System_B.txt", "System_C.txt", "KV_A.txt",     "KV_B.txt",
};

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, W, H, false);
  return button;
}

void Colour(TSe_GrBasic& Element) {
  Element.TextColor = kTextColor;
  Element.OutlineColor = kOutlineColor;
}

}  // namespace

TSM_OnLineTip::TSM_OnLineTip(std::string ProgramFolder) : programFolder_(std::move(ProgramFolder)) {
  Name = "TSM_OnLineTip";
  CanMinimise = false;
  SetupPicture("Form_A02", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight, true, 0,
               0, 242, 242);
  SetMargins(60, 60, 60, 60);

  for (int32_t tab = 1; tab <= 4; ++tab) {
    auto* button = new TLH_TabButton(this);
    button->SetupPicture(kTabPictures[tab - 1], 76 * tab - 52, 26, 76, 29, false);
    // tab is captured by value, so each button keeps its own number.
    button->OnLeftUp = [this, tab] { SelectTab(tab); };
    Tabs[static_cast<size_t>(tab - 1)] = button;
  }
  MakeButton(this, "btn_close_s", Width - 25, 4, 17, 17)->OnLeftUp = [this] { Hide(); };
  CloseButton = MakeButton(this, "btn_close", 200, 343, 72, 25);
  CloseButton->SetHintText("[ESC]");
  CloseButton->OnLeftUp = [this] { Hide(); };
  BackButton = MakeButton(this, "btn_Prev_Blue", 78, 343, 72, 25);
  BackButton->OnLeftUp = [this] { Back(); };

  // ShowChapterList and ShowMemo hand this bar to the view they show, so the arrow buttons and the
  // mouse wheel just drive the bar.
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", 307, 78, 13, 235, true, 0, 0, 13, 101);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  ScrollBar->SetRange(0, 16);
  MakeButton(this, "btn_Bar2", 307, 65, 13, 13)->OnLeftUp = [this] { ScrollBar->LineUp(); };
  MakeButton(this, "btn_Bar1", 307, 313, 13, 13)->OnLeftUp = [this] { ScrollBar->LineDown(); };
  OnWheelUp = [this] { ScrollBar->LineUp(); };
  OnWheelDown = [this] { ScrollBar->LineDown(); };

  ChapterList = new TSe_SelectText(this);
  ChapterList->SetBounds(35, 66, 267, 260);
  Colour(*ChapterList);
  ChapterList->OnLineChoose = [this](int32_t index) { SelectChapter(index); };
  SectionList = new TSe_SelectText(this);
  SectionList->SetBounds(35, 66, 267, 250);
  Colour(*SectionList);
  SectionList->Visible = false;
  SectionList->OnLineChoose = [this](int32_t index) { ShowSection(index); };
  SectionList->OnLineRightUp = [this](int32_t) { Back(); };
  Memo = new TSM_Memo(this);
  Memo->SetBounds(32, 70, 280, 250);
  Colour(*Memo);
  Memo->ReadOnly = true;
  Memo->Visible = false;
  Memo->OnRightUp = [this] { Back(); };
  // Children are drawn from the last to the first: the panel behind the lists comes last.
  auto* frame = new TSe_panel(this);
  frame->SetupPicture("Panel-B02", 28, 63, 294, 265, true, 0, 0, 198, 145);
  frame->SetMargins(5, 5, 5, 5);

  // The callbacks are not assigned yet during construction, so this first load brings in the files
  // without prompts; Show loads again.
  ReloadFiles();
  SelectTab(1);
  Visible = false;
}

TSM_OnLineTip::~TSM_OnLineTip() = default;

void TSM_OnLineTip::ReloadFiles() {
  // FillPrompts appends through AddPromptTitle, so without this the titles would pile up with each
  // reload.
  PromptTitles.clear();
  if (FillPrompts) FillPrompts();
  for (int id = 0; id < kFileCount; ++id) {
    THelpFile& file = Files[static_cast<size_t>(id)];
    // Cleared before the lookup, so a file that has gone missing or cannot be read does not leave
    // its old text behind.
    file.Clear();
    const auto path = platform::ResolveExisting(programFolder_, std::string("txt\\Help\\") + kFileNames[id]);
    if (!path) continue;  // a missing file leaves its tab empty
    const platform::FileContents contents = platform::ReadWholeFile(*path, kMaxHelpFileBytes);
    if (!contents.Ok()) {
      Memo1.Add(std::string("help file unreadable: ") + kFileNames[id]);
      continue;
    }
    file.Load(contents.Text());
  }
}

void TSM_OnLineTip::Show() {
  // Has to come before SelectTab, which copies the chapter lines out of Files and PromptTitles.
  ReloadFiles();
  ChapterOffset = 0;
  SelectTab(1);
  TSe_Form::Show();
}

void TSM_OnLineTip::Hide() {
  if (TSe_GrBasic* form = ReturnForm) {
    // Cleared before the call, so if showing that form leads back into Hide, it is not shown a
    // second time.
    ReturnForm = nullptr;
    form->Show();
  }
  TSe_Form::Hide();
}

void TSM_OnLineTip::ShowChapterList() {
  ChapterList->Visible = true;
  ChapterList->SetScrollButton(ScrollBar);
}

// Returns to the chapter list from whatever view is open. A number outside 1 to 4 changes nothing,
// so the cast to uint8_t below cannot cut off a value.
void TSM_OnLineTip::SelectTab(int32_t NewTab) {
  if (NewTab < 1 || NewTab > 4) return;
  ChapterOffset = 0;
  Memo->Visible = false;
  SectionList->Visible = false;
  for (size_t i = 0; i < Tabs.size(); ++i) Tabs[i]->Latched = static_cast<int32_t>(i) + 1 == NewTab;
  Tab = static_cast<uint8_t>(NewTab);
  ChapterList->Clear();
  if (Tab == 1) {
    for (const std::string& title : PromptTitles) ChapterList->AddLine(title);
  } else {
    const THelpFile& chapters = Files[Tab == 2 ? kNewBieA : Tab == 3 ? kSystemA : kDescA];
    for (int32_t i = 0; i < chapters.Count(); ++i) ChapterList->AddLine(chapters.Shown(i));
  }
  ShowChapterList();
}

// Tab 1 passes the index to ShowPrompt and keeps its list, tab 4 goes from chapter to text, and
// tabs 2 and 3 list the chapter's sections.
void TSM_OnLineTip::SelectChapter(int32_t Index) {
  if (Tab == 1) {
    if (ShowPrompt) ShowPrompt(Index);
    return;
  }
  if (Tab == 4) {
    if (!Files[kDescA].Has(Index)) return;
    ChapterList->Visible = false;
    SectionList->Visible = false;
    ShowMemo(Files[kDescA], Index, Files[kDescB]);
    return;
  }
  const THelpFile& chapters = Files[Tab == 2 ? kNewBieA : kSystemA];
  const THelpFile& sections = Files[Tab == 2 ? kNewBieB : kSystemB];
  // Also guards the direct index into Starts further down.
  if (!chapters.Has(Index)) return;
  const THelpFile::TRange range = chapters.Part(Index, sections.Count());
  ChapterList->Visible = false;
  SectionList->Clear();
  for (int32_t line = range.First; line < range.End; ++line) SectionList->AddLine(sections.Shown(line));
  SectionList->Visible = true;
  const uint16_t start = chapters.Starts[static_cast<size_t>(Index)];
  // Starts counts from 1: a chapter starting at 5 gives offset 4, so row 2 of its list is entry 6
  // of the section file. A start of 0 is taken as offset 0.
  ChapterOffset = start > 0 ? start - 1 : 0;
}

void TSM_OnLineTip::ShowSection(int32_t Index) {
  if (Tab != 2 && Tab != 3) return;
  const THelpFile& sections = Files[Tab == 2 ? kNewBieB : kSystemB];
  const int32_t entry = Index + ChapterOffset;
  // Index is tested by itself because the offset could hide a negative one: -1 with offset 4 would
  // give entry 3, a section before this chapter.
  if (Index < 0 || !sections.Has(entry)) return;
  SectionList->Visible = false;
  ShowMemo(sections, entry, Files[Tab == 2 ? kNewBieC : kSystemC]);
}

// Index is the file whose entry names the range, Text the file the lines come from. An empty range
// shows an empty view.
void TSM_OnLineTip::ShowMemo(const THelpFile& Index, int32_t Entry, const THelpFile& Text) {
  const THelpFile::TRange range = Index.Part(Entry, Text.Count());
  Memo->Clear();
  for (int32_t line = range.First; line < range.End; ++line) Memo->AddLine(Text.Shown(line));
  Memo->Visible = true;
  Memo->SetScrollButton(ScrollBar);
}

void TSM_OnLineTip::Back() {
  if (ReturnForm) {
    TSe_GrBasic* form = ReturnForm;
    // Cleared before Hide, which would otherwise show the form again.
    ReturnForm = nullptr;
    form->Show();
    Hide();
    return;
  }
  // Goes up one level. From a text the section list is just made visible again, still filled by
  // SelectChapter and with ChapterOffset unchanged, so its rows go on matching their entries. Tab
  // 4 has no section level and returns to the chapters.
  if (SectionList->Visible) {
    SectionList->Visible = false;
    ShowChapterList();
    ChapterOffset = 0;
  } else if (Memo->Visible) {
    Memo->Visible = false;
    Memo->Clear();
    if (Tab == 4) {
      ShowChapterList();
    } else {
      SectionList->Visible = true;
    }
  }
}

// Turns numbers from 1 into indexes from 0. A Section of 0 becomes -1, which ShowSection ignores,
// so the page stays at the chapter's section list.
void TSM_OnLineTip::ShowPage(int32_t NewTab, int32_t Chapter, int32_t Section) {
  SelectTab(NewTab);
  SelectChapter(Chapter - 1);
  ShowSection(Section - 1);
}

void TSM_OnLineTip::ShowHelpPage(int32_t NewTab, int32_t Chapter, int32_t Section) {
  Show();
  ShowPage(NewTab, Chapter, Section);
}

void TSM_OnLineTip::ShowUndeviatingHelp(TSe_GrBasic* Form) {
  Show();
  // While this is set, Back closes the help from any level instead of going up one.
  ReturnForm = Form;
  ShowPage(2, 6, 2);
}

void TSM_OnLineTip::ShowHelpOnce(int32_t Topic) {
  if (Topic < 0 || Topic > 2) return;
  // Without the HelpOnceDone callback, a topic is shown at each call.
  if (Topic > 0 && HelpOnceDone && HelpOnceDone(Topic)) return;
  // An open window is not reloaded; it just moves to the topic's page.
  if (!Visible) Show();
  if (Topic == 1) {
    SelectTab(2);
    // These calls take indexes from 0: topic 1 is chapter 1, section 3 of tab 2, and topic 2 is
    // chapter 4, section 7 of tab 3.
    SelectChapter(0);
    ShowSection(2);
    Memo->ScrollToEnd();
  } else if (Topic == 2) {
    SelectTab(3);
    SelectChapter(3);
    ShowSection(6);
  }
  // Topic 0 has no flag, so it can open the window any number of times.
  if (Topic > 0 && MarkHelpOnce) MarkHelpOnce(Topic);
}
