"""iter_find and iter_divider: the same results as the lists, the command line's for a whole
window, read as they come; an iterator closed or dropped early stops its search."""

import gc

import pytest

import kelvaro
from conftest import as_written


def test_whole_window_streams_as_the_command_lists(cli):
    stream = kelvaro.iter_find("4k7", 5, series="E24", resistors=3, limit=0)
    assert isinstance(stream, kelvaro.NetworkIterator)
    assert iter(stream) is stream
    streamed = list(stream)
    # More than a few of the stream's blocks.
    assert len(streamed) > 10000
    assert streamed == kelvaro.find("4k7", 5, series="E24", resistors=3, limit=0)
    expected = cli.json("find", "--series", "E24", "--resistors", "3", "--limit", "0", "--",
                        "4k7", "5")
    assert as_written([network.as_dict() for network in streamed]) == expected
    with pytest.raises(StopIteration):
        next(stream)


def test_dividers_stream(cli):
    keywords = dict(tolerance=0.05, ratio=0.2754, legs=2, series="E24", impedance="any", limit=0)
    streamed = list(kelvaro.iter_divider(**keywords))
    assert len(streamed) > 50000
    assert streamed == kelvaro.divider(**keywords)
    expected = cli.json("divider", "--ratio", "0.2754", "--legs", "2", "--series", "E24",
                        "--impedance", "any", "--limit", "0", "--", "0.05")
    assert as_written([pair.as_dict() for pair in streamed]) == expected


def test_best_n_streams_too():
    assert list(kelvaro.iter_find("4k7", series="E96", resistors=3, limit=7)) == kelvaro.find(
        "4k7", series="E96", resistors=3, limit=7)


def test_closed_early():
    stream = kelvaro.iter_find("4k7", 1, series="E192", resistors=3, limit=0)
    first = [next(stream) for _ in range(10)]
    assert first == kelvaro.find("4k7", 1, series="E192", resistors=3, limit=10)
    stream.close()
    with pytest.raises(StopIteration):
        next(stream)
    stream.close()


def test_dropped_early():
    # Each stream's search waits for room after its first blocks; dropping the stream stops it.
    for _ in range(3):
        stream = kelvaro.iter_find("4k7", 0.5, series="E192", resistors=3, limit=0)
        next(stream)
        del stream
        gc.collect()


def test_results_outlive_their_stream():
    stream = kelvaro.iter_find("1k", 0.5, series="E48", resistors=2, limit=0)
    kept = list(stream)
    del stream
    gc.collect()
    assert [network.text for network in kept] == [
        network.text for network in kelvaro.find("1k", 0.5, series="E48", limit=0)]
