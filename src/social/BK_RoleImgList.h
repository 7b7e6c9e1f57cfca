#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/BK_BiImgList.h"

// The look of a board entry's author.
struct rBK_AuthorLook {
  uint8_t Sex = 0;
  uint8_t Hair = 0;
  int32_t Dye1 = 0;
  int32_t Dye2 = 0;
};

// The leave-word board's list: per row the message (the line), the date (the second column), the
// author's name drawn at the row's top, and the author's look.
class TBK_RoleImgList : public TBK_BiImgList {
 public:
  explicit TBK_RoleImgList(TSe_GrBasic* Parent = nullptr);

  void AddRoleLine(const std::string& Text, const std::string& Date, const std::string& Author,
                   const rBK_AuthorLook& Look);
  // Removes the row with its date, author and look; a mark on it goes, a mark below moves up.
  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void Paint() override;

  std::vector<std::string> Authors;
  std::vector<rBK_AuthorLook> Looks;
  uint32_t AuthorColor = 0x00FC00;
  bool Outlined = true;
};
