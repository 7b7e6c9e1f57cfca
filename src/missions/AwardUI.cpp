/*
 * Runs the award window: login and online-time awards on tab 0, item exchanges on tabs 1 and 2.
 * Clicks are checked locally against the player's flags, counters and items, then sent as family
 * 63 requests; RevAward receives the answers and updates the tab concerned. TAwardUI owns the tab
 * choice and keeps one panel open at a time. Panels do part of their work while painting: the
 * online clock advances and scrolled rows are refilled there.
 */
#include "missions/AwardUI.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ThingManage.h"
#include "missions/LoginAwardData.h"
#include "missions/PassHooks.h"
#include "missions/PassWidgets.h"
#include "missions/RD_RedeemMgr.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/RoleCountRd.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"

namespace {

using C = TPayloadCodec;
using namespace pass_widgets;

constexpr uint32_t kWhite = 0xFFFFFF;

// An invalid counter id or a missing player reads as 0, so callers can pass table values
// unchecked.
int32_t Counter(int64_t Id) {
  return Player && TRoleCountRd::IsValidId(Id) ? Player->RoleCountValues[size_t(Id)] : 0;
}

// With neither source present the result is 0, which the click handlers treat as a full bag and
// refuse.
int FreeSlots() {
  if (ThingManage) return ThingManage->FreeSlotCount();
  return Player ? Player->FreeBagSlots() : 0;
}

int Carried(uint16_t ItemId) {
  return ThingManage ? ThingManage->CountItem(ItemId) : 0;
}

void Send(uint8_t SubCode, std::string Args) {
  // SedMsg is given just the two codes, so the arguments have to be in AwardArgs before the call.
  AwardArgs = std::move(Args);
  if (FConnect) FConnect->SedMsg(63, SubCode);
}

void Centred(int Size, int32_t CentreX, int32_t Y, const std::string& Text) {
  if (DrawFont)
    DrawFont->TextOutSized(Size, CentreX - TDrawFont::TextWidth(Text, Size) / 2, Y, Text, kWhite, 0, 0,
                           false);
}

// An unknown id yields an empty record, so callers read its fields without a null test.
rLoginAward Award(int Id) {
  return LoginAwardData ? LoginAwardData->Find(Id) : rLoginAward{};
}

}  // namespace

// Thousands are cut, not rounded: 999 stays "999", while 1000 and 1999 both become "1K". This
// keeps the text under a cost icon short.
std::string ExchangeAmountText(int32_t Value) {
  return Value > 999 ? rtl::Format("%dK", Value / 1000) : rtl::Format("%d", Value);
}

// ---- Cost icons -------------------------------------------------------------------------------------

TExchangeItemImage::TExchangeItemImage(TSe_GrBasic* Parent) : TLH_ItemImage(Parent) {
  SetSize(32, 32);
  Visible = false;
}

void TExchangeItemImage::ClearItem() {
  TLH_ItemImage::ClearItem();
  Need = 0;
  Have = 0;
}

void TExchangeItemImage::Paint() {
  const TPoint at = GetAbsolutePos();
  // The frame goes first so that the item picture lies on top of it.
  DrawPicture("panel_AwardUI_03", at.X - 16, at.Y - 16);
  TLH_ItemImage::Paint();
  if (ItemId() == 0 || !DrawFont) return;
  const std::string text = ExchangeAmountText(Have) + "/" + ExchangeAmountText(Need);
  // Right-aligned by reckoning 6 pixels a character: "5/10" has four, so it starts at 29 - 24 = 5.
  // The colour changes while the player has less than needed.
  DrawFont->TextOut12(at.X + 29 - 6 * int32_t(text.size()), at.Y + 32, text, Have < Need ? 255u : kWhite, 0,
                      0, false);
}

// ---- Login awards -----------------------------------------------------------------------------------

TAwardInfo::TAwardInfo(TSe_GrBasic* Parent) : TSe_GrBasic(Parent) {
  Visible = false;
  // Day awards fill rows of seven; the timed ones form a single column at x 690, counted from
  // award 29. Day award 9 has column 1 and row 1, so its icon sits at 153, 257.
  for (int i = 1; i <= kAwards; ++i) {
    const bool day = i <= kDayAwards;
    const int32_t column = (i - 1) % 7, row = (i - 1) / 7;
    const int32_t x = day ? 68 + 85 * column : 690, y = day ? 135 + 122 * row : 135 + 122 * (i - 29);
    const int32_t bx = day ? 65 + 85 * column : 690, by = day ? 190 + 122 * row : 193 + 122 * (i - 29);
    Icons[size_t(i - 1)] = Icon(this, x, y);
    TSe_Button* b = Button(this, "Btn_TakeOut", bx, by, 41, 21);
    b->Tag = i;
    b->Visible = false;
    b->OnLeftUpTag = [this](int32_t tag) { Claim(tag); };
    Buttons[size_t(i - 1)] = b;
  }
  // The last award's time is the ceiling of the online clock, since nothing further can be earned
  // by waiting. It is read once, so the award table must be loaded before this panel is built. The
  // clamp keeps it within 16 bits: 1100 minutes would be 66000 seconds and become 65535.
  const int32_t minutes = Award(kAwards).Minutes;
  MaxSeconds = uint16_t(std::clamp<int64_t>(int64_t(minutes) * 60, 0, 65535));
}

// Returns 0 for claimable, 1 for already taken and 255 for not reached. The flag is tested first
// because a taken award still meets its condition. With a login counter of 3, day awards 1 to 3
// are reached; a timed award of 30 minutes needs 1800 online seconds.
uint8_t TAwardInfo::AwardState(int Id) const {
  const rLoginAward a = Award(Id);
  if (Player && a.TakenFlag != 0 && Player->FlagBit(a.TakenFlag)) return 1;
  if (Id >= 1 && Id <= kDayAwards && Counter(kLoginDaysCounter) >= Id) return 0;
  if (Id > kDayAwards && Id <= kAwards && int64_t(OnlineSeconds) >= int64_t(a.Minutes) * 60) return 0;
  return 255;
}

void TAwardInfo::RefreshButtons() {
  for (int i = 1; i <= kAwards; ++i) {
    const uint8_t state = AwardState(i);
    // Taken is indexed by the award's number itself, while Buttons and Icons start at 0.
    Taken[size_t(i)] = state == 1;
    Buttons[size_t(i - 1)]->Visible = Shown && state == 0;
  }
}

void TAwardInfo::Open() {
  // Shown has to be set before RefreshButtons, which keeps every button hidden while the panel is
  // closed.
  Shown = true;
  Visible = true;
  for (int i = 1; i <= kAwards; ++i) ShowItem(Icons[size_t(i - 1)], Award(i).ItemId, Award(i).Count);
  RefreshButtons();
}

void TAwardInfo::Close() {
  Shown = false;
  Visible = false;
  for (auto* b : Buttons) b->Visible = false;
}

// Takes the server's count as the new base and restarts the local second from now, so that Tick
// continues from it.
void TAwardInfo::OnlineSecondsArrived(uint16_t Seconds) {
  OnlineSeconds = std::min(MaxSeconds, Seconds);
  StartTime = platform::GetTickCount();
  RefreshButtons();
}

void TAwardInfo::Claim(int Id) {
  // The bag is tested before the award's state, so a full bag gives its message even for an award
  // already taken.
  if (FreeSlots() == 0) return MessageBox(B5("抱歉，你的物品欄已經滿了！"));
  const uint8_t state = AwardState(Id);
  if (state == 1) return MessageBox(B5("已領過"));
  // An award not reached yet is ignored without a message.
  if (state != 0) return;
  Send(2, C::WriteU16(Award(Id).Id));
}

void TAwardInfo::Claimed(int Id) {
  if (!Shown || Id < 1 || Id > kAwards) return;
  const rLoginAward a = Award(Id);
  // The taken flag must have reached the player before this answer. Otherwise the row is left
  // alone until a later RefreshButtons reads the flag.
  if (!Player || !Player->FlagBit(a.TakenFlag)) return;
  Buttons[size_t(Id - 1)]->Visible = false;
  Taken[size_t(Id)] = true;
}

// Called from Paint, so the clock runs while the panel is shown. One call adds at most one second,
// and the ceiling stops it. Each added second re-evaluates the buttons, which lets a timed award
// become claimable without a message.
void TAwardInfo::Tick() {
  if (OnlineSeconds >= MaxSeconds) return;
  if (double(platform::GetTickCount()) - double(StartTime) < 1000.0) return;
  ++OnlineSeconds;
  StartTime = platform::GetTickCount();
  RefreshButtons();
}

void TAwardInfo::Paint() {
  if (!Shown) return;
  Tick();
  const TPoint at = GetAbsolutePos();
  if (!DrawFont) return;
  DrawFont->TextOut16(at.X + 695, at.Y + 70, rtl::Format(B5("%d分鐘"), OnlineSeconds / 60), kWhite, 0, 0,
                      false);
  DrawFont->TextOut16(at.X + 295, at.Y + 70, rtl::Format(GetGameText(4458), Counter(kLoginDaysCounter)),
                      kWhite, 0, 0, false);
  for (int i = 1; i <= kAwards; ++i) {
    if (Taken[size_t(i)]) {
      const TSe_Button& b = *Buttons[size_t(i - 1)];
      // The taken mark of a timed award is placed from its row number, two pixels below the
      // button's own top; day awards use the button's position.
      const int32_t y = i > kDayAwards ? 195 + 122 * (i - 29) : b.Y;
      DrawFont->TextOut12(at.X + b.X, at.Y + y, GetGameText(155), kWhite, 0, 0, false);
    }
    if (i > kDayAwards)
      Centred(16, at.X + 715, at.Y + 105 + 120 * (i - 29), rtl::Format(B5("%d分鐘"), Award(i).Minutes));
  }
}

// ---- Exchanges --------------------------------------------------------------------------------------

TAwardInfo2::TAwardInfo2(TSe_GrBasic* Parent, uint8_t NewKind) : TSe_GrBasic(Parent), Kind(NewKind) {
  Visible = false;
  // The rows are built once and reused: scrolling changes what they hold, not the widgets. Each
  // button's Tag carries the id of the exchange in its row, with -1 for an empty row.
  for (int i = 1; i <= kRows; ++i) {
    TAwardPart& p = Parts[size_t(i - 1)];
    p.Row = i;
    p.Reward = Icon(this, 70, 98 * i + 15);
    for (int j = 1; j <= 5; ++j) {
      auto* cost = new TExchangeItemImage(this);
      cost->SetPosition(123 + 97 * j, 98 * i + 15);
      p.Costs[size_t(j - 1)] = cost;
    }
    p.Exchange = Button(this, "Btn_AwardUI_01", 670, 98 * i + 32, 72, 25);
    p.Exchange->Tag = -1;
    p.Exchange->Visible = false;
    p.Exchange->OnLeftUpTag = [this](int32_t id) { ExchangeClicked(id); };
  }
  const TBarWithArrows bar = pass_widgets::ScrollBar(this, 776, 78, 490, 65, 568, [this] { FillRows(); });
  ScrollBar = bar.Bar;
  Arrows = bar.Arrows;
  Close();
}

void TAwardInfo2::Open() {
  Shown = true;
  Visible = true;
  Reload();
}

void TAwardInfo2::Close() {
  Shown = false;
  Visible = false;
}

// Fetches the list for the current server time again and refills the rows. The records are
// pointers to the manager's entries, not copies. Used on opening and after a successful exchange,
// when counters and stocks may have changed.
void TAwardInfo2::Reload() {
  Records =
      RD_RedeemMgr ? RD_RedeemMgr->ListOfKind(Kind, true, PassServerNow()) : std::vector<const RD_Redeem*>{};
  const bool bar = Records.size() >= 6;
  ScrollBar->Visible = bar;
  for (auto* a : Arrows) a->Visible = bar;
  // An empty list leaves the bar's range untouched; FillRows then finds no record for any row.
  if (!Records.empty()) ScrollBar->SetRange(int32_t(Records.size()), kRows);
  FillRows();
}

void TAwardInfo2::FillRows() {
  const int32_t p = std::max(0, ScrollBar->Position);
  // Every row is cleared before its index is tested, so rows past the end of the list show nothing
  // old. At position 2 the first row holds Records[2].
  for (int i = 0; i < kRows; ++i) {
    TAwardPart& part = Parts[size_t(i)];
    const size_t index = size_t(p + i);
    part.Reward->Visible = false;
    for (auto* c : part.Costs) {
      c->ClearItem();
      c->Visible = false;
    }
    part.Exchange->Tag = -1;
    part.Exchange->Visible = false;
    part.CounterId = part.Limit = 0;
    if (index >= Records.size()) continue;
    const RD_Redeem& r = *Records[index];
    ShowItem(part.Reward, r.RewardItem, r.RewardCount);
    for (size_t j = 0; j < r.Costs.size(); ++j) {
      const auto [item, count] = r.Costs[j];
      if (item == 0) continue;
      TExchangeItemImage& cost = *part.Costs[j];
      ShowItem(&cost, item, 0);
      // The icon's own count stays 0, since TExchangeItemImage::Paint writes the stock and the
      // need below it.
      cost.Count = 0;
      cost.Need = count;
      // Value items are amounts kept on the player, so they are read as currency; other items are
      // counted in the bag.
      cost.Have =
          FItem && FItem->IsValueItem(item) ? (Player ? Player->CurrencyAmountFor(item) : 0) : Carried(item);
    }
    part.Exchange->Tag = r.Id;
    part.Exchange->Visible = true;
    part.CounterId = r.CounterId;
    part.Limit = r.Limit;
  }
  // Remembers the position these rows were filled for; Paint compares it with the bar.
  filledFrom_ = p;
}

// Tests in order the bag, the exchange, its limit, its time window and each cost, and the first
// failure ends the click. The time is tested again here because the list reflects the moment of
// the last Reload.
void TAwardInfo2::ExchangeClicked(int32_t Id) {
  if (FreeSlots() == 0) return MessageBox(B5("物品欄已滿!"));
  // The sign is tested before the cast, as the -1 of an empty row would turn into id 65535.
  const RD_Redeem* r = RD_RedeemMgr && Id >= 0 ? RD_RedeemMgr->Find(uint16_t(Id)) : nullptr;
  if (!r) return;
  if (r->CounterId != 0 && Counter(r->CounterId) >= r->Limit) return MessageBox(B5("兌換次數已滿"));
  const double now = PassServerNow();
  if (r->HasWindow && (now < r->Start || now > r->End)) return MessageBox(B5("時間未開放"));
  for (const auto& [item, count] : r->Costs) {
    if (item == 0) continue;
    const bool value = FItem && FItem->IsValueItem(item);
    // A currency cost needs a player; without one it counts as not affordable.
    const bool enough = value ? Player && Player->HasPointCurrency(item, count) : Carried(item) >= count;
    if (!enough) return MessageBox(B5("兌換獎勵所需物品不足!"));
  }
  Send(3, C::WriteU16(1) + C::WriteU16(r->Id));
}

void TAwardInfo2::Paint() {
  if (!Shown) return;
  // Catches a changed scroll position, whichever way the bar was moved, before the rows are drawn.
  if (filledFrom_ != ScrollBar->Position) FillRows();
  const TPoint at = GetAbsolutePos();
  for (int i = 1; i <= kRows; ++i) {
    const TAwardPart& part = Parts[size_t(i - 1)];
    const int32_t x = at.X + 30, y = at.Y + 98 * i - 15;
    DrawPicture("panel_AwardUI_01", x, y);
    // FillRows hides the reward icon of an unused row, so such a row gets its background and
    // nothing more.
    if (!part.Reward->Visible) continue;
    DrawPicture("panel_AwardUI_02", x + 640, y + 15);
    // Shows uses against the limit, such as "2/5". If either the counter or the limit is 0, a
    // fixed text takes its place.
    if (part.Limit != 0 && part.CounterId != 0)
      Centred(12, x + 678, y + 20, rtl::Format("%d/%d", Counter(part.CounterId), int(part.Limit)));
    else
      Centred(12, x + 682, y + 22, GetGameText(4486));
    if (!DrawFont) continue;
    DrawFont->TextOut16(x + 120, y + 22 + i, GetGameText(4459), kWhite, 0, 0, false);
    DrawFont->TextOut16(x + 120, y + 45 + i, GetGameText(4460), kWhite, 0, 0, false);
  }
}

// ---- The window ---------------------------------------------------------------------------------------

TAwardUI::TAwardUI() {
  Name = "TAwardUI";
  SetupPicture("Form_AwardUI_01", 0, 0, 808, 600, false);
  SetPosition(int32_t(ScreenWidth) / 2 - 404, int32_t(ScreenHeight) / 2 - 300);
  SetCloseButtonPos(Width - 25, 4);
  Login = new TAwardInfo(this);
  Exchanges = {new TAwardInfo2(this, 1), new TAwardInfo2(this, 2)};
  const char* names[] = {"Tab_AwardUI_01", "Tab_AwardUI_02", "Tab_AwardUI_03"};
  int32_t x = 16;
  for (int t = 0; t < 3; ++t) {
    TSe_Button* tab = Button(this, names[t], x, 36, 52, 29);
    tab->Tag = t;
    tab->OnLeftUpTag = [this](int32_t tag) { SelectTab(tag); };
    // Exchange tabs appear if their kind has entries when the window is built, so the exchange
    // table must be loaded by then. x moves on for visible tabs alone: if kind 1 is empty, the tab
    // of kind 2 takes its place at 66.
    tab->Visible = t == 0 || (RD_RedeemMgr && RD_RedeemMgr->CountOfKind(uint8_t(t)) > 0);
    if (tab->Visible) x += 50;
    Tabs[size_t(t)] = tab;
  }
  OnLeftUp = [this] {
    if (Tab >= 1 && Tab <= 2) FocusBar(Exchanges[size_t(Tab - 1)]->ScrollBar);
  };
  Visible = false;
}

void TAwardUI::Show() {
  TLH_Form::Show();
  SelectTab(0);
  // Asks for the online time once the login panel is open; until the answer comes, the panel works
  // with the seconds it already has.
  Send(1, std::string());
}

void TAwardUI::SelectTab(int NewTab) {
  if (NewTab < 0 || NewTab > 2) return;
  for (int t = 0; t < 3; ++t) Tabs[size_t(t)]->Latched = t == NewTab;
  // All panels are closed before one is opened, so that an earlier panel cannot stay visible under
  // the new tab.
  Login->Close();
  for (auto* e : Exchanges) e->Close();
  Picture =
      Se_CachePicDB ? Se_CachePicDB->FindPicture(NewTab == 0 ? "Form_AwardUI_01" : "Form_AwardUI_02") : -1;
  Tab = NewTab;
  if (NewTab == 0) {
    Login->Open();
    return;
  }
  Exchanges[size_t(NewTab - 1)]->Open();
  FocusBar(Exchanges[size_t(NewTab - 1)]->ScrollBar);
}

// Byte 0 is the sub-code. 1 brings the online seconds, 2 answers a claim and 3 an exchange; in the
// last two, byte 1 is the result, with 0 for success. The length is tested separately for each
// form before its bytes are read.
void TAwardUI::RevAward(std::string_view Payload) {
  if (Payload.empty()) return;
  const uint8_t sub = uint8_t(Payload[0]);
  const auto need = [&](size_t Size) {
    if (Payload.size() >= Size) return true;
    Memo1.Add("63/" + std::to_string(sub) + ": short message dropped");
    return false;
  };
  switch (sub) {
    case 1:
      if (need(3)) Login->OnlineSecondsArrived(C::U16At(Payload, 1));
      return;
    case 2: {
      if (!need(2)) return;
      const uint8_t result = uint8_t(Payload[1]);
      if (result == 0) {
        // On another tab the answer needs no handling, because opening the login panel works out
        // every award's state again.
        if (need(3) && Tab == 0) Login->Claimed(uint8_t(Payload[2]));
        return;
      }
      static const char* const kTexts[] = {
          nullptr,    "已領過",      "例外錯誤", "條件不符合", "抱歉，你的物品欄已經滿了！",
          "例外錯誤", "增加物品失敗"};
      // Result 0 has returned above, so the null entry is not used; results beyond the table are
      // ignored.
      if (result < std::size(kTexts)) MessageBox(B5(kTexts[result]));
      return;
    }
    case 3: {
      if (!need(2)) return;
      const uint8_t result = uint8_t(Payload[1]);
      if (result == 0) {
        // Reloads the exchange tab now open, so its amounts, counters and limits are read afresh.
        // On the login tab there is nothing to update, and opening an exchange tab reloads it.
        if (Tab >= 1) Exchanges[size_t(Tab - 1)]->Reload();
        return;
      }
      static const char* const kTexts[] = {nullptr,
                                           "暫未開放",
                                           "暫未開放",
                                           "暫未開放",
                                           "兌換次數已達上限",
                                           "兌換道具不足",
                                           "抱歉，你的物品欄已經滿了！"};
      if (result < std::size(kTexts)) MessageBox(B5(kTexts[result]));
      return;
    }
    default:
      Memo1.Add("63/" + std::to_string(sub) + ": unknown sub-code, dropped");
      return;
  }
}
