#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/LH_SelectText.h"

// The mail list of the relationship window's mail tab: a line per mail (its subject; the tag is the
// record's index in its box), with the other party, date and read flag kept beside the lines and
// drawn as three columns. Unread lines take their own colours. It scrolls only through its bar.
class TLH_MailSelectList : public TLH_SelectText {
 public:
  static constexpr uint32_t kUnreadText = 0x91E8F4, kUnreadOutline = 0x1E2F40;

  explicit TLH_MailSelectList(TSe_GrBasic* Parent = nullptr);

  // A record with an empty subject adds no line.
  void AddReadLine(const std::string& Subject, int32_t Index, const std::string& Party, double Date,
                   bool Read);
  void InsertUnreadLine(int32_t At, const std::string& Subject, int32_t Index, const std::string& Party,
                        double Date);
  void MarkLineRead(int32_t Line);
  bool LineRead(int32_t Line) const;
  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void ScrollUp() override {}
  void ScrollDown() override {}
  void Paint() override;

  std::vector<std::string> Parties;
  std::vector<double> Dates;
  std::vector<bool> ReadFlags;
  uint32_t ReadText = 0xF6F6F6;
  uint32_t ReadOutline = 0x1E2F40;
};
