"""The module's results against kelvaro-cli's for a table of queries of every command: each
result's as_dict() is the command's JSON record, field for field (the error as the command
writes it, to four digits), in the same order."""

import pytest

import kelvaro
from conftest import as_written

DRAWER = ["100 4", "220 2", "470", ("1k", 3), ("4k7", "1"), 10000, "22k 0"]
DRAWER_FILE = "100 4\n220 2\n470\n1k 3\n4k7 1\n10000\n22k 0\n"
# An assembler's BOM whose values are in a column of its own name (--column), its Qty no limit.
BOM_FILE = ("Designator,Part,Qty,Resistance value\n"
            "\"R1,R2\",RC0603,2,1k\n"
            "R3,RC0603,1,4k7 1%\n"
            "C1,CC0603,1,100n\n"
            "R4-R6,RC0603,3,10k\n")

# (name, keyword arguments of kelvaro.find, kelvaro-cli find's arguments)
FIND_QUERIES = [
    ("defaults", dict(target="4k7"), ["4k7"]),
    ("number_target", dict(target=4700, tolerance=1), ["--", "4700", "1"]),
    ("E96_window", dict(target="4k7", tolerance="0.1", series="E96"),
     ["--series", "E96", "--", "4k7", "0.1"]),
    ("E192_3_best50_rkm", dict(target="10k", series="E192", resistors=3, limit=50, units="rkm"),
     ["--series", "E192", "--resistors", "3", "--limit", "50", "--units", "rkm", "10k"]),
    ("whole_window_plain", dict(target=1e6, tolerance="0.5%", series="E24", resistors=3, limit=0,
                                units="plain", range=("100k", "10M")),
     ["--series", "E24", "--resistors", "3", "--limit", "0", "--units", "plain",
      "--range", "100k..10M", "--", "1M", "0.5%"]),
    ("parallel_by_value", dict(target="33", connections="parallel", resistors=3, sort="value",
                               series=["E12"]),
     ["--connections", "parallel", "--resistors", "3", "--sort", "value", "--series", "E12",
      "33"]),
    ("series_range_text", dict(target="R47", series="E6", range="0.1..1", connections="series"),
     ["--series", "E6", "--range", "0.1..1", "--connections", "series", "R47"]),
    ("excluded", dict(target="4k7", exclude=["4k7", 4300], resistors=1, limit=5),
     ["--exclude", "4k7", "--exclude", "4300", "--resistors", "1", "--limit", "5", "4k7"]),
    ("stock", dict(target="3k3", stock=DRAWER, resistors=3, limit=30),
     ["--stock", "STOCK", "--resistors", "3", "--limit", "30", "3k3"]),
    ("E96_four_excluded", dict(target="4k7", series="E96", resistors=4, exclude=["4k7"], limit=40),
     ["--series", "E96", "--resistors", "4", "--exclude", "4k7", "--limit", "40", "4k7"]),
    ("stock_four_window", dict(target="3k3", tolerance=2, stock=DRAWER, resistors=4, limit=0),
     ["--stock", "STOCK", "--resistors", "4", "--limit", "0", "--", "3k3", "2"]),
    ("sort_worst", dict(target="1234.5678", series="E96", resistors=3, sort="worst", limit=10),
     ["--series", "E96", "--resistors", "3", "--sort", "worst", "--limit", "10", "1234.5678"]),
    ("worst_case_stock", dict(target="3k3", tolerance=5, stock=DRAWER, part_tolerance="1%",
                              worst_case=True, resistors=3, limit=0),
     ["--stock", "STOCK", "--part-tolerance", "1%", "--worst-case", "--resistors", "3",
      "--limit", "0", "--", "3k3", "5"]),
    ("stock_series_max_new", dict(target="3k01", stock=DRAWER, series="E96", max_new=1,
                                  resistors=3, limit=30),
     ["--stock", "STOCK", "--series", "E96", "--max-new", "1", "--resistors", "3", "--limit",
      "30", "3k01"]),
    ("stock_series_sort_new", dict(target="3k01", stock=DRAWER, series=["E96", "E24"],
                                   sort="new", resistors=2, limit=30),
     ["--stock", "STOCK", "--series", "E96+E24", "--sort", "new", "--resistors", "2",
      "--limit", "30", "3k01"]),
    ("bom_column", dict(target="5k7", tolerance=1, stock="BOM", column="Resistance value",
                        resistors=3, limit=0),
     ["--stock", "BOM", "--column", "Resistance value", "--resistors", "3", "--limit", "0",
      "--", "5k7", "1"]),
    ("all_dominated_too", dict(target="4k7", series="E96", resistors=3, all=True, limit=30),
     ["--series", "E96", "--resistors", "3", "--all", "--limit", "30", "4k7"]),
    ("all_by_worst_window", dict(target="1234.5678", tolerance=1, series="E24", resistors=3,
                                 sort="worst", all=True, limit=0),
     ["--series", "E24", "--resistors", "3", "--sort", "worst", "--all", "--limit", "0", "--",
      "1234.5678", "1"]),
]


@pytest.fixture
def stock_file(tmp_path):
    path = tmp_path / "drawer.txt"
    path.write_text(DRAWER_FILE)
    return path


@pytest.fixture
def bom_file(tmp_path):
    path = tmp_path / "bom.csv"
    path.write_text(BOM_FILE)
    return path


def with_files(words, stock_file, bom_file):
    """The words with STOCK and BOM as the fixtures' paths (in a list of arguments or as the
    value of stock=)."""
    paths = {"STOCK": str(stock_file), "BOM": str(bom_file)}
    return [paths.get(word, word) if isinstance(word, str) else word for word in words]


def cli_arguments(arguments, stock_file, bom_file):
    return with_files(arguments, stock_file, bom_file)


def module_keywords(keywords, stock_file, bom_file):
    stock = keywords.get("stock")
    if isinstance(stock, str):
        keywords = {**keywords, "stock": with_files([stock], stock_file, bom_file)[0]}
    return keywords


@pytest.mark.parametrize("name,keywords,arguments", FIND_QUERIES, ids=[q[0] for q in FIND_QUERIES])
def test_find_is_the_command_lines(cli, stock_file, bom_file, name, keywords, arguments):
    expected = cli.json("find", *cli_arguments(arguments, stock_file, bom_file))
    results = kelvaro.find(**module_keywords(keywords, stock_file, bom_file))
    assert expected, "the query lists nothing"
    assert as_written([result.as_dict() for result in results]) == expected
    assert all(isinstance(result, kelvaro.Network) for result in results)


def test_all_lists_the_dominated_networks_too():
    left_out = [result.text for result in kelvaro.find("4k7")]
    listed = [result.text for result in kelvaro.find("4k7", all=True)]
    assert "1 + 4.7k" not in left_out
    assert listed[:4] == ["4.7k", "1.1k + 3.6k", "2k + 2.7k", "1 + 4.7k"]
    with pytest.raises(TypeError):
        kelvaro.find("4k7", all="yes")


def test_stock_file_and_stock_list_are_one(stock_file):
    assert kelvaro.find("3k3", stock=stock_file, resistors=3) == kelvaro.find(
        "3k3", stock=DRAWER, resistors=3)
    assert kelvaro.find("3k3", stock=str(stock_file)) == kelvaro.find("3k3", stock=DRAWER)


# (name, keyword arguments of kelvaro.divider, kelvaro-cli divider's arguments)
DIVIDER_QUERIES = [
    ("ratio", dict(ratio=0.2754), ["--ratio", "0.2754"]),
    ("ratio_window_legs2", dict(tolerance=0.1, ratio="0.2754", legs=2, series="E24"),
     ["--ratio", "0.2754", "--legs", "2", "--series", "E24", "--", "0.1"]),
    ("vin_vout", dict(vin=12, vout="3.3V", series="E96", limit=10),
     ["--vin", "12", "--vout", "3.3V", "--series", "E96", "--limit", "10"]),
    ("vref_vout_impedance", dict(vref="0.8", vout=3.3, impedance=("10k", "200k"), series="E96",
                                 sort="impedance", units="rkm"),
     ["--vref", "0.8", "--vout", "3.3", "--impedance", "10k..200k", "--series", "E96",
      "--sort", "impedance", "--units", "rkm"]),
    ("whole_window", dict(tolerance="1", vref="1.25", vout="5", limit=0, legs=1, series="E48",
                          impedance="1k..100k"),
     ["--vref", "1.25", "--vout", "5", "--limit", "0", "--legs", "1", "--series", "E48",
      "--impedance", "1k..100k", "--", "1"]),
    ("stock", dict(ratio=0.5, stock=DRAWER, legs=2, limit=15),
     ["--ratio", "0.5", "--stock", "STOCK", "--legs", "2", "--limit", "15"]),
    ("stock_series_max_new", dict(vref="0V8", vout="3V3", stock=DRAWER, series="E96",
                                  max_new=1, legs=2, limit=20),
     ["--vref", "0V8", "--vout", "3V3", "--stock", "STOCK", "--series", "E96", "--max-new", "1",
      "--legs", "2", "--limit", "20"]),
    ("stock_series_sort_new", dict(ratio="0.3", stock=DRAWER, series="E24", sort="new",
                                   limit=20),
     ["--ratio", "0.3", "--stock", "STOCK", "--series", "E24", "--sort", "new", "--limit",
      "20"]),
    ("vref_tolerance_worst_case", dict(tolerance=3, vref="0.8", vout="3.3", series="E96",
                                       vref_tolerance="1%", worst_case=True, limit=0),
     ["--vref", "0.8", "--vout", "3.3", "--series", "E96", "--vref-tolerance", "1%",
      "--worst-case", "--limit", "0", "--", "3"]),
    ("max_power", dict(vin=24, vout="5V", max_power="2mW", series="E24", legs=2, limit=30),
     ["--vin", "24", "--vout", "5V", "--max-power", "2mW", "--series", "E24", "--legs", "2",
      "--limit", "30"]),
    ("bom_column", dict(ratio="0.5", stock="BOM", column="Resistance value", legs=2, limit=10),
     ["--ratio", "0.5", "--stock", "BOM", "--column", "Resistance value", "--legs", "2",
      "--limit", "10"]),
]


@pytest.mark.parametrize("name,keywords,arguments", DIVIDER_QUERIES,
                         ids=[q[0] for q in DIVIDER_QUERIES])
def test_divider_is_the_command_lines(cli, stock_file, bom_file, name, keywords, arguments):
    expected = cli.json("divider", *cli_arguments(arguments, stock_file, bom_file))
    results = kelvaro.divider(**module_keywords(keywords, stock_file, bom_file))
    assert expected, "the query lists nothing"
    assert as_written([result.as_dict() for result in results]) == expected
    voltages = "vout" in keywords
    assert all((result.vout is not None) == voltages for result in results)


@pytest.mark.parametrize("name,range_", [("E6", None), ("E192", ("1k", 2000)), ("e24", "1..10"),
                                          ("E3", "0.001..1e9")])
def test_series_is_the_command_lines(cli, name, range_):
    arguments = ["series", name, "--units", "plain"]
    if range_ is not None:
        arguments += ["--range", range_ if isinstance(range_, str) else f"{range_[0]}..{range_[1]}"]
    done = cli.run(*arguments)
    assert done.returncode == 0, done.stderr
    assert kelvaro.series(name, range=range_) == [float(line) for line in done.stdout.split()]


def test_notations_are_the_command_lines():
    assert kelvaro.parse_resistance("4k7") == 4700
    assert kelvaro.parse_resistance("R47") == 0.47
    assert kelvaro.parse_resistance("2.2MΩ") == 2.2e6
    assert kelvaro.format_resistance(4700) == "4.7k"
    assert kelvaro.format_resistance(4700, units="rkm") == "4k7"
    assert kelvaro.format_resistance(0.47, "rkm") == "R47"
    assert kelvaro.format_resistance(2200000, units="plain") == "2200000"
    for value in (0.47, 4700, 1e-3, 999.5e12, 1e-9):
        for units in ("si", "rkm", "plain"):
            assert kelvaro.parse_resistance(kelvaro.format_resistance(value, units)) == value


def test_version_is_the_command_lines(cli):
    assert cli.run("--version").stdout == f"kelvaro-cli {kelvaro.__version__}\n"
