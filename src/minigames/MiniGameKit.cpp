/*
 * Gives the event windows shared helpers for drawing, buttons and text files. The drawing calls
 * look up the global font or picture cache each time and do nothing while it is absent, so windows
 * can call them without checks of their own.
 */
#include "minigames/MiniGameKit.h"

#include "minigames/SM_GameManage.h"
#include "platform/Clock.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Button.h"

namespace minigame_kit {

uint32_t Now() {
  return platform::GetTickCount();
}

void Text16(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour) {
  if (DrawFont) DrawFont->TextOut16(X, Y, Text, Colour, kOutline, 1, false);
}

void Draw(const std::string& Picture, int32_t X, int32_t Y) {
  if (!Se_CachePicDB) return;
  const int32_t p = Se_CachePicDB->FindPicture(Picture);
  if (p >= 0) Se_CachePicDB->Draw(p, X, Y);
}

void DrawStripFrame(const std::string& Picture, int32_t Frames, int32_t Frame, int32_t X, int32_t Y) {
  if (!Se_CachePicDB || Frame < 1 || Frames < 1) return;
  const int32_t p = Se_CachePicDB->FindPicture(Picture);
  if (p < 0) return;
  // Frames was tested above, so the division cannot be by zero. A 300-pixel strip of 5 frames has
  // 60-pixel frames, and frame 2 takes rows 60 to 120.
  const int32_t w = Se_CachePicDB->PictureWidth(p), h = Se_CachePicDB->PictureHeight(p) / Frames;
  Se_CachePicDB->DrawPart(p, X - w / 2, Y - h, TRect{0, (Frame - 1) * h, w, Frame * h});
}

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, 72, 25, false);
  return b;
}

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                       std::function<void()> OnUp) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->OnLeftUp = std::move(OnUp);
  return b;
}

TSe_Button* RulesButton(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t Type) {
  TSe_Button* b = MakeButton(Parent, "Btn_Doc_B", X, Y);
  b->Tag = Type;
  // The event type travels in Tag and comes back as the handler's argument, so nothing is
  // captured. SM_Rule is looked up at the click, not when the button is made.
  b->OnLeftUpTag = [](int32_t Rules) {
    if (SM_Rule) SM_Rule->ShowRules(Rules);
  };
  return b;
}

bool ReadTextLines(const std::string& WindowsPath, std::vector<std::string>& Lines) {
  static constexpr size_t kMaxBytes = 64 * 1024;
  const std::string root = HelpTextRoot.empty() ? platform::ExecutableFolder() : HelpTextRoot;
  // A missing file returns false silently, while one that exists but cannot be read also leaves a
  // memo line. Lines is assigned only after a successful read.
  const auto path = platform::ResolveExisting(root, WindowsPath);
  if (!path) return false;
  const platform::FileContents file = platform::ReadWholeFile(*path, kMaxBytes);
  if (!file.Ok()) {
    Memo1.Add("text unreadable: " + WindowsPath);
    return false;
  }
  Lines = rtl::SplitLines(file.Text());
  return true;
}

}  // namespace minigame_kit
