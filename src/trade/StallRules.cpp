/*
 * Answers what a stall window has to know before it opens: how many places it offers and whether
 * something forbids it. A refusal check returns true to mean stop, so a caller can chain the
 * checks and quit at the first true. Nothing is stored here: the answers come from the global
 * player, the tables and the trade hooks at the moment of the call.
 */
#include "trade/StallRules.h"

#include <algorithm>

#include "army/CityManage.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "runtime/RunTime.h"
#include "tables/FNameTaboo.h"
#include "tables/FSceneSet.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"

namespace tk = item_talk;
namespace ts = trade_seams;

namespace stall_rules {

namespace {

constexpr size_t kNameLimit = 15;
constexpr uint16_t kMarketScene = 12180, kArenaScene = 54001;
constexpr int32_t kMaxPrice = 9999999;

// The constant true lets a check show its reason and refuse in one return statement.
bool Stop(const char* Utf8) {
  tk::Notice(Utf8);
  return true;
}

bool InStallArea() {
  // With no hook set, everywhere counts as stall area.
  return !ts::TradeHooks.InStallArea || ts::TradeHooks.InStallArea();
}

}  // namespace

int GoodsCapacity() {
  const int count = Player ? Player->StallPlaceCount : 0;
  // A count of 0 gives 4, 10 gives 10 and 20 is cut to 16.
  return count == 0 ? 4 : std::min(count, kMaxGoods);
}

int GeneralCapacity() {
  const int groups = Player ? Player->StallPlaceCount >> 2 : 0;
  // A count of 3 shifts to 0 and is raised to 1; 20 shifts to 5 and is cut to 4.
  return std::clamp(groups, 1, kMaxGenerals);
}

bool PlaceRefused(TStallKind Kind) {
  if (!Player) return true;
  if (Player->Riding) return Stop("騎乘時不可擺攤!");
  const bool items = Kind == TStallKind::Items;
  // Items ask the busy check here, generals only after the area and gathering checks, so the kind
  // decides which reason comes first.
  if (items && !Player->CheckNotBusy()) return true;
  if (!InStallArea()) return Stop("不可以在此設攤");
  if (Player->Gathering) return tk::Box("正在採集", 1200), true;
  if (!items && !Player->CheckNotBusy()) return true;
  if (Player->SceneNumber == kMarketScene || Player->SceneNumber == kArenaScene)
    return Stop("不可以在此設攤");
  if (Player->TeamMemberCount > 0) return Stop("組隊中不可以設攤");
  return false;
}

bool NameRefused(const std::string& Name) {
  if (Name.empty()) return Stop("請輸入店名");
  // The size is in bytes, so 14 is the longest name; at two bytes per Big5 Chinese character that
  // is seven of them.
  if (Name.size() >= kNameLimit) return Stop("店名長度過長");
  if (FNameTaboo && FNameTaboo->FindTabooWord(Name) != 0) return Stop("輸入的字元中含有不合法的字元");
  return false;
}

bool WalkRefused() {
  if (ts::Ask(ts::TradeHooks.AutoWalking, false)) return Stop("自動行走中,不可以擺攤");
  if (ts::Ask(ts::TradeHooks.Practising, false)) return Stop("修行中不可以擺攤");
  return false;
}

bool CitySceneRefused(uint8_t RuleBit) {
  if (!Player) return true;
  if (TCityManage::CityOfScene(Player->MapNo, TCityManage::kAnyScene) != 0 ||
      trade_common::SceneForbids(RuleBit))
    return Stop("不可在此擺攤");
  return false;
}

bool TableGameRefused() {
  if (!ts::Ask(ts::TradeHooks.TableGameActive, false)) return false;
  tk::Box("參加自摸棋中，無法使用此功能。", 1200);
  return true;
}

std::string PermitDate(double DateTime) {
  return rtl::FormatDateTime("yyyy/mm/dd hh:nn", DateTime);
}

int32_t ReadPrice(const std::string& Text) {
  // The cap is applied in 64 bits before narrowing, so 12000000 becomes 9999999 and cannot wrap.
  return int32_t(std::min<int64_t>(trade_common::ReadAmount(Text), kMaxPrice));
}

}  // namespace stall_rules
