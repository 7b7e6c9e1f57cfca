/*
 * Lets the player put own generals on a stall, price them and open or pause the stall. The Info
 * panel browses the player's generals; AddShownGeneral copies the shown one into a free place, and
 * OpenStall checks the conditions, packs the offers and sends them. SetStallOpen then empties the
 * list and locks its fields, and AddServerGeneral fills it again, entry by entry, so SetStallOpen
 * has to come first. Player->GeneralStallOpen decides whether the list can be changed and which of
 * the two stall buttons shows. Places count from 1 to 4, and ListCount is kept beside them by
 * hand.
 */
#include "trade/MS_FNpcVenderMenu.h"

#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "trade/MS_FNpcVenderImg.h"
#include "trade/MS_FNpcVenderInfo.h"
#include "trade/StallParts.h"
#include "trade/StallRules.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;
using stall_parts::Button;
using stall_parts::DrawPicture;
using stall_parts::Editor;
namespace sr = stall_rules;
namespace ts = trade_seams;

namespace {

constexpr int32_t kWidth = 537, kHeight = 536;
constexpr uint32_t kNameColour = 16185078;
constexpr int32_t kNameOutline = 1978176;
constexpr uint32_t kLineColour = 1123131;
constexpr int32_t kLineOutline = 7978186;
constexpr uint16_t kTradeDateText = 4508, kFightSoulText = 9394;
constexpr uint8_t kGeneralStallRule = 0x20;

void NoticeText(uint16_t Id) {
  if (TextData) tk::NoticeB5(TextData->GetText(Id));
}

// A general is blocked until the current time is strictly later than its GeneralDate; an equal
// time still blocks. Without the ServerNow hook the time counts as 0, so any date from 0 upwards
// blocks.
bool TradeDateBlocks(const TFollowNpc& g) {
  const double now = ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0;
  return !(now > g.GeneralDate);
}

// True for the general the player has out fighting; the id test keeps a blank general from
// matching a FightingGeneralId of 0.
bool IsActive(const TFollowNpc& g) {
  return Player && g.Id != 0 && Player->FightingGeneralId == g.Id;
}

}  // namespace

TMS_FNpcVenderMenu::TMS_FNpcVenderMenu() {
  Name = "TMS_FNpcVenderMenu";
  SetupPicture("Form_FNpcVender", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Button(this, "Arrow_L4", 232, 226, 20, 24)->OnLeftUp = [this] { AddShownGeneral(); };
  Button(this, "Arrow_R4", 232, 286, 20, 24)->OnLeftUp = [this] { RemoveSelected(); };
  Button(this, "Arrow_L1", 36, 458, 15, 12)->OnLeftUp = [this] { PrevLogo(); };
  Button(this, "Arrow_R1", 124, 458, 15, 12)->OnLeftUp = [this] { NextLogo(); };
  Button(this, "btn_close_s", kWidth - 25, 15, 17, 17)->OnLeftUp = [this] { Hide(); };
  TSe_FixedButton* close = Button(this, "btn_close", 150, 458, 72, 25);
  close->SetHintText(B5("關閉"));
  close->OnLeftUp = [this] { Hide(); };
  StallButton = Button(this, "btnVenderStall", 150, 428, 72, 25);
  StallButton->OnLeftUp = [this] { OpenStall(); };
  // Sits at the same spot as StallButton, so exactly one of the two may be visible; Show and Paint
  // set them as opposites.
  RestButton = Button(this, "btnVenderRest", 150, 428, 72, 25);
  RestButton->OnLeftUp = [this] { PauseStall(); };
  ShopNameEdit = Editor(this, 76, 63, 120, 15);
  ShopNameEdit->SetMaxLength(14);
  CarriedMoneyEdit = Editor(this, 307, 472, 100, 16);
  CarriedMoneyEdit->ReadOnly = true;
  CarriedMoneyEdit->SetAlignment(2);
  for (int i = 1; i <= 4; ++i) {
    auto* image = new TMS_FNpcVenderImg(this);
    image->SetPosition(31, 55 + 66 * i);
    ListImages[size_t(i)] = image;
    TSe_Editor* price = Editor(this, 98, 90 + 66 * i, 120, 16);
    price->SetAlignment(2);
    price->SetInputFilter(1);
    // Seven characters limit a typed price to 9999999, well within the four bytes it takes in the
    // offer data.
    price->SetMaxLength(7);
    ListPrices[size_t(i)] = price;
  }
  Info = new TMS_FNpcVenderInfo(this, true);
  auto* vigour = new TSe_FixedButton(this);
  vigour->SetupPicture("", 265, 423, 20, 15, false);
  vigour->SetHintText(B5("活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半"));
  Visible = false;
}

TMS_FNpcVenderMenu::~TMS_FNpcVenderMenu() = default;

// The list is reset only while no stall is open, so closing and reopening the window keeps the
// entries of a running stall.
void TMS_FNpcVenderMenu::Show() {
  TSe_Form::Show();
  const bool open = Player && Player->GeneralStallOpen;
  if (!open) ResetList();
  RestButton->Visible = open;
  StallButton->Visible = !open;
}

// Besides switching the lock, this sets all four prices to "0", so it has to run before any price
// is filled in.
void TMS_FNpcVenderMenu::SetListEditable(bool Editable) {
  for (int i = 1; i <= 4; ++i) {
    stall_parts::SetText(*ListPrices[size_t(i)], "0");
    ListPrices[size_t(i)]->ReadOnly = !Editable;
  }
  ShopNameEdit->ReadOnly = !Editable;
}

// Returns to an empty, editable list. A stall name already typed is kept; the default is written
// only into an empty field.
void TMS_FNpcVenderMenu::ResetList() {
  Info->Reset();
  for (int i = 1; i <= 4; ++i) ListImages[size_t(i)]->ClearAll();
  SetListEditable(true);
  ProfitTotal = 0;
  ListCount = 0;
  if (ShopNameEdit->GetText().empty()) stall_parts::SetText(*ShopNameEdit, B5("小本生意"));
}

// Gives 0 when nothing stands in the way, 1 for equipment that can't be traded and 2 for abnormal
// equipment. A 2 ends the search at once and so outranks a 1 found earlier. A bind value of 2
// gives 1, while 3 has the lowest bit set and gives 2.
int TMS_FNpcVenderMenu::CheckEquipment(const TFollowNpc& g) {
  int result = 0;
  for (size_t p = 1; p <= 13; ++p) {
    const TItemBytes& r = g.Equip[p].Record;
    const uint16_t id = item_stack::ItemIdOf(r);
    if (id == 0) continue;
    const uint8_t bind = r[thing_data::kBindKind];
    if (!FItem || FItem->RecordIndex(id) == 0 || (bind & 1)) return 2;
    if (bind != 0 || !TThingManage::IsTradable(r)) result = 1;
  }
  return result;
}

// Runs the checks in order, shows the notice of the first that fails and returns true. Opening is
// false when a general is being added and true for the final test in OpenStall. The two cases
// differ in order, and the test for a general already listed applies only to adding, because on
// opening the shown general may rightly be in the list.
bool TMS_FNpcVenderMenu::GeneralRefused(const TFollowNpc& g, bool Opening) const {
  // The comma makes the lambda show the notice and yield true in one expression, so each refusal
  // is a single return.
  auto stop = [](const char* text) { return tk::Notice(text), true; };
  const int equipment = CheckEquipment(g);
  if (!Opening) {
    if (g.GeneralState != 1) return stop("任務的Npc不能交易");
    if (trade_common::InConfirmedTrade(g.Id)) return stop("武將交易中不可販賣！");
    if (IsActive(g)) return stop("武將出戰中，無法販賣！");
  } else {
    if (trade_common::InConfirmedTrade(g.Id)) return stop("武將交易中不可販賣！");
    // Only on opening is the count of fight souls asked for; any count above 0 refuses.
    if (ts::Ask(ts::TradeHooks.CountSoulsOf, 0, g.Id) > 0) return NoticeText(kFightSoulText), true;
    if (TradeDateBlocks(g)) return NoticeText(kTradeDateText), true;
    if (IsActive(g)) return stop("武將出戰中，無法販賣！");
  }
  if (equipment == 1) return stop("武將穿著不可交易裝備無法進行販售！");
  if (equipment == 2) return stop("武將穿著異常裝備無法進行販售！");
  if (g.Retired) return stop("武將已下野");
  if (!Opening && FindListGeneral(g.Id) != 0) return stop("此武將已在販賣清單中！");
  if (g.BindState & TFollowNpc::kBound) return stop("該武將已被綁定");
  if (!Opening && TradeDateBlocks(g)) return NoticeText(kTradeDateText), true;
  return false;
}

// The general comes from the player's list by the number Info holds, and the place gets a copy of
// it. Nothing can be added while the stall is open.
void TMS_FNpcVenderMenu::AddShownGeneral() {
  if (!Player || Info->GeneralNo == 0 || Player->GeneralStallOpen) return;
  const TFollowNpc* g = Player->General(Info->GeneralNo);
  if (!g || g->Id == 0 || GeneralRefused(*g, false)) return;
  if (ListCount >= sr::GeneralCapacity()) return tk::Notice("可擺攤的武將數量已達上限！");
  // Capacity and free places are tested separately, so a capacity above four still can't write
  // past the list.
  const int place = FirstFreeListPlace();
  if (place == 0) return;
  TMS_FNpcVenderImg& image = *ListImages[size_t(place)];
  image.SetGeneral(*g, Info->GeneralNo);
  image.SlotNo = uint8_t(place);
  ++ListCount;
}

void TMS_FNpcVenderMenu::RemoveSelected() {
  for (int i = 1; i <= 4 && ListCount > 0; ++i) {
    TMS_FNpcVenderImg& image = *ListImages[size_t(i)];
    if (!image.Selected) continue;
    image.ClearAll();
    --ListCount;
  }
}

// Each check shows its own notice or leaves that to the rule it calls, and nothing is sent unless
// all pass. This method does not set GeneralStallOpen; the window keeps its editable state until
// that flag changes elsewhere.
void TMS_FNpcVenderMenu::OpenStall() {
  if (!Player) return;
  if (Player->ItemStallOpen) return tk::Notice("您已經在擺攤！");
  if (sr::TableGameRefused()) return;
  if (Info->GeneralNo != 0)
    if (const TFollowNpc* g = Player->General(Info->GeneralNo); g && g->Id != 0 && GeneralRefused(*g, true))
      return;
  if (sr::PlaceRefused(sr::TStallKind::Generals)) return;
  if (sr::NameRefused(ShopNameEdit->GetText())) return;
  if (sr::WalkRefused() || sr::CitySceneRefused(kGeneralStallRule)) return;
  if (ListCount == 0) return tk::Notice("您沒有擺放商品！");
  // Each offer takes seven bytes: the general's number, the low 16 bits of its id and the price,
  // both low byte first. Number 2 with id 0x0123 and price 1000 becomes 02 23 01 E8 03 00 00.
  // Empty places are skipped, so the offers lie close together.
  std::string data;
  for (int i = 1; i <= 4; ++i) {
    const TMS_FNpcVenderImg& image = *ListImages[size_t(i)];
    if (!image.HasGeneral()) continue;
    TSe_Editor& edit = *ListPrices[size_t(i)];
    if (edit.GetText().empty()) stall_parts::SetText(edit, "0");
    const int32_t price = sr::ReadPrice(edit.GetText());
    // One price below 1 stops the whole opening; StallData and the connection state are still
    // unchanged at this point.
    if (price < 1) return tk::Notice("價格不可設定零元");
    const int32_t id = image.General->Id;
    data += char(image.GeneralNo);
    data += char(id & 0xFF);
    data += char((id >> 8) & 0xFF);
    for (int b = 0; b < 4; ++b) data += char((uint32_t(price) >> (8 * b)) & 0xFF);
  }
  StallData = data;
  if (!FConnect) return;
  // SedMsg gets only the message numbers, so name, logo, count and offers must be in State.General
  // before the call.
  TGeneralStage& stage = FConnect->State.General;
  stage.StallName = ShopNameEdit->GetText();
  stage.StallOption = LogoNo;
  stage.StallCount = ListCount;
  stage.StallOffers = StallData;
  FConnect->SedMsg(15, 30);
}

void TMS_FNpcVenderMenu::PauseStall() {
  if (FConnect) FConnect->SedMsg(15, 31);
}

// The logo number stops at 2 here and at 1 in PrevLogo, without wrapping round; OpenStall sends it
// as StallOption.
void TMS_FNpcVenderMenu::NextLogo() {
  if (LogoNo < 2) ++LogoNo;
}

void TMS_FNpcVenderMenu::PrevLogo() {
  if (LogoNo > 1) --LogoNo;
}

// Clears the player's own draft list so that AddServerGeneral starts from place 1. The title
// replaces whatever was typed.
void TMS_FNpcVenderMenu::SetStallOpen(const std::string& Title) {
  Info->Reset();
  for (int i = 1; i <= 4; ++i) ListImages[size_t(i)]->ClearAll();
  SetListEditable(false);
  ProfitTotal = 0;
  ListCount = 0;
  stall_parts::SetText(*ShopNameEdit, Title);
}

// A number outside 1 to 4, a missing general or a full list is ignored without a notice. The mark
// is set on the player's own general, not on the copy in the portrait.
void TMS_FNpcVenderMenu::AddServerGeneral(uint8_t GeneralNo, int32_t Price) {
  const int place = FirstFreeListPlace();
  TFollowNpc* g = Player && GeneralNo >= 1 && GeneralNo <= 4 ? Player->General(GeneralNo) : nullptr;
  if (place == 0 || !g) return;
  TMS_FNpcVenderImg& image = *ListImages[size_t(place)];
  image.SetGeneral(*g, GeneralNo);
  image.SlotNo = uint8_t(place);
  g->MarkOnStall();
  ++ListCount;
  stall_parts::SetText(*ListPrices[size_t(place)], std::to_string(Price));
}

// Counterpart of AddServerGeneral: empties the place, takes the mark off the player's general and
// lowers the count. The other entries keep their places, and the gap is the next one
// FirstFreeListPlace can return.
void TMS_FNpcVenderMenu::RemoveSoldGeneral(uint8_t GeneralNo) {
  if (ListCount == 0) return;
  const int place = FindListPlace(GeneralNo);
  if (place == 0) return;
  ListImages[size_t(place)]->ClearAll();
  stall_parts::SetText(*ListPrices[size_t(place)], "0");
  if (TFollowNpc* g = Player ? Player->General(GeneralNo) : nullptr) g->UnmarkOnStall();
  // The panel may be showing the general just removed, so it starts again from the first one.
  Info->Reset();
  --ListCount;
}

// Searches by id and returns the place, or 0 when the general is not listed.
int TMS_FNpcVenderMenu::FindListGeneral(int32_t Id) const {
  for (int i = 1; i <= 4; ++i)
    if (ListImages[size_t(i)]->HasGeneral() && ListImages[size_t(i)]->General->Id == Id) return i;
  return 0;
}

int TMS_FNpcVenderMenu::FirstFreeListPlace() const {
  for (int i = 1; i <= 4; ++i)
    if (!ListImages[size_t(i)]->HasGeneral()) return i;
  return 0;
}

// Searches by the player's general number instead of the id, since that is what RemoveSoldGeneral
// receives.
int TMS_FNpcVenderMenu::FindListPlace(uint8_t GeneralNo) const {
  for (int i = 1; i <= 4; ++i)
    if (ListImages[size_t(i)]->HasGeneral() && ListImages[size_t(i)]->GeneralNo == GeneralNo) return i;
  return 0;
}

std::string TMS_FNpcVenderMenu::PermitLine() const {
  // The general stall reads the permit against the local clock, unlike the item stall.
  const double until = Player ? Player->StallLicenceUntil : 0;
  // A permit counts as expired at the very moment it ends; without a player the end time is 0, so
  // the line reports no permit.
  return platform::Now() >= until ? B5("沒有擺攤許可") : sr::PermitDate(until);
}

void TMS_FNpcVenderMenu::Paint() {
  const bool open = Player && Player->GeneralStallOpen;
  // Set again on each paint, so the buttons follow GeneralStallOpen even when it changes while the
  // window is on screen. The gold amount below is refreshed for the same reason.
  RestButton->Visible = open;
  StallButton->Visible = !open;
  stall_parts::SetText(*CarriedMoneyEdit, std::to_string(Player ? Player->Gold : 0));
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  DrawPicture("Editor", at.X + 75, at.Y + 59);
  for (int i = 1; i <= 4; ++i) DrawPicture("Editor", at.X + 88, at.Y + 84 + 66 * i);
  DrawPicture(LogoNo == 2 ? "icon_VenderLogo2" : "icon_VenderLogo1", at.X + 26, at.Y + 429);
  if (!DrawFont) return;
  for (int i = 1; i <= 4; ++i) {
    const TMS_FNpcVenderImg& image = *ListImages[size_t(i)];
    if (!image.HasGeneral() || !FNpc) continue;
    DrawFont->TextOut16(at.X + 92, at.Y + 62 + 66 * i, FNpc->GetName(image.General->NpcNo), kNameColour,
                        kNameOutline, 2, false);
  }
  DrawFont->TextOut12(at.X + 35, at.Y + 378, B5("獲利：") + std::to_string(ProfitTotal), kLineColour,
                      kLineOutline, 2, false);
  DrawFont->TextOut12(at.X + 35, at.Y + 398, PermitLine(), kLineColour, kLineOutline, 2, false);
  const std::string name = Player ? Player->Name : std::string();
  // Centres the name on X 386 at 8 pixels per byte, hence 4 to the left for each: a six-byte name
  // starts at 362, as it does in the buyer's window.
  DrawFont->TextOut16(at.X + 386 - 4 * int32_t(name.size()), at.Y + 63, name, kNameColour, kNameOutline, 2,
                      false);
}
