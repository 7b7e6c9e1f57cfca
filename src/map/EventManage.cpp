#include "map/EventManage.h"

#include "map/MapSeams.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"

namespace {

constexpr const char* kArchiveName = "Eve.Emg";

void ShowMessage(const std::string& text) {
  if (map_seams::Shell.ShowMessage) map_seams::Shell.ShowMessage(text);
}

}  // namespace

TEventManage::TEventManage(std::string BaseDir) : BaseDir(std::move(BaseDir)) {
  OpenArchive();
}

TEventManage::~TEventManage() {
  CloseArchive();
}

void TEventManage::OpenArchive() {
  const auto path = platform::ResolveExisting(BaseDir, std::string("Data\\") + kArchiveName);
  const TEventArchive::OpenResult result = path ? Archive.Open(*path) : TEventArchive::OpenResult::Missing;
  if (result == TEventArchive::OpenResult::Missing) {
    ShowMessage(B5("沒有") + kArchiveName + B5("...請下載更新"));
  } else if (result == TEventArchive::OpenResult::Empty) {
    ShowMessage(kArchiveName + B5("沒有足夠的資訊...請下載更新"));
  }
}

void TEventManage::CloseArchive() {
  Archive.Close();
}

uint32_t TEventManage::LoadEventFile(const std::string& Name, TEventBlock& Target) {
  try {
    uint32_t blockNo = 0;
    const std::vector<uint8_t> bytes = Archive.ReadBlock(Name, blockNo);
    ParseEventBlock(bytes, Target);
    return blockNo;
  } catch (const std::exception& e) {
    ShowMessage(std::string(e.what()) + "\r\nIn <procedure TEventManage.LoadEventFile>");
    return 0;
  }
}
