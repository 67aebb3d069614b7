// kelvaro._kelvaro: the Python module's C++ part, over the library's public API
// (<kelvaro/kelvaro.h>). The package kelvaro (kelvaro/__init__.py) reads the keyword arguments
// into the texts and names the command line reads, and calls this.
//
//   NetworkSearch(target, tolerance, series, range, stock_file, stock_lines, column, max_new,
//                 exclude, part_tolerance, resistors, connections, sort, worst_case, all,
//                 limit, units)
//                                                       the options read and checked
//     .warnings    what to tell the user
//     .answer_warning  what to tell the user of the last run's results, when they are poor
//     .run()       every result, as a list of kelvaro.Network (the search on a worker)
//     .stream()    an iterator over them, streamed in blocks
//   DividerSearch(...) likewise, with kelvaro.Divider.

#include <kelvaro/kelvaro.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "result_objects.h"
#include "result_stream.h"
#include "signal_wait.h"

namespace py = pybind11;
namespace api = kelvaro::api;

namespace kelvaro::python {
namespace {

using TOptionalText = std::optional<std::string>;

api::TPartOptions PartOptions(TOptionalText series, TOptionalText range, TOptionalText stockFile,
                              std::optional<std::vector<std::string>> stockLines,
                              TOptionalText column, const TOptionalText& maxNew,
                              std::vector<std::string> exclude, TOptionalText partTolerance) {
  api::TPartOptions parts;
  parts.Column = std::move(column);
  if (maxNew) parts.MaxNew = api::MaxNewFromText(*maxNew);
  parts.PartTolerance = std::move(partTolerance);
  parts.Series = std::move(series);
  parts.Range = std::move(range);
  parts.StockFile = std::move(stockFile);
  parts.StockLines = std::move(stockLines);
  parts.Excluded = std::move(exclude);
  return parts;
}

// A search with its results as Python objects: the whole list, or a stream.
template <typename TSearch, typename TResult, typename TObject>
class TPythonSearch {
 public:
  explicit TPythonSearch(std::shared_ptr<const TSearch> search) : Search(std::move(search)) {}

  const std::vector<std::string>& Warnings() const { return Search->Warnings(); }
  // The warning the last run's results deserve when they are poor (PoorAnswerWarning), or None.
  const std::optional<std::string>& AnswerWarning() const { return LastAnswerWarning; }

  // Every result, the search run by a worker while this thread waits (signal_wait.h); the
  // warning the results deserve is judged there too.
  py::list Run() {
    std::vector<TResult> results;
    std::atomic<bool> stop = false;
    api::TSearchControl control;
    control.StopRequested = [&stop] { return stop.load(std::memory_order_relaxed); };
    RunOnWorker(
        [&] {
          results = Search->Run(control);
          LastAnswerWarning = Search->PoorAnswerWarning(results);
        },
        stop);
    py::list objects(results.size());
    for (std::size_t i = 0; i < results.size(); ++i)
      objects[i] = py::cast(TObject(Search, results[i]), py::return_value_policy::move);
    return objects;
  }

  class TStream {
   public:
    explicit TStream(std::shared_ptr<const TSearch> search)
        : Search(search), Results([search](const auto& onResult, const auto& control) {
            search->Run(onResult, control);
          }) {}

    py::object Next() {
      const TResult* result = Results.Next();
      if (result == nullptr) throw py::stop_iteration();
      return py::cast(TObject(Search, *result), py::return_value_policy::move);
    }
    void Close() { Results.Close(); }

   private:
    std::shared_ptr<const TSearch> Search;
    TResultStream<TResult> Results;
  };

  std::unique_ptr<TStream> Stream() const { return std::make_unique<TStream>(Search); }

 private:
  std::shared_ptr<const TSearch> Search;
  std::optional<std::string> LastAnswerWarning;
};

using TPythonNetworkSearch =
    TPythonSearch<api::TNetworkSearch, api::TNetworkResult, TNetworkObject>;
using TPythonDividerSearch =
    TPythonSearch<api::TDividerSearch, api::TDividerResult, TDividerObject>;

TPythonNetworkSearch MakeNetworkSearch(
    std::string target, TOptionalText tolerance, TOptionalText series, TOptionalText range,
    TOptionalText stockFile, std::optional<std::vector<std::string>> stockLines,
    TOptionalText column, const TOptionalText& maxNew, std::vector<std::string> exclude,
    TOptionalText partTolerance, int resistors, const std::string& connections,
    const std::string& sort, bool worstCase, bool all, const std::string& limit,
    const std::string& units) {
  api::TFindOptions options;
  options.Parts =
      PartOptions(std::move(series), std::move(range), std::move(stockFile), std::move(stockLines),
                  std::move(column), maxNew, std::move(exclude), std::move(partTolerance));
  options.WorstCase = worstCase;
  options.All = all;
  options.Target = std::move(target);
  options.Tolerance = std::move(tolerance);
  options.Resistors = resistors;
  options.Connections = api::ConnectionsFromName(connections);
  options.Order = api::NetworkOrderFromName(sort);
  options.Limit = api::LimitFromText(limit);
  options.Units = api::UnitsFromName(units);
  return TPythonNetworkSearch(std::make_shared<const api::TNetworkSearch>(options));
}

TPythonDividerSearch MakeDividerSearch(
    TOptionalText ratio, TOptionalText vin, TOptionalText vref, TOptionalText vout,
    TOptionalText vrefTolerance, TOptionalText tolerance, TOptionalText impedance,
    TOptionalText maxPower, TOptionalText series, TOptionalText range, TOptionalText stockFile,
    std::optional<std::vector<std::string>> stockLines, TOptionalText column,
    const TOptionalText& maxNew, std::vector<std::string> exclude, TOptionalText partTolerance,
    int legs, const std::string& sort, bool worstCase, const std::string& limit,
    const std::string& units) {
  api::TDividerOptions options;
  options.Parts =
      PartOptions(std::move(series), std::move(range), std::move(stockFile), std::move(stockLines),
                  std::move(column), maxNew, std::move(exclude), std::move(partTolerance));
  options.Ratio = std::move(ratio);
  options.InputVoltage = std::move(vin);
  options.ReferenceVoltage = std::move(vref);
  options.OutputVoltage = std::move(vout);
  options.Tolerance = std::move(tolerance);
  options.Impedance = std::move(impedance);
  options.ReferenceTolerance = std::move(vrefTolerance);
  options.MaxPower = std::move(maxPower);
  options.WorstCase = worstCase;
  options.Legs = legs;
  options.Order = api::DividerOrderFromName(sort);
  options.Limit = api::LimitFromText(limit);
  options.Units = api::UnitsFromName(units);
  return TPythonDividerSearch(std::make_shared<const api::TDividerSearch>(options));
}

template <typename TPython>
void DefineSearch(py::module_& module, const char* name, const char* streamName) {
  py::class_<typename TPython::TStream>(module, streamName,
                                        "The results of a search, one at a time (iter_find, "
                                        "iter_divider).")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &TPython::TStream::Next)
      .def("close", &TPython::TStream::Close, "Stops the search; the iterator then ends.")
      .attr("__module__") = "kelvaro";
  py::class_<TPython>(module, name)
      .def_property_readonly("warnings", &TPython::Warnings)
      .def_property_readonly("answer_warning", &TPython::AnswerWarning)
      .def("run", &TPython::Run)
      .def("stream", &TPython::Stream);
}

}  // namespace
}  // namespace kelvaro::python

PYBIND11_MODULE(_kelvaro, module) {
  using namespace kelvaro::python;
  module.doc() = "The C++ part of the package kelvaro: use the package.";
  module.attr("__version__") = std::string(api::Version);

  // kelvaro.Error: the command line's message for an input that cannot be used.
  static py::exception<api::Exception> error(module, "Error", PyExc_ValueError);
  error.doc() = "A value or an option that cannot be used; the message is kelvaro-cli's.";
  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const api::Exception& exception) {
      const std::string& message = exception.Message();
      const auto text = py::reinterpret_steal<py::str>(
          PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace"));
      PyErr_SetObject(error.ptr(), text.ptr());
    }
  });

  DefineResultObjects(module);
  DefineSearch<TPythonNetworkSearch>(module, "NetworkSearch", "NetworkIterator");
  DefineSearch<TPythonDividerSearch>(module, "DividerSearch", "DividerIterator");
  module.def("network_search", &MakeNetworkSearch);
  module.def("divider_search", &MakeDividerSearch);

  module.def("parse_resistance",
             [](const std::string& text) { return api::ParseResistance(text); });
  module.def("format_resistance", [](double ohms, const std::string& units) {
    return api::FormatResistance(ohms, api::UnitsFromName(units));
  });
  module.def("list_series", [](const std::string& name, TOptionalText range) {
    return api::ListSeries(name, range);
  });

  // The command line's defaults, for the package's signatures.
  const api::TFindOptions find;
  const api::TDividerOptions divider;
  py::dict defaults;
  defaults["series"] = std::string(api::DefaultSeriesName());
  defaults["range"] = std::string(api::DefaultRange());
  defaults["resistors"] = find.Resistors;
  defaults["connections"] = std::string(api::ConnectionsName(find.Connections));
  defaults["sort"] = std::string(api::NetworkOrderName(find.Order));
  defaults["limit"] = find.Limit;
  defaults["units"] = std::string(api::UnitsName(find.Units));
  defaults["legs"] = divider.Legs;
  defaults["divider_sort"] = std::string(api::DividerOrderName(divider.Order));
  defaults["impedance"] = std::string(api::DefaultImpedance());
  module.attr("defaults") = defaults;
}
