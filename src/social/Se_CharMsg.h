#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/Se_SelectText.h"

// One stored chat message.
struct Tse_MsgData {
  uint8_t Channel = 0;
  int32_t SenderId = 0;
  std::string Text;
  std::string SenderName;
  double Time = 0;  // date-time of storing
};

// The four party-room values a recruitment line carries for the name menu: line, stage, stage
// level, room number.
using TRoomValues = std::array<int32_t, 4>;

// What each display line carries beside its text.
struct TChatLineData {
  static constexpr int kEmoticonSlots = 120;
  uint8_t Channel = 0;
  int32_t SenderId = 0;
  std::string SenderName;
  TRoomValues Room{};
  std::array<int32_t, kEmoticonSlots + 1> Emoticons{};  // by 1-based byte; -1 none
  int32_t Top = -1, Bottom = -1;                        // drawn extent below the list's top
};

// The bytes of Text that fit on one chat line of Columns 8-pixel columns: a double-byte character
// takes two (one starting in the last column is still taken), an emoticon code its picture's
// width, anything else one.
size_t ChatFitLength(const std::string& Text, int32_t Columns);

// The list of the chat and system logs: a store of at most 100 whole messages (cut to the newest
// 50 when it overflows) wrapped into display lines that keep channel, sender, room values and
// emoticon pictures. Bottom-aligned lists are topped up with filler lines so text starts low.
class TSe_CharMsg : public TSe_SelectText {
 public:
  static constexpr size_t kStoreLimit = 100;
  static constexpr size_t kStoreKept = 50;
  static constexpr int kMaxWraps = 1001;

  explicit TSe_CharMsg(TSe_GrBasic* Parent = nullptr);

  // Time 0: the server time now.
  void AddMessage(const std::string& Text, uint8_t Channel, bool Indent, int32_t Id, const std::string& Name,
                  double Time, const TRoomValues& Room = {});
  virtual void AddMessageLine(const std::string& Text, uint8_t Channel, int32_t Id, const std::string& Name,
                              const TRoomValues& Room);
  void ClearMessages();
  void ReAddMessage(const Tse_MsgData& Record);
  void SetColumnsWidth(int32_t NewWidth);

  void SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) override;
  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  bool HitTest(int32_t PointX, int32_t PointY) override;
  void KeyDown(uint16_t& Key, uint32_t Shift) override;

  // The colour of a stored channel, by the input bar's colour choices.
  static uint32_t ChannelColor(uint8_t Channel);
  static bool IsFiller(const std::string& Text, uint8_t Channel) { return Text == " " && Channel == 0; }

  const std::vector<Tse_MsgData>& Messages() const { return Store; }
  const TChatLineData* LineData(int32_t Index) const;

  std::vector<Tse_MsgData> Store;
  std::vector<TChatLineData> PerLine;
  int32_t Columns = 0;
  bool BottomAligned = false;
  bool TakesMouse = true;
  // The server's date-time; tests and the shell set it.
  static inline std::function<double()> ServerNow;

 private:
  bool ShowsEmoticons(int32_t LineIndex, const std::string& Text) const;
  void PlaceEmoticons(std::string& Text, TChatLineData& Data, bool Pictures) const;
  void DrawEmoticons(const TChatLineData& Data, int32_t AtX, int32_t AtY) const;
  void Wrap(const Tse_MsgData& Message, bool Indent, const TRoomValues& Room);
};
