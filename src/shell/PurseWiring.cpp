/*
 * Connects the local player's money, bags, titles and collections to the network and to the
 * windows. Incoming messages travel from the route table to a TPlayer method, while the game code
 * asks its questions through hook structures that are filled here with lambdas. The lambdas look
 * up Player, the windows and the tables on each call and answer with 0, false or empty text when
 * these are absent. Drops go the other way: the pending request is copied into the connection's
 * state and then sent.
 */
#include "shell/PurseWiring.h"

#include <string>
#include <string_view>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "items/GdThingManage.h"
#include "items/SM_BankMoneyForm.h"
#include "items/ThingManage.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/CloseHooks.h"
#include "shell/FuncsManage.h"
#include "shell/TimeManage.h"
#include "social/MS_InvitationForm.h"
#include "social/TalkMsgForm.h"
#include "tables/FCollect.h"
#include "tables/FTitleData.h"
#include "trade/CC_CreditTradeForm.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;
namespace ps = purse_seams;

namespace {

// These three are positions in the switch bytes that FuncsManage holds, and SwitchOn reads them.
// Titles and achievements share one position, so they go on and off together.
constexpr size_t kTitlesSwitch = 25;  // titles and achievements
constexpr size_t kCollectionsSwitch = 30;
constexpr size_t kTrashCanSwitch = 9;
// Position and length of the name inside a title record, as handed to ShortString. They have to
// follow the table's layout if that changes.
constexpr uint32_t kTitleNameAt = 2;
constexpr uint32_t kTitleNameLength = 17;

using TPlayerHandler = void (TPlayer::*)(std::string_view);

// Registers a handler that takes the payload. The member pointer is copied into the lambda, but
// the player is looked up per message, so the route survives the player being replaced and ignores
// messages while there is none.
void Route(TDispatcher& routes, const char* name, TPlayerHandler handler) {
  routes.Register(name, [handler](const TRouteCall& call) {
    if (Player) (Player.get()->*handler)(call.Text);
  });
}

// The box, once the loading thread has built it.
TSe_TalkMsgFormPlus* Ready(const std::unique_ptr<TSe_TalkMsgFormPlus>& box) {
  // The flag is tested before the box pointer is touched, because the loading thread may still be
  // assigning it. The acquire order keeps the pointer read from moving ahead of this test.
  if (LoadingActive.load(std::memory_order_acquire)) return nullptr;
  return box.get();
}

// Any nonzero byte counts as on; before FuncsManage exists, everything counts as off.
bool SwitchOn(size_t byte) {
  return FuncsManage && FuncsManage->Flag(byte) != 0;
}

// The table holds the handlers that take the payload text. Handlers without a parameter, and those
// of HumManage, do not fit its member pointer type and are registered one by one after it.
void WireRoutes(TDispatcher& routes) {
  const struct {
    const char* Name;
    TPlayerHandler Handler;
  } rows[] = {
      {"TPlayer.OnQuestList", &TPlayer::OnQuestList},
      {"TPlayer.OnQuestFlags", &TPlayer::OnQuestFlags},
      {"TPlayer.OnMoneyValues", &TPlayer::OnMoneyValues},
      {"TPlayer.OnBankMoney", &TPlayer::OnBankMoney},
      {"TPlayer.RevBuffTimer", &TPlayer::RevBuffTimer},
      {"TPlayer.RevExtraBagUsable", &TPlayer::RevExtraBagUsable},
      {"TPlayer.RevExtraBagReturned", &TPlayer::RevExtraBagReturned},
      {"TPlayer.RevGeneralTimer", &TPlayer::RevGeneralTimer},
      {"TPlayer.RevHornCounts", &TPlayer::RevHornCounts},
      {"TPlayer.RevEscortUses", &TPlayer::RevEscortUses},
      {"TPlayer.RevGroceryUses", &TPlayer::RevGroceryUses},
      {"TPlayer.RevVipValue", &TPlayer::RevVipValue},
      {"TPlayer.RevGeneralExpA", &TPlayer::RevGeneralExpA},
      {"TPlayer.RevGeneralExp", &TPlayer::RevGeneralExp},
      {"TPlayer.RevCreditMoney", &TPlayer::RevCreditMoney},
      {"TPlayer.RevAllyFlag", &TPlayer::RevAllyFlag},
      {"TPlayer.RevExtraBagHeaders", &TPlayer::RevExtraBagHeaders},
      {"TPlayer.RevOwnStallOpen", &TPlayer::RevOwnStallOpen},
      {"TPlayer.RevStallTradeFailed", &TPlayer::RevStallTradeFailed},
      {"TPlayer.RevGeneralItemRefused", &TPlayer::RevGeneralItemRefused},
      {"TPlayer.RevMallBoxes", &TPlayer::RevMallBoxes},
      {"TPlayer.RevMallBoxPlace", &TPlayer::RevMallBoxPlace},
      {"TPlayer.RevMallBoxEmptied", &TPlayer::RevMallBoxEmptied},
      {"TPlayer.RevTrashItems", &TPlayer::RevTrashItems},
      {"TPlayer.RevTrashItem", &TPlayer::RevTrashItem},
      {"TPlayer.RevTrashEmptied", &TPlayer::RevTrashEmptied},
      {"TPlayer.RevCompensation", &TPlayer::RevCompensation},
      {"TPlayer.OnAchievementFlag", &TPlayer::OnAchievementFlag},
      {"TPlayer.OnTitleFlag", &TPlayer::OnTitleFlag},
      {"TPlayer.OnWearTitles", &TPlayer::OnWearTitles},
      {"TPlayer.OnStatValue", &TPlayer::OnStatValue},
      {"TPlayer.AnnounceAchievement", &TPlayer::AnnounceAchievement},
      {"TPlayer.OnAchievementBlock", &TPlayer::OnAchievementBlock},
      {"TPlayer.SetCounterWords", &TPlayer::SetCounterWords},
      {"TPlayer.SetCounterTriple2", &TPlayer::SetCounterTriple2},
      {"TPlayer.SetCounterTriple1", &TPlayer::SetCounterTriple1},
      {"TPlayer.AddTimedTitle", &TPlayer::AddTimedTitle},
      {"TPlayer.OnRoleCounts", &TPlayer::OnRoleCounts},
      {"TPlayer.OnFlagBits", &TPlayer::OnFlagBits},
      {"TPlayer.OnCollectedItems", &TPlayer::OnCollectedItems},
      {"TPlayer.OnPeriodReset", &TPlayer::OnPeriodReset},
  };
  for (const auto& row : rows) Route(routes, row.Name, row.Handler);
  routes.Register("TPlayer.ReplaceObsoleteItems", [](const TRouteCall&) {
    if (Player) Player->ReplaceObsoleteItems();
  });
  routes.Register("TPlayer.OnTakeOffTitles", [](const TRouteCall&) {
    if (Player) Player->OnTakeOffTitles();
  });
  routes.Register("THumManage.RevStallTitles", [](const TRouteCall& call) {
    if (HumManage) HumManage->RevStallTitles(call.Text);
  });
  routes.Register("THumManage.RevStallClosed", [](const TRouteCall& call) {
    if (HumManage) HumManage->RevStallClosed(call.Text);
  });
}

// The drop questions send 23/13 or 23/19 from the pending-drop request; the close question counts
// the trash can.
void WireDrops(TFConnect& connect) {
  ps::BagHooks.GroundItemCount = [] {
    return GdThingManage ? int(GdThingManage->GroundCount) : 0;
  };
  // Holds the connection by reference, so the connection must outlive this hook.
  ps::BagHooks.SendDrop = [&connect](uint8_t sub) {
    // SedMsg gets just the two message numbers, so source, target and slot have to be in the item
    // stage before it is called. PendingDrop must therefore still hold the drop the player
    // confirmed.
    TItemStage& stage = connect.State.Item;
    stage.EquipKind = PendingDrop.Source;
    stage.EquipTarget = PendingDrop.Target;
    stage.EquipSlot = PendingDrop.Slot;
    connect.SedMsg(23, sub);
  };
  CloseHooks.TrashItemCount = [] { return Player ? Player->TrashItemCount() : 0; };
}

// The money replies change the player's own purse.
void WireMoney() {
  auto& p = event_seams::Player;
  // These four return false when there is no player, which the caller sees exactly like an amount
  // the purse refused.
  p.AddMoney = [](int32_t amount) { return Player && Player->AddMoney(amount); };
  p.SubtractMoney = [](int32_t amount) { return Player && Player->SpendMoney(amount); };
  p.AddBankMoney = [](int32_t amount) { return Player && Player->AddBankMoney(amount); };
  p.SubtractBankMoney = [](int32_t amount) { return Player && Player->TakeBankMoney(amount); };
  p.CanShowMoneyNotice = [] { return Player && Player->NoMoneyWindowOpen(); };
  // A window that shows the money keeps the notices off the screen (the NPC interaction window,
  // not built yet, joins these when it is).
  ps::BagHooks.MoneyWindowShown = [] {
    // A window that has not been created counts as hidden. A further money window has to be added
    // to this chain to hold the notices back.
    return (SM_BankMoneyForm && SM_BankMoneyForm->Visible) ||
           (MS_InvitationForm && MS_InvitationForm->Visible) ||
           (CC_CreditTradeForm && CC_CreditTradeForm->Visible);
  };
}

void WireTalk() {
  ps::TalkHooks.Notice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0xFFFFFF, 0);
  };
  ps::TalkHooks.ChatLine = [](int channel, const std::string& text) {
    if (TalkMsgForm) TalkMsgForm->AddChatLine(0, text, channel);
  };
  ps::TalkHooks.Confirm = [](const std::string& text, std::function<void()> ok,
                             std::function<void()> cancel) {
    // When the box is not ready the question is not shown, and this code runs neither ok nor
    // cancel. Callers cannot count on getting an answer.
    if (TSe_TalkMsgFormPlus* box = Ready(DialogBox))
      box->ShowConfirm(text, false, std::move(ok), std::move(cancel), false);
  };
}

void WireTitles() {
  cs::PlayerHooks.TitleRecord = [](int16_t id) {
    // The sign is tested before the cast: an id of -1 would otherwise become 65535 and be looked
    // up as a real title. Record 0 means no title, and TitleName turns it into empty text.
    return FTitleData && id > 0 ? static_cast<uint16_t>(FTitleData->RecordIndex(static_cast<uint16_t>(id)))
                                : uint16_t{0};
  };
  cs::PlayerHooks.TitleName = [](uint16_t record) {
    return FTitleData && record ? FTitleData->Records.ShortString(record, kTitleNameAt, kTitleNameLength)
                                : std::string();
  };
  cs::PlayerHooks.TitleSwitch = [] { return SwitchOn(kTitlesSwitch); };
}

void WireSwitches() {
  // Each switch is read when asked, so a change of the bytes takes effect without wiring again.
  ps::SwitchHooks.AchievementsOn = [] { return SwitchOn(kTitlesSwitch); };
  ps::SwitchHooks.CollectionsOn = [] { return SwitchOn(kCollectionsSwitch); };
  ps::SwitchHooks.TrashCanOn = [] { return SwitchOn(kTrashCanSwitch); };
}

// The collection book's entries by id (the wardrobe's handler takes family 83).
void WireCollections() {
  ps::AchievementHooks.CollectionEntry = [](int32_t id, uint8_t& enabled, uint8_t& kind, uint8_t& completed) {
    // FindIndex takes 16 bits, so the range is checked first: 65537 would be cut to 1 and find the
    // wrong entry. Id 0, negative ids and a missing table give record 0.
    const uint32_t r = FCollect && id >= 1 && id <= 0xFFFF ? FCollect->FindIndex(uint16_t(id)) : 0;
    // On failure the three output values are left untouched, so the caller must check the result
    // before using them.
    if (r == 0) return false;
    enabled = FCollect->Flags(r);
    kind = FCollect->Kind(r);
    completed = FCollect->PartsNeeded(r);
    return true;
  };
}

}  // namespace

// The steps fill separate hooks and routes and do not depend on each other's order.
void WirePurse(TFConnect& connect) {
  WireRoutes(connect.Routes());
  WireDrops(connect);
  WireMoney();
  WireTalk();
  WireTitles();
  WireSwitches();
  WireCollections();
}
