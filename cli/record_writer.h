#pragma once

#include <concepts>
#include <span>

#include "checked_output.h"
#include "record_columns.h"

namespace kelvaro::cli {

// A writer of one output format: constructed over the output and the columns, it writes whatever
// heading the format has at once, then one record per WriteRecord, then the format's closing text
// on Finish.
template <typename T>
concept RecordWriter = std::constructible_from<T, TCheckedOutput&, std::span<const TColumn>> &&
    requires(T writer, TRecord record) {
  writer.WriteRecord(record);
  writer.Finish();
};

}  // namespace kelvaro::cli
