#pragma once

// The module's result objects, kelvaro.Network and kelvaro.Divider: small and immutable, each a
// result of a search with the search it came from, whose texts (the network column, the series)
// are made when they are first read; or, made from its fields (a repr read back, an unpickled
// result), the fields alone. Two results are equal when every field is.

#include <kelvaro/divider.h>
#include <kelvaro/find.h>
#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro::python {

class TNetworkObject {
 public:
  TNetworkObject(std::shared_ptr<const kelvaro::api::TNetworkSearch> search,
                 const kelvaro::api::TNetworkResult& result)
      : Search(std::move(search)), Result(result) {}
  TNetworkObject(double total, double errorPercent, bool exact, std::string topology,
                 std::string text, std::string series, std::vector<double> parts,
                 std::optional<double> totalMin, std::optional<double> totalMax,
                 std::optional<double> worstPercent, std::optional<int> newValues);

  double Total() const { return Result.Total; }
  double ErrorPercent() const { return Result.ErrorPercent; }
  bool Exact() const { return Result.Exact; }
  std::string Topology() const;
  std::string Text() const;
  std::string Series() const;
  std::vector<double> Parts() const;
  std::optional<double> TotalMin() const { return Result.TotalMin; }
  std::optional<double> TotalMax() const { return Result.TotalMax; }
  // As the command line writes it: four digits rounded up.
  std::optional<double> WorstPercent() const { return Result.WorstPercentShown; }
  std::optional<int> NewValues() const { return Result.NewValues; }

 private:
  struct TFields {
    std::string Topology;
    std::string Text;
    std::string Series;
    std::vector<double> Parts;
  };

  std::shared_ptr<const kelvaro::api::TNetworkSearch> Search;  // none for a network of fields
  kelvaro::api::TNetworkResult Result;                         // its Network only with a search
  std::shared_ptr<const TFields> Fields;
};

class TDividerObject {
 public:
  TDividerObject(std::shared_ptr<const kelvaro::api::TDividerSearch> search,
                 const kelvaro::api::TDividerResult& result)
      : Search(std::move(search)), Result(result) {}
  TDividerObject(double ratio, double errorPercent, bool exact, std::string upperText,
                 std::string lowerText, double upperTotal, double lowerTotal, double impedance,
                 std::optional<double> outputVoltage, std::optional<double> ratioMin,
                 std::optional<double> ratioMax, std::optional<double> worstPercent,
                 std::optional<double> outputVoltageMin, std::optional<double> outputVoltageMax,
                 std::optional<double> current, std::optional<double> power,
                 std::optional<double> partPower, std::vector<double> upperParts,
                 std::vector<double> lowerParts, std::optional<int> newValues);

  double Ratio() const { return Result.Ratio; }
  double ErrorPercent() const { return Result.ErrorPercent; }
  bool Exact() const { return Result.Exact; }
  std::string UpperText() const;
  std::string LowerText() const;
  double UpperTotal() const { return Result.UpperTotal; }
  double LowerTotal() const { return Result.LowerTotal; }
  double Impedance() const { return Result.Impedance; }
  std::optional<double> OutputVoltage() const { return Result.OutputVoltage; }
  std::optional<double> RatioMin() const { return Result.RatioMin; }
  std::optional<double> RatioMax() const { return Result.RatioMax; }
  std::optional<double> WorstPercent() const { return Result.WorstPercent; }
  std::optional<double> OutputVoltageMin() const { return Result.OutputVoltageMin; }
  std::optional<double> OutputVoltageMax() const { return Result.OutputVoltageMax; }
  std::optional<double> Current() const { return Result.Current; }
  std::optional<double> Power() const { return Result.Power; }
  std::optional<double> PartPower() const { return Result.PartPower; }
  std::optional<int> NewValues() const { return Result.NewValues; }
  std::vector<double> UpperParts() const;
  std::vector<double> LowerParts() const;

 private:
  struct TFields {
    std::string UpperText;
    std::string LowerText;
    std::vector<double> UpperParts;
    std::vector<double> LowerParts;
  };

  std::vector<double> LegParts(const kelvaro::api::TNetwork& leg) const;

  std::shared_ptr<const kelvaro::api::TDividerSearch> Search;  // none for a divider of fields
  kelvaro::api::TDividerResult Result;                         // its legs only with a search
  std::shared_ptr<const TFields> Fields;
};

// Defines kelvaro.Network and kelvaro.Divider in the module.
void DefineResultObjects(pybind11::module_& module);

}  // namespace kelvaro::python
