#include "support/ShellFixture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "net/FConnect.h"
#include "runtime/FrameChange.h"
#include "shell/AmbientSound.h"

namespace testsupport {

void StepRecorder::Step(const char* name) {
  std::lock_guard lock(mutex);
  steps.emplace_back(name);
  if (!throwAt.empty() && throwAt == name) {
    throwAt.clear();
    throw std::runtime_error(std::string("injected failure at ") + name);
  }
}

std::vector<std::string> StepRecorder::Steps() const {
  std::lock_guard lock(mutex);
  return steps;
}

size_t StepRecorder::Count(const std::string& name) const {
  std::lock_guard lock(mutex);
  size_t n = 0;
  for (const auto& step : steps) n += step == name;
  return n;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kv9testXXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::WriteFile(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path full = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << bytes;
}

void WriteOneSkin(const TempFolder& folder) {
  folder.WriteFile("menu/skins2/Skins.Flst", "Default\r\n0\r\nmenu\\skins\\default\\\r\n");
  std::filesystem::create_directories(folder.Path() + "menu/skins/default");
}

void ShellFixture::SetUp() {
  // An empty map pack, so that start-up shows no message box for a missing one.
  folder.WriteFile("Data/Ground.MMG", std::string(2, '\0'));
  WriteOneSkin(folder);
  platform = platform::CreateNullPlatform(folder.Path());
  platform::FakeClockOf(*platform).Advance(100000);
  frame_change::Reset();  // each test starts with a frame to draw
  // Every test's fake clock starts at the same instant: a stamp left by an earlier test would hold
  // back this test's first ambient step.
  LastAmbientStep = 0;
  form = std::make_unique<TForm1>(*platform);
}

void ShellFixture::TearDown() {
  if (recordingSends_) SendGate = 0;
  ticktrace::Install(nullptr);
  form.reset();
  platform.reset();
}

void ShellFixture::StartUp() {
  form->FormCreate();
  form->WaitForLoadingThread();
}

void ShellFixture::RecordSends() {
  recordingSends_ = true;
  SendGate = 1;
  FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
}

std::vector<std::string> ShellFixture::TickSteps() {
  recorder.steps.clear();
  ticktrace::Install(&recorder);
  form->DXTimer1Timer();
  ticktrace::Install(nullptr);
  return recorder.steps;
}

}  // namespace testsupport
