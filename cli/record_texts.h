#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "record_columns.h"

namespace kelvaro::cli {

// The texts of one record, formatted one field after the other into a buffer that is reused from
// record to record, so that a long listing allocates nothing per record.
class TRecordTexts {
 public:
  explicit TRecordTexts(std::size_t fieldCount) {
    Ends.reserve(fieldCount);
    Views.reserve(fieldCount);
  }

  void Clear() {
    Buffer.clear();
    Ends.clear();
  }
  // The buffer the current field's text is appended to.
  std::string& Text() { return Buffer; }
  // The current field ends here; the next begins.
  void EndField() { Ends.push_back(Buffer.size()); }
  void AddField(std::string_view text) {
    Buffer += text;
    EndField();
  }
  // The fields so far; valid until the next Clear.
  TRecord Record() {
    Views.clear();
    std::size_t begin = 0;
    for (const std::size_t end : Ends) {
      Views.emplace_back(Buffer.data() + begin, end - begin);
      begin = end;
    }
    return Views;
  }

 private:
  std::string Buffer;
  std::vector<std::size_t> Ends;
  std::vector<std::string_view> Views;
};

}  // namespace kelvaro::cli
