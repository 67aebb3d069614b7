"""Wrong input: kelvaro.Error, a ValueError, with the message kelvaro-cli prints for the same
query (its first line, without the program's name); and the command line's warnings as
Python's warnings."""

import warnings

import pytest

import kelvaro

# (name, the module's call, kelvaro-cli's arguments for the same query)
ERRORS = [
    ("target", lambda: kelvaro.find("4k7x"), ["find", "4k7x"]),
    ("zero_target", lambda: kelvaro.find(0), ["find", "0"]),
    ("negative_tolerance", lambda: kelvaro.find("4k7", -1), ["find", "--", "4k7", "-1"]),
    ("tolerance", lambda: kelvaro.find("4k7", "1x"), ["find", "4k7", "1x"]),
    ("series", lambda: kelvaro.find("4k7", series="E5"), ["find", "--series", "E5", "4k7"]),
    ("series_union", lambda: kelvaro.find("4k7", series=["E96", "E5"]),
     ["find", "--series", "E96+E5", "4k7"]),
    ("series_union_twice", lambda: kelvaro.find("4k7", series=["E24", "e24"]),
     ["find", "--series", "E24+e24", "4k7"]),
    ("resistors", lambda: kelvaro.find("4k7", resistors=5), ["find", "--resistors", "5", "4k7"]),
    ("connections", lambda: kelvaro.find("4k7", connections="star"),
     ["find", "--connections", "star", "4k7"]),
    ("find_sort", lambda: kelvaro.find("4k7", sort="impedance"),
     ["find", "--sort", "impedance", "4k7"]),
    ("units", lambda: kelvaro.find("4k7", units="eng"), ["find", "--units", "eng", "4k7"]),
    ("negative_limit", lambda: kelvaro.find("4k7", limit=-1), ["find", "--limit", "-1", "4k7"]),
    ("whole_window_without_tolerance", lambda: kelvaro.find("4k7", limit=0),
     ["find", "--limit", "0", "4k7"]),
    ("reversed_range", lambda: kelvaro.find("4k7", range=("10M", 1)),
     ["find", "--range", "10M..1", "4k7"]),
    ("range_beyond_parts", lambda: kelvaro.find("4k7", range="1..1e200"),
     ["find", "--range", "1..1e200", "4k7"]),
    ("range_text", lambda: kelvaro.find("4k7", range="1k"), ["find", "--range", "1k", "4k7"]),
    ("excluded", lambda: kelvaro.find("4k7", exclude=0), ["find", "--exclude", "0", "4k7"]),
    ("stock_file", lambda: kelvaro.find("4k7", stock="/nonexistent/drawer.txt"),
     ["find", "--stock", "/nonexistent/drawer.txt", "4k7"]),
    ("stock_all_excluded", lambda: kelvaro.find("4k7", stock=[4700], exclude="4k7"),
     ["find", "--stock", "STOCK", "--exclude", "4k7", "4k7"]),
    ("negative_max_new", lambda: kelvaro.find("4k7", stock=[4700], series="E24", max_new=-1),
     ["find", "--stock", "STOCK", "--series", "E24", "--max-new", "-1", "4k7"]),
    ("max_new_without_series", lambda: kelvaro.find("4k7", stock=[4700], max_new=1),
     ["find", "--stock", "STOCK", "--max-new", "1", "4k7"]),
    ("sort_new_without_stock", lambda: kelvaro.divider(ratio=0.5, series="E96", sort="new"),
     ["divider", "--ratio", "0.5", "--series", "E96", "--sort", "new"]),
    ("column_without_stock", lambda: kelvaro.find("4k7", column="Value"),
     ["find", "--column", "Value", "4k7"]),
    ("vref_tolerance_without_vref", lambda: kelvaro.divider(vin=12, vout=3.3, vref_tolerance=1),
     ["divider", "--vin", "12", "--vout", "3.3", "--vref-tolerance", "1"]),
    ("vref_tolerance_text", lambda: kelvaro.divider(vref=0.8, vout=3.3, vref_tolerance="100"),
     ["divider", "--vref", "0.8", "--vout", "3.3", "--vref-tolerance", "100"]),
    ("max_power_of_a_ratio", lambda: kelvaro.divider(ratio=0.5, max_power=1),
     ["divider", "--ratio", "0.5", "--max-power", "1"]),
    ("max_power_text", lambda: kelvaro.divider(vin=5, vout=1, max_power="1/4W"),
     ["divider", "--vin", "5", "--vout", "1", "--max-power", "1/4W"]),
    ("divider_worst_case_without_tolerance", lambda: kelvaro.divider(ratio=0.5, worst_case=True),
     ["divider", "--ratio", "0.5", "--worst-case"]),
    ("divider_worst_case_unknown_tolerance",
     lambda: kelvaro.divider(0.5, ratio=0.5, stock=[4700], worst_case=True),
     ["divider", "--ratio", "0.5", "--stock", "STOCK", "--worst-case", "--", "0.5"]),
    ("ratio", lambda: kelvaro.divider(ratio=2), ["divider", "--ratio", "2"]),
    ("ratio_text", lambda: kelvaro.divider(ratio="half"), ["divider", "--ratio", "half"]),
    ("ratio_forms", lambda: kelvaro.divider(vin=5), ["divider", "--vin", "5"]),
    ("no_ratio", lambda: kelvaro.divider(), ["divider"]),
    ("vout_above_vin", lambda: kelvaro.divider(vin=5, vout=6), ["divider", "--vin", "5", "--vout", "6"]),
    ("vref_above_vout", lambda: kelvaro.divider(vref="3.3", vout="1.8"),
     ["divider", "--vref", "3.3", "--vout", "1.8"]),
    ("voltage", lambda: kelvaro.divider(vref="0.8A", vout=3.3),
     ["divider", "--vref", "0.8A", "--vout", "3.3"]),
    ("legs", lambda: kelvaro.divider(ratio=0.5, legs=3), ["divider", "--ratio", "0.5", "--legs", "3"]),
    ("divider_sort", lambda: kelvaro.divider(ratio=0.5, sort="value"),
     ["divider", "--ratio", "0.5", "--sort", "value"]),
    ("impedance", lambda: kelvaro.divider(ratio=0.5, impedance="1k"),
     ["divider", "--ratio", "0.5", "--impedance", "1k"]),
    ("divider_whole_window", lambda: kelvaro.divider(ratio=0.5, limit=0),
     ["divider", "--ratio", "0.5", "--limit", "0"]),
    ("series_name", lambda: kelvaro.series("E5"), ["series", "E5"]),
    ("series_range", lambda: kelvaro.series("E6", range=("3k", "1k")),
     ["series", "E6", "--range", "3k..1k"]),
    ("parse_resistance", lambda: kelvaro.parse_resistance("4.7Q"), ["find", "4.7Q"]),
    ("iter_find", lambda: kelvaro.iter_find("4k7", series="E5"), ["find", "--series", "E5", "4k7"]),
    ("iter_divider", lambda: kelvaro.iter_divider(ratio="1.5"), ["divider", "--ratio", "1.5"]),
]


@pytest.mark.parametrize("name,call,arguments", ERRORS, ids=[e[0] for e in ERRORS])
def test_message_is_the_command_lines(cli, tmp_path, name, call, arguments):
    stock = tmp_path / "stock.txt"
    stock.write_text("4k7\n")
    arguments = [str(stock) if word == "STOCK" else word for word in arguments]
    with pytest.raises(kelvaro.Error) as raised:
        call()
    assert isinstance(raised.value, ValueError)
    assert str(raised.value) == cli.message(*arguments)


def test_column_not_in_the_header_is_the_command_lines(cli, tmp_path):
    bom = tmp_path / "bom.csv"
    bom.write_text("Reference,Value\nR1,4k7\n")
    with pytest.raises(kelvaro.Error) as raised:
        kelvaro.find("4k7", stock=bom, column="Wert")
    assert str(raised.value) == cli.message("find", "--stock", str(bom), "--column", "Wert", "4k7")


@pytest.mark.parametrize("call", [
    lambda: kelvaro.find(["4k7"]),
    lambda: kelvaro.find("4k7", resistors="3"),
    lambda: kelvaro.find("4k7", limit=True),
    lambda: kelvaro.find("4k7", range=("1k", "2k", "3k")),
    lambda: kelvaro.find("4k7", stock=[("4k7", 1.5)]),
    lambda: kelvaro.find("4k7", series=[96]),
], ids=["target_list", "resistors_text", "limit_bool", "range_of_three", "count_float",
        "series_number"])
def test_wrong_types_are_type_errors(call):
    with pytest.raises(TypeError):
        call()


def test_warnings_are_the_command_lines(cli):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        results = kelvaro.find("4k7", exclude=["4k8", "1M", "100"], limit=3)
    expected = cli.warnings("find", "--exclude", "4k8", "--exclude", "1M", "--exclude", "100",
                            "--limit", "3", "4k7")
    assert expected
    assert [str(warning.message) for warning in caught] == expected
    assert all(warning.category is kelvaro.KelvaroWarning for warning in caught)
    assert issubclass(kelvaro.KelvaroWarning, UserWarning)
    # The warning points at the caller's line, not into the package.
    assert all(warning.filename == __file__ for warning in caught)
    assert len(results) == 3

    with warnings.catch_warnings():
        warnings.simplefilter("error", kelvaro.KelvaroWarning)
        with pytest.raises(kelvaro.KelvaroWarning):
            kelvaro.divider(ratio=0.5, exclude="4k8")


@pytest.mark.parametrize("call, words", [
    (lambda: kelvaro.find("0.1", resistors=3, limit=2),
     ["find", "--resistors", "3", "--limit", "2", "0.1"]),
    (lambda: kelvaro.find("1k5", series="E3", resistors=1, limit=2),
     ["find", "--series", "E3", "--resistors", "1", "--limit", "2", "1k5"]),
    (lambda: kelvaro.find("0.1", "5", limit=2), ["find", "--limit", "2", "0.1", "5"]),
    (lambda: kelvaro.find("4k7", limit=2), ["find", "--limit", "2", "4k7"]),
    (lambda: kelvaro.divider(ratio="0.000001", limit=2),
     ["divider", "--ratio", "0.000001", "--limit", "2"]),
    (lambda: kelvaro.divider(ratio=0.25, limit=2), ["divider", "--ratio", "0.25", "--limit", "2"]),
], ids=["below_three_parts", "between_values", "empty_window_below", "near", "ratio_below",
        "ratio_near"])
def test_poor_answers_warn_as_the_command_line(cli, call, words):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        results = call()
    assert [str(warning.message) for warning in caught] == cli.warnings(*words)
    assert all(warning.category is kelvaro.KelvaroWarning for warning in caught)
    assert all(warning.filename == __file__ for warning in caught)
    assert len(results) == len(cli.run(*words).stdout.splitlines()) - 1
