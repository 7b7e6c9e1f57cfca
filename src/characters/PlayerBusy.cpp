// The busy check that refuses an operation with its reason, treasure digging, the quiz question
// asked again, and small queries of the local player.
#include <algorithm>
#include <cstdint>

#include "characters/CharacterSeams.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "map/EventManage.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "widgets/LH_Prompt.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;
namespace qs = quest_seams;

namespace {

constexpr uint8_t kDigPose = 34;
constexpr uint8_t kStandPose = 8;

// Always returns false, so that a check can show its reason and fail in one return statement.
bool Refuse(const char* Utf8, uint32_t Ms) {
  cs::Call(cs::HudHooks.MessageBox, B5(Utf8), Ms);
  return false;
}

bool TimeBarRunning() {
  return ActionTimeBar && ActionTimeBar->Kind != 0;
}

}  // namespace

// The first reason that applies is the one shown, so the order decides which message a player with
// several reasons sees. An open quiz refuses without a message. True means that none of the states
// tested here is active.
bool TPlayer::CheckNotBusy() {
  if (BusyState) return Refuse("正在挖寶藏", 1500);
  if (QuizOpen) return false;
  if (ActionOn) return Refuse("忙碌中，無法進行操作", 2000);
  if (ItemStallOpen || GeneralStallOpen == 1) return Refuse("正在擺攤", 1500);
  if (Gathering) return Refuse("正在採集", 1500);
  // Without the hook the trade window counts as closed.
  if (qs::ActionHooks.TradeWindowShown && qs::ActionHooks.TradeWindowShown())
    return Refuse("交易中，無法進行操作", 1500);
  return true;
}

void TPlayer::StartDigging(uint8_t Slot) {
  // The one time bar serves digging and timed actions alike, so a running bar must not be started
  // over.
  if (TimeBarRunning()) {
    Refuse("忙碌中，無法進行操作", 2000);
    return;
  }
  DigSlot = Slot;
  // From here until FinishDigging, CheckNotBusy refuses with the digging message.
  BusyState = 1;
  StartPose(kDigPose);
  if (ActionTimeBar) ActionTimeBar->Start(3, 2000);
}

void TPlayer::FinishDigging() {
  StartPose(kStandPose);
  BusyState = 0;
  // The slot remembered by StartDigging is handed on only now, when the digging is over.
  qs::Call(qs::ActionHooks.SetPendingUse, DigSlot);
}

void TPlayer::AskQuizAgain() {
  QuizAskAgain = 1;
}

// Lifts the silent refusal that QuizOpen causes in CheckNotBusy.
void TPlayer::QuizSolved() {
  QuizOpen = 0;
}

void TPlayer::ShowPendingQuiz() {
  if (!QuizAskAgain) return;
  // Clearing the request first means that one AskQuizAgain brings the question up at most once.
  QuizAskAgain = 0;
  if (!DialogBox) return;
  DialogBox->ShowChoiceEx(QuizQuestion[0], QuizQuestion[1], qs::ActionHooks.QuizSelect,
                          qs::ActionHooks.QuizClose, false, false);
}

void TPlayer::ShowStoredNotice(const std::string& Text) {
  if (Text.empty()) return;
  cs::Call(cs::HudHooks.MessageBox, Text, 60000u);
  cs::Call(cs::WorldPlayerHooks.AddChatLine, 0, Text, uint8_t{0});
}

void TPlayer::ShowProfessionTip() {
  if (qs::ActionHooks.LineSwitchBusy && qs::ActionHooks.LineSwitchBusy()) return;
  // The tip is for players from level 12 without a profession who neither hold quest 10162 nor
  // have finished it.
  if (Level < 12 || Profession != 0) return;
  if (FindQuestSlot(10162) || QuestDone(10162)) return;
  if (PromptWindow) PromptWindow->ShowTablePrompt(12, 3);
}

void TPlayer::ShowSixAttrResetPrompt() {
  constexpr uint16_t kResetMap = 12002, kResetQuest = 10162;
  constexpr int32_t kResetNpc = 10118;
  // The prompt needs a running event of trigger kind 1 on map 12002, started at NPC 10118, and
  // quest 10162 in one of four states. Any other case leaves silently.
  if (!EventManage || !EventManage->EventRunning || EventManage->TriggerKind != 1 || MapNo != kResetMap)
    return;
  const TMapNpc* npc = MapNpcFigures ? MapNpcFigures->At(EventManage->CurrentNpc) : nullptr;
  if (!npc || npc->Id != kResetNpc) return;
  const int slot = FindQuestSlot(kResetQuest);
  if (slot == 0) return;
  const uint8_t state = QuestState(QuestSlots[size_t(slot)]);
  if (state != 4 && state != 16 && state != 24 && state != 36) return;
  if (PromptWindow) {
    PromptWindow->ShowPrompt("", B5("六圍點數已重置，請開啟個人資訊介面，便可重新設定六圍"), 0, 0, 0, 0);
    // Centres the prompt vertically: a height of 200 on a screen of 600 gives 200. The cast to a
    // signed number lets a prompt taller than the screen get a negative position instead of a huge
    // one.
    PromptWindow->SetPosition(ScreenX + 40, (int32_t(ScreenHeight) - PromptWindow->Height) / 2);
  }
  quest_seams::Call(quest_seams::WindowHooks.MarkSystemBar, std::string("狀態[CTRL+A]"));
}

bool TPlayer::HasPointCurrency(uint16_t ItemId, int32_t Amount) const {
  return FItem && FItem->ValueItemKind(ItemId) == 2 && Gold >= Amount;
}

// Value item kind 1 is paid from OfficialSilver and kind 2 from Gold; ordinary items give 0.
int32_t TPlayer::CurrencyAmountFor(uint16_t ItemId) const {
  const uint8_t kind = FItem ? FItem->ValueItemKind(ItemId) : 0;
  return kind == 1 ? OfficialSilver : kind == 2 ? Gold : 0;
}

int32_t TPlayer::HornCount() const {
  return int32_t(WelfareHorns) + int32_t(Horns);
}

int32_t TPlayer::ExpiryDaysLeft() const {
  const double now = qs::ActionHooks.ServerNow ? qs::ActionHooks.ServerNow() : cs::Now();
  // Written as a negated comparison so that a date that is not a number also counts as expired.
  if (!(ExpiryDate >= now)) return 0;
  // A started day counts in full: 2.5 days left give 3, and expiry at this very moment gives 1.
  // The cap at INT32_MAX - 1 keeps the added 1 from overflowing.
  return static_cast<int32_t>(std::min<int64_t>(rtl::Floor(ExpiryDate - now), INT32_MAX - 1)) + 1;
}

uint16_t TPlayer::FirstActiveBuffItem() const {
  // If several slots hold a buff of kind 2, the lowest slot wins.
  for (size_t i = 1; i <= 5; ++i)
    if (BuffSlots[i].Kind == 2) return BuffSlots[i].Id;
  return 0;
}

void TPlayer::SendEnterGameNotice() {
  cs::Call(cs::WorldHooks.SendMessage, uint8_t{23}, uint8_t{89});
}
