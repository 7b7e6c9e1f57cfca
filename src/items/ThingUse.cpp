// Item use: the ordered checks of a double-clicked carried item, its questions and the use request.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/Thing.h"
#include "items/ThingManage.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/TextDataManager.h"
#include "widgets/CY_ThrowThingNumMenu.h"

namespace is = item_seams;
namespace tk = item_talk;
using is::TUseFact;
using is::TUseWindow;

namespace {

// The one item that a retired general accepts; UseItem also refuses it to the player and to
// generals who are not retired.
constexpr uint16_t kRetiredItem = 24023;
// Allow-list that UseItem searches linearly, so order does not matter. A class added here passes
// UseChecksByClass through its default case unless it gets a case of its own, and only class 38
// goes on to the per-type checks.
constexpr uint8_t kUsableClasses[] = {17, 18, 19, 38, 48, 49, 52, 54, 65, 66, 75, 76, 77, 79, 80};

// Shorthand for the game-state queries. Every answer is an int64_t, so the sums and differences
// built on it below are signed 64-bit and may go negative.
int64_t F(TUseFact f, int64_t a = 0, int64_t b = 0) {
  return is::Fact(f, a, b);
}

// Returns false so that a check can show its reason and refuse in one statement; UseItem casts the
// result to void because it returns nothing.
bool Stop(const char* notice) {
  tk::Notice(notice);
  return false;
}

bool StopBox(const char* text, uint32_t ms) {
  tk::Box(text, ms);
  return false;
}

// Without the text table no box appears, but the use is still refused.
bool StopBoxText(int64_t id, uint32_t ms) {
  if (TextData) tk::BoxB5(TextData->GetText(id), ms);
  return false;
}

// Gives null for 0, which stands for the player, and for numbers outside 1 to 4. A null result in
// the checks below therefore usually means that the item is aimed at the player, and each case
// decides whether that passes or stops.
TFollowNpc* GeneralAt(int Number) {
  return Player && Number >= 1 && Number <= 4 ? Player->General(Number) : nullptr;
}

// The unbinding countdown runs until the tick count reaches its end.
bool UnbindCountdownRuns(const TFollowNpc& G) {
  // At the exact end tick the comparison is already false, so the countdown counts as over.
  return double(character_seams::Ticks()) < G.UnbindAt;
}

void HideQuantityDialog() {
  if (CY_ThrowThingNumMenu && CY_ThrowThingNumMenu->Visible) CY_ThrowThingNumMenu->Hide();
}

// The daily-limit, mission-in-log and full-log checks of a mission trigger; false stops.
bool MissionChecks(uint32_t Mark) {
  // The first failing test shows its box and hides the later ones. Note the polarity: the first
  // three facts refuse when set, the last one refuses when it is zero.
  if (F(TUseFact::MarkDailyFull, Mark)) return StopBox("每日可接次數已達上限！", 3000);
  if (F(TUseFact::MissionInLog, Mark)) return StopBox("您身上已有該任務！", 3000);
  if (F(TUseFact::MissionDone, Mark)) return StopBox("您已完成該任務！", 3000);
  if (!F(TUseFact::LogHasRoom, Mark))
    return StopBox("您身上的任務已滿，請先刪除或完成一些任務再使用此道具。", 3000);
  return true;
}

}  // namespace

// Runs the checks from general to specific and stops at the first refusal: class list, scene,
// target, then UseChecksByClass, UseChecksByType for class 38, and FinalUseChecks. What survives
// is staged and then either sent at once or held until ConfirmUse. A check that returns false has
// either told the player why, handed over to a window, or stopped silently.
void TThingManage::UseItem(int Slot, int Count, int TeamPos, int Extra) {
  const TThing* t = Carried(Slot);
  if (!t || t->Count() == 0 || !FItem) return;
  const int general = Player->FindGeneralByOrder(TeamPos);
  // Must be set before the check methods run, since they take the target from this field and not
  // from a parameter. It keeps the new value even when the use is refused.
  UseGeneral = uint8_t(general);
  const uint16_t id = t->ItemId();
  const uint8_t cls = FItem->ItemClass(id);
  if (std::find(std::begin(kUsableClasses), std::end(kUsableClasses), cls) == std::end(kUsableClasses))
    return void(Stop("此物品無法食用"));
  // Scene flag 0x02 bars all usable items; flag 0x04 is tested later and bars class 19 alone.
  if (FSceneSet && FSceneSet->HasUseFlags(Player->SceneNumber, 0x02)) return void(Stop("該物禁止在此使用"));
  if (F(TUseFact::MarchingTent)) return void(StopBox("正在使用行軍帳中", 3000));
  const uint8_t flags = FItem->RestrictFlags(id);
  const uint16_t level = FItem->RequiredLevel(id);
  if (general == 0) {
    // Either bit of the mask is enough: 0x88 bars the player, 0x44 further down bars generals.
    // Flags of 0x08 stop the player but leave a general free to use the item.
    if (flags & 0x88) return void(Stop("此人無法使用!"));
    if (Player->Level < level) return void(Stop("等級不足,無法使用"));
    const uint8_t sex = FItem->SexRestriction(id);
    const int64_t mine = F(TUseFact::SexValue);
    // Only 1 and 2 restrict an item. While transformed the player's value is 0 and matches
    // neither, so every restricted item is refused. Otherwise a mismatch leaves just the other
    // sex, which is why the notice can be picked from the player's own value: item 2 with player 1
    // gives the women-only text.
    if ((sex == 1 || sex == 2) && sex != mine) {
      if (mine == 0) tk::Notice("變身中,該裝備暫無法裝備");
      if (mine == 1) tk::Notice("只限女生使用");
      if (mine == 2) tk::Notice("只限男生使用");
      return;
    }
    if (id == kRetiredItem) return void(StopBox("下野武將專用道具", 1200));
  } else {
    const TFollowNpc* g = GeneralAt(general);
    // A nonzero position without a general behind it ends the use without a message.
    if (!g) return;
    if (F(TUseFact::GeneralInTrade, general)) return void(Stop("該武將為確認交易狀態,不可使用物品"));
    if (g->OnStall) return void(Stop("擺攤武將，不可使用物品！"));
    if (flags & 0x44) return void(Stop("武將無法使用"));
    if (g->Level < level) return void(Stop("等級不足,無法使用"));
    // These two lines work as a pair: the special item needs a retired general, and a retired
    // general takes nothing else.
    if (id == kRetiredItem && !g->Retired) return void(StopBox("下野武將專用道具", 1200));
    if (id != kRetiredItem && g->Retired) return void(StopBox("武將已下野", 1200));
  }
  // Set by UseChecksByType or FinalUseChecks when the player has to agree before the request goes
  // out.
  bool ask = false;
  if (!UseChecksByClass(cls, id, Slot, Count, TeamPos, ask)) return;
  if (cls == 38 && !UseChecksByType(id, Slot, Count, Extra, ask)) return;
  if (!FinalUseChecks(id, ask)) return;
  if (CountItem(id) <= 1) is::Open(TUseWindow::HideLuckyBagList, id);
  UseSlot = uint8_t(Slot);
  // Clamped before narrowing to a byte, so 300 becomes 255 and -1 becomes 0; a bare cast would
  // turn 300 into 44.
  UseCount = uint8_t(std::clamp(Count, 0, 255));
  UseExtra = uint8_t(Extra);
  // Staging comes before both paths, because ConfirmUse later sends without setting any of these
  // fields again.
  Stage();
  if (!ask) {
    Send(15);
    is::Open(TUseWindow::NoteUsedItem, id);
    return;
  }
  const uint8_t type = FItem->UseType(id);
  std::string text;
  if (type == 13) {
    text = tk::B5Text("將取消目前所使用的變身狀態與附加能力，確定使用?");
  } else if (type == 56 || type == 68) {
    // The mission mark sits in a different table field for each type: 56 keeps it in the use
    // value, 68 in the second value. UseChecksByType reads the same fields, so both places must
    // change together. Without the name hook the question shows an empty name.
    const uint32_t mark = type == 56 ? FItem->UseValue(id) : FItem->SecondValue(id);
    text = tk::Format("您確定要觸發 %s 任務？", is::OwnerHooks.MarkName ? is::OwnerHooks.MarkName(mark) : "");
  } else if (type == 70) {
    text = tk::FormatNumber(
        "使用後可成為%d天VIP特權用戶，最多可纍積90天，每日24：00自動扣減一天VIP天數，你確定現在使用嗎？",
        FItem->UseValue(id));
  } else {
    text = tk::B5Text("確定使用此物品?");
  }
  // Both callbacks capture this, so the manager must still exist when the player answers.
  tk::Confirm(
      text, [this] { ConfirmUse(); }, [this] { CancelUse(); });
}

// Repeats none of the checks and sends what was staged before the question, so Stage() has to run
// before a Confirm that leads here.
void TThingManage::ConfirmUse() {
  Send(15);
  HideQuantityDialog();
}

// Stages a use without any check and without sending it. The casts keep only the low eight bits,
// so callers must pass values from 0 to 255; a count of 256 would be staged as 0.
void TThingManage::StageUse(int Slot, int Count, int General, int Extra) {
  UseSlot = uint8_t(Slot);
  UseCount = uint8_t(Count);
  UseGeneral = uint8_t(General);
  UseExtra = uint8_t(Extra);
  Stage();
}

// Sends nothing and leaves the staged fields as they are; the next use overwrites them.
void TThingManage::CancelUse() {
  HideQuantityDialog();
}

// True lets UseItem carry on, false ends the use here, also when a window has taken over. The
// target comes from UseGeneral, which UseItem sets first. The unnamed parameters play no part in
// the class checks.
bool TThingManage::UseChecksByClass(uint8_t Class, uint16_t Id, int Slot, int, int TeamPos, bool&) {
  const int general = UseGeneral;
  switch (Class) {
    case 19: {
      if (FSceneSet && FSceneSet->HasUseFlags(Player->SceneNumber, 0x04)) return Stop("該物禁止在此使用");
      const uint32_t city = FItem->UseValue(Id);
      // Only subclass 2 names a city in its use value, and a city of 0 skips the visited test.
      if (FItem->ItemSubClass(Id) == 2 && city != 0 && !F(TUseFact::CityVisited, city))
        return StopBox("尚未去過該城市", 1500);
      return true;
    }
    case 38:
      // Subclasses 32 and 77 are handled by their own windows, so they never reach the per-type
      // checks.
      if (FItem->ItemSubClass(Id) == 32) {
        is::Open(TUseWindow::DailyCountReset);
        return false;
      }
      if (FItem->ItemSubClass(Id) == 77) {
        is::Open(TUseWindow::ItemSelection, Id);
        return false;
      }
      return true;
    case 48:
      if (Player->TransformId != 0) return StopBox("變身中不可進行變身", 2000);
      if (F(TUseFact::Riding)) return Stop("騎乘時不可使用!");
      if (F(TUseFact::MagicBeanInUse)) return Stop("魔豆正在使用中");
      // Runs only once the three refusals above have passed, so a refused item does not change the
      // player's action.
      if (Player->Posing) Player->SetAction(8);
      return true;
    case 49:
      if (const TFollowNpc* g = GeneralAt(general); g && g->Loyalty == 100)
        return Stop("武將忠誠度到達上限！");
      return true;
    case 76:
      is::Open(TUseWindow::CardFlip, Id);
      return false;
    case 77:
      if (F(TUseFact::FightSoulRoom)) return true;
      return StopBoxText(9386, 2000);
    case 80: {
      if (FItem->CountedUseMarker(Id) == 0) return false;
      const uint32_t counter = FItem->UseValue(Id);
      if (!F(TUseFact::RoleCountValid, counter)) return false;
      if (TeamPos != 0 && !F(TUseFact::GeneralOut)) return StopBox("沒有出戰武將無法使用道具", 2000);
      // The table stores the amount with an offset of 100, so it can also lower the counter. With
      // a counter of 5, an amount of 130 gives 5 + 130 - 100 = 35, and an amount of 98 gives 3.
      // The accept test sees this resulting total, not the change.
      const int64_t total = F(TUseFact::RoleCounter, counter) + FItem->CountedUseAmount(Id) - 100;
      if (F(TUseFact::RoleCountAccepts, counter, total)) return true;
      return StopBoxText(4606, 2000);
    }
    default:
      (void)Slot;
      return true;
  }
}

// Reached only for class 38. The three table values mean something different for each use type,
// such as a limit, a skill id, a duration or a mission mark, so read them through the case that
// uses them. True and false work as in UseChecksByClass.
bool TThingManage::UseChecksByType(uint16_t Id, int Slot, int Count, int Extra, bool& Ask) {
  const int general = UseGeneral;
  const TFollowNpc* g = GeneralAt(general);
  const uint32_t value = FItem->UseValue(Id);
  const uint32_t second = FItem->SecondValue(Id);
  const uint16_t third = FItem->ThirdValue(Id);
  const uint8_t sub = FItem->ItemSubClass(Id);
  switch (FItem->UseType(Id)) {
    case 1:
      return F(TUseFact::ScrollAllowed, FItem->ScrollParam(Id), value) != 0;
    case 2:
      // For these subclasses a missing hook counts as a refusal; other subclasses skip the
      // capacity test.
      if (sub == 1 || sub == 2 || sub == 5 || sub == 8 || sub == 9)
        return is::OwnerHooks.CapacityAllows && is::OwnerHooks.CapacityAllows(sub, Slot);
      return true;
    case 4: {
      const int64_t running = F(TUseFact::FortuneEffect);
      // A running effect may only be extended by an item with the same effect number and a nonzero
      // second value.
      if (running != 0 && (running != FItem->EffectNumber(Id) || second == 0))
        return Stop("請等福神時間結束後再使用");
      const int64_t hours = F(TUseFact::FortuneHoursLeft);
      // The total must stay below 100 hours: 79 left plus 20 gives 99 * 60 = 5940 and passes, 80
      // plus 20 gives 6000 and is refused. With less than an hour left the cap is not tested.
      if (running != 0 && hours >= 1 && (hours + third) * 60 >= 6000) {
        tk::NoticeB5(tk::FormatNumber("福神剩餘時間超過最大值(%d小時)", 100));
        return false;
      }
      return true;
    }
    case 5:
      return F(TUseFact::Fatigue) == 0 ? Stop("疲勞度已經完全消除了") : true;
    case 6:
      return F(TUseFact::VoucherInUse) ? StopBox("你目前已經在使用經驗值獎勵券了", 1200) : true;
    case 8:
      if (!g) return true;
      if (F(TUseFact::GeneralExpOpen)) return StopBox("經驗拉拉中，無法使用", 2000);
      if (g->Level >= Player->Level) return StopBox("此武將等級超過玩家不可使用", 2000);
      // Compares the experience the general can still take with what the item gives. If the
      // player's level total is 10000 and the general has 9500, an item worth 500 passes and one
      // worth 501 is refused.
      if (F(TUseFact::LevelTotalExp, Player->Level) - g->Experience < int64_t(value))
        return StopBox("使用後此武將等級會超過玩家不可使用", 2000);
      return true;
    case 16: {
      const int64_t held = F(TUseFact::LicenceLevel);
      // A held level of 0 does not block; otherwise only an item of the same level may add time.
      if (held != 0 && held != value) return Stop("不同等級的許可證時間不可累計");
      // An end date that far ahead means a licence is held, whether or not its level is known.
      if (F(TUseFact::LicenceDaysLeft) > 150) return Stop("許可證有效時間達到上限");
      return true;
    }
    case 17:
    case 42:
    case 45:
      if (Player->PresentGeneralCount() > 0) {
        is::Open(TUseWindow::GeneralUpgrade, general, Slot);
        return false;
      }
      return StopBox("您沒有帶武將", 1000);
    case 18: {
      // The second value is the required skill and the third its minimum level; a level of 0 means
      // that the skill is not learned and gets its own message.
      const int64_t skill = F(TUseFact::RidingSkillLevel, second);
      if (skill == 0) {
        const std::string name = is::OwnerHooks.SkillName ? is::OwnerHooks.SkillName(uint16_t(second)) : "";
        tk::NoticeB5(tk::Format("你必需學會 %s", name));
        return false;
      }
      if (skill < third) {
        const std::string name = is::OwnerHooks.SkillName ? is::OwnerHooks.SkillName(uint16_t(second)) : "";
        tk::NoticeB5(tk::FormatNumberName("%s 等級要 %d 級,才可以使用", third, name));
        return false;
      }
      if (F(TUseFact::SceneForbidsMount)) return Stop("該物禁止在此使用");
      if (F(TUseFact::SexValue) == 0) return Stop("變身時不能騎乘");
      if (F(TUseFact::Gathering)) return Stop("正在採集");
      if (!F(TUseFact::NotBusy)) return false;
      if (const TThing* t = Carried(Slot); t && (t->Record[26] & 1)) tk::Notice("物品異常，請連絡客服！");
      if (!F(TUseFact::Riding)) return true;
      // 0: the ridden mount's slot is not known, and the server decides.
      const int64_t ridden = F(TUseFact::RiddenSlot);
      if (ridden == 0 || ridden == Slot) return true;
      return Stop("請先解除騎乘狀態再更換座騎");
    }
    case 19: {
      const int free = FreeSlotCount();
      // The bag needs as many free slots as it reports: 3 needed with 2 free is refused, 3 free
      // passes. A full inventory is refused whatever the bag needs.
      if (free == 0 || F(TUseFact::LuckyBagSlots, Id) > free) return Stop("請先清出空間,才可換取禮物");
      return true;
    }
    case 20:
      is::Open(TUseWindow::SkillForgetting, Slot);
      return false;
    case 21:
    case 22:
      if (g && !F(TUseFact::GeneralSupreme, general)) return Stop("極品武將才可使用");
      return true;
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
      if (general == 0) is::Open(TUseWindow::HairDye, Slot);
      return false;
    case 28:
      is::Open(TUseWindow::FlyingScroll, Slot);
      return false;
    case 31:
      // The value is checked against 16 bits before the cast, since 65537 would otherwise be
      // looked up as 1. Record index 0 means that the table has no such entry.
      if (!FNpc || value == 0 || value > 0xFFFF || FNpc->RecordIndex(uint16_t(value)) == 0) return false;
      if (!F(TUseFact::GeneralRoom)) return Stop("身上已無武將空間");
      if (F(TUseFact::HasGeneralNpc, value)) return Stop("玩家已有該武將");
      if (F(TUseFact::InnKeepsNpc, value)) return Stop("在客棧已經有一位相同的武將");
      return true;
    case 33:
      // Widened to 64 bits before multiplying, so a large count cannot overflow. The limit itself
      // is allowed: 100 * 50 on a counter of 0 gives 5000 and passes, on a counter of 1 it is
      // refused. Types 59 and 61 follow the same pattern with 1000.
      return int64_t(value) * Count + F(TUseFact::UseCounter1) > 5000 ? Stop("已超過使用上限") : true;
    case 36:
      return F(TUseFact::BankDaysLeft) >= 180 ? StopBox("隨身錢莊可用期限已達上限", 10000) : true;
    case 37:
      return g && F(TUseFact::GeneralSupreme, general) ? StopBox("極品武將無法使用脫胎換骨丸", 1200) : true;
    case 38:
      is::Open(TUseWindow::Birthplace, Slot);
      return true;
    case 39:
      is::Open(TUseWindow::ElementChange, Slot);
      return false;
    case 40:
      return F(TUseFact::SkillsLearned) >= 100 ? StopBox("己達可學技能上限", 1500) : true;
    case 43:
      if (sub == 33) {
        is::Open(TUseWindow::Friendship, Id);
        return false;
      }
      return true;
    case 44:
      if (!g) return false;
      if (g->GeneralState == 0) return Stop("任務Npc無法使用該物品");
      if (g->MaxVitality >= 3000) return Stop("己達最大上限");
      return true;
    case 46: {
      // The item's effect number is the buff item whose id a kind-1 effect slot keeps.
      const uint16_t effect = FItem->EffectNumber(Id);
      const int64_t minutes = F(TUseFact::EffectSlotKind1, effect);
      // Negative minutes mean that the effect is not running, so it needs a free slot and no
      // active effect of its group. A running effect is extended instead and only has to respect
      // the cap: 10000 + 80 passes, 10000 + 81 does not.
      if (minutes < 0 && !F(TUseFact::EffectSlotFree)) return StopBox("己達最大上限", 1200);
      if (minutes >= 0 && minutes + third > 10080) return StopBox("已達上限時間", 1200);
      if (minutes < 0 && F(TUseFact::EffectGroupActive, effect)) return StopBox("同類型效果不能使用", 1200);
      return true;
    }
    case 50:
      // This type asks its own questions, so it stages the use itself and returns false on every
      // path. That keeps UseItem from staging and sending as well; only ConfirmUse sends the
      // request.
      UseSlot = uint8_t(Slot);
      UseCount = uint8_t(std::clamp(Count, 0, 255));
      UseExtra = uint8_t(Extra);
      if (!g) return false;
      Stage();
      // State 0 asks for a first binding, state 1 during the countdown asks whether to bind again,
      // and state 1 without a countdown is already bound.
      if (g->BindState == 0)
        tk::Confirm(
            tk::B5Text("綁定後武將全屬性加三，不能交易、擺攤。解除綁定需使用武將解印章，解除綁定需要三天的時"
                       "間。確定要繼續?"),
            [this] { ConfirmUse(); }, [this] { CancelUse(); });
      else if (g->BindState == 1 && UnbindCountdownRuns(*g))
        tk::Confirm(
            tk::B5Text("此武將正在解除綁定倒數中，你確定要綁定此武將?"), [this] { ConfirmUse(); },
            [this] { CancelUse(); });
      else if (g->BindState == 1)
        tk::Box("該武將已被綁定", 1200);
      else
        tk::Box("無法使用該功能", 1200);
      return false;
    case 51:
      if (!g) return false;
      if (g->BindState == 0) return StopBox("該武將未被綁定", 1200);
      if (g->BindState != 1) return StopBox("無法解除綁定", 1200);
      if (UnbindCountdownRuns(*g)) return StopBox("武將解除綁定中", 1200);
      // Both ends of the level range are allowed: for 20 to 40, a general of level 40 passes and
      // one of level 41 is refused.
      if (g->Level < value || g->Level > second)
        return StopBox("你使用的解綁道具不符合等級，請重新選擇", 1200);
      // As with type 50, the request is staged here and leaves through ConfirmUse, so false is
      // returned even though the use may still go ahead.
      UseSlot = uint8_t(Slot);
      UseCount = uint8_t(std::clamp(Count, 0, 255));
      UseExtra = uint8_t(Extra);
      Stage();
      tk::Confirm(
          tk::B5Text("解除綁定需三天的時間。確定要繼續?"), [this] { ConfirmUse(); }, [this] { CancelUse(); });
      return false;
    case 54: {
      const int free = FreeSlotCount();
      if (free == 0 || F(TUseFact::LuckyBagSlots, Id) > free) return Stop("請先清出空間,才可換取禮物");
      // Slot 0 means not found: the bag opens only if the item named by its use value is also
      // carried.
      if (FindItemSlot(uint16_t(value), false, 0) != 0) return true;
      tk::NoticeB5(tk::Format("開啟此福袋需要 %s！", tk::ItemName(uint16_t(value))));
      return false;
    }
    case 55: {
      const int64_t state = F(TUseFact::CoupleState);
      if (state != 1 && state != 2) return StopBox("您無法使用此物品", 3000);
      return F(TUseFact::Intimacy) >= 255 ? StopBox("親密值已達上限", 3000) : true;
    }
    case 56:
      if (!F(TUseFact::MarkKnown, value)) return false;
      if (!MissionChecks(value)) return false;
      // UseItem turns this into a question that names the mission.
      Ask = true;
      return true;
    case 59:
      return int64_t(value) * Count + F(TUseFact::UseCounter2) > 1000 ? Stop("已超過使用上限") : true;
    case 61:
      return int64_t(value) * Count + F(TUseFact::UseCounter3) > 1000 ? Stop("已超過使用上限") : true;
    case 62: {
      const int64_t hours = F(TUseFact::AutoPlayHoursLeft);
      // Same form as the type 4 cap, with 48 hours: 23 left plus 24 passes, 24 plus 24 reaches
      // 2880 and is refused.
      if (hours >= 1 && (hours + third) * 60 >= 2880) {
        tk::NoticeB5(tk::FormatNumber("rur剩餘時間超過最大值(%d小時)", 48));
        return false;
      }
      return true;
    }
    case 63:
      return Player->Gold >= TPlayer::kMoneyCap ? StopBox("請確認擁有足夠的金錢儲放空間", 1200) : true;
    case 68:
      if (sub != 48 || !F(TUseFact::MarkKnown, second)) return false;
      // The use value picks the step: 1 accepts the mission after a question, 2 starts the
      // digging. Step 2 always returns false, because the window does the work and no use request
      // follows from here.
      if (value == 1) {
        if (!MissionChecks(second)) return false;
        if (FirstFreeSlot() == 0) return StopBox("請先清出空間,才可換取挖寶道具", 3000);
        Ask = true;
        return true;
      }
      if (value == 2) {
        if (F(TUseFact::EventBusy)) return false;
        if (!F(TUseFact::NotBusy) || F(TUseFact::TeamMember)) return false;
        if (F(TUseFact::Riding)) return StopBox("騎乘時不可使用!", 3000);
        if (FirstFreeSlot() == 0) return StopBox("你的物品欄已滿，無法進行挖寶！", 3000);
        if (F(TUseFact::MissionInLog, second) && F(TUseFact::MarkDigPlace, second))
          is::Open(TUseWindow::StartDigging, Slot);
        return false;
      }
      return true;
    case 70:
      // Exactly 90 days is allowed: 60 + 30 passes, 61 + 30 is refused.
      if (F(TUseFact::VipDays) + value > 90) return Stop("使用後你的VIP特權天數會超過90天，暫時無法使用");
      return true;
    case 71:
      if (!F(TUseFact::AutoPlaySwitch)) return Stop("目前禁止此功能");
      if (!F(TUseFact::BoxMissionDone)) return Stop("請您先去完成製作rur任務再使用本卡");
      if (F(TUseFact::AutoPlayCardDays) > 3) return Stop("您已經使用本卡，請於到期前三日再使用本卡");
      is::Open(TUseWindow::ActivateAutoPlayCard);
      return true;
    case 74:
      if (!F(TUseFact::FiveCoinSwitch)) return Stop("五株功能暫未開放");
      if (value + F(TUseFact::FiveCoins) > 9999) return Stop("五株超過上限");
      return true;
    case 75:
      if (!F(TUseFact::FiveCoinSwitch)) return Stop("五株功能暫未開放");
      if (F(TUseFact::FiveCoins) == 9999) return Stop("五株超過上限");
      return true;
    case 82:
      if (F(TUseFact::EventBusy)) return false;
      return Player->MapNo == 54001 ? Stop("此地禁止使用") : true;
    case 91:
      if (F(TUseFact::MagicBeanInUse)) return Stop("魔豆正在使用中");
      if (F(TUseFact::StallOpen) || F(TUseFact::Riding)) return Stop("此狀態不可使用魔豆");
      // Integer division matches the whole block of maps from 59000 to 59999.
      if (Player->MapNo / 1000 == 59) return Stop("此地禁止使用");
      return true;
    default:
      return true;
  }
}

// Runs last and for every usable class, so its use-type cases also apply to items that skipped
// UseChecksByType. It can still set Ask, which earlier checks may have set already.
bool TThingManage::FinalUseChecks(uint16_t Id, bool& Ask) {
  const int general = UseGeneral;
  const TFollowNpc* g = GeneralAt(general);
  if (g && g->GeneralState == 0) return Stop("任務Npc無法使用該物品");
  if (FItem->ItemClass(Id) == 17 && FItem->ItemSubClass(Id) == 2) {
    // Feeding needs a general as target; aimed at the player it stops without a message.
    if (!g) return false;
    if (!F(TUseFact::GeneralFeedReady, general)) return Stop("該武將的進食時間未到");
  }
  const uint32_t value = FItem->UseValue(Id);
  switch (FItem->UseType(Id)) {
    case 15:
      if (!g) return false;
      if (g->Vitality == g->MaxVitality) return Stop("該武將的活力已全滿");
      return true;
    case 13: {
      const int64_t effect = F(TUseFact::TransformEffect);
      // Asks only if a different transformation effect would be replaced; using the same effect
      // again goes through without a question.
      if (Player->TransformId != 0 && effect != 0 && effect != FItem->EffectNumber(Id)) Ask = true;
      return true;
    }
    case 22:
    case 70:
      Ask = true;
      return true;
    case 47: {
      const int64_t size = F(TUseFact::CabinetSlots);
      if (size >= 125) return StopBox("置物櫃格數己經最大", 1200);
      // The item must fit completely into the slots not yet opened: with 120 open, a value of 5
      // passes and 6 is refused. The stable check below does the same with 25.
      if (125 - size < int64_t(value)) return StopBox("未開啟格數不足", 1200);
      return true;
    }
    case 48: {
      const int64_t usable = F(TUseFact::StableSlots);
      if (usable == 25) return StopBox("馬廄格數己經最大", 1200);
      if (25 - usable < int64_t(value)) return StopBox("未開啟格數不足", 1200);
      return true;
    }
    case 57:
      if (F(TUseFact::TeamMember)) return StopBox("組隊時,隊員無法使用該物品", 1200);
      if (F(TUseFact::Navigating)) return StopBox("導航中無法使用", 3000);
      return true;
    case 60:
      // Compares the item's value with the room left under the cap; an amount that fills it
      // exactly is accepted.
      return TPlayer::kMoneyCap - Player->Gold < int64_t(value) ? StopBox("金錢容量不足..", 1200) : true;
    case 69:
      return g && F(TUseFact::GeneralSkillsFull, general) ? StopBox("巳沒有技能可以領悟", 1200) : true;
    default:
      return true;
  }
}
