/*
 * Handles both sides of ending a hostility with a gift of resources. Mode picks the side and must
 * be settled before Show, because Layout chooses the frame, the button actions and the visible
 * parts from it. Giving runs from the editors through CheckAmounts, AskGive and message 39/69.
 * Receiving starts in RevOffer, which stores the offer in the same editors, and ends in SendAnswer
 * with 39/70. Hide clears the ids, the name and the amounts and returns to give mode, so messages
 * are sent before it.
 */
#include "army/MS_HostileBreakForm.h"

#include <charconv>
#include <limits>

#include "army/CY_Organ.h"
#include "characters/WorldPayload.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/EditorOptions.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kTextColor = 0xF6F6F6;
constexpr int32_t kOutline = 0x1E2F40;
constexpr uint32_t kRed = 0x2C1BFF;
constexpr uint32_t kValueColor = 0x91E8F4;
constexpr uint32_t kMemoColor = 0x11233B;
constexpr int32_t kMemoOutline = 0x79BCCA;
constexpr int kActionPoints = 20;

// The editor's value; false when it is no valid 32-bit number.
bool ValueOf(const std::string& Text, int64_t& Out) {
  // Parsed as 64 bits because ten typed digits can exceed 32: 9999999999 parses and then fails the
  // range test. Empty text and text with anything after the digits fail too, and Out is then left
  // untouched.
  int64_t v = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), v);
  if (error != std::errc() || end != Text.data() + Text.size() || v < 0 ||
      v > std::numeric_limits<int32_t>::max())
    return false;
  Out = v;
  return true;
}

// The text colour doubles as a flag: CheckAmounts paints an unusable amount red and Normalise
// turns it into 0. Changing the colour elsewhere would change what is sent.
bool IsRed(const TSe_Editor& E) {
  return E.TextColor == kRed;
}

void Ask(const std::string& Question, TNotifyEvent OnOk, TNotifyEvent OnCancel) {
  if (!DialogBox) return;
  DialogBox->SetSpeaker(nullptr, false, false);
  // An empty OnCancel is replaced by a function that does nothing, so callers may pass {}.
  DialogBox->ShowConfirm(
      Question, false, std::move(OnOk), OnCancel ? std::move(OnCancel) : [] {}, false);
}

}  // namespace

TMS_HostileBreakForm::TMS_HostileBreakForm() {
  Name = "TMS_HostileBreakForm";
  SetupPicture("Form_HostileBreak", 0, 0, 390, 280, false);
  SetTextColor(kTextColor);
  OutlineColor = kOutline;
  const auto button = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture(picture, x, y, w, h, false);
    b->ReleaseSound = true;
    return b;
  };
  OkButton = button("btn_OK", 73, Height - 40, 72, 25);
  CancelButton = button("btn_Cancel_Red", 249, Height - 40, 72, 25);
  CloseCross = button("btn_close_s", Width - 25, 15, 17, 17);
  Memo = new TSe_Memo(this);
  Memo->SetBounds(37, 89, 180, 200);
  Memo->ReadOnly = true;
  Memo->SetTextColor(kMemoColor);
  Memo->OutlineColor = kMemoOutline;
  Memo->Visible = false;
  const int32_t caret = Se_CachePicDB ? Se_CachePicDB->FindPicture("InputCursor") : -1;
  for (int i = 1; i <= 6; ++i) {
    auto* e = new TSe_Editor(this);
    e->SetupPicture("", 268, 70 + 23 * i, 86, 18, false);
    e->SetTextColor(kTextColor);
    e->OutlineColor = kOutline;
    e->SetMaxLength(10);
    e->SetInputFilter(1);
    e->SetAlignment(2);
    editor_options::SetPaste(*e, false);
    e->CaretPicture = caret;
    e->SetText("0");
    e->OnChange = [this] { CheckAmounts(); };
    Editors[size_t(i)] = e;
  }
  if (Se_CachePicDB) {
    TitleResource = Se_CachePicDB->FindPicture("Title_OrganResource");
    TitleGive = Se_CachePicDB->FindPicture("Title_GiveResource");
    ResourceLabels = Se_CachePicDB->FindPicture("OrganResource");
  }
  Visible = false;
}

// Whole-number rounding of 3/10. For 5 the fee is 1.5 and becomes 2; for 15 it is 4.5 and stays 4,
// as 4 is even.
int64_t TMS_HostileBreakForm::FeeOf(int64_t Amount) {
  const int64_t tenths = Amount * 3;
  int64_t fee = tenths / 10;
  const int64_t rest = tenths % 10;
  if (rest > 5 || (rest == 5 && fee % 2 == 1)) ++fee;
  return fee;
}

// Rounds down, so the limit never exceeds 30%: a stock of 1001 allows 300. A negative stock allows
// 0.
int64_t TMS_HostileBreakForm::MostOf(int64_t Stock) {
  return Stock <= 0 ? 0 : Stock * 3 / 10;
}

void TMS_HostileBreakForm::Layout() {
  const bool give = Mode == kGive;
  if (give) {
    SetupPicture("Form_HostileBreak", X, Y, 390, 280, false);
  } else {
    SetupNineSlice(*this, "Form_HostileBreak", X, Y, 390, 300, 85);
  }
  // The frame is 20 px taller in receive mode, so the buttons are placed again once the new height
  // is set.
  OkButton->SetPosition(73, Height - 40);
  CancelButton->SetPosition(249, Height - 40);
  OkButton->OnLeftUp = give ? TNotifyEvent([this] { AskGive(); }) : TNotifyEvent([this] { AskAccept(); });
  // The cross shares the cancel action: it simply closes in give mode, but in receive mode it asks
  // whether to refuse.
  const TNotifyEvent cancel = give ? TNotifyEvent([this] { Hide(); }) : TNotifyEvent([this] { AskRefuse(); });
  CancelButton->OnLeftUp = cancel;
  CloseCross->OnLeftUp = cancel;
  ValueEdge = give ? 176 : 352;
  Memo->Visible = !give;
  for (int i = 1; i <= 6; ++i) {
    TSe_Editor& e = *Editors[size_t(i)];
    e.Visible = give;
    // Zeroed in give mode only; in receive mode the hidden editors hold the offered amounts that
    // Paint and Amounts read.
    if (give) e.SetText("0");
  }
  if (!give) {
    Memo->Clear();
    Memo->AddLine(
        rtl::Format(B5("%s軍團當年因為立場不同而敵對，現在贈與我軍團禮物，希望可以前嫌盡釋，解除敵對關係。"),
                    ArmyName) +
        B5("（注意！若我方倉庫資源已滿，多餘的贈與資源將被系統回收！）"));
  }
}

void TMS_HostileBreakForm::Show() {
  TSe_Form::Show();
  Layout();
  Countdown = 60;
  // Centred after Layout, since the height depends on the mode.
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
}

void TMS_HostileBreakForm::Hide() {
  TSe_Form::Hide();
  for (int i = 1; i <= 6; ++i) {
    Editors[size_t(i)]->SetText("0");
    Editors[size_t(i)]->SetTextColor(kTextColor);
  }
  ArmyName.clear();
  TargetArmyId = 0;
  OfferingArmyId = 0;
  Mode = kGive;
  Countdown = 60;
}

void TMS_HostileBreakForm::RevOffer(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t army = r.I32(2);
  size_t at = 6;
  std::string name;
  if (!r.ReadName(at, name)) return (void)r.Short("39/86");
  std::array<int32_t, 6> amounts{};
  for (size_t i = 0; i < 6; ++i) amounts[i] = r.I32(at + 4 * i);
  // Everything is read into locals first, so an offer that is too short changes neither the mode
  // nor the amounts.
  if (r.Short("39/86")) return;
  OfferingArmyId = army;
  ArmyName = name;
  for (int i = 1; i <= 6; ++i) {
    Editors[size_t(i)]->SetText(std::to_string(amounts[size_t(i - 1)]));
    Editors[size_t(i)]->SetTextColor(kTextColor);
  }
  Mode = kReceive;
}

void TMS_HostileBreakForm::CheckAmounts() {
  for (int i = 1; i <= 6; ++i) {
    TSe_Editor& e = *Editors[size_t(i)];
    // An empty field is left alone so the player can clear it and type a new number; Normalise
    // makes it 0 later.
    if (e.Text.empty()) continue;
    e.SetTextColor(kTextColor);
    e.OutlineColor = kOutline;
    int64_t amount = 0;
    if (!ValueOf(e.Text, amount)) continue;
    const int64_t stock = CY_OrganManage ? int64_t{CY_OrganManage->Resources[size_t(i)]} : 0;
    // Cut to the stock first and then to 30% of it: with 1000 in stock, 5000 becomes 1000 and then
    // 300. Without an organ manager the stock counts as 0.
    if (amount > stock) {
      amount = std::max<int64_t>(stock, 0);
      e.SetText(std::to_string(amount));
    }
    if (MostOf(stock) < amount) {
      amount = MostOf(stock);
      e.SetText(std::to_string(amount));
    }
    const int64_t fee = FeeOf(amount);
    // An amount whose fee rounds to nothing turns red: 1 has a fee of 0.3, so 0, while 2 has 0.6,
    // so 1.
    if (amount != 0 && (fee == 0 || amount - fee == 0)) e.SetTextColor(kRed);
  }
}

bool TMS_HostileBreakForm::Normalise() {
  // This pass only checks, so a false return leaves all six editors unchanged.
  for (int i = 1; i <= 6; ++i) {
    const TSe_Editor& e = *Editors[size_t(i)];
    int64_t v = 0;
    if (!e.Text.empty() && !IsRed(e) && !ValueOf(e.Text, v)) return false;
  }
  for (int i = 1; i <= 6; ++i) {
    TSe_Editor& e = *Editors[size_t(i)];
    int64_t v = 0;
    if (e.Text.empty() || IsRed(e)) {
      e.SetText("0");
      e.SetTextColor(kTextColor);
    } else if (ValueOf(e.Text, v)) {
      // Drops leading zeros: "007" becomes "7".
      e.SetText(std::to_string(v));
    }
  }
  return true;
}

std::array<int32_t, 6> TMS_HostileBreakForm::Amounts() const {
  std::array<int32_t, 6> out{};
  for (size_t i = 0; i < 6; ++i) {
    int64_t v = 0;
    if (ValueOf(Editors[i + 1]->Text, v)) out[i] = int32_t(v);
  }
  return out;
}

void TMS_HostileBreakForm::AskGive() {
  if (!Normalise()) return;
  const std::array<int32_t, 6> amounts = Amounts();
  std::array<std::string, 6> lines;
  for (size_t i = 0; i < 6; ++i) {
    // The question shows the net amount beside the fee, 210 and 90 for an entry of 300, but the
    // message carries the full 300.
    const int64_t fee = FeeOf(amounts[i]), net = amounts[i] - fee;
    lines[i] = net == 0 ? std::string("0") : rtl::Format(B5("%d (轉移費:%d)"), net, fee);
  }
  Ask(
      rtl::Format(
          B5("確定要花這些資源與 %s軍團解除敵對關係嗎？(需扣除行動力 %d點。)系統抽取各項贈與資源30%%\r"
             "金:%s\r糧:%s\r礦:%s\r木:%s\r布:%s\r皮:%s"),
          ArmyName, kActionPoints, lines[0], lines[1], lines[2], lines[3], lines[4], lines[5]),
      [this] {
        // Checked and read again, because the editors may have changed since the question was
        // built.
        if (!Normalise()) return;
        if (FConnect) {
          FConnect->State.Army.HostileArmy = int32_t(TargetArmyId);
          FConnect->State.Army.Resources = Amounts();
          FConnect->SedMsg(39, 69);
        }
        Hide();
      },
      [this] {
        for (int i = 1; i <= 6; ++i) Editors[size_t(i)]->SetText("0");
      });
}

// Value is 1 for accepted, 2 for refused and 3 for no answer in time.
void TMS_HostileBreakForm::SendAnswer(uint8_t Value) {
  Answer = Value;
  if (Value != 1) Normalise();
  if (FConnect) {
    FConnect->State.Army.HostileSecondId = OfferingArmyId;
    FConnect->State.Army.HostileAnswer = Answer;
    FConnect->State.Army.Resources = Amounts();
    FConnect->SedMsg(39, 70);
  }
  // Must stay last: Hide zeroes the offering army's id and the amounts just copied out.
  Hide();
}

void TMS_HostileBreakForm::AskAccept() {
  Ask(rtl::Format(B5("確定要接受 %s軍團增與的資源以解除敵對關係？"), ArmyName), [this] { SendAnswer(1); },
      {});
}

void TMS_HostileBreakForm::AskRefuse() {
  Ask(rtl::Format(B5("確定要拒絕與 %s軍團解除敵對關係？"), ArmyName), [this] { SendAnswer(2); }, {});
}

void TMS_HostileBreakForm::CountDown() {
  const uint32_t now = platform::GetTickCount();
  // At most one step is taken per call, and calls come from Paint, so a long gap between paints
  // costs one second. The unsigned difference stays right when the tick counter wraps.
  if (Countdown > 0 && now - LastStep >= 1000) {
    --Countdown;
    LastStep = now;
  }
  if (Countdown <= 0) SendAnswer(3);
}

void TMS_HostileBreakForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const bool give = Mode == kGive;
  if (Se_CachePicDB) {
    if (give) {
      Se_CachePicDB->Draw(TitleResource, at.X + 59, at.Y + 69);
      Se_CachePicDB->Draw(ResourceLabels, at.X + 37, at.Y + 89);
    }
    Se_CachePicDB->Draw(TitleGive, at.X + 253, at.Y + 69);
    Se_CachePicDB->Draw(ResourceLabels, at.X + 213, at.Y + 89);
  }
  if (DrawFont) {
    if (give)
      DrawFont->TextOut16(at.X + Width - 188, at.Y + 42, B5("系統將抽取贈與資源30%"), kRed, kOutline, 2,
                          false);
    for (int i = 1; i <= 6; ++i) {
      const std::string value =
          give ? std::to_string(CY_OrganManage ? CY_OrganManage->Resources[size_t(i)] : 0)
               : Editors[size_t(i)]->Text;
      // Right-aligned at 8 px a character: "12345" in give mode starts at 176 - 40 = 136. Rows
      // follow the editors' 23 px spacing.
      DrawFont->TextOut16(at.X + ValueEdge - 8 * int32_t(value.size()), at.Y + 71 + 23 * i, value,
                          kValueColor, kOutline, 2, false);
    }
  }
  // Comes after the drawing because a timeout hides the window, which resets the mode and the
  // texts drawn above.
  if (!give && Visible) CountDown();
}
