#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/PuzzleCommon.h"
#include "widgets/Se_Form.h"

class TPictureS;
class TSe_Button;
class TSe_panel;

// The picture-tile boards of the sliding and the rotating puzzle: positions 1..n² row by row, each
// holding the number of the tile that belongs at that position when solved.
namespace puzzle_board {
constexpr int kMaxSize = 5;
using TBoard = std::array<int32_t, 26>;  // entries 1..25
// Whether position P borders the empty position E on a board of N × N.
bool Borders(int32_t P, int32_t E, int32_t N);
bool Solved(const TBoard& Board, int32_t N);
// The top-left position of hub H (1..(N-1)²).
int32_t HubTopLeft(int32_t H, int32_t N);
// Turns the 2 × 2 block of hub H: direction 1 clockwise, 2 counter-clockwise.
void TurnBlock(TBoard& Board, int32_t H, int32_t N, uint8_t Direction);
}  // namespace puzzle_board

// What the sliding and the rotating puzzle share: ten stages dealt by the server, an intro with a
// shuffled demo board, 60 s of play, the pause, the closing countdown, the preview, the top ten,
// the bonus pictures and their sparks. Every clock advances in the drawing pass.
class TSM_PuzzleBase : public TSe_Form {
 public:
  struct TKind {
    const char* Name;
    uint8_t LeaveSub, MoveSub, ResetSub;  // requests of family 72
    int16_t Activity;                     // the activity type, also the rules tag
    int32_t PictureBase;                  // stage picture k is "Puzzle" + (base + k)
  };
  static constexpr int32_t kBoardX = 208, kBoardY = 95, kBoardSide = 384;
  static constexpr int kSparks = 20;
  static constexpr uint16_t kSparkPicture = 10311;

  explicit TSM_PuzzleBase(const TKind& Kind);
  ~TSM_PuzzleBase() override;

  void Clear();
  void SetPhase(int32_t P);
  // The activity list's start countdown: phase 4 for Seconds.
  void StartWaiting(int32_t Seconds);
  void ResetClick();
  void LeaveClick();
  void ConfirmLeave();
  void Render(TSe_HInputDevice& Input) override;

  // Family 72, each from the sub-code byte on.
  void RevRound(std::string_view Payload);
  void RevRoundEnd(std::string_view Payload);
  void RevTop10(std::string_view Payload);
  void RevResult(std::string_view Payload);
  void RevBoardReset();
  void RevBonusPicture(std::string_view Payload);
  virtual void RevStart();
  void RevBonusPrize(std::string_view Payload);

  bool BoardSolved() const { return puzzle_board::Solved(Board, Size); }
  int32_t TileSide() const { return Size > 0 ? kBoardSide / Size : 0; }
  void SetBigText(int32_t Code);
  // The stage picture's name for a slot 1..10.
  std::string SlotPicture(int32_t Slot) const;

  const TKind Kind;
  int32_t Size = 0;
  int32_t Round = 0;
  std::array<puzzle_board::TBoard, 11> Boards{};
  puzzle_board::TBoard Board{};
  int32_t EmptyPos = 0;
  puzzle_board::TBoard DemoBoard{};
  int32_t DemoEmpty = 0;
  int32_t Phase = 0;
  uint32_t PhaseStamp = 0;
  int32_t Seconds = 0;
  int32_t NextRoundSeconds = 0;
  int32_t BigText = 0;
  uint32_t BigTextStamp = 0;
  std::string MoveText;
  bool Active = false;
  bool ResetPending = false;
  uint16_t Score = 0;
  std::array<int32_t, 11> Pictures{};  // 1..10
  std::array<std::string, 11> PictureNames;
  std::array<int32_t, 11> PictureOfRound{};
  int32_t PictureNo = 0;
  int16_t BonusItem = 0;
  puzzle::TTopTen Top10{};
  std::array<TSe_panel*, 26> Tiles{};  // 1..25
  TSe_Button* LeaveButton = nullptr;
  TSe_Button* RulesButton = nullptr;
  TSe_Button* ResetButton = nullptr;
  bool SparksOn = false;
  uint32_t SparksStart = 0;
  int32_t SparkIndex = 0;
  std::array<std::unique_ptr<TPictureS>, kSparks> Sparks;

 protected:
  // The dealt board was stored in Boards[Round]; the kind finds what else it needs.
  virtual void BoardDealt() {}
  virtual void RestoreBoard();
  virtual std::string BonusPictureFor(int32_t Item) const = 0;
  // One frame of the intro's random moves on the demo board.
  virtual void ShuffleDemo() = 0;
  virtual void DrawBoard(int32_t X, int32_t Y) = 0;
  virtual void DrawOverBoard(int32_t, int32_t) {}
  // The tile numbered F (1..n²) at position I.
  void DrawTile(int32_t X, int32_t Y, int32_t I, int32_t F);

 private:
  void StepSeconds(int32_t& Count);
  void DrawPhase(int32_t X, int32_t Y);
  void DrawBigText();
  void StartFireworks();
  void DrawFireworks();
  void PlaceSpark(TPictureS& Spark, int32_t Top);
};

// The sliding puzzle "霜垣滑滑樂" (activity 6): one empty position; a tile bordering it slides in
// when clicked or by the arrow keys.
class TSM_Puzzle : public TSM_PuzzleBase {
 public:
  TSM_Puzzle();
  void TileClick(int32_t Position);
  void KeyUp(uint16_t& Key, uint32_t Shift) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void Slide(int32_t P, int32_t E);

 protected:
  void BoardDealt() override;
  void RestoreBoard() override;
  std::string BonusPictureFor(int32_t Item) const override;
  void ShuffleDemo() override;
  void DrawBoard(int32_t X, int32_t Y) override;
};

// The rotating-tile puzzle "旋轉拼圖" (activity 9): every position holds a tile; the hub under the
// mouse turns its 2 × 2 block, the left button counter-clockwise, the right clockwise.
class TSM_RotatePuzzle : public TSM_PuzzleBase {
 public:
  TSM_RotatePuzzle();
  void TurnLeft();
  void TurnRight();
  void Turn(int32_t H, uint8_t Direction);
  void RevStart() override;
  // The hub whose square holds the screen point, 0 none.
  int32_t HubAt(int32_t ScreenX, int32_t ScreenY) const;

  int32_t Hub = 0;
  int32_t HubFrame = 0;
  uint32_t HubFrameStamp = 0;
  int32_t HubPicture = -1;

 protected:
  void BoardDealt() override;
  std::string BonusPictureFor(int32_t Item) const override;
  void ShuffleDemo() override;
  void DrawBoard(int32_t X, int32_t Y) override;
  void DrawOverBoard(int32_t X, int32_t Y) override;

 private:
  void SendTurn(uint8_t Direction);
};

inline std::unique_ptr<TSM_Puzzle> SM_Puzzle;
inline std::unique_ptr<TSM_RotatePuzzle> SM_RotatePuzzle;
