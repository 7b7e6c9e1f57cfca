#pragma once
#include <memory>
#include <string>

#include "map/EventArchive.h"
#include "map/EventRecords.h"

// The map event engine: the event archive, the current scene's block and what happens on it.
class TEventManage {
 public:
  // BaseDir is the program folder, under which "Data\Eve.Emg" is opened for the engine's life.
  explicit TEventManage(std::string BaseDir = {});
  ~TEventManage();
  TEventManage(const TEventManage&) = delete;
  TEventManage& operator=(const TEventManage&) = delete;

  void OpenArchive();
  void CloseArchive();
  // Parses the block of the scene Name (its decimal number) into Block; a failure shows its
  // message and keeps what was parsed. Returns the number that keyed the block (12003 for the
  // fallback), 0 on failure.
  uint32_t LoadEventFile(const std::string& Name, TEventBlock& Block);

  // Per-tick step, before the world update.
  void FinishFrame() {}
  void DrawPictureLayer() {}
  void DrawDoorIndicators() {}
  // Per-frame check of zones and triggers.
  void CheckTriggers() {}
  void ClearMap(bool) {}
  // A picture-code challenge waits for its answer.
  bool ChallengePending = false;

  std::string BaseDir;
  TEventArchive Archive;
  TEventBlock Block;
};

inline std::unique_ptr<TEventManage> EventManage;
