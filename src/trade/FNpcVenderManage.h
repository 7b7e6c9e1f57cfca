#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

// Whose item stall is being browsed; the stall sign sets it before asking for the goods (23/32).
class TVenderManage {
 public:
  int32_t OwnerId = 0;
};

// The general stalls: whose stall is browsed and which entry, and the family-15 messages that open,
// list, close, fill and sell them (payloads from the sub-code on).
class TFNpcVenderManage {
 public:
  static constexpr size_t kMaxStalls = 1000;

  void RevOwnStallOpened(std::string_view Payload);  // 15/30
  void RevStallList(std::string_view Payload);       // 15/31
  void RevStallClosed(std::string_view Payload);     // 15/32
  void RevStallGoods(std::string_view Payload);      // 15/33
  void RevStallGeneral(std::string_view Payload);    // 15/34
  void RevStallSold(std::string_view Payload);       // 15/35
  void RevStallRefusal(std::string_view Payload);    // 15/36

  int32_t OwnerId = 0;
  uint8_t StallEntry = 0;
  int32_t StallGeneralId = 0;
};

inline std::unique_ptr<TVenderManage> VenderManage;
inline std::unique_ptr<TFNpcVenderManage> FNpcVenderManage;
