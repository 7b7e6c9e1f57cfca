#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/NullPlatform.h"
#include "shell/Form1.h"
#include "shell/TickTrace.h"

namespace testsupport {

// Records the steps of start-up and the tick; can throw once at a chosen step.
class StepRecorder : public ticktrace::Recorder {
 public:
  void Step(const char* name) override;
  std::vector<std::string> Steps() const;
  size_t Count(const std::string& name) const;

  mutable std::mutex mutex;  // the loading thread records too
  std::vector<std::string> steps;
  std::string throwAt;  // cleared after it has thrown once
};

// A temporary program folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }  // ends in '/'
  void WriteFile(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};

// A skin list of one skin (the default folder), without which loading ends with an error.
void WriteOneSkin(const TempFolder& folder);

// A main form on the null platform with a fake clock, started up and out of the loading state.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs FormCreate and waits for the loading thread.
  void StartUp();
  // The steps of one call of DXTimer1Timer.
  std::vector<std::string> TickSteps();
  // Opens the send gate and keeps every message the client sends in `sent`; TearDown closes the gate.
  void RecordSends();

  TempFolder folder;
  std::unique_ptr<platform::Platform> platform;
  std::unique_ptr<TForm1> form;
  StepRecorder recorder;
  std::vector<std::string> sent;

 private:
  bool recordingSends_ = false;
};

}  // namespace testsupport
