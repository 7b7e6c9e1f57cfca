#pragma once
#include <cstdint>

#include "widgets/Se_Component.h"
#include "widgets/Se_panel.h"

// An emote, action or shortcut icon: a picture animated in rows of 32 px over a button picture
// with three state rows (normal, hover, pressed); a click fires its action with its tag.
class TAnimateImage : public TSe_Component {
 public:
  static constexpr int32_t kRow = 32;
  static constexpr uint32_t kFrameMs = 200;

  explicit TAnimateImage(TSe_GrBasic* Parent);

  // Takes picture, button picture, hint, tag, click action and container kind of Source.
  void CopyFrom(const TAnimateImage& Source);
  // No pictures, no hint, no click action, tag -1.
  void EmptyIcon();
  bool HasContent() const { return Picture >= 0 || ButtonPicture >= 0; }

  void SetupPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                    int32_t SrcHeight = 0) override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  int32_t ButtonPicture = -1;
  uint8_t Frame = 3;
  uint8_t StateRow = 0;
  bool Pressed = false;
  uint32_t LastFrameTime = 0;
  uint8_t ContainerKind = 0;  // 27 an emote, 28 an action
  TTagEvent OnClickTag;       // the click action, called with the tag
  // The window's drag start: called on a press of an icon that has a picture.
  TTagEvent OnDragStart;
};

class TEmotionImage : public TAnimateImage {
 public:
  explicit TEmotionImage(TSe_GrBasic* Parent) : TAnimateImage(Parent) { Name = "TEmotionImage"; }
};

class TActionImage : public TAnimateImage {
 public:
  explicit TActionImage(TSe_GrBasic* Parent) : TAnimateImage(Parent) { Name = "TActionImage"; }
};

class TShortCutImage : public TAnimateImage {
 public:
  explicit TShortCutImage(TSe_GrBasic* Parent) : TAnimateImage(Parent) { Name = "TShortCutImage"; }
};

// The hint of chat emoticon 1..30: its two-character code, a blank and its name.
std::string EmoticonHint(int32_t N);

// An emoticon cell of the picker: animated like an emote without a button picture, 300 ms a frame.
class TGC_AnimateImage : public TSe_Image {
 public:
  static constexpr uint32_t kFrameMs = 300;
  explicit TGC_AnimateImage(TSe_GrBasic* Parent) : TSe_Image(Parent) { Name = "TGC_AnimateImage"; }
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  uint8_t Frame = 0;
  uint32_t LastFrameTime = 0;
};

// The emoticon picker: a grid of the 30 chat emoticons; a click types one into the chat bar.
class TGC_ChannelEmotion : public TSe_panel {
 public:
  explicit TGC_ChannelEmotion(TSe_GrBasic* Parent);
  void Show() override;
  void Hide() override;
  void Insert(int32_t Code);

  TSe_panel* Grid = nullptr;
  uint8_t Target = 1;  // 1 the chat input bar, 2 the chat room's bar
};
