#pragma once
#include <string>

namespace platform {

// The desktop's clipboard, in UTF-8 (the game converts to Big5 at its side).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The clipboard's text; empty when it holds none.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& utf8) = 0;
  virtual void Clear() = 0;
};

// The desktop clipboard through SDL (needs SDL's video started; empty otherwise).
class SdlClipboard final : public Clipboard {
 public:
  std::string Text() const override;
  void SetText(const std::string& utf8) override;
  void Clear() override;
};

// A clipboard of its own, for tests and headless runs.
class MemoryClipboard final : public Clipboard {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& utf8) override { text_ = utf8; }
  void Clear() override { text_.clear(); }

 private:
  std::string text_;
};

// The clipboard every part of the client uses: SDL's until a test installs another (nullptr
// puts SDL's back).
void InstallClipboard(Clipboard* clipboard);
Clipboard& CurrentClipboard();

}  // namespace platform
