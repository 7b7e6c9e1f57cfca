/*
 * Runs the client side of a food-matching board whose outcome the server decides. Clicks pick a
 * case or send an action, and the amounts on the board change when RevState arrives, not at the
 * click. GamePhase ties the parts together: 0 waits, 1 announces a round, 2 is play and 3 is the
 * end of a round. Server messages move it on, and Paint runs the one-second clock and picks the
 * status line by it. RevRoundSetup must come before RevState, since it supplies the capacities and
 * needs that RevState shows.
 */
#include "minigames/LH_BadoMash.h"

#include "minigames/PuzzleCommon.h"
#include "minigames/SM_GameManage.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/CL_Font.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"

namespace {

constexpr uint32_t kLine = 9562356, kLineDone = 3276666, kOutline = 1978176, kTopText = 9563124;
constexpr const char* kLetters[4] = {"", "A", "B", "C"};

uint32_t Now() {
  return platform::GetTickCount();
}

int32_t FindPicture(const std::string& Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

// The hint line from picked case S to a target: picture "icon_BadoMashLine" + two digits (0 none)
// at an offset from the case's top-left corner.
struct LinePiece {
  uint8_t Picture;
  int16_t X, Y;
};
struct LineTable {
  LinePiece Monster[3], Case[3], Food[3];
};
// The outer index is the picked case, the inner one the target's row, both counted from 0. With
// case 1 picked, the line to monster 2 is picture 8 at (-82, 70). A case has no line to itself,
// hence the zero entries on the diagonal.
constexpr LineTable kLines[3] = {
    {{{2, -83, 45}, {8, -82, 70}, {14, -82, 85}},
     {{0, 0, 0}, {4, 40, 87}, {10, 3, 87}},
     {{1, 106, 50}, {6, 106, 75}, {12, 106, 83}}},
    {{{7, -83, -45}, {2, -83, 45}, {8, -83, 75}},
     {{3, 40, -32}, {0, 0, 0}, {4, 40, 87}},
     {{5, 106, -50}, {1, 106, 50}, {6, 106, 75}}},
    {{{13, -83, -148}, {7, -83, -45}, {2, -83, 55}},
     {{9, 3, -132}, {3, 40, -32}, {0, 0, 0}},
     {{11, 106, -145}, {5, 106, -45}, {1, 106, 50}}},
};

void DrawLine(const LinePiece& Piece, int32_t X, int32_t Y) {
  if (Piece.Picture == 0 || !Se_CachePicDB) return;
  const int32_t picture = Se_CachePicDB->FindPicture(rtl::Format("icon_BadoMashLine%.2d", int32_t(Piece.Picture)));
  if (picture >= 0) Se_CachePicDB->Draw(picture, X + Piece.X, Y + Piece.Y);
}

}  // namespace

// ---- The board's buttons ----

TLH_BadoMashButton::TLH_BadoMashButton(TSe_GrBasic* Parent) : TSe_Button(Parent) {}

void TLH_BadoMashButton::Paint() {
  const bool hover = ButtonState == 1;
  // The button itself is moved before anything is drawn, so the icon, texts and highlight placed
  // from GetAbsolutePos shift along with it. The end of the method must undo exactly this, or the
  // button would creep away with each hovered frame.
  if (hover) X -= 2, Y -= 3;
  TSe_Button::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB && Icon >= 0) Se_CachePicDB->Draw(Icon, at.X + IconX, at.Y + IconY);
  if (DrawFont) {
    if (!Letter.empty()) DrawFont->TextOut24(at.X + 10, at.Y + 5, Letter, kLine, kOutline, 2);
    // Right-aligned at 12 pixels a character: "0/5" starts 41 pixels left of the right edge.
    if (!CountText.empty())
      DrawFont->TextOut24(at.X + Width - 5 - 12 * int32_t(CountText.size()), at.Y + Height - 27, CountText, kLine,
                          kOutline, 2);
  }
  if (Se_CachePicDB && Highlight >= 0) Se_CachePicDB->Draw(Highlight, at.X - 3, at.Y - 3);
  if (DrawFont) {
    // The rows start 7, 34 and 61 pixels below the top; an empty row keeps its place, so the
    // others do not move up.
    for (size_t i = 0; i < Lines.size(); ++i)
      if (!Lines[i].empty())
        DrawFont->TextOut16(at.X + 10, at.Y + 27 * int32_t(i + 1) - 20, Lines[i], LineColors[i], LineOutlines[i], 2,
                            false);
  }
  if (hover) X += 2, Y += 3;
}

// ---- The top ten ----

TLH_BadoMashTop10::TLH_BadoMashTop10(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  StateRows = false;
}

// Emptying Shown puts rank 0 in its rows, which Paint skips, so old names vanish at once and not
// at the next page turn.
void TLH_BadoMashTop10::Clear() {
  Entries = {};
  Shown = {};
  Page = 0;
}

// Replaces the stored list but not the rows on screen, which follow at the next page turn. Byte 0
// is the sub-code. An entry at 1 with a 4-byte name has the name at 2 to 5, the score at 6 and 7,
// and the next entry at 8.
void TLH_BadoMashTop10::SetList(std::string_view Payload) {
  Entries = {};
  size_t at = 1;
  for (TRow& e : Entries) {
    if (at >= Payload.size()) break;
    const size_t length = uint8_t(Payload[at]);
    if (at + 1 + length + 2 > Payload.size()) break;  // a cut entry ends the list
    e.Name = puzzle::CutName(Payload.substr(at + 1, length));
    e.Score = TPayloadCodec::U16At(Payload, at + 1 + length);
    at += 3 + length;
  }
}

// Page names the half to show next, not the one on screen: 0 copies ranks 1 to 5, 1 copies ranks 6
// to 10, and then it flips. Ranks are numbered here even for empty entries, so Paint draws their
// number without a name.
void TLH_BadoMashTop10::NextPage() {
  for (int32_t i = 0; i < 5; ++i) {
    Shown[size_t(i)] = Entries[size_t(5 * Page + i)];
    Shown[size_t(i)].Rank = 5 * Page + i + 1;
  }
  PageStamp = Now();
  Page = 1 - Page;
}

// Restarts the page timer. After a Clear the rows therefore stay blank for 3 seconds, until Paint
// makes the first turn.
void TLH_BadoMashTop10::Show() {
  TSe_panel::Show();
  PageStamp = Now();
}

void TLH_BadoMashTop10::Paint() {
  // The unsigned difference stays right when the tick counter wraps round to 0.
  if (Now() - PageStamp >= 3000) NextPage();
  TSe_panel::Paint();
  const TPoint at = GetAbsolutePos();
  const int32_t right = at.X + Width, top = at.Y;
  for (int32_t i = 1; i <= 5; ++i) {
    const TRow& row = Shown[size_t(i - 1)];
    if (row.Rank == 0) continue;
    if (StripFont) StripFont->DrawNumber(right - 120, top + 46 * i - 28, std::to_string(row.Rank), 1, 10);
    if (row.Name.empty() || !DrawFont) continue;
    DrawFont->TextOut12(right - 135, top + 46 * i - 10, row.Name, kTopText, kOutline, 2, false);
    DrawFont->TextOut12(right - 55, top + 46 * i - 34, rtl::Format("%4d", int32_t(row.Score)), kTopText, kOutline, 2,
                        false);
  }
}

// ---- The rules ----

TLH_BadoMashRule::TLH_BadoMashRule() {
  Name = "TLH_BadoMashRule";
  // The size comes first because the centring below reads Width and Height.
  SetSize(300, 440);
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  Caption = B5("配製巴豆妖飼料-遊戲規則");
  TitleOn = true;
  Memo->ParseCodes = true;
  LoadTextFile("txt", "BadoMashRule.txt");
  Memo->SetScrollButton(ScrollBar);
  Visible = false;
}

// ---- The game window ----

TLH_BadoMash::TLH_BadoMash() {
  Name = "TLH_BadoMash";
  SetupPicture("form_BadoMash", 0, 0, 800, 550, true, 0, 0, 800, 550);
  ShowCloseButton(false);
  EscClosable = false;
  static constexpr int16_t kMonsterIcon[3][2] = {{154, 15}, {152, 15}, {154, 15}};
  static constexpr int16_t kCaseIcon[3][2] = {{15, 11}, {20, 16}, {27, 20}};
  static constexpr int16_t kFoodIcon[3][2] = {{23, 23}, {18, 28}, {16, 21}};
  const auto make = [this](const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H, const std::string& Icon,
                           const int16_t (&Offset)[2], int32_t Tag) {
    auto* b = new TLH_BadoMashButton(this);
    b->SetupPicture(Picture, X, Y, W, H, false);
    b->Icon = FindPicture(Icon);
    b->IconX = Offset[0], b->IconY = Offset[1];
    b->Tag = Tag;
    return b;
  };
  for (int32_t n = 1; n <= 3; ++n) {
    // Slot 0 of the three arrays stays null, so an index equals the number sent to the server and
    // 0 can mean none. Loops over the buttons must start at 1.
    const size_t i = size_t(n);
    Monsters[i] = make("btn_BadoMash", 59, 65 + 100 * n, 222, 92, "icon_BadoMash0" + std::to_string(n),
                       kMonsterIcon[n - 1], n);
    Monsters[i]->OnLeftUpTag = [this](int32_t t) { MonsterClick(t); };
    Cases[i] = make("btn_BadoCase", 357, 59 + 100 * n, 102, 82, "icon_BadoCase0" + std::to_string(n),
                    kCaseIcon[n - 1], n);
    Cases[i]->OnLeftUpTag = [this](int32_t t) { CaseClick(t); };
    Foods[i] = make("btn_BadoFood", 533, 68 + 100 * n, 102, 92, "icon_BadoFood0" + std::to_string(n),
                    kFoodIcon[n - 1], n);
    Foods[i]->Letter = kLetters[n];
    Foods[i]->OnLeftUpTag = [this](int32_t t) { FoodClick(t); };
  }
  const auto button = [this](const char* Picture, int32_t X, int32_t Y) {
    auto* b = new TSe_Button(this);
    b->SetupPicture(Picture, X, Y, 72, 25, false);
    return b;
  };
  StartButton = button("btn_GameStart", 667, 433);
  StartButton->OnLeftUp = [this] { GameStartClick(); };
  EndButton = button("btn_GameEnd", 667, 460);
  EndButton->OnLeftUp = [this] { GameEndClick(); };
  ExitButton = button("btn_Close", 667, 487);
  ExitButton->OnLeftUp = [this] { CloseClick(); };
  RulesButton = button("btn_system1", 50, 487);
  RulesButton->OnLeftUp = [] {
    if (LH_BadoMashRule) LH_BadoMashRule->ToggleVisible();
  };
  LevelEditor = new TSe_Editor(this);
  LevelEditor->SetupPicture("Editor_S", 675, 400, 61, 24, false);
  LevelEditor->SetInputFilter(1);
  LevelEditor->SetText("1");
  LevelEditor->OnChange = [this] { ClampLevel(); };
  // Even while hidden, the editor supplies the level: ReadLevel parses its text, which starts as
  // "1".
  LevelEditor->Visible = false;
  Top10 = new TLH_BadoMashTop10(this);
  Top10->SetupPicture("panel_Top5", 646, 187, 146, 246, false);
  CaseSelPicture = FindPicture("icon_BadoCaseSel");
  // Has to follow the creation of the buttons and the editor, since it writes to the former and
  // reads the latter through plain pointers.
  ResetRound();
  Visible = false;
}

// Clears the waiting time, so StartWaiting has an effect only when called after this. In activity
// mode the start and end buttons are hidden and the top ten is shown.
void TLH_BadoMash::Open(bool ActivityMode) {
  Show();
  ResetRound();
  Countdown = 0;
  WaitMinutes = 0;
  Top10->Clear();
  StartButton->Visible = !ActivityMode;
  EndButton->Visible = !ActivityMode;
  if (ActivityMode) Top10->Show();
}

void TLH_BadoMash::Hide() {
  // Read before the base class closes the window, as the test below needs the state from before
  // the call.
  const bool was = Visible;
  TLH_Form::Hide();
  // Only a window that was open leaves the game.
  if (was && SM_GameManage) SM_GameManage->SendLeave();
}

// Accepts plain digits from 1 to 255 and falls back to level 1 for anything else: "12a", "300" and
// an empty text all give 1. The test against 1000 runs before the multiplication, so a long row of
// digits cannot overflow value.
void TLH_BadoMash::ReadLevel() {
  const std::string& text = LevelEditor->GetText();
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 1000) {
      value = 0;
      break;
    }
    value = value * 10 + (c - '0');
  }
  Level = uint8_t(value >= 1 && value <= 255 ? value : 1);
}

void TLH_BadoMash::DisableAll() {
  for (size_t i = 1; i <= 3; ++i) Monsters[i]->Enabled = Cases[i]->Enabled = Foods[i]->Enabled = false;
}

// Clears the score, the times, the pick and the texts, and locks the board. Foods, amounts and fed
// flags stay as they were; RevRoundSetup clears those itself. Countdown and RoundNo are also left
// alone, so a reset does not stop a running wait.
void TLH_BadoMash::ResetRound() {
  SelectedCase = 0;
  TimeLeft = 0;
  GamePhase = 0;
  Score = 0;
  ReadLevel();
  for (size_t i = 1; i <= 3; ++i) {
    Cases[i]->Highlight = -1;
    Cases[i]->Letter.clear();
    Cases[i]->CountText.clear();
    Monsters[i]->Lines = {};
  }
  DisableAll();
}

// Keeps a single digit from 1 to 5 and turns anything else into "1". Should SetText raise OnChange
// again, the second pass accepts that "1" and ends there.
void TLH_BadoMash::ClampLevel() {
  const std::string& text = LevelEditor->GetText();
  const bool ok = text.size() == 1 && text[0] >= '1' && text[0] <= '5';
  if (!ok) LevelEditor->SetText("1");
}

// The message takes its values from the connection's Game fields, so these are filled before
// SedMsg. Action 1 puts a food into an empty case, 2 adds more of the same food, 3 pours the
// picked case into another and 4 feeds a monster; ActionValue is the target's number.
void TLH_BadoMash::SendAction() {
  if (!FConnect) return;
  FConnect->State.Game.MatchLine = Action;
  FConnect->State.Game.MatchEntries = SelectedCase;
  FConnect->State.Game.MatchThird = ActionValue;
  FConnect->SedMsg(76, 2);
}

void TLH_BadoMash::CaseClick(int32_t N) {
  if (N < 1 || N > 3) return;
  // A second click on the picked case drops the pick and locks the monsters and foods, which make
  // no sense without one.
  if (N == SelectedCase) {
    Cases[size_t(N)]->Highlight = -1;
    SelectedCase = 0;
    for (size_t i = 1; i <= 3; ++i) Monsters[i]->Enabled = Foods[i]->Enabled = false;
    return;
  }
  if (SelectedCase != 0) {
    // With another case already picked, the click names the target to pour into. The pick stays,
    // so several pours can follow each other.
    Action = 3;
    ActionValue = uint8_t(N);
    return SendAction();
  }
  SelectedCase = uint8_t(N);
  Cases[size_t(N)]->Highlight = CaseSelPicture;
  const uint8_t food = CaseFood[size_t(N)];
  // A case with food can take more of that food or go to a monster not yet fed, so those buttons
  // are unlocked.
  if (food >= 1 && food <= 3) {
    Foods[food]->Enabled = true;
    for (size_t i = 1; i <= 3; ++i)
      if (!MonsterFed[i]) Monsters[i]->Enabled = true;
  } else {
    // An empty case can take any food but has nothing to feed, so the monsters are not unlocked.
    for (size_t i = 1; i <= 3; ++i) Foods[i]->Enabled = true;
  }
}

void TLH_BadoMash::FoodClick(int32_t N) {
  if (SelectedCase == 0 || N < 1 || N > 3) return;
  const uint8_t food = CaseFood[SelectedCase];
  // A case holds one kind of food. A click on a different one sends nothing, even if its button
  // happens to be enabled.
  if (food != 0 && food != N) return;
  // N is at least 1, so an empty case, with food 0, gives action 1. A case that holds food 3 and a
  // click on food 3 give action 2.
  Action = food == N ? 2 : 1;
  ActionValue = uint8_t(N);
  SendAction();
}

// Makes no check of its own and relies on the buttons: monsters are enabled in CaseClick and
// RevState, both times when the picked case holds food.
void TLH_BadoMash::MonsterClick(int32_t N) {
  Action = 4;
  ActionValue = uint8_t(N);
  SendAction();
}

// Render shows the word for 3 seconds from this stamp; a new word replaces the old one and starts
// the time again.
void TLH_BadoMash::SetBigText(const char* Text) {
  BigText = Text;
  BigTextStamp = Now();
}

void TLH_BadoMash::GameStartClick() {
  GamePhase = 1;
  ReadLevel();
  SetBigText("START");
  TimeLeft = 60;
}

void TLH_BadoMash::GameEndClick() {
  if (GamePhase != 1) puzzle::Send(76, 3);
}

// Hide comes first and sends the leave message for an open window; the 80/2 message then follows
// it.
void TLH_BadoMash::CloseClick() {
  Hide();
  puzzle::Send(80, 2);
}

// Splits the wait for the status line: 125 seconds become 2 minutes and 5 seconds, shown as
// "2:05". Negative input counts as 0, and the minutes are capped at 255 to fit their byte.
void TLH_BadoMash::StartWaiting(int32_t Seconds) {
  const int32_t s = std::max(Seconds, 0);
  WaitMinutes = uint8_t(std::min(s / 60, 255));
  Countdown = uint16_t(s % 60);
  RoundNo = 0;
}

// Writes the row "given/needed" for one food and changes its colour when the two are equal. Both
// arguments must be 1 to 3, as they are used as indexes.
void TLH_BadoMash::MonsterLine(int32_t Monster, int32_t Food) {
  TLH_BadoMashButton& b = *Monsters[size_t(Monster)];
  const size_t line = size_t(Food - 1);
  const uint8_t need = MonsterNeed[size_t(Monster)][size_t(Food)];
  // A food the monster does not need leaves its row untouched, so the rows have to be emptied when
  // the needs change, as RevRoundSetup does.
  if (need == 0) return;
  const uint8_t given = MonsterGiven[size_t(Monster)][size_t(Food)];
  b.Lines[line] = rtl::Format(B5("%s的食材 %d/%d"), kLetters[Food], int32_t(given), int32_t(need));
  b.LineColors[line] = given == need ? kLineDone : kLine;
  b.LineOutlines[line] = kOutline;
}

// Payload: the case capacities at 1 to 3, nine needs at 4 to 12 and the score at 13 to 16. An open
// window is reset, not opened again, since Open would also clear the countdown and the top ten.
void TLH_BadoMash::RevRoundSetup(std::string_view Payload) {
  using C = TPayloadCodec;
  if (Visible)
    ResetRound();
  else
    Open(false);
  // Cleared before the loops below because MonsterLine reads MonsterGiven; each row then starts
  // from 0.
  CaseFood = {};
  CaseAmount = {};
  MonsterFed = {};
  MonsterGiven = {};
  for (size_t n = 1; n <= 3; ++n) {
    CaseCapacity[n] = C::ByteAt(Payload, n);
    Cases[n]->CountText = rtl::Format("%d/%d", 0, int32_t(CaseCapacity[n]));
    Cases[n]->Enabled = true;
  }
  for (int32_t m = 1; m <= 3; ++m) {
    Monsters[size_t(m)]->Lines = {};
    for (int32_t f = 1; f <= 3; ++f) {
      // Three needs in a row for each monster: monster 2 and food 3 read byte 4 + 3 + 2 = 9.
      MonsterNeed[size_t(m)][size_t(f)] = C::ByteAt(Payload, size_t(4 + (m - 1) * 3 + (f - 1)));
      MonsterLine(m, f);
    }
  }
  // The score comes as 32 bits here, and its lower 16 are kept.
  Score = uint16_t(uint32_t(C::I32At(Payload, 13)) & 0xFFFF);
  // Set after the reset above, which puts the phase and the time back to 0. The fresh stamp gives
  // the first second its full length.
  GamePhase = 2;
  SecondStamp = Now();
  TimeLeft = 60;
}

// Payload: a food and an amount for each case at 1 to 6, then four bytes a monster from 7, a fed
// flag and the given amounts of the three foods. Case 2 is read from 3 and 4, monster 3 from 15 to
// 18.
void TLH_BadoMash::RevState(std::string_view Payload) {
  using C = TPayloadCodec;
  for (size_t n = 1; n <= 3; ++n) {
    const uint8_t food = C::ByteAt(Payload, 2 * n - 1);
    CaseFood[n] = food <= 3 ? food : 0;  // an unknown food counts as empty
    CaseAmount[n] = C::ByteAt(Payload, 2 * n);
    Cases[n]->Letter = kLetters[CaseFood[n]];
    Cases[n]->CountText = rtl::Format("%d/%d", int32_t(CaseAmount[n]), int32_t(CaseCapacity[n]));
    // All monsters are locked first and unlocked again below if the picked case now holds food.
    // State 0 ends the hover look, which Paint would otherwise keep drawing on a locked button.
    Monsters[n]->Enabled = false;
    Monsters[n]->ButtonState = 0;
    // After the end of a round the foods stay as RevRoundEnd locked them.
    if (GamePhase != 3) Foods[n]->Enabled = true;
  }
  for (int32_t m = 1; m <= 3; ++m) {
    const size_t at = size_t(7 + (m - 1) * 4);
    MonsterFed[size_t(m)] = C::ByteAt(Payload, at) == 1;
    for (int32_t f = 1; f <= 3; ++f) {
      MonsterGiven[size_t(m)][size_t(f)] = C::ByteAt(Payload, at + size_t(f));
      MonsterLine(m, f);
    }
  }
  // The picked case may have been filled or emptied by the last action, so what it can be used on
  // is worked out anew: its own food and the monsters not yet fed.
  if (SelectedCase != 0 && CaseFood[SelectedCase] != 0) {
    for (size_t i = 1; i <= 3; ++i) {
      if (!MonsterFed[i]) Monsters[i]->Enabled = true;
      if (i != CaseFood[SelectedCase]) {
        Foods[i]->Enabled = false;
        Foods[i]->ButtonState = 0;
      }
    }
  }
  // The verdict needs the final fed flags, so it is given when a state arrives after RevRoundEnd
  // has set phase 3.
  if (GamePhase == 3) {
    // Levels 1 and 2 count the first two monsters, higher levels all three.
    const size_t monsters = Level <= 2 ? 2 : 3;
    bool all = true;
    for (size_t m = 1; m <= monsters; ++m) all = all && MonsterFed[m];
    SetBigText(all ? "PERFECT" : "GAMEOVER");
  }
}

// Sets the phase that lets the next RevState announce the verdict. The score at 1 and 2 replaces
// the shown one, and byte 3 is the pause in seconds.
void TLH_BadoMash::RevRoundEnd(std::string_view Payload) {
  GamePhase = 3;
  DisableAll();
  Score = TPayloadCodec::U16At(Payload, 1);
  Countdown = TPayloadCodec::ByteAt(Payload, 3);
}

void TLH_BadoMash::RevRoundStart(std::string_view Payload) {
  RoundNo = TPayloadCodec::ByteAt(Payload, 1);
  SecondStamp = Now();
  TimeLeft = 60;
  // A round number above 10 marks the wait for the final ranking, with a longer countdown and its
  // own status text.
  Countdown = RoundNo <= 10 ? 3 : 10;
  GamePhase = 1;
  if (RoundNo < 10) SetBigText("START");
}

void TLH_BadoMash::RevTop10(std::string_view Payload) {
  Top10->SetList(Payload);
}

void TLH_BadoMash::RevResult(std::string_view Payload) {
  int64_t experience = 0, points = 0;
  puzzle::ReadAward(Payload, experience, points);
  puzzle::AwardLine(experience, points);
}

void TLH_BadoMash::RevPerfect() {
  if (MsgFlash)
    MsgFlash->AddMessage(B5("恭喜本回合達成PERFECT！特別獎勵將在活動結束後才會送至聚寶閣喔！"), 16, 0xFFFFFF, 0);
}

// Returns the line for the current phase and, through TextWidth, the width to centre it by. Phase
// 2 has no line, and phases 1 and 3 lose theirs when Countdown reaches 0.
std::string TLH_BadoMash::StatusText(int32_t& TextWidth) const {
  std::string text;
  TextWidth = -1;
  if (GamePhase == 0 && (WaitMinutes != 0 || Countdown != 0)) {
    text = B5("等待回合開始: ") + std::to_string(WaitMinutes) + (Countdown < 10 ? ":0" : ":") +
           std::to_string(Countdown);
  } else if (GamePhase == 1 && Countdown != 0) {
    if (RoundNo <= 10) {
      text = rtl::Format(B5("第 %d 回合"), int32_t(RoundNo));
    } else {
      text = B5("等待回合結束統計名次,現在離開遊戲將無法得到獎勵..");
      TextWidth = 392;
    }
  } else if (GamePhase == 3 && Countdown != 0) {
    if (RoundNo == 10) {
      text = B5("等待其他玩家結束遊戲: ") + std::to_string(Countdown);
    } else {
      text = B5("等待下一回合開始 ") + std::to_string(Countdown);
      TextWidth = 128;
    }
  }
  // Lines without a fixed width count 8 pixels a byte, so 20 bytes give 160.
  if (TextWidth < 0) TextWidth = 8 * int32_t(text.size());
  return text;
}

void TLH_BadoMash::Paint() {
  const uint32_t now = Now();
  // The clock runs from painting: at most one second comes off per paint. TimeLeft runs in phase 2
  // and Countdown in the others, and both stop at 0 because they are unsigned.
  if (now - SecondStamp >= 1000) {
    if (GamePhase == 2) {
      if (TimeLeft > 0) --TimeLeft;
    } else if (Countdown > 0) {
      --Countdown;
    }
    SecondStamp = now;
  }
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    static constexpr int16_t kPanels[3][2] = {{45, 70}, {333, 90}, {525, 120}};
    for (int i = 0; i < 3; ++i) {
      const int32_t p = Se_CachePicDB->FindPicture("Panel_BadoMash" + std::to_string(i + 1));
      if (p >= 0) Se_CachePicDB->Draw(p, at.X + kPanels[i][0], at.Y + kPanels[i][1]);
    }
  }
  if (DrawFont) {
    DrawFont->TextOut24(at.X + 58, at.Y + 135, B5("巴豆妖的三餐"), 0x91E8F4, 0x1E2F40, 2);
    DrawFont->TextOut24(at.X + 538, at.Y + 135, B5("食材"), 0x91E8F4, 0x1E2F40, 2);
  }
  DrawPictureNumberPadded(at.X + 389, at.Y + 11, TimeLeft, 2, 14, 0);
  DrawPictureNumberPadded(at.X + 688, at.Y + 79, Score, 4, 14, 0);
  int32_t w = 0;
  const std::string status = StatusText(w);
  if (!status.empty() && DrawFont)
    DrawFont->TextOut16(at.X + (Width - w) / 2 + 5, at.Y + 70, status, 0x00FFFF, 0, 2, false);
}

// Draws hints for what the picked case can be used on, following the same rules as the click
// handlers. Without a pick there is nothing to draw.
void TLH_BadoMash::DrawLines() {
  if (SelectedCase < 1 || SelectedCase > 3) return;
  const size_t s = SelectedCase;
  const LineTable& t = kLines[s - 1];
  const TPoint corner = Cases[s]->GetAbsolutePos();
  const uint8_t food = CaseFood[s];
  // An empty case can only be filled, so it points to all three foods and nothing else.
  if (food == 0) {
    for (const LinePiece& p : t.Food) DrawLine(p, corner.X, corner.Y);
    return;
  }
  // A monster gets a line when it still needs the food of the picked case.
  for (size_t i = 1; i <= 3; ++i)
    if (!MonsterFed[i] && MonsterNeed[i][food] > 0) DrawLine(t.Monster[i - 1], corner.X, corner.Y);
  // Pouring is offered to cases that are empty or hold the same food. If case 1 holds food 2, case
  // 2 is empty and case 3 holds food 1, only case 2 gets a line.
  for (size_t i = 1; i <= 3; ++i)
    if (i != s && (CaseFood[i] == 0 || CaseFood[i] == food)) DrawLine(t.Case[i - 1], corner.X, corner.Y);
  DrawLine(t.Food[food - 1], corner.X, corner.Y);
}

void TLH_BadoMash::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TLH_Form::Render(Input);
  // Comes after the base render so that the lines lie over the board and its buttons.
  DrawLines();
  if (!BigText.empty() && Now() - BigTextStamp < 3000 && StripFont) {
    const TPoint at = GetAbsolutePos();
    StripFont->DrawLetters(at.X + (Width - int32_t(BigText.size())) / 2 + 5, at.Y + 170, BigText, 1, 10);
  }
}
