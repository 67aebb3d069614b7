"""The searches release the GIL, and Ctrl+C stops one: while a search runs, the calling thread
runs Python's signal handlers (at least every 50 ms), and a KeyboardInterrupt stops the search
through its control and is raised from the call. The threads that run the searches are the
module's own, in each process."""

import os
import signal
import threading
import time

import pytest

import kelvaro

# Long enough that a signal always arrives while it runs: every network of three E192 parts
# within 1 % of 4k7 (4.46 million, the first handed over once the whole window is sorted, about
# half a second in).
LONG_FIND = dict(target="4k7", tolerance=1, series="E192", resistors=3, limit=0)


def interrupt_after(seconds):
    timer = threading.Timer(seconds, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    return timer


@pytest.mark.parametrize("call", [
    lambda: kelvaro.find(**LONG_FIND),
    lambda: next(kelvaro.iter_find(**LONG_FIND)),
    # 4.74 million pairs.
    lambda: kelvaro.divider(0.001, ratio=0.2754, legs=2, series="E192", limit=0),
], ids=["find", "iter_find", "divider"])
def test_ctrl_c_raises_keyboard_interrupt(call):
    timer = interrupt_after(0.2)
    try:
        with pytest.raises(KeyboardInterrupt):
            call()
    finally:
        timer.join()


def test_ctrl_c_stops_a_long_search_of_the_best():
    # The 20 best networks of three parts from 20,000 stock values: about 3 s on this machine
    # when nothing stops it, and no result before its end. The stop hook is asked in its sweeps.
    values = [f"{1000 + 0.37 * i:.2f}" for i in range(20000)]
    timer = interrupt_after(0.2)
    started = time.monotonic()
    try:
        with pytest.raises(KeyboardInterrupt):
            kelvaro.find("4k7", resistors=3, stock=values)
    finally:
        timer.join()
    assert time.monotonic() - started < 1.5


def test_signals_are_handled_while_the_search_runs():
    handled = []
    previous = signal.signal(signal.SIGINT, lambda number, frame: handled.append(time.monotonic()))
    try:
        timer = interrupt_after(0.1)
        started = time.monotonic()
        # A handler that does not raise lets the search go on to its first result.
        first = next(kelvaro.iter_find(**LONG_FIND))
        ended = time.monotonic()
        timer.join()
    finally:
        signal.signal(signal.SIGINT, previous)
    assert first.total == 4700
    assert len(handled) == 1
    # The handler ran while the call was waiting for the search (whose first result comes long
    # after the signal), not once the call had returned.
    assert handled[0] - started < 0.1 + 0.15 < ended - started


@pytest.mark.parametrize("search", [
    lambda: next(kelvaro.iter_find(**LONG_FIND)),
    lambda: kelvaro.find("4k7", resistors=3, stock=[f"{1000 + 0.37 * i:.2f}" for i in range(8000)]),
], ids=["iter_find", "find"])
def test_other_threads_run_while_a_search_runs(search):
    done = threading.Event()

    def run():
        search()
        done.set()

    worker = threading.Thread(target=run)
    worker.start()
    counted = 0
    while not done.is_set():
        counted += 1
        time.sleep(0.001)
    worker.join()
    # The loop above ran throughout; with the GIL held by the search it could not have.
    assert counted > 20


def test_a_forked_child_searches():
    # The parent's search threads are not the child's: a child made by fork() after a search
    # (multiprocessing's default on Linux) searches with threads of its own.
    import multiprocessing

    expected = kelvaro.find("4k7", series="E96", resistors=3)
    with multiprocessing.get_context("fork").Pool(2) as pool:
        # A child without threads of its own would wait for ever: fail instead.
        found = pool.starmap_async(kelvaro.find, [("4k7",)] * 2, chunksize=1).get(timeout=60)
    assert [[n.as_dict() for n in results] for results in found] == [
        [n.as_dict() for n in kelvaro.find("4k7")]] * 2
    assert kelvaro.find("4k7", series="E96", resistors=3) == expected
