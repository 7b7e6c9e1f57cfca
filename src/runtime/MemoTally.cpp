/*
 * Passes on the first three lines and counts the others: after 10 lines the destructor reports 7
 * more, after three it adds nothing.
 */
#include "runtime/MemoTally.h"

#include "runtime/MemoLines.h"

TMemoTally::TMemoTally(std::string subject, Show show) : subject_(std::move(subject)), show_(show) {}

TMemoTally::~TMemoTally() {
  if (count_ <= kShownLines) return;
  Memo1.Add(subject_ + ": " + std::to_string(count_ - kShownLines) + " more like these not shown");
}

void TMemoTally::Add(const std::string& line) {
  if (++count_ > kShownLines) return;
  if (show_) {
    show_(line);
  } else {
    Memo1.Add(line);
  }
}
