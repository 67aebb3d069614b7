#!/usr/bin/python3
"""The Python module against the engine and the command line, side by side in one run.

  kelvaro.find for E192, three parts, best 20 around 4k7, its parts chosen in the call
      against the engine's own benchmark of the same search with its part building
      (kelvaro_search_bench FindNetworksWithParts/E192_3_4k7_best20); at most 1.2x
  iterating kelvaro.iter_find over every network within 0.1 % of 4k7 from three E192 parts
  (634,455 networks) against kelvaro-cli writing the same window to /dev/null (its whole
  process); at most 3x

Each round runs each measure once, in turn, so that all see the same machine state; a
benchmark measure is the mean time per call over its run, as Google Benchmark reports it. The
minimum and the median of the rounds are printed with the ratios of both.

usage: /usr/bin/python3 bench/module_ratios.py [BUILD_DIR] [ROUNDS]
       (BUILD_DIR defaults to build/release, whose python/ holds the module)
"""

import json
import os
import statistics
import subprocess
import sys
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
sys.path.insert(0, os.path.join(build, "python"))
import kelvaro  # noqa: E402 - from the build named above

ENGINE = os.path.join(build, "bench", "kelvaro_search_bench")
CLI = os.path.join(build, "cli", "kelvaro-cli")
RUN_SECONDS = 0.3  # each benchmark measure's run


def engine_best20():
    """ms per search of the engine's benchmark with its part building, and without it."""
    done = subprocess.run(
        [ENGINE, "--benchmark_filter=^FindNetworks(WithParts)?/E192_3_4k7_best20$",
         "--benchmark_format=json", f"--benchmark_min_time={RUN_SECONDS}"],
        capture_output=True, text=True, check=True)
    times = {b["name"]: b["real_time"] for b in json.loads(done.stdout)["benchmarks"]}
    return times["FindNetworksWithParts/E192_3_4k7_best20"], times["FindNetworks/E192_3_4k7_best20"]


def module_best20():
    """ms per call of kelvaro.find, the mean over a run."""
    calls = 0
    started = time.perf_counter()
    while True:
        results = kelvaro.find("4k7", series="E192", resistors=3, limit=20)
        calls += 1
        elapsed = time.perf_counter() - started
        if elapsed >= RUN_SECONDS:
            break
    assert len(results) == 20
    return elapsed / calls * 1e3


WINDOW = ["find", "--series", "E192", "--resistors", "3", "--limit", "0", "--", "4k7", "0.1"]


def cli_window():
    """ms for kelvaro-cli to write the window, its whole process."""
    with open(os.devnull, "wb") as sink:
        started = time.perf_counter()
        subprocess.run([CLI, *WINDOW], stdout=sink, check=True)
        return (time.perf_counter() - started) * 1e3


def module_window():
    """ms to iterate the window in Python, from the call to the last network."""
    started = time.perf_counter()
    count = 0
    for _ in kelvaro.iter_find("4k7", 0.1, series="E192", resistors=3, limit=0):
        count += 1
    elapsed = (time.perf_counter() - started) * 1e3
    assert count == 634455, count
    return elapsed


def module_window_read():
    """ms to iterate the window and read every network's total and text."""
    started = time.perf_counter()
    for network in kelvaro.iter_find("4k7", 0.1, series="E192", resistors=3, limit=0):
        network.total, network.text
    return (time.perf_counter() - started) * 1e3


measures = {name: [] for name in ("engine", "engine_search", "module", "cli", "iterate", "read")}
for _ in range(rounds):
    engine, search = engine_best20()
    measures["engine"].append(engine)
    measures["engine_search"].append(search)
    measures["module"].append(module_best20())
    measures["cli"].append(cli_window())
    measures["iterate"].append(module_window())
    measures["read"].append(module_window_read())


def summary(name):
    values = measures[name]
    return min(values), statistics.median(values)


print(f"kelvaro {kelvaro.__version__}, Python {sys.version.split()[0]}, {rounds} rounds, "
      f"{os.cpu_count()} CPUs, {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}")
print()
print("| measure | min | median | unit |")
print("|---|---|---|---|")
rows = [
    ("engine: FindNetworks/E192_3_4k7_best20 (search alone)", "engine_search", "ms"),
    ("engine: FindNetworksWithParts/E192_3_4k7_best20", "engine", "ms"),
    ('module: kelvaro.find("4k7", series="E192", resistors=3)', "module", "ms"),
    ("kelvaro-cli " + " ".join(WINDOW) + " > /dev/null", "cli", "ms"),
    ("module: iterating kelvaro.iter_find over the same window", "iterate", "ms"),
    ("module: the same, reading each network's total and text", "read", "ms"),
]
for label, name, unit in rows:
    low, middle = summary(name)
    print(f"| {label} | {low:.3g} | {middle:.3g} | {unit} |")
print()
print("| ratio | min | median | at most |")
print("|---|---|---|---|")
for label, over, under, limit in [
    ("kelvaro.find / the engine's search with its parts", "module", "engine", 1.2),
    ("iterating the window / kelvaro-cli writing it", "iterate", "cli", 3.0),
    ("iterating and reading total and text / kelvaro-cli", "read", "cli", None),
]:
    low = summary(over)[0] / summary(under)[0]
    middle = summary(over)[1] / summary(under)[1]
    print(f"| {label} | {low:.2f}x | {middle:.2f}x | {f'{limit:g}x' if limit else '-'} |")
