/*
 * Runs the purchase window: the server's prices open it, the typed amounts are held within storage
 * and gold, and a purchase goes out as message 39/74. The editors hold the amounts while the user
 * types; Total is derived from them, and Amounts takes its numbers at the moment of buying. An
 * edit or an accepted arrow click ends in ShowAmount, which limits the row by gold and recomputes
 * Total. The server's answer is turned into chat lines or a notice here and does not change the
 * resources.
 */
#include "army/JD_BuyOrgReSrcForm.h"

#include <algorithm>
#include <limits>

#include "army/ArmyPayload.h"
#include "army/ArmyWindowKit.h"
#include "army/CY_Organ.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int kBoxMs = 2000;

// Row R is army resource R + 1.
const std::string& RowName(int R) {
  // Resource 1 is gold, so the goods start at 2: row 1 is resource 2.
  return TCY_OrganManage::ResourceName(R + 1);
}

int64_t Have(int R) {
  return CY_OrganManage ? CY_OrganManage->Resources[size_t(R + 1)] : 0;
}

int64_t Cap(int R) {
  return CY_OrganManage ? CY_OrganManage->ResourceCap(R + 1) : 0;
}

int64_t Gold() {
  return CY_OrganManage ? CY_OrganManage->Resources[1] : 0;
}

}  // namespace

TJD_BuyOrgReSrcForm::TJD_BuyOrgReSrcForm() {
  Name = "TJD_BuyOrgReSrcForm";
  SetupPicture("Form_BuyOrgReSrc", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight, false);
  CanMinimise = false;
  for (int r = 1; r <= kRows; ++r) {
    auto* e = new TSe_Editor(this);
    SetupNineSlice(*e, "Editor_S", 91, 53 + 29 * r, 92, 24, 5);
    e->UpdateLayout();
    e->SetAlignment(2);
    e->SetInputFilter(1);
    e->SetMaxLength(7);
    e->Tag = r;
    e->OnChange = [this, r] { AmountChanged(r); };
    Editors[size_t(r)] = e;
    UpArrows[size_t(r)] = army_kit::Button(this, "Arrow_Up1", 191, 53 + 29 * r, 11, 12, [this, r] { StepUp(r); });
    DownArrows[size_t(r)] =
        army_kit::Button(this, "Arrow_Dw1", 191, 67 + 29 * r, 11, 12, [this, r] { StepDown(r); });
  }
  BuyButton = army_kit::Button(this, "btn_Buy", 221, 230, 46, 25, [this] { Buy(); });
  LeaveButton = army_kit::Button(this, "btn_Leave_Blue", (kWidth - 72) / 2, kHeight - 39, 72, 25, [this] { Hide(); });
  CloseCross = army_kit::Button(this, "btn_close_s", kWidth - 25, 4, 17, 17, [this] { Hide(); });
  // Reset writes to the row editors, so it has to come after the loop that creates them.
  Reset();
  Visible = false;
}

void TJD_BuyOrgReSrcForm::Show() {
  TSe_Form::Show();
  Reset();
}

void TJD_BuyOrgReSrcForm::Hide() {
  // Visible is read first so that StepDone runs for a window that was open and not for a Hide on a
  // closed one.
  const bool shown = Visible;
  Reset();
  if (shown) army_kit::StepDone();
  TSe_Form::Hide();
}

void TJD_BuyOrgReSrcForm::Reset() {
  Amounts.fill(0);
  Total = 0;
  for (int r = 1; r <= kRows; ++r) Editors[size_t(r)]->SetText("0");
}

int64_t TJD_BuyOrgReSrcForm::Number(int R) const {
  const int32_t n = army_kit::EditorNumber(*Editors[size_t(R)]);
  return std::max(n, 0);
}

void TJD_BuyOrgReSrcForm::RecomputeTotal() {
  Total = 0;
  for (int r = 1; r <= kRows; ++r) {
    if (Editors[size_t(r)]->GetText().empty()) Editors[size_t(r)]->SetText("0");
    Total += Number(r) * Prices[size_t(r)];
  }
}

int64_t TJD_BuyOrgReSrcForm::Affordable(int R) const {
  if (R < 1 || R > kRows) return 0;
  int64_t others = 0;
  for (int q = 1; q <= kRows; ++q)
    if (q != R) others += Number(q) * Prices[size_t(q)];
  if (Gold() < others) return 0;
  // A row without a price (none received yet, or a free row) is held by its free room alone.
  if (Prices[size_t(R)] == 0) return std::numeric_limits<int32_t>::max();
  // With 1000 gold, 400 of it taken by the other rows, and a price of 50, this gives 600 / 50 =
  // 12; the fraction is dropped.
  return (Gold() - others) / Prices[size_t(R)];
}

void TJD_BuyOrgReSrcForm::ShowAmount(int R, int64_t N) {
  Editors[size_t(R)]->SetText(rtl::Format("%d", N));
  // Affordable leaves out row R, so the N just written does not count against itself.
  Editors[size_t(R)]->SetText(rtl::Format("%d", std::min(N, Affordable(R))));
  RecomputeTotal();
}

void TJD_BuyOrgReSrcForm::OverCap(int R) const {
  ShowNotice(rtl::Format(B5("軍團購入%s資源超過最大上限"), RowName(R)), kBoxMs);
}

void TJD_BuyOrgReSrcForm::AmountChanged(int R) {
  if (R < 1 || R > kRows) return;
  int64_t n = Number(R);
  const int64_t cap = Cap(R), have = Have(R);
  if (n + have >= cap) {
    OverCap(R);
    n = cap;
  }
  // With cap 1000, 900 in store and 150 typed, n was raised to 1000 and comes down to the free
  // room of 100. The inner max keeps the upper bound from going below 0 when the store already
  // exceeds the cap, which std::clamp does not allow.
  n = std::clamp<int64_t>(n, 0, std::max<int64_t>(cap - have, 0));
  ShowAmount(R, n);
}

void TJD_BuyOrgReSrcForm::StepUp(int R) {
  if (R < 1 || R > kRows) return;
  const int64_t n = Number(R) + 1;
  if (Have(R) + n < Cap(R)) return ShowAmount(R, n);
  OverCap(R);
}

void TJD_BuyOrgReSrcForm::StepDown(int R) {
  if (R < 1 || R > kRows) return;
  const int64_t n = Number(R) - 1;
  if (n >= 0) ShowAmount(R, n);
}

void TJD_BuyOrgReSrcForm::Buy() {
  bool any = false;
  for (int r = 1; r <= kRows; ++r) any |= Number(r) != 0;
  if (!any) return ShowNotice(B5("請輸入購買數量!"), kBoxMs);
  RecomputeTotal();
  if (Gold() < Total) return ShowNotice(B5("軍團金不足!"), kBoxMs);
  if (!CY_OrganManage || CY_OrganManage->OwnDuty != kDutyMerchant) return ShowNotice(B5("權限不足!"), kBoxMs);
  // Checked again here, before anything is stored or sent: one row over its cap stops the whole
  // purchase.
  for (int r = 1; r <= kRows; ++r)
    if (Cap(r) < Number(r) + Have(r)) return OverCap(r);
  for (int r = 1; r <= kRows; ++r) Amounts[size_t(r)] = int32_t(Number(r));
  if (FConnect) {
    // BuyResources counts from 0 and the rows from 1; it is filled before SedMsg is called for the
    // message.
    for (int r = 1; r <= kRows; ++r) FConnect->State.Army.BuyResources[size_t(r - 1)] = Amounts[size_t(r)];
    FConnect->SedMsg(39, 74);
  }
  Reset();
}

void TJD_BuyOrgReSrcForm::ReceivePrices(std::string_view Payload) {
  // Byte 0 is the sub-code and each price takes two bytes, so row 3 is read at offset 5.
  for (int r = 1; r <= kRows; ++r) Prices[size_t(r)] = army_payload::U16(Payload, size_t(1 + 2 * (r - 1)));
  // Show resets the editors, so it is skipped while the window is open to keep what was typed.
  if (!Visible) Show();
}

void TJD_BuyOrgReSrcForm::ReceiveResult(std::string_view Payload) {
  if (!TalkMsgForm) return;
  const uint32_t gold = army_payload::U32(Payload, 1);
  // The counts start at offset 5, behind the gold, four bytes a row; a row with 0 gets no line.
  for (int r = 1; r <= kRows; ++r)
    if (const int32_t n = army_payload::I32(Payload, size_t(5 + 4 * (r - 1))))
      TalkMsgForm->AddChatLine(0, rtl::Format(B5("軍團購入%s資源數量%d"), RowName(r), n), 3);
  TalkMsgForm->AddChatLine(0, rtl::Format(B5("軍團行動力減少%d"), 20), 3);
  TalkMsgForm->AddChatLine(0, rtl::Format(B5("軍團金減少%d"), int64_t{gold}), 3);
}

void TJD_BuyOrgReSrcForm::ReceiveRefusal(std::string_view Payload) {
  static const char* const kTexts[] = {"權限不足!", "軍團行動力不足!", "軍團金不足!", "軍團資源達上限無法增加!"};
  const uint8_t code = army_payload::U8(Payload, 1);
  if (code >= 1 && code <= 4) ShowNotice(B5(kTexts[code - 1]), kBoxMs);
}

void TJD_BuyOrgReSrcForm::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  for (int r = 1; r <= kRows; ++r)
    DrawFont->TextOut16(at.X + 222, at.Y + 86 + 29 * (r - 1), rtl::Format("%6d", int32_t{Prices[size_t(r)]}),
                        TextColor, OutlineColor, 2, false);
  DrawFont->TextOut16(at.X + 98, at.Y + 235, rtl::Format("%13d", Gold() - Total), Total == 0 ? TextColor : 255,
                      OutlineColor, 2, false);
}
