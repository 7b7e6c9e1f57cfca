#pragma once
#include <cstdint>

// One achievement of "Data\AchievementData_C.dat" (37 bytes in the file), as the book and the
// judging read it.
struct rAchievement {
  static constexpr uint32_t kSize = 37;

  uint16_t Id = 0;
  int32_t NameText = 0;  // game text ids
  uint8_t Tag = 0, SubTag = 0;
  uint8_t Order = 0;
  int32_t DescText = 0;
  uint8_t Points = 0;
  uint8_t Kind = 0;  // condition: 1 money, 2 level, 3 role counter, 4 total achievement value
  int32_t CounterId = 0;
  uint8_t Op = 0;
  int32_t Target = 0;
  uint16_t RewardItem = 0;
  uint8_t RewardCount = 0;
  uint16_t DoneFlag = 0;   // player flag keys
  uint16_t TakenFlag = 0;

  static rAchievement Read(const uint8_t* p) {
    const auto word = [p](int at) { return uint16_t(p[at] | p[at + 1] << 8); };
    const auto sl = [p](int at) {
      return int32_t(uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 |
                     uint32_t(p[at + 3]) << 24);
    };
    rAchievement r;
    r.Id = word(0);
    r.NameText = sl(2);
    r.Tag = p[6];
    r.SubTag = p[7];
    r.Order = p[8];
    r.DescText = sl(10);
    r.Points = p[14];
    r.Kind = p[15];
    r.CounterId = sl(16);
    r.Op = p[20];
    r.Target = sl(21);
    r.RewardItem = word(25);
    r.RewardCount = p[27];
    r.DoneFlag = word(28);
    r.TakenFlag = word(30);
    return r;
  }
};
