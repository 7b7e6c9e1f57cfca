#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "widgets/Se_Form.h"

// The online-time award countdown at the top of the screen: the seconds until the next award
// (23/130), counted down once a second while it is drawn.
class TGC_CountDownForm : public TSe_Form {
 public:
  TGC_CountDownForm();
  void Reset();
  // 23/130 from the sub-code byte on.
  void Receive(std::string_view Payload);
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  uint8_t AwardNumber = 0;
  uint16_t SecondsLeft = 0;
  bool Counting = false;
  uint32_t SecondStamp = 0;
  uint8_t AwardFlag = 0;
  // The connection controller's cut-scene state: 0 none, 2 stopping count as no cut-scene.
  std::function<uint8_t()> MovieState;
  std::function<void(const std::string& Line)> AddChatLine;
};

inline std::unique_ptr<TGC_CountDownForm> GC_CountDownForm;
