#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One mail as the boxes and their files keep it: a fixed record of 542 bytes.
struct rMailRecord {
  static constexpr size_t kSize = 542;
  static constexpr size_t kNameBytes = 14, kSubjectBytes = 16, kBodyBytes = 500;
  double Date = 0;   // days since 1899-12-30 (server clock)
  std::string Name;  // the sender (inbox) or the recipient (sent box)
  std::string Subject;
  std::string Body;
  uint8_t Kind = 0;  // 0 ordinary, 1..3 special
  uint8_t Read = 0;

  // The record's bytes (texts cut to their fields) and back; a short buffer reads as zeros.
  std::string Encode() const;
  static rMailRecord Decode(std::string_view Bytes);
};

// The character's inbox (box 0) and sent box (box 1): kept in memory, stored in two files of
// zlib-compressed records in the player folder's "Mail", filled by 18/1, with the unread count of
// the system bar and the relationship window.
class TLH_MailManage {
 public:
  static constexpr uint32_t kVersion = 20080313;
  static constexpr int kInbox = 0, kSentBox = 1;

  void AddMail(int Box, const rMailRecord& Record);
  void DeleteMail(int Box, int32_t Index);
  void MarkRead(int32_t Index);
  void Clear();
  void LoadMailBoxes();
  void SaveMailBoxes();
  // 18/1 and the send results (18/2, 14/6), each given the payload from the sub-code byte on.
  void RevNewMail(std::string_view Payload);
  void RevSendResult(std::string_view Payload);

  // A box file's bytes, and its records read back (stopping at a length above 542 or one that runs
  // past the end); Now replaces dates below 0 or after it.
  std::string BoxFileBytes(int Box) const;
  void ReadBoxFile(int Box, std::string_view Bytes, double Now);
  static std::string BoxFileName(const std::string& Character, int Box);

  const std::vector<rMailRecord>& Box(int Index) const { return Boxes[size_t(Index & 1)]; }
  int32_t UnreadCount() const { return Unread; }

  std::array<std::vector<rMailRecord>, 2> Boxes;
  std::array<bool, 2> Changed{};
  int32_t Unread = 0;
  uint32_t Version = 0;
};

inline std::unique_ptr<TLH_MailManage> LH_MailManage;
