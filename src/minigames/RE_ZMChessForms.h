#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/LH_HumHead.h"
#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_FixedButton;

// A text or picture cell of a result line.
struct TRE_Col {
  enum : uint8_t { kText = 0, kPicture = 1, kText2 = 2 };
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  uint8_t VAlign = 2;  // 1 top, 2 centre, 3 bottom
  uint8_t HAlign = 1;  // 1 left, 2 centre, 3 right
  std::string Text;    // Big5; a picture index in picture mode
  uint8_t Visible = 1;
  uint8_t Mode = kText;
};

// One line of a result page: a wide name column and two quarter columns.
struct TRE_Line {
  TRE_Line(int32_t Left, int32_t Top, int32_t Width, int32_t LineHeight);
  int32_t Left = 0, LineHeight = 0, Width = 0, Top = 0;
  uint8_t Visible = 1;
  std::array<TRE_Col, 4> Cols;  // 1..3
};

// Ten lines of a result page.
struct TRE_Page {
  TRE_Page(int32_t Left, int32_t Top, int32_t Width, int32_t LineHeight);
  int32_t Left = 30, Top = 30, Width = 0, Height = 0, LineHeight = 24;
  std::vector<TRE_Line> Lines;  // 0..9 are lines 1..10
  TRE_Col& At(int Line, int Col) { return Lines[size_t(Line - 1)].Cols[size_t(Col)]; }
  void Clear();
  void Draw(int32_t X, int32_t Y, uint32_t TextColor, uint32_t OutlineColor) const;
};

// The chess game's result window: up to three win pages, then the summary with continue or leave.
class TRE_ZMChessResult : public TSe_Form {
 public:
  enum : uint8_t { kPages = 1, kSummary = 2 };

  TRE_ZMChessResult();
  ~TRE_ZMChessResult() override;
  void Show() override;
  void Hide() override;
  void Paint() override;

  void SetMode(uint8_t Mode);
  // The new page's number, 0 when three exist.
  int AddPage();
  void ClearPages();
  TRE_Page* Page(int Number);
  void PrevPage();
  void NextPage();
  void ToSummary();
  void PlayAgain();
  void LeaveTable();

  uint8_t ResultMode = kPages;
  int32_t CurrentPage = 1;
  int32_t PageCount = 0;
  std::vector<std::unique_ptr<TRE_Page>> Pages;
  std::unique_ptr<TRE_Page> SummaryPage;
  TSe_FixedButton* EndButton = nullptr;
  TSe_FixedButton* ContinueButton = nullptr;
  TSe_FixedButton* SummaryButton = nullptr;
  TSe_FixedButton* PrevButton = nullptr;
  TSe_FixedButton* NextButton = nullptr;
};

// The panel over the board while a continued table waits for players.
class TRE_ZMChessWait : public TSe_Form {
 public:
  TRE_ZMChessWait();
  void Show() override;
  void Paint() override;
  // The line shown for SeatedCount players (without the dots).
  static std::string WaitText(uint8_t SeatedCount);

  std::string Text;
  TSe_Button* QuitButton = nullptr;
  uint8_t Dots = 0;
  uint32_t DotClock = 0;
};

// A player head of the chess list with a hover frame.
class TMS_HumHead : public TLH_HumHead {
 public:
  explicit TMS_HumHead(TSe_GrBasic* Parent);
  void Render(TSe_HInputDevice& Input) override;

  int32_t FramePic = -1;
  int32_t FrameX = 0, FrameY = 0;
};

// The chess room list: six rooms with stake, players, waiting players and money minimum.
class TMS_ZMChessManage : public TSe_Form {
 public:
  struct TRoom {
    int32_t Stake = 0, Players = 0, Waiting = 0, MinMoney = 0;
  };
  struct TInfo {
    int32_t Page = 1, PageCount = 1, JoinedRoom = 0, JoinKind = 0;
  };
  static constexpr uint8_t kRoomKinds[7] = {0, 3, 7, 8, 9, 10, 11};

  TMS_ZMChessManage();
  void Show() override;
  void Paint() override;

  static TPoint Cell(int Room);
  void InitRooms();
  void EnterRoom(int Room);
  void LeaveRoom(int Room);
  void CloseList();
  void RequestList();
  void MarkJoinedRoom(int Room);
  void ClearJoinedRoom();
  void RefreshButtons();
  bool CanJoin() const;
  void HandleListMessage(std::string_view Payload);

  std::array<TMS_HumHead*, 5> Heads{};        // 1..4
  std::array<TSe_Button*, 7> EnterButtons{};  // 1..6
  std::array<TSe_Button*, 7> LeaveButtons{};  // 1..6
  TInfo Info;
  std::array<TRoom, 7> Rooms{};  // 1..6
  uint8_t JustClosed = 0;
  uint8_t Leaving = 0;
};

inline std::unique_ptr<TRE_ZMChessResult> RE_ZMChessResult;
inline std::unique_ptr<TRE_ZMChessWait> RE_ZMChessWait;
inline std::unique_ptr<TMS_ZMChessManage> MS_ZMChessManage;
