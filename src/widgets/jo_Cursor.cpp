/*
 * Loads the cursor files into numbered slots and chooses which slot to show. Once per frame Update
 * advances the animation, takes a kind from the shared MouseInfo and hands it to SetCursorKind,
 * which turns kind 0 into a real slot and calls the platform only on a change. Without a platform
 * cursor object the choice still runs but nothing is shown.
 */
#include "widgets/jo_Cursor.h"

#include "platform/Clock.h"
#include "platform/CursorFile.h"
#include "platform/Cursors.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "widgets/MouseInfo.h"
#include "widgets/WidgetHooks.h"

namespace {

// Slot n is entry n - 1, so the default slot 14 is cursor1.ani and the walking slot 9 is
// cursor2.ani. The order matters because kinds are used directly as slot numbers.
constexpr const char* kSlotFiles[] = {
    "cursor\\cursor3.ani",  "cursor\\cursor4.ani", "cursor\\cursor5.ani",  "cursor\\cursor11.ani",
    "cursor\\cursor4.ani",  "cursor\\cursor3.ani", "cursor\\cursor6.ani",  "cursor\\cursor8.ani",
    "cursor\\cursor2.ani",  "cursor\\cursor9.ani", "cursor\\cursor10.ani", "cursor\\cursor12.ani",
    "cursor\\cursor13.ani", "cursor\\cursor1.ani", "cursor\\cursor14.ani",
};
constexpr int kSlotCount = 15;
constexpr int kDefaultSlot = 14;
constexpr int kWalkSlot = 9;
constexpr int kTargetingKind = 7;
// Cursor files are small; anything larger is not one.
constexpr size_t kMaxCursorBytes = 1 << 20;

}  // namespace

Tjo_Cursor::Tjo_Cursor(platform::Cursors* Cursors, std::string ProgramFolder)
    : cursors_(Cursors), folder_(std::move(ProgramFolder)) {
  LoadCursors();
  // No slot has number 0, so the first SetCursorKind(0) differs from this value and reaches Show.
  CurrentKind = 0;
}

Tjo_Cursor::~Tjo_Cursor() {
  // The platform object is not owned here, so its cursor is put back to the system arrow before
  // this object goes.
  if (cursors_) cursors_->ShowSystemArrow();
}

const char* Tjo_Cursor::SlotFile(int Slot) {
  return Slot >= 1 && Slot <= kSlotCount ? kSlotFiles[Slot - 1] : "";
}

void Tjo_Cursor::LoadCursors() {
  if (!cursors_) return;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string file = SlotFile(slot);
    const auto path = platform::ResolveExisting(folder_, file);
    platform::CursorImage image;
    // Holds the reason for the log line: it stays "missing" when no path is found.
    std::string error = "missing";
    if (path) {
      const platform::FileContents contents = platform::ReadWholeFile(*path, kMaxCursorBytes);
      if (!contents.Ok()) error = "unreadable";
      if (contents.Ok() && platform::ReadCursorFile(contents.bytes, image, error)) {
        cursors_->SetSlot(slot, std::move(image));
        continue;
      }
    }
    // The slot shows the system arrow.
    Memo1.Add("cursor " + file + ": " + error);
  }
  cursors_->Show(kDefaultSlot);
}

void Tjo_Cursor::SetCursorKind(int32_t Kind) {
  // Kind 0 is compared as the slot it stands for, so that hold-to-walk switching on shows at once
  // and an unchanged kind never restarts the animation.
  if (Kind == 0) Kind = HoldToWalk ? kWalkSlot : kDefaultSlot;
  if (Kind == CurrentKind) return;
  CurrentKind = Kind;
  if (cursors_) cursors_->Show(Kind);
}

bool Tjo_Cursor::IsOverFigurePreview() const {
  return WidgetHooks.IsOverFigurePreview && WidgetHooks.IsOverFigurePreview();
}

void Tjo_Cursor::Update() {
  if (cursors_) cursors_->Animate(platform::GetTickCount());
  // While a button is pressed the kind stays frozen, though the animation above goes on.
  if (!MouseInfo || MouseInfo->Pressed) return;
  int32_t kind = MouseInfo->GameCursor;
  if (MouseInfo->OverUI) {
    // The figure preview counts as UI, yet it keeps the targeting cursor there instead of the
    // element's own.
    const bool keepTargeting = MouseInfo->GameCursor == kTargetingKind && IsOverFigurePreview();
    kind = keepTargeting ? kTargetingKind : MouseInfo->UICursor;
  }
  SetCursorKind(kind);
}
