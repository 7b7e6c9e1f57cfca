/*
 * Carries a soul trade from the request to its result. RequestTrade does the local checks and asks
 * the server; sub-code 61 opens the window, Agree fixes and sends the player's offer, sub-code 63
 * brings the other side's offer, and Trade sends the final consent. The trade button is lit by
 * whichever of the two offers comes second, so Agree and RevOtherOffer each test the other's flag.
 * Show has to run before either of them, because it clears the flags of the previous trade and
 * copies the tradeable bag souls that the pages are cut from.
 */
#include "items/FightSoulTradeMgr.h"

#include <algorithm>
#include <optional>
#include <string>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "items/FightSoulFields.h"
#include "items/FightSoulImage.h"
#include "items/FightSoulParts.h"
#include "items/FightSoulUI.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace fs = fight_soul;
namespace tc = trade_common;
namespace tk = item_talk;

namespace {

constexpr uint32_t kText = 9562356, kOutline = 1978176;

// Empty both when the soul window does not exist and when its allowance was never filled in;
// callers treat the two alike as unknown.
std::optional<int32_t> Allowance() {
  return FightSoulUI ? FightSoulUI->TradeAllowance : std::nullopt;
}

// Only a known allowance of 0 refuses a trade.
bool NoAllowanceLeft() {
  const std::optional<int32_t> left = Allowance();
  return left && *left == 0;
}

int32_t Money() {
  return Player ? Player->Gold : 0;
}

// Ms is both set and handed on: codes 10 and 22 keep the 3000 set here, while for other codes the
// shared trade routine receives it too and may choose its own duration.
std::string ResultText(uint8_t Code, uint32_t& Ms) {
  Ms = 3000;
  if (Code == 10) return GetGameText(4503);
  if (Code == 22) return GetGameText(4502);
  return tc::ResultText(tc::TTradeKind::Soul, Code, Ms);
}

}  // namespace

// Own and Other are built before this body runs and create their controls as children of this
// window, which works because the form base is already constructed by then.
TFightSoulTradeMgr::TFightSoulTradeMgr() : Own(*this, 1), Other(*this, 2) {
  Name = "TFightSoulTradeMgr";
  SetupPicture("Form_FightSoul_3", 0, 0, 626, 626, false);
  SetPosition(ScreenWidth / 2 - Width / 2, std::max(0, ScreenHeight / 2 - Height / 2));  // centred
  SetCloseButtonPos(Width - 25, 15);
  PreviousPage = fs::Button(*this, "Btn_Wish_PrevPage", 428, 327, 20, 20);
  PreviousPage->OnLeftUp = [this] { ChangePage(1); };
  NextPage = fs::Button(*this, "Btn_Wish_NextPage", 516, 327, 20, 20);
  NextPage->OnLeftUp = [this] { ChangePage(2); };
  AgreeButton = fs::Button(*this, "btn_Agree", 360, 580, 72, 25);
  AgreeButton->OnLeftUp = [this] { Agree(); };
  TradeButton = fs::Button(*this, "btn_Trade_gray", 440, 580, 72, 25);
  TradeButton->OnLeftUp = [this] { Trade(); };
  CancelButton = fs::Button(*this, "btn_Cancel", 520, 580, 72, 25);
  CancelButton->OnLeftUp = [this] { Cancel(); };
  // Needs TradeButton to exist, so it comes after the buttons are made.
  GreyTrade(true);
  Visible = false;
}

TFightSoulTradeMgr::~TFightSoulTradeMgr() = default;

// Each refusal returns with its own message, and the request goes out only when all the checks
// pass. It is static and touches no window state: the window opens when the server answers with
// sub-code 61.
void TFightSoulTradeMgr::RequestTrade() {
  if (!Player || tc::CursorMode() != kCursorMode) return;
  const TBasePlayer* other = tc::ClickedPlayer();
  if (!other) return;
  constexpr uint32_t kMs = 1500;
  if (NoAllowanceLeft()) return tk::BoxB5(GetGameText(4502), kMs);
  if (Player->Gathering) return tk::Box("正在採集", kMs);
  if (other->Gathering) return tk::Box("對方忙碌中", kMs);
  const uint16_t least = tc::MinTradeLevel();
  if (Player->Level < least) return tk::BoxB5(rtl::Format(B5("此功能需滿%d級才可使用"), least), kMs);
  if (other->Level < least) return tk::BoxB5(rtl::Format(B5("對方未滿%d級，不能使用此功能"), least), kMs);
  // The call has no message beside it here, unlike the other refusals; a false result simply ends
  // the request.
  if (!Player->CheckNotBusy()) return;
  if (other->FightState == tc::kWatchingFight) return tk::Box("對方在觀戰中,無法交易", kMs);
  if (tc::SceneForbids(0x10) || tc::SceneForbids(0x20)) return tk::Notice("此地禁止交易！");
  if (trade_seams::Ask(trade_seams::TradeHooks.TableGameActive, false))
    return tk::Box("參加自摸棋中，無法使用此功能。", 1200);
  fs::Send(25, 61, fs::Long(uint32_t(other->Id)));
}

void TFightSoulTradeMgr::RevFightSoulTrade(std::string_view Payload) {
  if (Payload.empty()) return;
  // The first byte is the sub-code and the handlers get only what follows it. The invitation is
  // the exception: it is passed the whole payload, sub-code included.
  const std::string_view fields = Payload.substr(1);
  switch (uint8_t(Payload[0])) {
    case 61:
      return RevOpened(fields);
    case 62:
      return RevResult(fields);
    case 63:
      return RevOtherOffer(fields);
    case 64:
      FightSoulArgs.clear();
      return tc::Invite(Payload, "%s 想要與你交易,是否同意?", 64, 65);
    default:
      return;
  }
}

void TFightSoulTradeMgr::RevOpened(std::string_view Fields) {
  TSoulFields f(Fields);
  const int32_t id = int32_t(f.U32());
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(id) : 0;
  const TBasePlayer* other =
      slot >= 1 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
  // The player is looked up before anything changes, so an id that is not among the known players
  // opens no window and leaves a running state alone.
  if (!other) return;
  Show();
  Other.Reset();
  // Set after Show and Reset, since the name belongs to this trade. HasOwner is what lets the
  // other side be painted at all.
  Other.HasOwner = true;
  Other.OwnerName = other->Name;
}

void TFightSoulTradeMgr::RevResult(std::string_view Fields) {
  TSoulFields f(Fields);
  uint32_t ms = 3000;
  const std::string text = ResultText(f.U8(), ms);
  tk::BoxB5(text, ms);
  Hide();
}

void TFightSoulTradeMgr::RevOtherOffer(std::string_view Fields) {
  TSoulFields f(Fields);
  const uint32_t money = f.U32();
  // A key of 0 means money without a soul. No record is read then, so the soul part below is
  // skipped and only the amount is shown.
  const uint16_t key = f.U16();
  TFightSoulRecord record;
  if (key != 0 && !f.Record(record)) Memo1.Add("25/63: the offered soul is cut short");
  OtherAgreed = true;
  // The player agreed first and this offer completes the pair. In the opposite order, Agree lights
  // the button.
  if (Agreed) GreyTrade(false);
  // Must come before the filling below, because it empties the cells, hides the tabs and puts the
  // money back to 0.
  Other.Reset();
  if (record.SoulId != 0) {
    Other.Cells[1]->SetSoul(record);
    Other.LargeCell->SetSoul(record);
    for (int t = 1; t <= 2; ++t) Other.TabButtons[size_t(t)]->Visible = true;
    // Set before ShowDetails, which would give no lines for the tab 0 that Reset leaves. Cell 1 is
    // filled earlier for the same reason: side 2 reads its details from there.
    Other.DetailTab = 1;
    Other.TabButtons[1]->Latched = true;
    Other.TabButtons[1]->ButtonState = 2;
    Other.SelectSoul(record);
    Other.ShowDetails();
  }
  Other.MoneyField->SetText(std::to_string(money));
}

void TFightSoulTradeMgr::GreyTrade(bool Grey) {
  TradeButton->SetupPicture(Grey ? "btn_Trade_gray" : "btn_Trade", 440, 580, 72, 25, false);
  // Picture, latch and button state change together, so the button's look and its pressed state
  // agree.
  TradeButton->Latched = Grey;
  TradeButton->ButtonState = Grey ? 2 : 0;
}

void TFightSoulTradeMgr::Show() {
  TLH_Form::Show();
  if (FightSoulUI && FightSoulUI->Visible) FightSoulUI->Hide();
  // Flags left from an earlier trade would otherwise light the trade button early or block Agree.
  Agreed = OtherAgreed = Traded = false;
  OfferedSerial = 0;
  AgreeButton->Visible = true;
  GreyTrade(true);
  LoadOwnSouls();
  // Rounds up: 9 souls give 17 / 9 = 1 page and 10 give 18 / 9 = 2. No souls give 0 pages and page
  // 0, which ShowPage draws as empty cells.
  PageCount = int((OwnSouls.size() + kPerPage - 1) / kPerPage);
  Page = PageCount > 0 ? 1 : 0;
  ShowPage();
}

// Takes copies of the unlocked, tradeable bag souls as they are at this moment. Later changes to
// the bag do not reach this list, which is why Agree looks the chosen soul up again.
void TFightSoulTradeMgr::LoadOwnSouls() {
  OwnSouls.clear();
  if (FightSoulUI)
    for (const TFightSoulObj& s : FightSoulUI->BagSouls) {
      TSoulTableRecord table;
      if (!s.Record.Locked && fs::TableRecord(s.Record.SoulId, table) && table.Tradeable == 1)
        OwnSouls.push_back(s);
    }
  Own.HasOwner = true;
  Own.OwnerName = Player ? Player->Name : std::string();
  Own.SetLocked(false);
  Other.SetLocked(true);
  Other.Reset();
}

void TFightSoulTradeMgr::ShowPage() {
  // Also drops the chosen soul and the typed money, so turning a page starts the offer afresh.
  Own.Reset();
  for (int i = 1; i <= TFightSoulTradeBase::kCells; ++i) {
    const int index = (Page - 1) * kPerPage + i - 1;
    // Page 2, cell 3 gives index 9 + 3 - 1 = 11. The Page test keeps out page 0, whose index would
    // be negative.
    if (Page >= 1 && index < int(OwnSouls.size()))
      Own.Cells[size_t(i)]->SetSoul(OwnSouls[size_t(index)].Record);
  }
}

void TFightSoulTradeMgr::ChangePage(int Which) {
  // After agreeing, the page stays put, because ShowPage would wipe the offer from view.
  if (Agreed) return;
  const int page = Which == 1 ? Page - 1 : Which == 2 ? Page + 1 : Page;
  if (page < 1 || page > PageCount || page == Page) return;
  Page = page;
  ShowPage();
}

// All checks come before the first change of state, so a refused offer leaves the side editable
// and nothing is sent. Once agreed there is no way back here except closing the window.
void TFightSoulTradeMgr::Agree() {
  if (Agreed) return;
  if (NoAllowanceLeft()) return tk::NoticeB5(GetGameText(4502));
  const int64_t money = Own.Money();
  if (money > Money()) return tk::NoticeB5(GetGameText(4501));
  uint16_t key = 0;
  if (Own.ChosenSerial != 0) {
    // Found by serial in the live bag, as the list on show is a copy: the soul may have gone or
    // been locked since. The server is sent the bag key, not the serial.
    const TFightSoulObj* soul = FightSoulUI ? FightSoulUI->FindBagSoulBySerial(Own.ChosenSerial) : nullptr;
    if (!soul) return;
    if (soul->Record.Locked)
      return tk::NoticeB5(rtl::Format(GetGameText(4505), fs::SoulName(soul->Record.SoulId)));
    key = soul->Key;
    // The soul window compares this serial to refuse equipping a soul that is part of an agreed
    // offer.
    OfferedSerial = soul->Record.Serial;
    Own.LargeCell->SetSoul(soul->Record);
  }
  AgreeButton->Visible = false;
  Agreed = true;
  Own.SetLocked(true);
  fs::Send(25, 62, fs::Long(uint32_t(money)) + fs::Word(key));
  if (OtherAgreed) GreyTrade(false);
}

void TFightSoulTradeMgr::Trade() {
  // Consent needs the player's own agreement and is sent once; Traded stops a second click from
  // sending it again.
  if (!Agreed || Traded) return;
  if (trade_seams::Ask(trade_seams::TradeHooks.TableGameActive, false)) return tk::Notice("目前禁止此功能");
  GreyTrade(true);
  Traded = true;
  fs::Send(25, 63, fs::Word(1));
}

void TFightSoulTradeMgr::Cancel() {
  Hide();
}

void TFightSoulTradeMgr::Hide() {
  // Only an open trade is called off: hiding a closed window tells the server nothing.
  if (Visible) fs::Send(25, 63, fs::Word(2));
  TLH_Form::Hide();
}

void TFightSoulTradeMgr::Paint() {
  TLH_Form::Paint();
  if (DrawFont) {
    const TPoint at = GetAbsolutePos();
    DrawFont->TextOut16(at.X + 69, at.Y + 583, rtl::Format("%12d", Money()), kText, kOutline, 2, false);
    DrawFont->TextOut16(at.X + 462, at.Y + 330, rtl::Format(GetGameText(173), Page, PageCount), kText,
                        kOutline, 2, false);
    DrawFont->TextOut16(at.X + 182, at.Y + 583, GetGameText(4511) + " " + (Allowance() ? std::to_string(*Allowance()) : std::string("?")), kText,
                        kOutline, 2, false);
  }
  // Both sides are painted after the form, so their text lies over its picture.
  Own.Paint();
  Other.Paint();
}

void RevFightSoulTrade(std::string_view Payload) {
  // Messages that arrive while the window object does not exist are dropped.
  if (FightSoulTradeMgr) FightSoulTradeMgr->RevFightSoulTrade(Payload);
}
