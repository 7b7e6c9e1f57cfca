/*
 * Lists memoir entries by level bracket and page, and shows the selected one with name, level,
 * text and figure. SelectTab and TurnPage set Tab and Page and lead to RebuildList, which fills
 * the list and records in EntryOfLine which memoir entry each line stands for. SelectEntry goes
 * back through that table and fills the Shown fields and the figure, which Paint then draws. The
 * unlock bits live in the player object, are written by the two Receive methods and are read
 * through IsUnlocked. Memoir entries count from 1 and differ from NPC numbers, which NpcOfEntry
 * looks up.
 */
#include "missions/SM_NpcBookForm.h"

#include <charconv>

#include "characters/Human.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "missions/SM_SelectList.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FNpc.h"
#include "tables/FNpc_Memoir.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"

namespace {

constexpr uint32_t kListColor = 0x0091EBF4, kListOutline = 0x001E2F40;
constexpr uint32_t kText = 0x0011233B, kTextOutline = 0x0079BCCA;
constexpr uint8_t kPoseAction = 8;

TSe_Button* Button(TSe_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                   int32_t H, TNotifyEvent Action) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->OnLeftUp = std::move(Action);
  return b;
}

// The NPC number of memoir entry 1..count; 0 when none.
uint16_t NpcOfEntry(int32_t Entry) {
  // Entry is checked against 1 before the cast, since a negative number would become a large
  // unsigned one.
  if (!FNpc_Memoir || Entry < 1 || uint32_t(Entry) > FNpc_Memoir->Count) return 0;
  return FNpc_Memoir->Records.Word(uint32_t(Entry), 0);
}

// RebuildList relies on this test before it reads FNpc without a null check of its own.
bool NpcKnown(uint16_t Npc) {
  return Npc != 0 && FNpc && FNpc->RecordIndex(Npc) != 0;
}

std::string ProfessionName(uint8_t P) {
  static const char* kNames[] = {"?????", "百姓", "猛將", "豪傑", "鬼謀", "醫者"};
  // The names are shifted by one: 0 gives the second entry and 4 the last. P + 1 is computed as
  // int, so 255 becomes 256 and yields an empty name instead of wrapping to 0.
  return P + 1 < 6 ? B5(kNames[P + 1]) : std::string();
}

}  // namespace

TSM_NpcBookForm::TSM_NpcBookForm() : Figure(std::make_unique<THuman>(-2)) {
  Name = "TSM_NpcBookForm";
  SetupPicture("Form_NpcMemoir", 400, 300, 498, 366, false);
  for (int t = 1; t <= 5; ++t)
    Tabs[size_t(t)] =
        Button(this, "Tab_Memoir" + std::to_string(t), 22 + 76 * t, 37, 76, 29, [this, t] { SelectTab(t); });
  List = new TSM_SelectList(this);
  List->SetBounds(33, 80, 116, 177);
  List->SetRowHeight(21);
  List->TextColor = kListColor;
  List->OnSelect = [this](int32_t index) { SelectEntry(index); };
  List->OnLineChoose = [this](int32_t index) { SelectEntry(index); };  // a click on a line
  // TurnPage takes 1 for the page before, 2 for the page after and 3 for the number typed in
  // PageEditor.
  Button(this, "Arrow_L4", 40, 264, 20, 24, [this] { TurnPage(1); });
  Button(this, "Arrow_R4", 122, 264, 20, 24, [this] { TurnPage(2); });
  Button(this, "Arrow_R4", 135, 295, 20, 24, [this] { TurnPage(3); });
  PageEditor = new TSe_Editor(this);
  PageEditor->SetupPicture("", 74, 299, 35, 16, false);
  PageEditor->SetInputFilter(1);
  PageEditor->SetMaxLength(3);
  PageEditor->SetText("1");
  // Set after SetText, so the starting "1" does not trigger a page turn. Later changes of the text
  // jump to the typed page at once.
  PageEditor->OnChange = [this] { TurnPage(3); };
  Memo = new TSe_Memo(this);
  Memo->SetBounds(166, 140, 196, 179);
  Memo->ReadOnly = true;
  Memo->SetTextColor(kText);
  Memo->OutlineColor = kTextOutline;
  Button(this, "btn_Close", 213, 330, 72, 25, [this] { Hide(); })->SetHintText("[ESC]");
  Visible = false;
}

TSM_NpcBookForm::~TSM_NpcBookForm() = default;

bool TSM_NpcBookForm::InBracket(int32_t T, int32_t Level) {
  // Tab 1 holds levels 1 to 40, tab 2 holds 41 to 80 and tab 5 ends at 200. Level 0 and levels
  // above 200 fall in no bracket, so such NPCs are not listed.
  return T >= 1 && T <= 5 && Level > 40 * (T - 1) && Level <= 40 * T;
}

bool TSM_NpcBookForm::IsUnlocked(int32_t Entry) {
  if (!Player || Entry < 0) return false;
  // Entry 1 is bit 7 of byte 0, entry 7 is bit 1 of byte 0, entry 8 is bit 0 of byte 1 and entry 9
  // is bit 7 of byte 1. The last entry with a bit is 1599, as 1600 would need byte 200.
  const int32_t byte = Entry / 8, bit = (8 - Entry % 8) % 8;
  // An entry whose bit lies past the set is locked.
  if (byte >= kSetBytes) return false;
  return (Player->MemoirBits[size_t(byte)] >> bit & 1) != 0;
}

void TSM_NpcBookForm::SelectTab(int32_t NewTab) {
  if (NewTab < 1 || NewTab > 5) return;
  for (int t = 1; t <= 5; ++t) Tabs[size_t(t)]->Latched = t == NewTab;
  Tab = uint8_t(NewTab);
  // Besides starting the new tab at its first page, this recovers from Clear, which leaves Page at
  // 0.
  Page = 1;
  RebuildList();
}

void TSM_NpcBookForm::TurnPage(int32_t Kind) {
  int32_t page = Page;
  if (Kind == 1) page = Page - 1;
  if (Kind == 2) page = Page + 1;
  if (Kind == 3) {
    const std::string& t = PageEditor->Text;
    // Text that does not start with a number, an empty one included, leaves the page as it is.
    if (std::from_chars(t.data(), t.data() + t.size(), page).ec != std::errc()) return;
  }
  // PageCount is 0 for an empty bracket, so no page can be turned there.
  if (page < 1 || page > PageCount) return;
  Page = uint16_t(page);
  RebuildList();
}

// A locked entry hides its name but still takes a line, so the lines keep matching EntryOfLine.
void TSM_NpcBookForm::AddEntry(uint16_t NpcId, bool Unlocked) {
  const std::string name = Unlocked && FNpc ? FNpc->GetName(NpcId) : std::string("?????");
  List->AddItem(name, NpcId, kListColor, kListOutline, 1);
}

// Walks the memoir in order, counting the known NPCs of the current bracket, locked or not. The
// walk goes on past the shown page because the full count is needed for PageCount.
void TSM_NpcBookForm::RebuildList() {
  List->Clear();
  EntryOfLine.clear();
  // The bracket's count stops at 255 rather than wrapping back onto the first page.
  uint8_t n = 0;
  const int32_t count = FNpc_Memoir ? int32_t(FNpc_Memoir->Count) : 0;
  for (int32_t j = 1; j <= count && n < 255; ++j) {
    const uint16_t npc = NpcOfEntry(j);
    if (!NpcKnown(npc) || !InBracket(Tab, FNpc->GetLevel(npc))) continue;
    ++n;
    // Page 1 takes matches 1 to 8, page 2 takes 9 to 16.
    if (8 * Page - 7 <= n && n <= 8 * Page) {
      AddEntry(npc, IsUnlocked(j));
      EntryOfLine.push_back(j);
    }
  }
  // An empty bracket also wipes the details of the entry selected before.
  if (n == 0) return Clear();
  // Rounds up: 17 entries give (17 + 7) / 8 = 3 pages.
  PageCount = uint16_t((n + kPerPage - 1) / kPerPage);
  List->SelectLine(0);
}

// Index is a line of the current page, not a memoir entry. One outside the page empties the text
// and leaves the other details standing.
void TSM_NpcBookForm::SelectEntry(int32_t Index) {
  Memo->Clear();
  if (Index < 0 || size_t(Index) >= EntryOfLine.size()) return;
  SelEntry = uint16_t(EntryOfLine[size_t(Index)]);
  const uint16_t npc = NpcOfEntry(SelEntry);
  // The look is loaded for locked entries too; Paint turns it black through Unknown. The Id set
  // next is what tells Paint that there is an entry to draw.
  Figure->LoadNpcLook(npc);
  Figure->Id = npc;
  if (IsUnlocked(SelEntry)) {
    if (FNpc_Memoir) Memo->AddLine(FNpc_Memoir->GetText(npc));
    Unknown = false;
    QuestionPic = -1;
    ShownName = FNpc ? FNpc->GetName(npc) : std::string();
    ShownProfession = ProfessionName(FNpc ? FNpc->GetJob(npc) : 0);
    ShownLevel = int16_t(FNpc ? FNpc->GetLevel(npc) : 0);
    ShownElement = 0;  // the NPC table carries no element field
  } else {
    Unknown = true;
    // A picture number of 0 or more makes Paint draw the question mark over the empty text area.
    QuestionPic = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_Question") : -1;
    ShownName.clear();
    ShownProfession = "?????";
    ShownLevel = 0;
    ShownElement = 0;
  }
  Figure->StartPose(kPoseAction);
}

// Figure->Id 0 makes Paint stop after the page counter, which then reads 000/000.
void TSM_NpcBookForm::Clear() {
  Page = PageCount = 0;
  ShownName.clear();
  ShownProfession.clear();
  ShownLevel = 0;
  ShownElement = 0;
  SelEntry = 0;
  Unknown = true;
  List->Clear();
  EntryOfLine.clear();
  Figure->Id = 0;
  Memo->Clear();
}

void TSM_NpcBookForm::ReceiveAll(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // A set shorter than its 200 bytes is dropped and the old one kept.
  if (!r.Has(2, kSetBytes)) return Memo1.Add("5/6: " + std::to_string(r.Size()) + " bytes, too short");
  if (!Player) return;
  // Bytes beyond the 200 are cut off, so the copy below has a fixed length.
  const std::string_view set = r.From(2).substr(0, kSetBytes);
  std::copy(set.begin(), set.end(), Player->MemoirBits.begin());
  RebuildList();
  // Goes back to page 1 of the current tab, which also sets Page right if an empty bracket had
  // left it at 0.
  SelectTab(Tab);
}

// The count is at offset 2, followed by entries of three bytes: a byte number from 1 and the new
// value of that whole byte. Number 1 with value 0x80 unlocks entry 1 and locks entries 2 to 7.
void TSM_NpcBookForm::ReceiveChanges(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t count = r.U8(2);
  if (r.Short("5/7")) return;
  int skipped = 0;
  // The loop also ends where the data does: a count of 4 with six bytes after it applies two
  // entries.
  for (size_t k = 0, at = 3; k < count && r.Has(at, 3); ++k, at += 3) {
    const uint16_t index = r.U16(at);
    const uint8_t value = r.U8(at + 2);
    if (index < 1 || index > kSetBytes || !Player) {
      ++skipped;
      continue;
    }
    Player->MemoirBits[size_t(index - 1)] = value;
  }
  if (skipped > 0) Memo1.Add("5/7: " + std::to_string(skipped) + " entries outside bytes 1..200 skipped");
  ShowNotice(B5("武將列傳更新"), 1500);
  RebuildList();
}

void TSM_NpcBookForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const auto text = [&](int32_t x, int32_t y, const std::string& s, uint32_t colour, uint32_t outline,
                        int style) {
    if (DrawFont) DrawFont->TextOut16(at.X + x, at.Y + y, s, colour, outline, style, false);
  };
  text(62, 269, rtl::Format("%.3d/%.3d", int{Page}, int{PageCount}), kText, kTextOutline, 0);
  if (Figure->Id == 0) return;
  text(215, 94, ShownName.empty() ? std::string("?????") : ShownName, kText, kTextOutline, 1);
  // Level 0 stands for unknown, as SelectEntry sets it for a locked entry.
  text(383, 94, ShownLevel == 0 ? std::string("?????") : std::to_string(ShownLevel), kText, kTextOutline, 1);
  text(215, 114, ShownProfession, kText, kTextOutline, 1);
  text(303, 72, rtl::Format("%.4d", int{SelEntry}), kListColor, kListOutline, 1);
  static const char* kElements[] = {"", "btn_Earth", "btn_Water", "btn_Fire", "btn_Wind"};
  if (Se_CachePicDB && ShownElement >= 1 && ShownElement <= 4)
    Se_CachePicDB->DrawPart(Se_CachePicDB->FindPicture(kElements[ShownElement]), at.X + 433, at.Y + 83,
                            TRect{0, 64, 32, 96});
  if (Se_CachePicDB && QuestionPic >= 0)
    Se_CachePicDB->Draw(QuestionPic, at.X + Memo->X + (Memo->Width - 51) / 2,
                        at.Y + Memo->Y + (Memo->Height - 78) / 2);
  // Worked out from the window position at each paint, so the figure follows when the window
  // moves.
  Figure->ScreenX = at.X + 410;
  Figure->ScreenY = at.Y + 303;
  // Drawn as a figure of its own (no map place): the body layers, black while the entry is locked.
  Figure->DrawBodyLayers(0, 255, Unknown ? 0xFF000000u : 0, Figure->HoldFrame);
}
