#pragma once

// The rows a search gave the window, and the one place where the window runs the searches.
//
// A listing's rows are held as the TSV text the command writes for them (kelvaro-cli find or
// divider with the same options), one line a row, in the query's order, at most MaxShownRows of
// them; with each row's result, for its schematic, its details and to write it again in another
// format. Copying rows writes them through the same listing, so that the clipboard holds the
// command's own lines.
//
// ListFind and ListDivider run the search on the caller's thread (a TSearchJob's), following and
// stopping it through its TSearchControl (the searches' hooks): ESearchCancelled leaves them once
// a stop is requested.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "listing/divider_listing.h"
#include "listing/find_listing.h"
#include "listing/output_format.h"
#include "listing/record_columns.h"
#include "listing/text_output.h"
#include "schematic_glyph.h"
#include "search_job.h"

namespace kelvaro {

// A whole window of more networks is shown as its first this many.
inline constexpr std::size_t MaxShownRows = 100000;

// The share of a save's progress that the search fills when the save runs it again; writing the
// rows fills the rest, as their count of those the search found before. Making a row's text
// (its guaranteed range evaluated exactly) is most of a whole window's save: the widest divider
// window, 94.6 M pairs, searched in about 20 s and then wrote for minutes (docs/performance.md).
inline constexpr double SearchShareOfSave = 0.1;

class TListedRows {
 public:
  virtual ~TListedRows() = default;

  // The rows held, and how many the search found (more when it found more than MaxShownRows).
  std::size_t RowCount() const { return LineStarts.size() - 1; }
  std::uint64_t FoundCount() const { return Found; }
  // What the listing warns of once its rows are known, as the command does after them: a poor
  // answer, and what the parts can make.
  const std::vector<std::string>& Warnings() const { return ListedWarnings; }

  // The columns of the TSV text, their names and how their values read.
  int ColumnCount() const { return static_cast<int>(Shown.size()); }
  const TColumn& Column(int column) const { return Shown[static_cast<std::size_t>(column)]; }
  // A row's field, as the command writes it.
  std::string_view Cell(std::size_t row, int column) const;

  virtual TSchematic Schematic(std::size_t row) const = 0;
  // What the schematic shows, as the network column writes it ("(10k || 15k) + 1k"; a divider's
  // "r1 10k, r2 4.7k").
  virtual std::string SchematicText(std::size_t row) const = 0;
  // What the row's rounded texts stand for (TFindListing::Details).
  virtual std::string Details(std::size_t row) const = 0;
  // The heading of the format, then the rows given (indices in the query's order), in that order.
  virtual void Write(TFormat format, TTextOutput& output,
                     std::span<const std::size_t> rows) const = 0;
  // The whole listing, as the command writes it: the rows held when they are all the search
  // found, else the search run again. Reports to and stops through `control`: the share of the
  // rows written, or of a search run again, SearchShareOfSave for its phases and the rest for
  // the rows written.
  virtual void WriteAll(TFormat format, TTextOutput& output, TSearchControl& control) const = 0;

 protected:
  TListedRows(std::string tsvText, std::span<const TColumn> columns, std::uint64_t found,
              std::vector<std::string> warnings);

 private:
  std::string Text;
  std::vector<std::size_t> LineStarts;  // of each line after the heading, then the text's end
  std::vector<TColumn> Shown;           // the columns TSV writes
  std::uint64_t Found;
  std::vector<std::string> ListedWarnings;
};

// Runs the listing's search and holds its rows. Raises ESearchCancelled when stopped, what the
// search raises (EQueryError), and kelvaro::Exception for a listing the command refuses (numbers
// beyond the range of doubles).
std::shared_ptr<const TListedRows> ListFind(std::shared_ptr<const TFindListing> listing,
                                            TSearchControl& control);
std::shared_ptr<const TListedRows> ListDivider(std::shared_ptr<const TDividerListing> listing,
                                               TSearchControl& control);

}  // namespace kelvaro
