#pragma once

// Kelvaro as a C++ library: the command line's searches, tables and notations, called directly.
// Everything is in namespace kelvaro::api and reads and writes what kelvaro-cli does, with its
// messages (error.h):
//   find.h          the network search (kelvaro-cli find)
//   divider.h       the divider search (kelvaro-cli divider)
//   parts.h         where a search's parts come from: a series over a range, a stock list
//   network.h       a listed network: topology and part indices
//   search_control.h  following and stopping a long search
//   listing.h       the output formats a search writes its results in
//   e_series.h      the E-series tables (kelvaro-cli series)
//   notation.h      resistance, voltage and percent notations, and number texts
//   grid.h          the window's calculation (the grid mode)
//   version.h       the library's version
// Link libkelvaro.a: CMake's find_package(Kelvaro CONFIG) gives the target Kelvaro::kelvaro,
// pkg-config the package kelvaro. The headers need C++20.

#include <kelvaro/divider.h>
#include <kelvaro/e_series.h>
#include <kelvaro/error.h>
#include <kelvaro/find.h>
#include <kelvaro/grid.h>
#include <kelvaro/listing.h>
#include <kelvaro/network.h>
#include <kelvaro/notation.h>
#include <kelvaro/parts.h>
#include <kelvaro/search_control.h>
#include <kelvaro/version.h>
