#pragma once
#include <memory>
#include <string>

#include "widgets/Se_TalkMsgFormPlus.h"

// The message box of timed party questions: beside Cancel it counts down the seconds until the
// question is refused on its own.
class TLH_TalkMsgFormPlus : public TSe_TalkMsgFormPlus {
 public:
  void Paint() override;
  // The count-down text at FrameTime; empty when the box is not timed or the time is over.
  std::string CountdownText() const;
};

// The party's question box.
inline std::unique_ptr<TLH_TalkMsgFormPlus> TeamAskBox;
