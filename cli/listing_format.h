#pragma once

#include <cstdio>
#include <optional>

#include "listing/output_format.h"

namespace kelvaro::cli {

// The format a listing is written in to `stream`: the one asked for with --format, else the
// table when the stream is a terminal (a person reads it) and tsv when it is not (a program or a
// file takes it, in the layout it has always had).
TFormat ListingFormat(const std::optional<TFormat>& asked, std::FILE* stream);

}  // namespace kelvaro::cli
