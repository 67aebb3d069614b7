"""The searches release the GIL, and Ctrl+C stops one: while a search runs, the calling thread
runs Python's signal handlers (at least every 50 ms), and a KeyboardInterrupt stops the search
through its control and is raised from the call."""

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


def test_other_threads_run_while_a_search_runs():
    done = threading.Event()

    def search():
        next(kelvaro.iter_find(**LONG_FIND))
        done.set()

    worker = threading.Thread(target=search)
    worker.start()
    counted = 0
    while not done.is_set():
        counted += 1
        time.sleep(0.001)
    worker.join()
    # The loop above ran throughout; with the GIL held by the search it could not have.
    assert counted > 20
