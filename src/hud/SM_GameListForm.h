#pragma once
#include <array>
#include <functional>
#include <memory>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_FixedButton;
class TSe_ScrollButton;

// What the mini-game list needs of the mini-games; the shell wires them. Empty hooks: no switch on,
// no game opens.
struct TGameListHooks {
  std::function<bool()> ChessSwitchOn;  // the server's chess-table feature switch
  std::function<bool()> ChessCanOpen;   // no conflicting window is open
  std::function<void()> RequestChessTables;
  std::function<void()> ToggleSudoku;
};
inline TGameListHooks GameListHooks;

// The list of mini-games: six tiles, of which sudoku (1) and the chess table (2) lead somewhere.
class TSM_GameListForm : public TLH_Form {
 public:
  TSM_GameListForm();

  void Show() override;
  void Render(TSe_HInputDevice& Input) override;
  void SelectGame(int tag);
  // Tile 2 follows the chess-table switch.
  void ApplyChessSwitch(bool on);

  std::array<TSe_panel*, 7> Tiles{};  // 1..6
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_FixedButton* UpButton = nullptr;
  TSe_FixedButton* DownButton = nullptr;
  TSe_Button* BottomCloseButton = nullptr;

 private:
  int32_t selectionPicture_ = -1;
};

inline std::unique_ptr<TSM_GameListForm> SM_GameListForm;
