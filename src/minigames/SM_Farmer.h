#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "minigames/PuzzleCommon.h"
#include "widgets/Se_Form.h"

class TSe_Button;

// The pipe field of the irrigation game: pieces 1..11 open toward some of right, down, left and up;
// laid pieces whose openings meet form networks, and network 1 is the one fed by the gate above
// cell 4.
namespace pipe_field {
enum Side { kRight = 0, kDown = 1, kLeft = 2, kUp = 3 };
constexpr int kMaxCells = 64;
using TCells = std::array<int32_t, kMaxCells + 1>;  // 1..n²
// Whether a piece opens toward the side; kinds outside 1..11 open nowhere.
bool Opens(int32_t Kind, Side S);
// The neighbour of cell A toward the side on a field of N × N, 0 outside.
int32_t Neighbour(int32_t A, Side S, int32_t N);
// Joins the piece in cell A to its open neighbours (right, down, left, up), merging networks into
// the smaller number; a new network takes NextLabel.
void ConnectCell(const TCells& Grid, TCells& Labels, int32_t& NextLabel, int32_t A, int32_t N);
}  // namespace pipe_field

// The irrigation game "霜垣快樂農家" (activity 8): six levels of 150 s each on fields of 6, 6, 7, 7,
// 8 and 8 cells a side; each click asks the server to lay the next piece of the level's dealt
// sequence there, and the pieces joined to the gate are drawn wet.
class TSM_Farmer : public TSe_Form {
 public:
  static constexpr int32_t kLevels = 6;
  static constexpr uint32_t kLevelMs = 150000;

  TSM_Farmer();

  static int32_t SizeOf(int32_t Level);
  void Clear();
  void Show() override;
  void Render(TSe_HInputDevice& Input) override;
  // The activity list's announcement: the start in Minutes.
  void AnnounceStart(int32_t Minutes);
  void CellClick(int32_t Cell);
  void LeaveClick();
  void SetPhase(int32_t P);
  int32_t Size() const { return SizeOf(Level); }
  bool AllWet() const;
  // Whole seconds from now to a date-time, 0 once passed.
  static int32_t SecondsTo(double When);

  // Family 72, each from the sub-code byte on.
  void RevLevels(std::string_view Payload);
  void RevLevel(std::string_view Payload);
  void RevStart();
  void RevPlace();
  void RevLevelEnd(std::string_view Payload);
  void RevTop10(std::string_view Payload);
  void RevResult(std::string_view Payload);

  int32_t Level = 0;
  pipe_field::TCells Grid{};
  std::array<pipe_field::TCells, kLevels + 1> Queues{};
  int32_t NextPiece = 0;
  pipe_field::TCells Labels{};
  int32_t NextLabel = 0;
  int32_t ClickedCell = 0;
  bool InputLocked = true;
  uint32_t ClickStamp = 0;
  int32_t Score = 0;
  int32_t Phase = 0;
  uint32_t PhaseStamp = 0;
  double LevelEnd = 0;
  double NextStart = 0;
  int32_t TimeLeftAtEnd = 0;
  int32_t BigText = 0;
  uint32_t BigTextStamp = 0;
  puzzle::TTopTen Top10{};
  uint32_t PageStamp = 0;
  std::array<TSe_Button*, pipe_field::kMaxCells + 1> CellButtons{};

 private:
  void SetBigText(int32_t Code);
  void StartLevel();
  void LayOut();
  void DrawPhase(int32_t X, int32_t Y);
  void DrawTop10(int32_t X, int32_t Y);
};

inline std::unique_ptr<TSM_Farmer> SM_Farmer;
