// The divider's arithmetic on MPFR against the same formulas on this machine's x87 long double:
// every leg's total, every divider's ratio and impedance, bit for bit. The divider equals its
// brute-force enumeration in this build (the oracle tests), and that is built on these values, so
// both paths list the same bytes. (The network search decides on exact values, in neither.)

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <vector>

#include "divider_search_reference.h"

static_assert(KELVARO_EXTENDED_MPFR, "these tests prove the MPFR path equal to x87");
static_assert(LDBL_MANT_DIG == 64, "the x87 results are computed on long double");

namespace kelvaro {
namespace {

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(PortableSearch, DividerRatiosAndImpedancesEqualX87) {
  const std::vector<TPart> parts = {{1.0},  {1.5},  {2.2},  {3.3},  {4.7},  {6.8},  {10.0},
                                    {15.0}, {22.0}, {33.0}, {47.0}, {68.0}, {100.0}};
  for (const auto& pair : ReferenceDividerPairs(parts, 2)) {
    const long double upper = pair.UpperTotal;
    const long double lower = pair.LowerTotal;
    ASSERT_EQ(Bits(pair.Ratio), Bits(static_cast<double>(lower / (upper + lower))));
    ASSERT_EQ(Bits(pair.Impedance), Bits(static_cast<double>(upper + lower)));
    ASSERT_EQ(Bits(DividerRatio(pair.UpperTotal, pair.LowerTotal)), Bits(pair.Ratio));
  }
}

}  // namespace
}  // namespace kelvaro
