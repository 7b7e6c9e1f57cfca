/*
 * Keeps a board of wishes filled by server messages and shows it as pages of cards, with one card
 * for reading a wish and one for writing. Messages change Board, which is indexed by slot; Rebuild
 * copies it into Display sorted by time, and ShowPage fills the visible cards from there. Writing
 * or deleting puts values into FConnect's state and sends a request, while Board itself changes
 * only when a message comes in. The card panel gives way while a card is open, so the paths that
 * open or close a card switch both.
 */
#include "minigames/GC_WishTreeForm.h"

#include <algorithm>
#include <cmath>

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "map/EventManage.h"
#include "minigames/MiniGameKit.h"
#include "missions/ActivityHooks.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kGrey = 8421504;

void Notice(const char* Utf8) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Utf8), 16, 0xFFFFFF, 0);
}

// Gives 0 while the hook is unset; that day lies outside the free period, so the price then
// applies.
double ServerNow() {
  return ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : 0.0;
}

// 0 is also the PlayerId of an empty record, so Store and ShowPage test for a non-zero id before
// comparing; otherwise empty slots would count as own ones when there is no player.
int32_t OwnId() {
  return Player ? Player->Id : 0;
}

}  // namespace

TGC_WishTreeForm::TGC_WishTreeForm() {
  Name = "TGC_WishTreeForm";
  SetupPicture("Form_WishTree", 0, 0, kWidth, kHeight, false);
  Centre();
  CloseButton = minigame_kit::MakeButton(this, "btn_WishTree_Close", 373, 484, 72, 25, [this] { Hide(); });
  WishButton = minigame_kit::MakeButton(this, "btn_Wish", 361, 386, 92, 25, [this] { Wish(); });
  DeleteButton = minigame_kit::MakeButton(this, "btn_DelWish", 362, 451, 92, 27, [this] { DeleteWish(); });
  PrevButton = minigame_kit::MakeButton(this, "btn_Wish_PrevPage", 354, 421, 20, 20, [this] { PagePrev(); });
  NextButton = minigame_kit::MakeButton(this, "btn_Wish_NextPage", 440, 421, 20, 20, [this] { PageNext(); });
  CardPanel = new TSe_panel(this);
  CardPanel->SetupPicture("", 82, 90, 392, 275, false);
  // Cards is used from 1, so a card's index equals its Tag and entry 0 stays null. Card 8 has 7 %
  // 6 = 1 and 7 / 6 = 1, which puts it at 70, 39 in the panel.
  for (int32_t i = 1; i <= kCards; ++i) {
    auto* card = new TGC_WishCardBtn(CardPanel);
    card->SetupPicture("Wish_Card", (i - 1) % 6 * 70, (i - 1) / 6 * 39, 60, 34, false);
    card->Tag = i;
    card->OnLeftUpTag = [this](int32_t n) { OpenCard(n); };
    card->Visible = false;
    Cards[size_t(i)] = card;
  }
  WriteCard = new TGC_WriteWish(this);
  WriteCard->OkButton->OnLeftUp = [this] { WriteOk(); };
  ReadCard = new TGC_ReadWish(this);
  // Whichever card hides brings the board back, so code that closes a card through Hide needs no
  // step of its own for the panel.
  for (TGC_WishCard* card : {static_cast<TGC_WishCard*>(WriteCard), static_cast<TGC_WishCard*>(ReadCard)})
    card->OnHidden = [this] { CardPanel->Show(); };
  Visible = false;
}

void TGC_WishTreeForm::Centre() {
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
}

// Acts as the board's lock: paging, opening a card, wishing and deleting do nothing while this is
// true.
bool TGC_WishTreeForm::CardOpen() const {
  return WriteCard->Visible || ReadCard->Visible;
}

// Compares whole days and leaves the end day out: 40057.9 floors to 40057 and is free, 40058.0 is
// not. Gold is not looked at here; MayWish joins the two tests.
bool TGC_WishTreeForm::FreeAt(double Now) {
  const double day = std::floor(Now);
  return day >= kFreeFrom && day < kFreeUntil;
}

void TGC_WishTreeForm::Show() {
  if (X != (ScreenWidth - kWidth) / 2) Centre();
  WriteCard->Visible = false;
  ReadCard->Visible = false;
  CardPanel->Visible = true;
  TSe_FixedForm::Show();
}

void TGC_WishTreeForm::Hide() {
  // Only a form that was showing releases the move lock and ends the event, so a repeated Hide
  // cannot disturb a lock or event begun elsewhere.
  const bool was = Visible;
  TSe_FixedForm::Hide();
  if (!was) return;
  if (Player) Player->SetMoveLock(0);
  if (EventManage) EventManage->EndRequest = true;
}

void TGC_WishTreeForm::RevOpen() {
  if (Player) Player->SetMoveLock(1);
  Show();
}

// Leaves the page numbers and the card buttons alone: RevWishes goes on to Rebuild, and Reset sets
// them itself.
void TGC_WishTreeForm::Clear() {
  Board.fill(rWish{});
  Display.fill(rWish{});
  WishCount = 0;
  OwnWishSlot = 0;
  WriteCard->Visible = false;
  ReadCard->Visible = false;
  CardPanel->Visible = true;
}

void TGC_WishTreeForm::Reset() {
  Clear();
  WishPageCount = WishPage = 1;
  for (int32_t i = 1; i <= kCards; ++i) Cards[size_t(i)]->Visible = false;
}

// Reads one record: slot (2 bytes), player id (4), category (1), text, name, sex (1) and time (8).
// On failure At keeps its value, but Slot and parts of Wish may already be overwritten, so callers
// must drop them.
bool TGC_WishTreeForm::ReadWish(std::string_view Payload, size_t& At, uint16_t& Slot, rWish& Wish) const {
  TWorldPayload p(Payload, false);
  Slot = p.U16(At);
  Wish.PlayerId = p.I32(At + 2);
  Wish.Category = p.U8(At + 6);
  size_t at = At + 7;
  std::string text, name;
  if (p.Failed() || !p.ReadName(at, text) || !p.ReadName(at, name)) return false;
  Wish.Sex = p.U8(at);
  Wish.Time = p.Date(at + 1);
  if (p.Failed()) return false;
  Wish.Text = text.substr(0, CutToWidth(text, int32_t(wish_tree::kMaxText)));
  Wish.Name = name.substr(0, CutToWidth(name, int32_t(wish_tree::kMaxName)));
  // Steps over the sex byte and the 8 bytes of the time, to where the next record of a list
  // starts.
  At = at + 9;
  return true;
}

// The slot must already be checked to lie in 1..kSlots. The count grows only when an empty slot is
// filled, so a wish sent again for the same slot is not counted twice.
void TGC_WishTreeForm::Store(uint16_t Slot, const rWish& Wish) {
  rWish& r = Board[Slot];
  if (r.PlayerId == 0 && Wish.PlayerId != 0) ++WishCount;
  r = Wish;
  if (Wish.PlayerId != 0 && Wish.PlayerId == OwnId()) OwnWishSlot = Slot;
}

void TGC_WishTreeForm::RevWishes(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t count = p.U16(2);
  if (p.Short("85/2")) return;
  // The whole list is read before the board is touched, so a message that ends early leaves the
  // old wishes standing.
  std::vector<std::pair<uint16_t, rWish>> wishes;
  size_t at = 4;
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t slot = 0;
    rWish w;
    if (!ReadWish(Payload, at, slot, w)) {
      Memo1.Add("85/2: wish " + std::to_string(i + 1) + " of " + std::to_string(count) +
                " runs past the message");
      return;
    }
    wishes.emplace_back(slot, std::move(w));
  }
  Clear();
  int32_t dropped = 0;
  for (const auto& [slot, w] : wishes) {
    if (slot < 1 || slot > kSlots) {
      ++dropped;
      continue;
    }
    Store(slot, w);
  }
  if (dropped) Memo1.Add("85/2: " + std::to_string(dropped) + " wishes outside slots 1..1000");
  Rebuild();
}

void TGC_WishTreeForm::RevWish(std::string_view Payload) {
  size_t at = 2;
  uint16_t slot = 0;
  rWish w;
  if (!ReadWish(Payload, at, slot, w))
    return Memo1.Add("85/3: " + std::to_string(Payload.size() + 1) + " bytes, too short");
  if (slot < 1 || slot > kSlots) return Memo1.Add("85/3: slot " + std::to_string(slot));
  Store(slot, w);
  Rebuild();
  // Visible is cleared directly here; closing the write card through Hide would run OnHidden and
  // put the panel back behind the read card.
  CardPanel->Visible = false;
  WriteCard->Visible = false;
  ReadCard->ShowWish(w);
  ReadCard->Show();
}

void TGC_WishTreeForm::RevDeleted(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t slot = p.U16(2);
  if (p.Short("85/4")) return;
  if (slot < 1 || slot > kSlots) return Memo1.Add("85/4: slot " + std::to_string(slot));
  // Deleting a slot that is already empty must not lower the count, since the pages are worked out
  // from it.
  if (Board[slot].PlayerId != 0 && WishCount > 0) --WishCount;
  Board[slot] = rWish{};
  // Another player's wish leaves the own one where it is.
  if (slot == OwnWishSlot) {
    Notice("願望已刪除");
    OwnWishSlot = 0;
  }
  Rebuild();
}

void TGC_WishTreeForm::Rebuild() {
  Display = Board;
  // Rounds up and keeps at least one page: 43 wishes give (43 + 41) / 42 = 2, no wishes give 0 and
  // so 1.
  WishPageCount = std::max(1, (WishCount + kCards - 1) / kCards);
  // Newest first: each place takes the newest of the records after it.
  for (int32_t i = 1; i <= kSlots; ++i)
    for (int32_t j = i + 1; j <= kSlots; ++j)
      if (Display[size_t(j)].Time > Display[size_t(i)].Time)
        std::swap(Display[size_t(i)], Display[size_t(j)]);
  WishPage = 1;
  ShowPage(1);
}

// Does not set WishPage; the callers keep it in step. Card j of a page shows Display[(Page - 1) *
// kCards + j], so card 1 of page 2 shows the 43rd wish. The last page may leave cards hidden.
void TGC_WishTreeForm::ShowPage(int32_t Page) {
  if (Page < 1 || Page > WishPageCount) return;
  for (int32_t j = 1; j <= kCards; ++j) Cards[size_t(j)]->Visible = false;
  for (int32_t j = 1; j <= kCards; ++j) {
    const int32_t a = (Page - 1) * kCards + j;
    // Empty records have Time 0 and sort behind dated wishes, so the first WishCount places hold
    // the wishes.
    if (a > WishCount || a > kSlots) break;
    const rWish& w = Display[size_t(a)];
    Cards[size_t(j)]->SetWish(w, w.PlayerId != 0 && w.PlayerId == OwnId());
    Cards[size_t(j)]->Visible = true;
  }
}

void TGC_WishTreeForm::PagePrev() {
  if (CardOpen() || WishPage <= 1) return;
  ShowPage(--WishPage);
}

void TGC_WishTreeForm::PageNext() {
  if (CardOpen() || WishPage >= WishPageCount) return;
  ShowPage(++WishPage);
}

// Uses the same index rule as ShowPage, so WishPage has to be the page on view or another wish
// would open.
void TGC_WishTreeForm::OpenCard(int32_t Card) {
  if (CardOpen()) return;
  const int32_t a = (WishPage - 1) * kCards + Card;
  if (Card < 1 || Card > kCards || a > kSlots) return;
  ReadCard->ShowWish(Display[size_t(a)]);
  CardPanel->Visible = false;
  ReadCard->Show();
}

// Asked again at each stage from the button to the sending, because level, gold and the server day
// can change while the card or a question is open. The first test also covers a missing Player,
// which the gold test relies on.
bool TGC_WishTreeForm::MayWish() const {
  if (!Player || Player->Level < kMinLevel) {
    Notice("等級不足，需要等級10才可以許願");
    return false;
  }
  if (!FreeAt(ServerNow()) && Player->Gold < kPrice) {
    Notice("金錢不足，許願需花費777金");
    return false;
  }
  return true;
}

void TGC_WishTreeForm::OpenWriteCard() {
  CardPanel->Visible = false;
  ReadCard->Visible = false;
  WriteCard->SetWriter(Player ? Player->Name : std::string(), Player ? Player->BodySet : 0);
  WriteCard->SetText({});
  WriteCard->Category->SetItemIndex(0);
  WriteCard->Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(WriteCard->Memo);
}

void TGC_WishTreeForm::ShowOwnWish() {
  if (OwnWishSlot == 0) return;
  CardPanel->Visible = false;
  ReadCard->ShowWish(Board[OwnWishSlot]);
  ReadCard->Show();
}

// With an own wish the answer to the question decides: yes requests its deletion and opens the
// write card, no shows the old wish. The function itself then returns without opening anything.
void TGC_WishTreeForm::Wish() {
  if (CardOpen()) return;
  const bool own = OwnWishSlot != 0;
  if (own && DialogBox)
    DialogBox->ShowConfirm(
        B5("是否刪除舊的願望?"), false,
        [this] {
          if (FConnect) {
            FConnect->State.Game.WishNumber = OwnWishSlot;
            FConnect->SedMsg(85, 2);
          }
          CardPanel->Visible = false;
          OpenWriteCard();
        },
        [this] { ShowOwnWish(); }, false);
  if (!MayWish() || own) return;
  OpenWriteCard();
}

// Checks and asks only; SendWish does the sending once the question is confirmed.
void TGC_WishTreeForm::WriteOk() {
  if (!MayWish()) return;
  if (WriteCard->Text().empty()) return Notice("請輸入許願內容");
  const char* question = FreeAt(ServerNow()) ? "確定要許願嗎？" : "許願需花費777金，確定許願？";
  if (DialogBox)
    DialogBox->ShowConfirm(
        B5(question), false, [this] { SendWish(); }, {}, false);
}

void TGC_WishTreeForm::SendWish() {
  if (!MayWish()) return;
  const std::string text = WriteCard->Text();
  // Cut at a character's end, so no half character goes out.
  const std::string cut = text.substr(0, CutToWidth(text, int32_t(wish_tree::kMaxText)));
  if (FConnect) {
    // The combo box counts from 0 and the categories from 1, so the first entry goes out as 1.
    FConnect->State.Game.WishCard = uint8_t(WriteCard->Category->GetItemIndex() + 1);
    FConnect->State.Game.Wish = cut;
    FConnect->SedMsg(85, 1);
  }
  WriteCard->Hide();
}

void TGC_WishTreeForm::DeleteWish() {
  if (CardOpen()) return;
  if (OwnWishSlot == 0) return Notice("你尚未許願");
  if (!DialogBox) return;
  DialogBox->ShowConfirm(
      B5("是否刪除舊的願望?"), false,
      [this] {
        // Checked when the answer comes, not when the question was put: a message may have emptied
        // or refilled the slot meanwhile.
        if (OwnWishSlot == 0 || Board[OwnWishSlot].PlayerId != OwnId() || !FConnect) return;
        FConnect->State.Game.WishNumber = OwnWishSlot;
        FConnect->SedMsg(85, 2);
      },
      [this] {
        WriteCard->Hide();
        ReadCard->Hide();
      },
      false);
}

void TGC_WishTreeForm::Paint() {
  TSe_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  const int32_t x = at.X + (Width - 8) / 2 + 130, y = at.Y + Height - 119;
  if (DrawFont) DrawFont->TextOut16(x, y, "/", kGrey, 0, 0, false);
  // The page number ends just left of the slash, the page count starts just right of it.
  const std::string page = std::to_string(WishPage);
  // Each digit takes 11 pixels, so page 12 starts 22 pixels left of the slash and its last digit
  // still ends beside it.
  DrawPictureNumber(x - int32_t(page.size()) * 11, y + 2, WishPage, 2, 12, false, false);
  DrawPictureNumber(x + 10, y + 2, WishPageCount, 2, 12, false, false);
}
