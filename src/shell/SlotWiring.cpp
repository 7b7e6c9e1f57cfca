/*
 * Builds the slot machine windows and ties the game to the rest of the client. SlotHooks gives the
 * game its way out: sending, sounds, notices, and facts about the player and the bag. In the other
 * direction, the neighbouring windows ask through their own hooks whether the game is shown or
 * spinning, and the dispatcher hands server replies to CC_SlotForm. Objects are looked up on each
 * call, and a missing one gives a neutral answer or no action.
 */
#include "shell/SlotWiring.h"

#include <memory>
#include <string_view>

#include "characters/Player.h"
#include "items/BankSeams.h"
#include "items/EquipFormSeams.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/Thing.h"
#include "items/ThingManage.h"
#include "login/LH_ChangeBranchForm.h"
#include "minigames/CC_Slot.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "shell/FuncsManage.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "shell/TimeManage.h"
#include "tables/FItem.h"
#include "trade/MallSeams.h"
#include "trade/TradeSeams.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/WidgetHooks.h"

TSe_Component* BuildSlotForm(TForm1&) {
  if (!CC_SlotForm) CC_SlotForm = std::make_unique<TCC_SlotForm>();
  return CC_SlotForm.get();
}

TSe_Component* BuildBuyCoinForm(TForm1&) {
  if (!CC_BuyCoinForm) CC_BuyCoinForm = std::make_unique<TCC_BuyCoinForm>();
  return CC_BuyCoinForm.get();
}

TSe_Component* BuildSlotHelp(TForm1&) {
  if (!CC_SlotHelp) CC_SlotHelp = std::make_unique<TCC_SlotHelp>();
  return CC_SlotHelp.get();
}

// Also frees the windows of the two sister games, so one call releases all three.
void FreeSlotForms() {
  CC_SlotHelp.reset();
  CC_BuyCoinForm.reset();
  CC_SlotForm.reset();
  FreePokeForms();
  FreeExpSlotForms();
}

namespace {

// Null both without a ThingManage and when it has nothing for the slot.
TThing* CarriedThing(int32_t Slot) {
  return ThingManage ? ThingManage->Carried(Slot) : nullptr;
}

// Id 0 hides the slot's item and picture; the item's id shows both again.
void SetItemId(TThing& Thing, uint32_t Id) {
  // The id is stored low byte first: 0x1234 puts 0x34 in byte 0 and 0x12 in byte 1. The picture
  // index is updated along with it, and -1 stands for no picture.
  Thing.Record[0] = uint8_t(Id & 0xFF);
  Thing.Record[1] = uint8_t(Id >> 8 & 0xFF);
  Thing.PicIndex = Id && FItem ? FItem->GetPicture(uint16_t(Id)) : -1;
}

void WireHooks(TFConnect& connect) {
  TSlotHooks& h = SlotHooks;
  // SedMsg takes no body, so the bytes that matter are first copied into the connection's State
  // for these messages. The connection is captured by reference and must outlive the hook.
  h.Send = [&connect](uint8_t family, uint8_t sub, const std::string& body) {
    // Reading past the end of the body gives 0, so a short body never reads out of range.
    const auto byte = [&body](size_t at) { return at < body.size() ? uint8_t(body[at]) : uint8_t(0); };
    if (family == 84 && sub == 4) connect.State.Trade.CoinPackage = byte(0);
    if (family == 88 && sub == 2)
      for (size_t i = 0; i < 3; ++i) connect.State.Game.PokeValues[i] = byte(i);
    if (family == 88 && sub == 3) connect.State.Game.FingerPackage = byte(0);
    if (family == 91 && sub == 2) connect.State.General.ExpSlotGeneral = byte(0);
    connect.SedMsg(family, sub);
  };
  h.Message = [](const std::string& text, uint32_t ms) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(text, int(ms));
  };
  h.RisingNotice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0, 0xFFFFFF);
  };
  h.ChatLine = [](const std::string& text) {
    if (event_seams::Feedback.AddChatLine) event_seams::Feedback.AddChatLine(0, text, 0);
  };
  h.Play = [](const char* file) {
    if (Ogg) Ogg->PlayEffect(file);
  };
  h.PlayerLevel = [] { return Player ? uint32_t(Player->Level) : 0u; };
  h.MinLevel = [] { return FuncsManage ? uint32_t(FuncsManage->FlagWord(35)) : 0u; };
  h.FreeSlots = [] { return ThingManage ? int32_t(ThingManage->FreeSlotCount()) : 0; };
  h.Silver = [] { return Player ? Player->OfficialSilver : 0; };
  h.OwnId = [] { return Player ? uint32_t(Player->Id) : 0u; };
  h.CarriedItem = [](int32_t slot) {
    const TThing* t = CarriedThing(slot);
    // An empty slot gives id 0 and count 0.
    return t ? std::pair<uint32_t, uint32_t>{t->ItemId(), t->Count()} : std::pair<uint32_t, uint32_t>{};
  };
  h.HideCarried = [](int32_t slot) -> uint32_t {
    TThing* t = CarriedThing(slot);
    if (!t) return 0;
    // The id is read before it is wiped, and the caller must keep it: ShowCarried needs it to
    // bring the item back. 0 means that there was nothing to hide.
    const uint32_t id = t->ItemId();
    SetItemId(*t, 0);
    return id;
  };
  h.ShowCarried = [](int32_t slot, uint32_t id) {
    if (TThing* t = CarriedThing(slot)) SetItemId(*t, id);
  };
  h.DrawItem = [](uint32_t id, int32_t x, int32_t y) {
    const int picture = FItem ? FItem->GetPicture(uint16_t(id)) : -1;
    // An id without a picture draws nothing.
    if (picture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(picture, x, y);
  };
  // Bytes 37, 41 and 45 of the feature switches.
  h.Odds = [](int32_t grade) {
    // Each grade takes four bytes, counted from grade 1: 33 + 4 * 1 = 37, grade 2 gives 41 and
    // grade 3 gives 45.
    return FuncsManage ? int32_t(FuncsManage->FlagLong(size_t(33 + 4 * grade))) : 0;
  };
  h.ItemName = [](uint32_t id) { return item_talk::ItemName(uint16_t(id)); };
  h.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  // Byte 32 of the feature switches; before the first switch block the game stays open.
  h.ExpSlotOn = [] { return !FuncsManage || FuncsManage->Flag(32) != 0; };
}

// Lets other windows see the state of the game, and lets the reset to login clear it.
void WireNeighbours() {
  const auto shown = [] { return CC_SlotForm && CC_SlotForm->Visible; };
  // State 3 counts as spinning just while the window is visible; a hidden window does not block
  // the neighbours that ask.
  const auto spinning = [] { return CC_SlotForm && CC_SlotForm->Visible && CC_SlotForm->State == 3; };
  LineSwitchHooks.SlotSpinRunning = spinning;
  item_seams::OwnerHooks.SlotMachineSpinning = spinning;
  bank_seams::Hooks.SlotGameShown = shown;
  equip_form_seams::StateHooks.SlotGameOpen = shown;
  trade_seams::TradeHooks.SlotGameShown = shown;
  mall_seams::MallHooks.SlotGameShown = shown;
  // Answers false when the window has not been built, so the level test then fails.
  mall_seams::MallHooks.SlotLevelOk = [] { return CC_SlotForm && CC_SlotForm->CheckMinLevel(); };
  HandleResetStep(TResetStep::ResetLateWindows, "TCC_SlotForm", [] {
    if (CC_SlotForm) CC_SlotForm->Reset();
  });
}

void WireRoutes(TDispatcher& routes) {
  // Ties a route to a method of the window; the method pointer is copied into the closure, and a
  // reply without a window is dropped.
  const auto bind = [&routes](const char* name, void (TCC_SlotForm::*handler)(std::string_view)) {
    routes.Register(name, [handler](const TRouteCall& call) {
      if (CC_SlotForm) (CC_SlotForm.get()->*handler)(call.Text);
    });
  };
  bind("TCC_SlotForm.RevWheel", &TCC_SlotForm::SetBoard);
  bind("TCC_SlotForm.RevPrize", &TCC_SlotForm::SetResult);
  bind("TCC_SlotForm.RevChangeResult", &TCC_SlotForm::ServerNotice);
  bind("TCC_SlotForm.RevCoinsBought", &TCC_SlotForm::SetCoins);
  bind("TCC_SlotForm.RevBagCheck", &TCC_SlotForm::SetBagRule);
  routes.Register("TCC_SlotForm.ShowWindow", [](const TRouteCall&) {
    if (CC_SlotForm) CC_SlotForm->Show();
  });
}

}  // namespace

// Called once the connection exists, since its routes and State are used. The two sister games are
// wired from here as well, with the same connection.
void WireSlot(TFConnect& connect) {
  WireHooks(connect);
  WireNeighbours();
  WireRoutes(connect.Routes());
  WirePoke(connect);
  WireExpSlot(connect);
}
