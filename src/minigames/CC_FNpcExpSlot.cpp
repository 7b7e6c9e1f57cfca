/*
 * Runs a three-reel game that gives experience to one of the player's generals. Pull checks the
 * conditions, sets nine cells turning and sends its request; SetResult and ResultNotice later
 * store the symbols and the texts. Paint drives StepReels, which turns the cells until each reel
 * has done its passes, puts the stored symbols on it and, after the third reel, calls StopReels to
 * show the held texts. SetResult therefore has to run before the first reel ends, as a stop reads
 * whatever ResultSymbols holds then. Spinning is the shared guard: while it is set, closing,
 * changing the general and pulling again are refused.
 */
#include "minigames/CC_FNpcExpSlot.h"

#include <algorithm>
#include <random>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/JobNames.h"
#include "minigames/CC_Slot.h"
#include "minigames/MiniGameKit.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/Se_SendMailForm.h"
#include "social/SysMsgForm.h"
#include "text/DrawFont.h"
#include "widgets/CL_Font.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr uint32_t kBoxMs = 1500, kBusyMs = 2000;
// The one GeneralState that Pull accepts.
constexpr uint8_t kGrowable = 1;
constexpr const char* kBusy = "轉動中請稍候";
constexpr const char* kDoubled = "(雙倍)";
// The first and last moments of the double period, as day counts of the server's clock.
constexpr double kDoubleFrom = 42094.0, kDoubleUntil = 42100.9999884259;
// Indexed by result code less one: code 1 pays 5,000,000 and code 10 pays 50,000.
constexpr int64_t kTriple[] = {5000000, 3000000, 2000000, 1000000, 750000,
                               500000,  300000,  200000,  100000,  50000};
// Indexed by result code less eleven. Each entry is a tenth of the triple of the same symbol, so
// code 11 pays 500,000 and code 20 pays 5,000.
constexpr int64_t kPair[] = {500000, 300000, 200000, 100000, 75000, 50000, 30000, 20000, 10000, 5000};

// Takes text that has already been through B5, while Rising converts its own argument; passing
// converted text to Rising would convert it twice. Without the hook the text is dropped.
void Box(const std::string& Text, uint32_t Ms = kBoxMs) {
  if (SlotHooks.Message) SlotHooks.Message(Text, Ms);
}
void Rising(const char* Text) {
  if (SlotHooks.RisingNotice) SlotHooks.RisingNotice(B5(Text));
}
// Family 91. The body starts after the sub-code byte, whereas the payload handlers below get the
// sub-code as byte 0.
void Send(uint8_t Sub, const std::string& Body = {}) {
  if (SlotHooks.Send) SlotHooks.Send(91, Sub, Body);
}
// Both ends are included. The generator is seeded once, on the first call.
int32_t Random(int32_t Low, int32_t High) {
  static std::minstd_rand gen{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(Low, High)(gen);
}
// The symbols form a ring of 1..10. Adding 8 instead of taking 2 away keeps the remainder from
// going negative: 5 gives 13 % 10 + 1 = 4, and 1 gives 9 % 10 + 1 = 10.
uint8_t Before(uint8_t Symbol) {
  return uint8_t((Symbol + 8) % 10 + 1);
}
// The other way round the ring: 4 gives 5, and 10 gives 0 + 1 = 1.
uint8_t After(uint8_t Symbol) {
  return uint8_t(Symbol % 10 + 1);
}
// A symbol 1..10 not among the ones given.
uint8_t OtherSymbol(std::initializer_list<uint8_t> Used) {
  uint8_t free[10];
  int32_t n = 0;
  for (uint8_t s = 1; s <= 10; ++s)
    if (std::find(Used.begin(), Used.end(), s) == Used.end()) free[n++] = s;
  // Used must leave at least one symbol free, or the range would be 0..-1. The calls here exclude
  // two at most.
  return free[Random(0, n - 1)];
}
// For values of zero and up, since a minus sign would count as a digit. 5000000 has seven digits,
// so commas go in where six and three are left: 5,000,000. The test of i keeps a six-digit number
// from starting with a comma.
std::string Thousands(int64_t Value) {
  std::string digits = std::to_string(Value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

// From must not be above To, because Step counts upwards until the two are equal. Setting LastStep
// to Now gives the first frame its full delay.
void TCC_FNpcExpSlotForm::TStrip::Start(uint8_t From, uint8_t To, uint32_t DelayMs, bool Looping,
                                        uint32_t Now) {
  Frame = First = From;
  Last = To;
  Delay = DelayMs;
  Loop = Looping;
  Running = true;
  LastStep = Now;
}

// Fixes the strip on one frame; with Running off, Step leaves it alone.
void TCC_FNpcExpSlotForm::TStrip::Still(uint8_t At) {
  Frame = First = Last = At;
  Running = false;
  Loop = false;
}

// Moves one frame at most per call, however much time has passed, so a 1 ms strip really runs at
// the paint rate. The last frame is held for one more delay before Running falls: frames 1 to 5 at
// 10 ms reach 5 after 40 ms and end at 50 ms at the earliest. The unsigned difference stays right
// when the clock wraps.
void TCC_FNpcExpSlotForm::TStrip::Step(uint32_t Now) {
  if (!Running || Now - LastStep < Delay) return;
  LastStep = Now;
  if (Frame != Last) {
    ++Frame;
  } else if (Loop) {
    Frame = First;
  } else {
    Running = false;
  }
}

// The state is cleared just for the drawing and then put back, so the base class's own button
// handling still finds it.
void TCC_DrawBarButton::Paint() {
  const uint8_t kept = ButtonState;
  ButtonState = 0;
  TSe_FixedButton::Paint();
  ButtonState = kept;
}

TCC_FNpcExpSlotForm::TCC_FNpcExpSlotForm() {
  Name = "TCC_FNpcExpSlotForm";
  SetupPicture("Form_FNpcExpSlot", 0, 0, 787, 542, false);
  SetCloseButtonPos(787 - 25, 14);
  if (CloseButton) CloseButton->OnLeftUp = [this] { Hide(); };
  minigame_kit::MakeButton(this, "Btn_Doc_B", 28, 542 - 86)->OnLeftUp = [] {
    if (CC_FNpcExpSlotHelp) CC_FNpcExpSlotHelp->ToggleVisible();
  };
  minigame_kit::MakeButton(this, "btn_Leave_Blue", 685, 503)->OnLeftUp = [this] { Hide(); };
  const auto arrow = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                            const char* hint) {
    auto* b = new TSe_Button(this);
    b->SetupPicture(picture, x, y, w, h, false);
    b->SetHintText(B5(hint));
    return b;
  };
  arrow("FNpcArrowLeft", 74, 75, 14, 26, "前一位武將")->OnLeftUp = [this] { PreviousGeneral(); };
  arrow("FNpcArrowRight", 402, 75, 14, 26, "下一位武將")->OnLeftUp = [this] { NextGeneral(); };
  arrow("Arrow_L4", 564, 456, 20, 24, "上一頁")->OnLeftUp = [this] {
    // The pages stop at 1 and 4 and do not wrap, unlike the generals' arrows.
    Page = uint8_t(Page > 1 ? Page - 1 : 1);
  };
  arrow("Arrow_R4", 664, 456, 20, 24, "下一頁")->OnLeftUp = [this] {
    Page = uint8_t(Page < 4 ? Page + 1 : 4);
  };
  Portrait = new TLH_HumHead(this);
  Portrait->SetPosition(126, 60);
  Portrait->SetSize(50, 50);
  MoneyEditor = new TSe_Editor(this);
  MoneyEditor->SetPosition(160, 459);
  MoneyEditor->SetSize(107, 20);
  // Only shows the gold; Paint writes it anew each time.
  MoneyEditor->ReadOnly = true;
  MoneyEditor->SetAlignment(2);
  MoneyEditor->UpdateLayout();
  Bar = new TCC_DrawBarButton(this);
  Bar->SetupPicture("FNpcExpSlotDrawBar", 425, 267, 24, 109, false);
  Bar->SetHintText(B5("拉我!拉我!"));
  Bar->OnLeftUp = [this] { Pull(); };
  // From the top the rows show 10, 1 and 2: symbol 1 in the middle with its ring neighbours, the
  // same layout a stopped reel gets.
  for (int32_t reel = 1; reel <= 3; ++reel)
    for (int32_t row = 1; row <= 3; ++row) Cell(reel, row).Still(row == 1 ? 10 : uint8_t(row - 1));
  Visible = false;
}

// Looks the general up again on each call instead of keeping a pointer. Null when there is no
// player or no slot is chosen; Paint and Pull then do nothing further.
TFollowNpc* TCC_FNpcExpSlotForm::ChosenGeneral() const {
  if (!Player || GeneralSlot < 1 || GeneralSlot > 4) return nullptr;
  return Player->General(GeneralSlot);
}

void TCC_FNpcExpSlotForm::Show() {
  TLH_Form::Show();
  GeneralOrder = 1;
  SelectGeneral();
  // SelectGeneral hides the form when there is no general to play for, so the rest of the set-up
  // is skipped.
  if (!Visible) return;
  Spinning = false;
  BarLight.Running = FrameLight.Running = false;
  // Frame 0 means unlit: PaintStrips draws a resting bar light only above 0.
  BarLight.Frame = FrameLight.Frame = 0;
  Bar->Visible = true;
  ReelStopped = {};
  for (int32_t reel = 1; reel <= 3; ++reel)
    for (int32_t row = 1; row <= 3; ++row) Cell(reel, row).Still(row == 1 ? 10 : uint8_t(row - 1));
  if (CC_FNpcExpSlotHelp) CC_FNpcExpSlotHelp->ToggleVisible();
}

// Refuses during a spin, so StopReels has to clear Spinning before it may call this. Visible is
// read before the base class hides the form, so that message 4 goes out once per closing and not
// when the form was already hidden.
void TCC_FNpcExpSlotForm::Hide() {
  if (Spinning) return Box(B5(kBusy), kBusyMs);
  if (CC_FNpcExpSlotHelp) CC_FNpcExpSlotHelp->Hide();
  const bool wasShown = Visible;
  TLH_Form::Hide();
  if (wasShown) Send(4);
}

// Turns GeneralOrder, the place in the player's sequence, into a slot of 1..4. GeneralSlot is
// zeroed first, so that a failure leaves no general chosen.
void TCC_FNpcExpSlotForm::SelectGeneral() {
  GeneralSlot = 0;
  if (!Player || Player->GeneralCount <= 0) {
    Box(B5("無跟隨武將無法開啟經驗拉拉"));
    return Hide();
  }
  int32_t slot = Player->FindGeneralByOrder(GeneralOrder);
  // The order may point past the generals that are left; it then falls back to the first.
  if (slot == 0) {
    GeneralOrder = 1;
    slot = Player->FindGeneralByOrder(1);
  }
  TFollowNpc* general = slot >= 1 && slot <= 4 ? Player->General(slot) : nullptr;
  if (!general) return Hide();
  GeneralSlot = uint8_t(slot);
  THumanLook look(0);
  ReadLook(*general, look);
  Portrait->SetHuman(&look);
}

void TCC_FNpcExpSlotForm::PreviousGeneral() {
  if (Spinning) return Box(B5(kBusy), kBusyMs);
  const int32_t count = Player ? Player->GeneralCount : 0;
  // Wraps backwards: with three generals, 1 goes to 3. With none the order becomes 0 and
  // SelectGeneral closes the form.
  GeneralOrder = GeneralOrder - 1 < 1 ? count : GeneralOrder - 1;
  SelectGeneral();
}

void TCC_FNpcExpSlotForm::NextGeneral() {
  if (Spinning) return Box(B5(kBusy), kBusyMs);
  const int32_t count = Player ? Player->GeneralCount : 0;
  // Wraps forwards: with three generals, 3 goes to 1.
  GeneralOrder = GeneralOrder + 1 > count ? 1 : GeneralOrder + 1;
  SelectGeneral();
}

// The checks come before any change, so a refused pull leaves the form as it was, and the first
// one that fails picks the message. The gold is only compared here, not taken off.
void TCC_FNpcExpSlotForm::Pull() {
  TFollowNpc* g = ChosenGeneral();
  if (!g || Spinning) return;
  // ExpSlotState is the number of pulls left, which Paint also shows. Player needs no test, as
  // ChosenGeneral returns null without one.
  if (Player->ExpSlotState == 0) return Box(B5("您今天的剩餘次數已經用完，請明日再來"));
  if (Player->Level <= 14) return Box(B5("等級未達15級無法使用"));
  if (g->Level >= Player->Level) return Box(B5("武將高於或是等於玩家等級無法參與運轉"));
  if (g->GeneralState != kGrowable) return Rising("不可成長武將無法參與經驗拉拉");
  if (Player->FightingGeneralSlot == GeneralSlot) return Rising("出戰武將無法參與經驗拉拉");
  if (Player->Gold < kPullCost) return Box(rtl::Format(B5("金額不足%d金無法運轉"), kPullCost));
  if (g->Retired) return Rising("武將已下野");
  const uint32_t now = minigame_kit::Now();
  Cycles = {};
  ReelStopped = {};
  Spinning = true;
  Bar->Visible = false;
  // Plays once and then rests on frame 5, which stays drawn until StopReels sets the frame to 0.
  BarLight.Start(1, 5, 10, false, now);
  FrameLight.Running = false;
  FrameLight.Frame = 0;
  for (int32_t reel = 1; reel <= 3; ++reel) {
    const int32_t r = Random(0, 9);
    for (int32_t row = 1; row <= 3; ++row) {
      // Gives the rows three successive symbols, with 0 standing for 10: r = 7 gives 9, 10 and 1.
      const int32_t s = (r + 1 + row) % 10;
      // This first pass is a partial one, from the random symbol up to 10; the later passes start
      // at 1.
      Cell(reel, row).Start(uint8_t(s == 0 ? 10 : s), 10, 1, false, now);
    }
  }
  // 3 to 5 passes on top of the three per reel, so the length of a spin varies.
  ExtraCycles = uint8_t(3 + Random(0, 2));
  // The message carries the slot, not the order.
  Send(2, std::string(1, char(GeneralSlot)));
}

// Both loops test Spinning again because StopReels clears it from inside them.
void TCC_FNpcExpSlotForm::StepReels(uint32_t Now) {
  BarLight.Step(Now);
  FrameLight.Step(Now);
  for (int32_t reel = 1; reel <= 3 && Spinning; ++reel) {
    for (int32_t row = 1; row <= 3 && Spinning && !ReelStopped[size_t(reel - 1)]; ++row) {
      TStrip& cell = Cell(reel, row);
      cell.Step(Now);
      if (cell.Running) continue;
      uint8_t& cycles = CellCycles(reel, row);
      // With ExtraCycles at 3 the reels make 6, 9 and 12 full passes after the partial one. Three
      // passes are 30 steps, more than the 9 by which the partial passes can differ, so the reels
      // stop in the order 1, 2, 3.
      if (cycles < 3 * reel + ExtraCycles) {
        ++cycles;
        cell.Start(1, 10, 1, false, Now);
      } else if (row == 2) {
        const uint8_t s = ResultSymbols[size_t(reel - 1)];
        Cell(reel, 1).Still(Before(s));
        Cell(reel, 2).Still(s);
        Cell(reel, 3).Still(After(s));
        ReelStopped[size_t(reel - 1)] = true;
        if (reel == 3) StopReels();
      } else {
        // An outer row that is done first keeps looping until the middle row ends the reel.
        cell.Start(1, 10, 1, true, Now);
      }
    }
  }
}

// Without a server clock the time counts as 0, which lies outside the period. The result only adds
// a mark to the text; the amounts stay the same.
bool TCC_FNpcExpSlotForm::DoublePeriod() const {
  const double now = SlotHooks.ServerNow ? SlotHooks.ServerNow() : 0;
  return now >= kDoubleFrom && now < kDoubleUntil;
}

void TCC_FNpcExpSlotForm::ShowLine(std::string Line, bool Announcement) const {
  if (DoublePeriod()) Line += B5(kDoubled);
  // A triple is announced in the system log; the own result goes to the chat.
  if (Announcement) {
    if (SysMsgForm) SysMsgForm->AddChatLine(0, Line, 0);
  } else if (SlotHooks.ChatLine) {
    SlotHooks.ChatLine(Line);
  }
}

void TCC_FNpcExpSlotForm::StopReels() {
  // Comes first, because Hide below would refuse while Spinning is set.
  Spinning = false;
  // Loops until the next Pull or Show turns it off.
  FrameLight.Start(1, 3, 60, true, minigame_kit::Now());
  BarLight.Running = false;
  BarLight.Frame = 0;
  Bar->Visible = true;
  if (!OwnLine.empty()) ShowLine(OwnLine, false);
  if (!BigWinLine.empty()) ShowLine(BigWinLine, true);
  // Emptied so that the next spin does not show them again.
  OwnLine.clear();
  BigWinLine.clear();
  // A missing hook counts as on. Message 3 goes out even when the form has just been closed here.
  const bool on = !SlotHooks.ExpSlotOn || SlotHooks.ExpSlotOn();
  if (!on) Hide();
  Send(3);
}

// 1..10 are triples, 11..20 pairs and 21 the consolation prize.
int64_t TCC_FNpcExpSlotForm::CodeExperience(uint8_t Code) {
  if (Code >= 1 && Code <= 10) return kTriple[Code - 1];
  if (Code >= 11 && Code <= 20) return kPair[Code - 11];
  return Code == 21 ? 2000 : 0;
}

// Byte 1 is the code. Code 13 gives 3, 3 and some other symbol; 21 gives three different ones; an
// unknown code gives zeros. A payload that is too short keeps the earlier symbols.
void TCC_FNpcExpSlotForm::SetResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  const uint8_t code = TPayloadCodec::ByteAt(Payload, 1);
  if (code >= 1 && code <= 10) {
    ResultSymbols = {code, code, code};
  } else if (code >= 11 && code <= 20) {
    const uint8_t s = uint8_t(code - 10);
    ResultSymbols = {s, s, OtherSymbol({s})};
  } else if (code == 21) {
    const uint8_t a = OtherSymbol({}), b = OtherSymbol({a});
    ResultSymbols = {a, b, OtherSymbol({a, b})};
  } else {
    ResultSymbols = {0, 0, 0};
  }
}

// Reads the code at byte 1, the player's id at 2, the name's length at 6 and the general's name
// from 10. The player's own texts are only stored, so that they don't give the result away before
// StopReels.
void TCC_FNpcExpSlotForm::ResultNotice(std::string_view Payload) {
  if (Payload.size() < 10) return;
  const uint8_t code = TPayloadCodec::ByteAt(Payload, 1);
  const int32_t who = TPayloadCodec::I32At(Payload, 2);
  const int32_t length = TPayloadCodec::I32At(Payload, 6);
  // The name's length comes from the server: it must fit what arrived.
  if (length < 0 || size_t(length) > Payload.size() - 10) return;
  const std::string general(Payload.substr(10, size_t(length)));
  const std::string experience = std::to_string(CodeExperience(code));
  const bool own = Player && who == Player->Id;
  if (code >= 1 && code <= 10) {
    const std::string name = own ? Player->Name : GetPlayerNameById(who);
    BigWinLine = B5("恭喜 ") + name + B5(" 玩家在經驗拉拉獲得武將EXP ") + experience;
    // Another player's triple has no reels to wait for here, so it is shown at once and its text
    // dropped.
    if (!own) {
      ShowLine(BigWinLine, true);
      BigWinLine.clear();
    }
  } else if (code >= 11 && code <= 20) {
    OwnLine = B5("恭喜您的武將 ") + general + B5(" 獲得經驗值EXP ") + experience;
  } else if (code == 21) {
    OwnLine = B5("恭喜您的武將 ") + general + B5(" 獲得安慰獎EXP ") + experience;
  }
}

// Kinds other than 1 are ignored.
void TCC_FNpcExpSlotForm::ServerNotice(std::string_view Payload) {
  if (TPayloadCodec::ByteAt(Payload, 1) == 1) Box(B5("你今日的經驗拉拉重置次數已達上限！"), 2000);
}

void TCC_FNpcExpSlotForm::PaintGeneral(int32_t X, int32_t Y) const {
  const TFollowNpc* g = ChosenGeneral();
  if (!g || !DrawFont) return;
  const uint32_t colour = g->BindState == 0 ? 6711039 : g->BindState == 1 ? 0xFFE0 : 0xFF7BFF;
  DrawFont->TextOut16(X + 220, Y + 60, g->Name, colour, 1978176, 2, false);
  DrawFont->TextOut16(X + 220, Y + 78, std::to_string(g->Level), 16185078, 1978176, 2, false);
  DrawFont->TextOut16(X + 220, Y + 96, JobName(g->Profession), 16185078, 1978176, 2, false);
}

void TCC_FNpcExpSlotForm::PaintPrizePage(int32_t X, int32_t Y) const {
  // Pages of six rows: the ten triples, then the ten pairs.
  for (int32_t r = 1; r <= 6; ++r) {
    // Page 4 starts at entry 19, so it has two rows before the break.
    const int32_t entry = (Page - 1) * 6 + r;  // 1..20 over the four pages
    if (entry > 20) break;
    // The entry number is also the result code, so CodeExperience gives the amount: entry 13 is
    // symbol 3, X2, 200,000.
    const bool triple = entry <= 10;
    const int32_t symbol = triple ? entry : entry - 10;
    const int32_t row = Y + 58 + 55 * r;
    minigame_kit::Draw("Icon_FNpcExpSlot" + std::to_string(symbol), X + 497, row);
    // Goes on instead of returning, so the icons are drawn even without a font.
    if (!DrawFont) continue;
    DrawFont->TextOut16(X + 537, row + 6, triple ? "X3" : "X2", 9562356, 1978176, 2, false);
    DrawFont->TextOut16(X + 577, row + 6, "EXP " + Thousands(CodeExperience(uint8_t(entry))), 9562356,
                        1978176, 2, false);
  }
}

void TCC_FNpcExpSlotForm::PaintStrips(int32_t X, int32_t Y) const {
  // The frame test keeps the bar light drawn after its strip has ended.
  if (BarLight.Running || BarLight.Frame > 0)
    minigame_kit::DrawStripFrame("FNpcExpSlotDrawBar", 5, BarLight.Frame, X + 437, Y + 376);
  for (int32_t reel = 1; reel <= 3; ++reel)
    for (int32_t row = 1; row <= 3; ++row)
      minigame_kit::DrawStripFrame("FNpcExpSlotLight", kSymbols,
                                   Cells[size_t(reel - 1)][size_t(row - 1)].Frame, X + 179 + 70 * (reel - 1),
                                   Y + 260 + 66 * (row - 1));
  if (FrameLight.Running)
    minigame_kit::DrawStripFrame("FNpcExpSlotFrame", 3, FrameLight.Frame, X + 248, Y + 326);
}

void TCC_FNpcExpSlotForm::Paint() {
  TLH_Form::Paint();
  // With no general the reels do not step either, since StepReels is called further down.
  if (!ChosenGeneral()) return;
  const TPoint at = GetAbsolutePos();
  PaintGeneral(at.X, at.Y);
  MoneyEditor->SetText(std::to_string(Player ? Player->Gold : 0));
  PaintPrizePage(at.X, at.Y);
  if (DrawFont)
    DrawFont->TextOut16(at.X + 612, at.Y + 461, rtl::Format("%d/4", int32_t(Page)), 1123131, 7978186, 1,
                        false);
  if (StripFont && Player)
    StripFont->DrawNumber(at.X + 394, at.Y + 467, std::to_string(Player->ExpSlotState), 8, 10);
  // Stepped before the strips are drawn, so this paint already shows the new frames.
  StepReels(minigame_kit::Now());
  PaintStrips(at.X, at.Y);
}

TCC_FNpcExpSlotHelp::TCC_FNpcExpSlotHelp() {
  Name = "TCC_FNpcExpSlotHelp";
  SetupPicture("FNpcExpSlotHelp", 0, 0, 460, 473, false);
  SetMargins(100, 100, 14, 44);
  SetCloseButtonPos(435, 4);
  minigame_kit::MakeButton(this, "btn_Leave_Blue", 263, 435)->OnLeftUp = [this] {
    // The slot form refuses to close during a spin, but the rules are hidden either way.
    if (CC_FNpcExpSlotForm) CC_FNpcExpSlotForm->Hide();
    Hide();
  };
  minigame_kit::MakeButton(this, "Btn_Start_B", 120, 435)->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TCC_FNpcExpSlotHelp::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // The 2 is counted in units of ten thousand and the 2000 is the prize of code 21; neither
  // follows kPullCost or CodeExperience by itself. The loop below relies on there being six lines.
  const std::string lines[] = {
      rtl::Format(B5("基本消費每次%d萬金，一天可玩%d次，最少可獲得武將經驗值2000"), 2, 5),
      B5("1.出戰武將無法選擇"),
      B5("2.武將高於或是等於玩家等級無法選擇"),
      B5("3.可玩次數歸0之後，需等到隔日重新計算"),
      B5("4.運轉停止後立即計算獎勵，計算完畢直接加到武將身上，"),
      B5("以加到與玩家同等級為止"),
  };
  for (int32_t k = 0; k < 6; ++k)
    DrawFont->TextOut12(at.X + 21, at.Y + 302 + 20 * k, lines[k], 9562356, 1978176, 2, false);
}
