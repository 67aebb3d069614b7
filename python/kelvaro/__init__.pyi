# Type stubs of the package kelvaro (see __init__.py for what each function does).
import os
from collections.abc import Iterable, Iterator, Sequence
from decimal import Decimal
from typing import Union

__version__: str

Value = Union[str, int, float, Decimal]
Range = Union[str, tuple[Value, Value]]
Series = Union[str, Sequence[str]]
Stock = Union[str, os.PathLike[str], Iterable[Union[Value, tuple[Value, Union[int, str]]]]]
Exclude = Union[Value, Iterable[Value]]

class Error(ValueError): ...
class KelvaroWarning(UserWarning): ...

class Network:
    def __init__(
        self,
        *,
        total: float,
        error_percent: float,
        exact: bool,
        topology: str,
        text: str,
        series: str,
        parts: Sequence[float],
        total_min: float | None = ...,
        total_max: float | None = ...,
        worst_percent: float | None = ...,
        new: int | None = ...,
    ) -> None: ...
    @property
    def total(self) -> float: ...
    @property
    def error_percent(self) -> float: ...
    @property
    def exact(self) -> bool: ...
    @property
    def topology(self) -> str: ...
    @property
    def text(self) -> str: ...
    @property
    def series(self) -> str: ...
    @property
    def parts(self) -> tuple[float, ...]: ...
    @property
    def total_min(self) -> float | None: ...
    @property
    def total_max(self) -> float | None: ...
    @property
    def worst_percent(self) -> float | None: ...
    @property
    def new(self) -> int | None: ...
    def as_dict(self) -> dict[str, object]: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class Divider:
    def __init__(
        self,
        *,
        ratio: float,
        error_percent: float,
        exact: bool,
        r1: str,
        r2: str,
        r1_total: float,
        r2_total: float,
        impedance: float,
        vout: float | None = None,
        ratio_min: float | None = None,
        ratio_max: float | None = None,
        worst_percent: float | None = None,
        vout_min: float | None = None,
        vout_max: float | None = None,
        current: float | None = None,
        power: float | None = None,
        part_power: float | None = None,
        r1_parts: Sequence[float] = ...,
        r2_parts: Sequence[float] = ...,
        new: int | None = ...,
    ) -> None: ...
    @property
    def ratio(self) -> float: ...
    @property
    def error_percent(self) -> float: ...
    @property
    def exact(self) -> bool: ...
    @property
    def r1(self) -> str: ...
    @property
    def r2(self) -> str: ...
    @property
    def r1_total(self) -> float: ...
    @property
    def r2_total(self) -> float: ...
    @property
    def impedance(self) -> float: ...
    @property
    def vout(self) -> float | None: ...
    @property
    def ratio_min(self) -> float | None: ...
    @property
    def ratio_max(self) -> float | None: ...
    @property
    def worst_percent(self) -> float | None: ...
    @property
    def vout_min(self) -> float | None: ...
    @property
    def vout_max(self) -> float | None: ...
    @property
    def current(self) -> float | None: ...
    @property
    def power(self) -> float | None: ...
    @property
    def part_power(self) -> float | None: ...
    @property
    def r1_parts(self) -> tuple[float, ...]: ...
    @property
    def r2_parts(self) -> tuple[float, ...]: ...
    @property
    def new(self) -> int | None: ...
    def as_dict(self) -> dict[str, object]: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class NetworkIterator(Iterator[Network]):
    def __next__(self) -> Network: ...
    def close(self) -> None: ...

class DividerIterator(Iterator[Divider]):
    def __next__(self) -> Divider: ...
    def close(self) -> None: ...

def find(
    target: Value,
    tolerance: Value | None = ...,
    *,
    series: Series | None = ...,
    range: Range | None = ...,
    stock: Stock | None = ...,
    column: str | None = ...,
    max_new: int | None = ...,
    exclude: Exclude | None = ...,
    part_tolerance: Value | None = ...,
    resistors: int = ...,
    connections: str = ...,
    sort: str = ...,
    worst_case: bool = ...,
    all: bool = ...,
    limit: int = ...,
    units: str = ...,
) -> list[Network]: ...
def iter_find(
    target: Value,
    tolerance: Value | None = ...,
    *,
    series: Series | None = ...,
    range: Range | None = ...,
    stock: Stock | None = ...,
    column: str | None = ...,
    max_new: int | None = ...,
    exclude: Exclude | None = ...,
    part_tolerance: Value | None = ...,
    resistors: int = ...,
    connections: str = ...,
    sort: str = ...,
    worst_case: bool = ...,
    all: bool = ...,
    limit: int = ...,
    units: str = ...,
) -> NetworkIterator: ...
def divider(
    tolerance: Value | None = ...,
    *,
    ratio: Value | None = ...,
    vin: Value | None = ...,
    vref: Value | None = ...,
    vout: Value | None = ...,
    vref_tolerance: Value | None = ...,
    impedance: Range | None = ...,
    max_power: Value | None = ...,
    series: Series | None = ...,
    range: Range | None = ...,
    stock: Stock | None = ...,
    column: str | None = ...,
    max_new: int | None = ...,
    exclude: Exclude | None = ...,
    part_tolerance: Value | None = ...,
    legs: int = ...,
    sort: str = ...,
    worst_case: bool = ...,
    limit: int = ...,
    units: str = ...,
) -> list[Divider]: ...
def iter_divider(
    tolerance: Value | None = ...,
    *,
    ratio: Value | None = ...,
    vin: Value | None = ...,
    vref: Value | None = ...,
    vout: Value | None = ...,
    vref_tolerance: Value | None = ...,
    impedance: Range | None = ...,
    max_power: Value | None = ...,
    series: Series | None = ...,
    range: Range | None = ...,
    stock: Stock | None = ...,
    column: str | None = ...,
    max_new: int | None = ...,
    exclude: Exclude | None = ...,
    part_tolerance: Value | None = ...,
    legs: int = ...,
    sort: str = ...,
    worst_case: bool = ...,
    limit: int = ...,
    units: str = ...,
) -> DividerIterator: ...
def series(name: Series, range: Range | None = ...) -> list[float]: ...
def parse_resistance(text: Value) -> float: ...
def format_resistance(ohms: float, units: str = ...) -> str: ...
