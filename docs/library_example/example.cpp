// Kelvaro as a library: the five best networks of E96 parts within 1 % of a resistance (4.7 kOhm
// unless one is given), first as kelvaro-cli find lists them, then one line each; then the three
// best feedback dividers of E96 parts for a 3.3 V regulator with a 0.8 V reference.
//
//   example [TARGET]

#include <kelvaro/kelvaro.h>

#include <iostream>

int main(int argc, char** argv) {
  using namespace kelvaro::api;
  try {
    TFindOptions find;
    find.Target = argc > 1 ? argv[1] : "4k7";
    find.Tolerance = "1";
    find.Parts.Series = "E96";
    find.Limit = 5;
    const TNetworkSearch networks(find);  // reads and checks every option, chooses the parts
    for (const std::string& warning : networks.Warnings()) std::cerr << warning << '\n';
    networks.Write(TFormat::Tsv, std::cout);  // byte for byte as kelvaro-cli find
    for (const TNetworkResult& result : networks.Run()) {
      std::cout << networks.NetworkText(result.Network) << " = " << ShortestText(result.Total)
                << " ohms (" << ErrorPercentText(result.ErrorPercent) << " %)\n";
    }

    TDividerOptions divider;
    divider.ReferenceVoltage = "0.8";
    divider.OutputVoltage = "3.3";
    divider.Parts.Series = "E96";
    divider.Limit = 3;
    const TDividerSearch pairs(divider);
    for (const TDividerResult& pair : pairs.Run()) {
      std::cout << "r1 " << pairs.LegText(pair.Upper) << ", r2 " << pairs.LegText(pair.Lower)
                << ": " << ShortestText(*pair.OutputVoltage) << " V\n";
    }
  } catch (const Exception& error) {
    // The command line's message for the same input.
    std::cerr << "example: " << error.Message() << '\n';
    return 1;
  }
  return 0;
}
