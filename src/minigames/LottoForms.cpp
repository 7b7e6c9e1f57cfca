/*
 * Provides the lotto's betting buttons, its rules text and a separate exit button for the drawing
 * machine. The button windows hold no lotto state: clicks go to the global LottoManager, which
 * keeps the picks and tickets, or to the server as a leave request. Bet checks the player's money
 * and the manager's state before it lets the manager buy a ticket.
 */
#include "minigames/LottoForms.h"

#include "minigames/LottoManager.h"
#include "minigames/TableGameKit.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr uint32_t kYellow = 0xFFFF;
constexpr uint32_t kSayMs = 1200;
constexpr int32_t kLeft = 430, kTop = 400;

// Takes screen coordinates and turns them into positions inside the parent, so the parent must
// have its own position first. On a form at (430, 400) the exit button given as (680, 480) lands
// at (250, 80).
TSe_Button* AddButton(TSe_GrBasic* Parent, const char* Picture, int32_t ScreenX, int32_t ScreenY,
                      std::function<void()> OnClick) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, ScreenX - Parent->X, ScreenY - Parent->Y, 90, 30, false);
  b->SetTextColor(kYellow);
  b->OnLeftUp = std::move(OnClick);
  return b;
}

// Sends the leave request and nothing more; the window is not hidden here.
void Leave() {
  table_game::Send(57, 1);
}

}  // namespace

TLottoMain::TLottoMain() {
  Name = "TLottoMain";
  // The area runs from (430, 400) to (770, 510), which just takes in the exit button at the lower
  // right. A button placed further out would need a larger form.
  SetupPicture("", kLeft, kTop, 340, 110, false);
  Draggable = false;
  CanMinimise = false;
  ClearButton = AddButton(this, "Btn_ClearN", 430, 400, [] {
    // The manager is looked up at the click, not when the button is made, so the window can exist
    // before it or without it.
    if (LottoManager) LottoManager->ClearPicks();
  });
  RandomButton = AddButton(this, "Btn_Sel", 430, 450, [] {
    if (LottoManager) LottoManager->RandomPick();
  });
  BetButton = AddButton(this, "Btn_Makebet", 430, 480, [this] { Bet(); });
  HelpButton = AddButton(this, "Btn_LHelp", 580, 480, [] {
    if (MR_LottoHelp) MR_LottoHelp->ToggleVisible();
  });
  ExitButton = AddButton(this, "Btn_Lexit", 680, 480, Leave);
  Visible = false;
}

// The farewell is said on each call, with no test of whether the window was open.
void TLottoMain::Hide() {
  TSe_Form::Hide();
  table_game::Say("謝謝光臨!", kSayMs);
}

void TLottoMain::Paint() {
  TSe_Form::Paint();
  // Repeated on each paint, so a change in the window order is followed by a new request for
  // position 0.
  if (Se_UIHandler) Se_UIHandler->MoveWindowTo(this, 0);
}

// The checks run in order and the first that fails shows its message and ends the bet, so the
// player sees one reason at a time. BuyTicket is reached with none of them failing.
void TLottoMain::Bet() {
  if (!LottoManager) return;
  const TLottoManager& lotto = *LottoManager;
  // The price of one ticket: exactly 100 is enough, 99 is refused.
  if (table_game::Money() < 100) return table_game::Say("你身上金錢不足喔!", kSayMs);
  // State 2 is a ticket from the last draw that has still to be redeemed, as the message tells the
  // player.
  if (lotto.TicketState == 2) return table_game::Say("請先兌獎上ㄧ期的彩卷再下注吧", kSayMs);
  // Reaching the limit is already too many, because this bet would add one more.
  if (lotto.TicketCount >= TLottoManager::kMaxTickets)
    return table_game::Say("最大上限囉已經不能再買了!", kSayMs);
  if (lotto.PickCount < 5) return table_game::Say("號碼不夠請你繼續選號!", kSayMs);
  LottoManager->BuyTicket();
}

// The text is broken into rows by hand, so a longer sentence has to be split again. The price of
// 100 and the five numbers are repeated as plain values in TLottoMain::Bet; a change to either
// rule must be made in both places.
TMR_LottoHelp::TMR_LottoHelp()
    : TTableRulesForm("TMR_LottoHelp",
                      {"ㄧ、樂透彩：",
                       "    投注購券者須從１到４２的號碼中任意選出五個不",
                       "　　重複且可不連續的號碼以作為投注號碼。",
                       "    例：從１至４２任意選出０４、０９、１０、１３",
                       "    、３２等五個號碼。",
                       "二、每注單價：霜幣１００金。",
                       "三、樂透彩券營業時間：",
                       "（１）開獎前後１小時停止下注，其餘時間皆可下注。",
                       "（２）前期彩券未兌獎無法下注。",
                       "四、查看已下注號碼：",
                       "（１）觀看開獎畫面有介面會列出當棋下注過之號碼。",
                       "（２）兌獎後清空。",
                       "（３）下期開獎前１小時清空。",
                       "五、兌獎：",
                       "（１）開獎後１小時方可兌換，必須於下期開獎前１小",
                       "      時兌換完畢。",
                       "六、開獎：",
                       "（１）開獎時間：每週四晚上七點",
                       "（２）開出獎號：開獎時會由開獎機中之號碼範圍內隨",
                       "      機開出五個號碼及一個特別號。",
                       "      這組號碼便是當期的樂透彩中獎號碼，亦稱為該",
                       "      期樂透彩之 「獎號」。",
                       "      例：開獎時隨機開出０４、０９、１０、１３、",
                       "      ３２等五個號碼及隨後開出之特別號３７。",
                       "       此組六個號碼 便是該其樂透彩之獎號。",
                       "（３）開獎系統公告：樂透號碼開出後系統將公告。",
                       "（４）中頭彩：開獎日七點十分系統公告頭彩中獎者。",
                       "（５）可觀看開獎時間：開獎日六點三十分至下次開獎",
                       "      日六點前可觀看，需身上有當期彩卷。",
                       "七、何謂中獎：",
                       "    凡投注購券者所選之五個號碼中，有三個以上",
                       "    （含三個）號碼與開出之五個號碼相同者",
                       "    （附加之特別號碼只適合貳、肆獎用），便為中獎",
                       "    彩券，並可依規定請領獎金。",
                       "    中獎獎號與獎項之分配情形，說明如下: ",
                       "            獎別 \t對中號碼數",
                       "            頭獎   五個數字全中",
                       "            貳獎   對中任四個號碼＋特別號 ",
                       "            參獎   對中任四個號碼",
                       "            肆獎\t對中任三個號碼＋特別號",
                       "            普獎 \t對中任三個號碼",
                       "八、獎金分配：",
                       "（１）當期總投注金額（銷售收入）乘以總獎金率",
                       "      （８０％）得出『總獎金』。",
                       "（２）普獎每注獎金為霜幣５００金。（在某種特殊",
                       "      情況下，普獎金額將低於５００金，詳情請見",
                       "      九、特別約定（二）所述。）",
                       "（３）總獎金 減除普獎之總額後，依下列比率分配：",
                       "  獎項     頭獎    貳獎   參獎   肆獎    合計 ",
                       " 分配比率 ３８％  １２％ １５％ ３５％ １００％",
                       "（４）頭、貳、參、肆獎如有『累積獎金』（詳九、",
                       "      特別約定之（一）），",
                       "      則各獎分別加上其『累積獎金』",
                       "（５）每一獎項其獎金均由得該獎之中獎人均分（無小",
                       "      數點，小數點以下捨去）。如係一人則為獨得；",
                       "      如無人中該獎則列入次期該獎之『累積獎金』。",
                       "九、特別規定：",
                       "（１）『累積獎金』－當某一獎項當期無人中時，其獎",
                       "      金列入下一期同等獎項之『累積獎金』。",
                       "      惟為降低賭風，各獎項最高累積金額為",
                       "  　　９９９９９９９９金，普獎仍為５００金。",
                       "（２）在某種極端的情形下，因熱門號碼開出致使普獎",
                       "      中獎人超乎異常之多，因而使普獎獎金逾",
                       "     『總獎金』之５０％時，普獎獎額將改為：普獎",
                       "      獎額依當期『總獎金』之５０％由中普獎者均分",
                       "      （無小數點，小數點以下捨去）。換句話說，",
                       "　　　普獎獎金總額以『總獎金』之５０％為上限，",
                       "      以保障大獎中獎人之獎額不致於大幅縮水。",
                       "（３）中獎獎金以一次給付。但超過玩家最大攜帶之金",
                       "　  　額者，僅給最大金額。"},
                      430, 0, 20) {}

TLottoMachineMain::TLottoMachineMain() {
  Name = "TLottoMachineMain";
  // The form is exactly as large as its single button and starts at the same screen point, so
  // AddButton places the button at (0, 0).
  SetupPicture("", 680, 480, 90, 30, false);
  Draggable = false;
  CanMinimise = false;
  ExitButton = AddButton(this, "Btn_Lexit", 680, 480, Leave);
  Visible = false;
}

// As in TLottoMain, the farewell comes with each call, even for a window already hidden.
void TLottoMachineMain::Hide() {
  TSe_Form::Hide();
  table_game::Say("謝謝光臨!", kSayMs);
}

void TLottoMachineMain::Paint() {
  TSe_Form::Paint();
  if (Se_UIHandler) Se_UIHandler->MoveWindowTo(this, 0);
}
