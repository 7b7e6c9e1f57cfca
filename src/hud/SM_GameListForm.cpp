/*
 * Lays out game tiles in two rows of three and routes a click on one, by its tag, to a hook in
 * GameListHooks. The chess switch is read twice: at Show for the look of tile 2, and again at the
 * click to decide whether it acts. A switch that changes while the window is open therefore takes
 * effect at once for clicks, but for the picture only at the next Show or ApplyChessSwitch. The
 * tile under the mouse is framed after the window has been rendered.
 */
#include "hud/SM_GameListForm.h"

#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr char kTileClass[] = "GameList";

template <class R>
R Ask(const std::function<R()>& hook, R fallback) {
  return hook ? hook() : fallback;
}

}  // namespace

TSM_GameListForm::TSM_GameListForm() {
  Name = "TSM_GameListForm";
  SetupPicture("Form_Game", 0, 0, 372, 318, false);
  SetCloseButtonPos(Width - 25, 4);
  for (int tag = 1; tag <= 6; ++tag) {
    auto* tile = new TSe_panel(this);
    const std::string picture = tag <= 2 ? "icon_Game" + std::to_string(tag) : "icon_Game0";
    // The column is (tag - 1) % 3 and the row (tag - 1) / 3: tag 5 is column 1, row 1, so it sits
    // at (130, 165).
    tile->SetupPicture(picture, 25 + 105 * ((tag - 1) % 3), 60 + 105 * ((tag - 1) / 3), 100, 100, false);
    tile->StateRows = false;
    // The caption serves as a marker by which Render recognises a tile under the mouse.
    tile->Caption = kTileClass;
    tile->Tag = tag;
    tile->OnLeftUpTag = [this](int32_t t) { SelectGame(t); };
    Tiles[size_t(tag)] = tile;
  }
  Tiles[1]->SetHintText(B5("SuDoKu 數獨"));
  Tiles[2]->SetHintText(B5("自摸棋"));
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetupPicture("rail_H6", 340, 67, 13, 190, true, 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  ScrollBar->SetRange(0, 6);
  UpButton = new TSe_FixedButton(this);
  UpButton->SetupPicture("btn_Bar2", 340, 54, 13, 13, false);
  UpButton->OnLeftUp = [this] { ScrollBar->LineUp(); };
  // Both arrows take both wheel directions, so the wheel scrolls the same way over either one.
  UpButton->OnWheelUp = [this] { ScrollBar->LineUp(); };
  UpButton->OnWheelDown = [this] { ScrollBar->LineDown(); };
  DownButton = new TSe_FixedButton(this);
  DownButton->SetupPicture("btn_Bar1", 340, 257, 13, 13, false);
  DownButton->OnLeftUp = [this] { ScrollBar->LineDown(); };
  DownButton->OnWheelUp = [this] { ScrollBar->LineUp(); };
  DownButton->OnWheelDown = [this] { ScrollBar->LineDown(); };
  BottomCloseButton = new TSe_Button(this);
  BottomCloseButton->SetupPicture("btn_Close", (Width - 72) / 2, Height - 40, 72, 25, false);
  BottomCloseButton->SetHintText("[ESC]");
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  if (Se_CachePicDB) selectionPicture_ = Se_CachePicDB->FindPicture("icon_GameSel");
  Visible = false;
}

void TSM_GameListForm::ApplyChessSwitch(bool on) {
  TSe_panel& tile = *Tiles[2];
  // SetupPicture also sets the position, so the tile's own X and Y are passed back to keep it in
  // place.
  tile.SetupPicture(on ? "icon_Game2" : "icon_Game0", tile.X, tile.Y, 100, 100, false);
  tile.SetHintText(on ? B5("自摸棋") : std::string());
}

void TSM_GameListForm::Show() {
  TSe_Form::Show();
  ApplyChessSwitch(Ask(GameListHooks.ChessSwitchOn, false));
}

void TSM_GameListForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  // The object under the mouse may be null or belong to another window; the cast and the caption
  // test let only tiles through.
  const auto* hovered = dynamic_cast<const TSe_panel*>(Input.FStopObject);
  if (!hovered || hovered->Caption != kTileClass || selectionPicture_ < 0 || !Se_CachePicDB) return;
  const TPoint at = hovered->GetAbsolutePos();
  // Drawn after the base render, so the frame lies over the tile, starting two pixels up and left
  // of it.
  Se_CachePicDB->Draw(selectionPicture_, at.X - 2, at.Y - 2, true);
}

void TSM_GameListForm::SelectGame(int tag) {
  if (tag == 1) {
    if (GameListHooks.ToggleSudoku) GameListHooks.ToggleSudoku();
    return;
  }
  // Tags 3 to 6, and tile 2 while the switch is off, do nothing and give no message.
  if (tag != 2 || !Ask(GameListHooks.ChessSwitchOn, false)) return;
  // With the switch on but no permission to open, the player is told why; an unset hook counts as
  // no permission.
  if (!Ask(GameListHooks.ChessCanOpen, false)) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("忙碌中，無法參加小遊戲。"), 1200);
    return;
  }
  if (GameListHooks.RequestChessTables) GameListHooks.RequestChessTables();
}
