"""Kelvaro's searches of standard resistor networks and dividers, from Python.

The functions are kelvaro-cli's commands, with its options as keyword arguments (named as
the command line's, "_" for "-"), its defaults, its units (ohms, volts, percent) and its
messages:

    >>> import kelvaro
    >>> best = kelvaro.find("4k7", 0.1, series="E96", resistors=3, limit=3)
    >>> best[0].text, best[0].total, best[0].error_percent, best[0].series
    ('280 + 4.42k', 4700.0, 0.0, 'E96')
    >>> pair = kelvaro.divider(vref=0.8, vout=3.3, series="E96", limit=1)[0]
    >>> pair.r1, pair.r2, round(pair.vout, 3)
    ('3.57k', '1.15k', 3.283)
    >>> kelvaro.series("E6", range=("1k", "3k"))
    [1000.0, 1500.0, 2200.0]
    >>> kelvaro.parse_resistance("4k7"), kelvaro.format_resistance(4700, units="rkm")
    (4700.0, '4k7')

Values are numbers or notation strings ("4k7", "2.2M", "800mV", "1%"); ranges a "MIN..MAX"
string or a (min, max) pair; series a name ("E96") or a list of names; stock= a stock
file's path, or a list of values or (value, count) pairs. A value or option that cannot be
used raises kelvaro.Error (a ValueError) with the command line's message; warnings (an
excluded value that is no part, and after find and divider a poor answer: the nearest more than
1 % off) go through Python's warnings as kelvaro.KelvaroWarning.

A search runs with the GIL released; Ctrl+C stops it (KeyboardInterrupt). iter_find and
iter_divider stream every result of a whole window (limit=0) in the command line's memory.
"""

import numbers
import os
import warnings as _warnings
from decimal import Decimal

from . import _kelvaro
from ._kelvaro import Divider, DividerIterator, Network, NetworkIterator

__version__ = _kelvaro.__version__
__all__ = [
    "Divider",
    "DividerIterator",
    "Error",
    "KelvaroWarning",
    "Network",
    "NetworkIterator",
    "divider",
    "find",
    "format_resistance",
    "iter_divider",
    "iter_find",
    "parse_resistance",
    "series",
]

Error = _kelvaro.Error


class KelvaroWarning(UserWarning):
    """What kelvaro-cli prints as a warning: an excluded value that is not among the parts, or a
    poor answer (its nearest more than 1 % from the target, with what the parts can make)."""


_DEFAULTS = _kelvaro.defaults


def _network_of_fields(fields):
    """A kelvaro.Network of its pickled fields."""
    return _kelvaro._network_of_fields(fields)


def _divider_of_fields(fields):
    """A kelvaro.Divider of its pickled fields."""
    return _kelvaro._divider_of_fields(fields)


def _text(value, name):
    """A number or a notation string as the command line's text: 4700 -> "4700", 0.1 -> "0.1"."""
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        raise TypeError(f"{name}: a number or a notation string, not {value!r}")
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, float):
        return repr(value)  # the shortest digits that read back, as the notations read them
    if isinstance(value, Decimal):
        return str(value)
    if isinstance(value, numbers.Real):
        return repr(float(value))
    raise TypeError(f"{name}: a number or a notation string, not {type(value).__name__}")


def _optional_text(value, name):
    return None if value is None else _text(value, name)


def _range_text(value, name):
    """A "MIN..MAX" string, or a (min, max) pair of numbers or notation strings."""
    if value is None or isinstance(value, str):
        return value
    try:
        low, high = value
    except (TypeError, ValueError):
        raise TypeError(f"{name}: a 'MIN..MAX' string or a (min, max) pair") from None
    return f"{_text(low, name)}..{_text(high, name)}"


def _series_text(value):
    """A series name ("E96"), or a list of names joined as the command line writes them."""
    if value is None or isinstance(value, str):
        return value
    names = list(value)
    if not all(isinstance(name, str) for name in names):
        raise TypeError("series: a name such as 'E96', or a list of names")
    return "+".join(names)


def _stock(value):
    """(stock file, stock lines): a path, or the lines of a list of values and (value, count)."""
    if value is None:
        return None, None
    if isinstance(value, (str, os.PathLike)):
        return os.fspath(value), None
    lines = []
    for item in value:
        if isinstance(item, tuple):
            if len(item) != 2:
                raise TypeError("stock: a value or a (value, count) pair, not " + repr(item))
            part, count = item
            if isinstance(count, bool) or not isinstance(count, (numbers.Integral, str)):
                raise TypeError(f"stock: a count is a whole number, not {count!r}")
            lines.append(f"{_text(part, 'stock')} {count}")
        else:
            lines.append(_text(item, "stock"))
    return None, lines


def _exclude(value):
    if value is None:
        return []
    if isinstance(value, (str, numbers.Real)):
        return [_text(value, "exclude")]
    return [_text(item, "exclude") for item in value]


def _optional_whole_text(value, name):
    """None, or a whole number as the command line's text: 2 -> "2"."""
    return None if value is None else str(_whole(value, name))


def _whole(value, name):
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name}: a whole number, not {value!r}")
    return int(value)


def _warn(search):
    for message in search.warnings:
        _warnings.warn(message, KelvaroWarning, stacklevel=4)


def _run(search):
    """Every result of the search; a warning when they are poor (the nearest far off), after."""
    results = search.run()
    if search.answer_warning is not None:
        _warnings.warn(search.answer_warning, KelvaroWarning, stacklevel=3)
    return results


def _flag(value, name):
    if not isinstance(value, bool):
        raise TypeError(f"{name}: True or False, not {value!r}")
    return value


def _network_search(target, tolerance, series, range, stock, column, max_new, exclude,
                    part_tolerance, resistors, connections, sort, worst_case, all, limit, units):
    stock_file, stock_lines = _stock(stock)
    search = _kelvaro.network_search(
        _text(target, "target"), _optional_text(tolerance, "tolerance"), _series_text(series),
        _range_text(range, "range"), stock_file, stock_lines, column,
        _optional_whole_text(max_new, "max_new"), _exclude(exclude),
        _optional_text(part_tolerance, "part_tolerance"), _whole(resistors, "resistors"),
        connections, sort, _flag(worst_case, "worst_case"), _flag(all, "all"),
        str(_whole(limit, "limit")), units)
    _warn(search)
    return search


def _divider_search(tolerance, ratio, vin, vref, vout, vref_tolerance, impedance, max_power,
                    series, range, stock, column, max_new, exclude, part_tolerance, legs, sort,
                    worst_case, limit, units):
    stock_file, stock_lines = _stock(stock)
    search = _kelvaro.divider_search(
        _optional_text(ratio, "ratio"), _optional_text(vin, "vin"), _optional_text(vref, "vref"),
        _optional_text(vout, "vout"), _optional_text(vref_tolerance, "vref_tolerance"),
        _optional_text(tolerance, "tolerance"), _range_text(impedance, "impedance"),
        _optional_text(max_power, "max_power"), _series_text(series), _range_text(range, "range"),
        stock_file, stock_lines, column, _optional_whole_text(max_new, "max_new"),
        _exclude(exclude),
        _optional_text(part_tolerance, "part_tolerance"), _whole(legs, "legs"), sort,
        _flag(worst_case, "worst_case"), str(_whole(limit, "limit")), units)
    _warn(search)
    return search


def find(target, tolerance=None, *, series=None, range=None, stock=None, column=None,
         max_new=None, exclude=None, part_tolerance=None, resistors=_DEFAULTS["resistors"],
         connections=_DEFAULTS["connections"], sort=_DEFAULTS["sort"], worst_case=False,
         all=False, limit=_DEFAULTS["limit"], units=_DEFAULTS["units"]):
    """The networks of one to four parts for a target resistance, as kelvaro-cli find.

    target: ohms, a number or in resistance notation ("4k7", "4.7k", 4700).
    tolerance: percent ("1", 0.5, "1%"): every network within it; None: the nearest ones.
    series: the parts' series, "E3" .. "E192" (default {series} unless stock is given),
        or a list of names.
    range: the parts' values, "MIN..MAX" or (min, max) in ohms (default {range}).
    stock: a stock file's path ("-": standard input), a stock list or a BOM or inventory
        CSV; or a list of values and (value, count) pairs: only those parts, each at most
        count times in a network; with series, the series' other values too, as new values.
    column: the value column of a CSV stock file, by its header's name; None: the column
        named Value, Resistance or Comment.
    max_new: with stock and series, at most this many distinct values not in the stock.
    exclude: a value, or a list of values, never used.
    part_tolerance: percent ("1", 0.5, "1%"): the tolerance of every part whose stock line
        states none (a stock line may: "4k7 10 1%"); None: a series' parts have the series'
        (E3 to E24 5, E48 2, E96 1, E192 0.5), a stock part stating none has none known.
    resistors: at most 1, 2, 3 or 4 parts (default {resistors}).
    connections: "any", "series" or "parallel" (default {connections}).
    sort: "error" (|error|, then fewer parts, topology, parts), "value", "worst"
        (worst_percent, then as "error"; needs every part's tolerance) or "new" (the values
        not in stock, fewest first, then as "error"; needs stock and series)
        (default {sort}).
    worst_case: only networks whose whole range (total_min..total_max) lies within the
        tolerance; needs the tolerance and every part's tolerance.
    all: the dominated networks too. Without it, a network is left out when one of a proper
        sub-multiset of its parts is listed and at least as near (by |error|, by
        worst_percent with sort="worst"): 4k7 gives 4.7k, not 1 + 4.7k behind it.
    limit: the N best (default {limit}); 0: every network within the tolerance.
    units: how text writes values: "si" (4.7k), "rkm" (4k7) or "plain" (default {units}).

    Returns a list of kelvaro.Network, best first. Raises kelvaro.Error with the command
    line's message for a value or option that cannot be used.
    """
    return _run(_network_search(target, tolerance, series, range, stock, column, max_new,
                                exclude, part_tolerance, resistors, connections, sort, worst_case,
                                all, limit, units))


def iter_find(target, tolerance=None, *, series=None, range=None, stock=None, column=None,
              max_new=None, exclude=None, part_tolerance=None, resistors=_DEFAULTS["resistors"],
              connections=_DEFAULTS["connections"], sort=_DEFAULTS["sort"], worst_case=False,
              all=False, limit=_DEFAULTS["limit"], units=_DEFAULTS["units"]):
    """find's results one at a time, as an iterator of kelvaro.Network.

    The arguments are find's, read and checked at once (kelvaro.Error). The search starts
    with the first result asked for and runs on a thread of its own, a few thousand results
    ahead; a whole window (limit=0 with a tolerance) streams in the command line's memory,
    however many networks it holds. close() on the iterator, or dropping it, stops the search.
    """
    return _network_search(target, tolerance, series, range, stock, column, max_new, exclude,
                           part_tolerance, resistors, connections, sort, worst_case, all,
                           limit, units).stream()


def divider(tolerance=None, *, ratio=None, vin=None, vref=None, vout=None, vref_tolerance=None,
            impedance=None, max_power=None, series=None, range=None, stock=None, column=None,
            max_new=None, exclude=None, part_tolerance=None, legs=_DEFAULTS["legs"],
            sort=_DEFAULTS["divider_sort"], worst_case=False, limit=_DEFAULTS["limit"],
            units=_DEFAULTS["units"]):
    """Divider pairs r1 (upper) and r2 (lower) for a ratio r2 / (r1 + r2), as kelvaro-cli divider.

    The ratio is asked as ratio= (between 0 and 1), as vin= and vout= (a divider's input and
    output, volts), or as vref= and vout= (a regulator's reference and output).
    tolerance: percent of the ratio: every pair within it; None: the nearest ones.
    vref_tolerance: with vref, the reference's accuracy in percent, which widens vout_min,
        vout_max and worst_percent (and worst_case) by the reference's own range.
    impedance: bounds on r1 + r2, "MIN..MAX" or (min, max) in ohms (default {impedance});
        "any": none.
    max_power: with voltages, only pairs whose hottest part dissipates at most this many
        watts (0.25, "0.25W", "250mW").
    legs: each leg one part (1), or one or two in series or in parallel (2) (default {legs}).
    sort: "error", "impedance" or "new" (the values not in stock, fewest first, then as
        "error"; needs stock and series) (default {divider_sort}).
    worst_case: only pairs whose whole range (ratio_min..ratio_max, or vout_min..vout_max
        with voltages, against vout) lies within the tolerance; needs the tolerance and every
        part's tolerance.
    series, range, stock, column, max_new, exclude, part_tolerance, limit and units are
        find's; a stock count limits the parts of both legs together.

    Returns a list of kelvaro.Divider, best first. Raises kelvaro.Error with the command
    line's message for a value or option that cannot be used.
    """
    return _run(_divider_search(tolerance, ratio, vin, vref, vout, vref_tolerance, impedance,
                                max_power, series, range, stock, column, max_new, exclude,
                                part_tolerance, legs, sort, worst_case, limit, units))


def iter_divider(tolerance=None, *, ratio=None, vin=None, vref=None, vout=None,
                 vref_tolerance=None, impedance=None, max_power=None, series=None, range=None,
                 stock=None, column=None, max_new=None, exclude=None, part_tolerance=None,
                 legs=_DEFAULTS["legs"], sort=_DEFAULTS["divider_sort"], worst_case=False,
                 limit=_DEFAULTS["limit"], units=_DEFAULTS["units"]):
    """divider's results one at a time, as an iterator of kelvaro.Divider (see iter_find)."""
    return _divider_search(tolerance, ratio, vin, vref, vout, vref_tolerance, impedance,
                           max_power, series, range, stock, column, max_new, exclude,
                           part_tolerance, legs, sort, worst_case, limit, units).stream()


def series(name, range=None):
    """The values of a series in ohms, ascending, as kelvaro-cli series lists them.

    name: "E3" .. "E192". range: "MIN..MAX" or (min, max) in ohms (default {range}).
    """
    return _kelvaro.list_series(_series_text(name), _range_text(range, "range"))


def parse_resistance(text):
    """A resistance in ohms from resistance notation: "4k7" -> 4700.0, "R47" -> 0.47.

    Accepts a plain number (4700, 4.7e3), an SI prefix (4.7k, 470m, 2.2M), or RKM code (4k7,
    2M2, R47, 470R), optionally followed by "Ω" or "ohm"; raises kelvaro.Error otherwise.
    """
    return _kelvaro.parse_resistance(_text(text, "text"))


def format_resistance(ohms, units=_DEFAULTS["units"]):
    """A resistance written so that parse_resistance reads it back: 4700 -> "4.7k".

    units: "si" (4.7k, 470m), "rkm" (4k7, R47) or "plain" (4700).
    """
    return _kelvaro.format_resistance(float(ohms), units)


for _function in (find, divider, series):
    _function.__doc__ = _function.__doc__.format(**_DEFAULTS)
del _function
