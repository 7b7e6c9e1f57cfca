#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "render/Pixel16.h"
#include "widgets/Se_Form.h"

struct RenderedText;

// One waiting announcement.
struct rMarQueeData {
  std::string Text;
  TColor Color = 0;
};

// The announcement strip near the top of the screen: waiting texts scroll through one after the
// other from right to left over a darkened band; the strip shows itself while texts wait and
// hides when the last one has passed.
class TLH_MarQueeForm : public TSe_Form {
 public:
  TLH_MarQueeForm();
  ~TLH_MarQueeForm() override;

  void AddText(const std::string& Text, TColor Color);
  void InsertText(int32_t Index, const std::string& Text, TColor Color);
  void Clear();
  void DeleteAt(int32_t Index);
  void SetSpeed(int32_t Interval, int32_t StepPixels);
  void StartText(const std::string& Text, TColor Color);
  void FreeBuffer();
  void Step();

  void SetSize(int32_t NewWidth, int32_t NewHeight) override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  int32_t EntryCount() const { return static_cast<int32_t>(Entries.size()); }
  bool HasBuffer() const { return Buffer != nullptr; }

  uint32_t LastStepTick = 0;
  int32_t SourceOffset = 0;
  std::unique_ptr<RenderedText> Buffer;
  int32_t StepInterval = 0;
  int32_t StepPixels = 0;
  int32_t EntryOffset = 0;
  std::deque<rMarQueeData> Entries;
  // Held back while a game screen lies under the strip: neither drawn nor stepped, so the texts
  // wait.
  bool HeldBack = false;
};

// How the chat output places an announcement of a kind: inserted at the head (behind the waiting
// ones of its colour) or appended, and its colour. Kind 1 is also shown in the hint window.
struct TAnnouncementPlace {
  bool InsertAtHead;
  TColor Color;
};
TAnnouncementPlace AnnouncementPlace(int32_t Kind);
// Queues Text on the strip as the chat output does for an announcement of Kind.
void QueueAnnouncement(TLH_MarQueeForm& Strip, int32_t Kind, const std::string& Text);

inline std::unique_ptr<TLH_MarQueeForm> MarqueeStrip;
