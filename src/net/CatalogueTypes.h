#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "net/PayloadWriter.h"

// The prepared argument strings some senders fill just before asking; appended unchanged.
struct TPreparedArgs {
  std::string_view Extra;      // ExtraArgs of the protocol object: 8/5, 98/x
  std::string_view Award;      // 63/x, 23/90
  std::string_view FightSoul;  // 62/x, 25/61 to 25/65
  std::string_view Pass;       // 95/x
};

// What a builder of the catalogue made of one request: nothing, one payload, or (22/1) several.
struct TBuildResult {
  std::vector<std::string> Payloads;
  bool Secret = false;  // holds card or room passwords: never logged, wiped once queued

  void Put(TPayloadWriter& payload) { Payloads.push_back(payload.Take()); }
  void Put(TPayloadWriter&& payload) { Put(payload); }
};
