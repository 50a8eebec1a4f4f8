"""Steady-state performance of an adiabatic steam turbine, and states of water.

The calculation of quorix-cli, with its keys, columns and messages: units are
bar, °C, m3/kg, kJ/kg, kJ/(kg K), kg/s and kW, or with units= and unit= those
of quorix-cli's --units and --unit QUANTITY=UNIT: inputs are read in them and,
by keyword, named in them as the batch's columns (p1_psia, t1_F, flow_lb_h,
power_hp with units="us", through **kwargs); as_dict() keys, table columns and
messages are in them. Attributes keep the units that their names carry.
Gauge pressures (unit={"p": "barg"}, "kPag" or "psig") are over p_atm=, the
atmosphere's absolute pressure in their absolute counterpart (bar, kPa,
psia; 1.01325 bar by default), as quorix-cli's --p-atm.
Inputs are floats or ints (within a float's range), never bools.
"""

from typing import Literal, Mapping, Optional, Union

import numpy as np
import numpy.typing as npt

# Either name, in any case ("IF97", "if97").
Formulation = Literal["1969", "IF97", "if97"]
ArrayLike = Union[float, npt.ArrayLike]
# A preset, in any case.
Units = Literal["bar", "si", "us"]
# {QUANTITY: UNIT}, QUANTITY one of p, t, h, s, v, flow and power ({"p": "psia", "flow": "t/h"}).
UnitChoice = Mapping[str, str]
# What solve() finds, and the result it fixes.
SolveVariable = Literal["p1", "t1", "p2", "efis", "flow", "power"]
TargetQuantity = Literal["x2", "t2", "h2", "specific_work", "power", "electric_power", "second_law_efficiency"]

# The version of quorix-cli and the window built with the module.
__version__: str

class QuorixError(ValueError):
    """A calculation that quorix refuses or cannot finish; its message is the
    one quorix-cli prints."""

class PressureOutOfRangeError(QuorixError):
    """A pressure outside the admitted range."""

class FloatingPointFaultError(QuorixError):
    """An invalid operation, a division by zero or an overflow inside the
    calculation."""

class OutsideValidityError(QuorixError):
    """A state outside the range of validity of IAPWS-IF97 (formulation
    'IF97' only)."""

class NotConvergedError(QuorixError):
    """A solve that stopped without reaching its result."""

class RedundantSystemError(QuorixError):
    """A linear system of the solve with a row of zeros."""

class InputRefusedError(QuorixError):
    """Inputs refused before the calculation: a non-finite number, an outlet
    pressure not below the inlet's, a temperature outside the admitted range,
    a quality outside 0 to 1, a case of a table without exactly one of flow and
    power."""

class State:
    """A state of water, as quorix-cli state --format json gives it. It can be
    pickled and copied; it equals a state with the same figures bit for bit,
    formulation and units, and is hashable."""

    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    @property
    def p_bar(self) -> float: ...
    @property
    def t_C(self) -> float: ...
    @property
    def v_m3_kg(self) -> float: ...
    @property
    def u_kJ_kg(self) -> float: ...
    @property
    def h_kJ_kg(self) -> float: ...
    @property
    def s_kJ_kgK(self) -> float: ...
    @property
    def ex_kJ_kg(self) -> float: ...
    @property
    def x(self) -> float:
        """Quality; below 0 or above 1 outside the wet region."""
    @property
    def region(self) -> int:
        """1 compressed liquid, 2 wet mixture, 3 superheated vapour, 4 supercritical."""
    @property
    def region_name(self) -> str: ...
    @property
    def if97_region(self) -> Optional[int]:
        """The IAPWS-IF97 region (1 to 5) with that formulation, None with 1969."""
    @property
    def formulation(self) -> str:
        """'1969' or 'IF97'."""
    def as_dict(self) -> dict[str, Union[float, int, str, None]]:
        """The keys and numbers of quorix-cli state's json, None where it
        writes null."""

class TurbineResult:
    """The turbine's three states and its figures, as quorix-cli turbine
    --format json gives them. It can be pickled and copied; it equals a result
    of the same inputs, figures (bit for bit), formulation and units, and is
    hashable."""

    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    @property
    def inlet(self) -> State: ...
    @property
    def outlet_isentropic(self) -> State: ...
    @property
    def outlet(self) -> State: ...
    @property
    def specific_work_kJ_kg(self) -> float: ...
    @property
    def flow_kg_s(self) -> float: ...
    @property
    def power_kW(self) -> float: ...
    @property
    def irreversibility_kW(self) -> float: ...
    @property
    def second_law_efficiency(self) -> float: ...
    @property
    def formulation(self) -> str:
        """'1969' or 'IF97'."""
    @property
    def solved(self) -> Optional[dict[str, Union[str, float, int]]]:
        """How solve() found it: {'variable', 'target', 'value',
        'evaluations'}, as as_dict()['solved']; None for turbine()'s."""
    def as_dict(self) -> dict[str, object]:
        """The keys and numbers of quorix-cli turbine's json (states as nested
        dicts), None where it writes null."""

class ExpansionResult:
    """A turbine of several sections, as quorix-cli expansion --format json
    gives it: the whole's figures as attributes, everything in as_dict()."""

    @property
    def flow_kg_s(self) -> float: ...
    @property
    def power_kW(self) -> float: ...
    @property
    def electric_power_kW(self) -> float: ...
    @property
    def steam_rate_kg_kWh(self) -> float: ...
    @property
    def heat_rate_kJ_kWh(self) -> float: ...
    @property
    def reheat_kW(self) -> float: ...
    @property
    def irreversibility_kW(self) -> float: ...
    @property
    def exergy_efficiency(self) -> float: ...
    @property
    def overall_efficiency(self) -> float:
        """NaN with a reheat."""
    @property
    def exhaust_moisture(self) -> float: ...
    @property
    def sections(self) -> list[dict[str, object]]:
        """as_dict()['sections']."""
    def as_dict(self) -> dict[str, object]:
        """The keys and numbers of quorix-cli expansion's json, None where it
        writes null."""

class OffDesignResult(ExpansionResult):
    """A designed turbine at part load, as quorix-cli offdesign --format json
    gives it: the expansion's figures (the first section's inlet after the
    valve) and the operating point's."""

    @property
    def load(self) -> float:
        """The inlet flow over the design's."""
    @property
    def governing(self) -> Literal["throttle", "sliding"]: ...
    @property
    def valve_p_in_bar(self) -> float: ...
    @property
    def valve_p_out_bar(self) -> float: ...
    @property
    def throttle_loss_kW(self) -> float:
        """The exergy that the valve destroys."""
    @property
    def expansions(self) -> int:
        """The whole expansions calculated to find the point."""
    def as_dict(self) -> dict[str, object]:
        """The keys and numbers of quorix-cli offdesign's json."""

def set_language(code: str) -> None:
    """The language of messages and region names: 'pt' or 'en' (default: the locale's)."""

def turbine(
    p1_bar: float,
    t1_C: float,
    p2_bar: float,
    efis: float,
    flow_kg_s: Optional[float] = None,
    power_kW: Optional[float] = None,
    formulation: Formulation = "1969",
    *,
    units: Optional[Units] = None,
    unit: Optional[UnitChoice] = None,
    p_atm: Optional[float] = None,
    eta_mechanical: Optional[float] = None,
    eta_generator: Optional[float] = None,
    electric_power_kW: Optional[float] = None,
    feedwater_p_bar: Optional[float] = None,
    feedwater_t_C: Optional[float] = None,
    feedwater_h_kJ_kg: Optional[float] = None,
    **kwargs: Optional[float],
) -> TurbineResult:
    """The turbine, with exactly one of the flow, the power and the electric
    power, as quorix-cli turbine; the inlet's enthalpy h1_kJ_kg or quality x1
    may stand for t1_C, by keyword; any electric input adds the electric power,
    the steam and heat rates to as_dict(). Raises a QuorixError subclass with
    quorix-cli's message."""

def performance_test(
    p1_bar: float = ...,
    t1_C: float = ...,
    p2_bar: float = ...,
    /,
    *,
    t2_C: Optional[float] = None,
    h2_kJ_kg: Optional[float] = None,
    x2: Optional[float] = None,
    flow_kg_s: Optional[float] = None,
    power_kW: Optional[float] = None,
    h1_kJ_kg: Optional[float] = None,
    x1: Optional[float] = None,
    eta_mechanical: Optional[float] = None,
    eta_generator: Optional[float] = None,
    electric_power_kW: Optional[float] = None,
    feedwater_p_bar: Optional[float] = None,
    feedwater_t_C: Optional[float] = None,
    feedwater_h_kJ_kg: Optional[float] = None,
    uncertainty: Optional[dict[str, float]] = None,
    formulation: Formulation = "1969",
    units: Optional[Units] = None,
    unit: Optional[UnitChoice] = None,
    p_atm: Optional[float] = None,
    **kwargs: Optional[float],
) -> TurbineResult:
    """The isentropic efficiency from a performance test's readings (the
    outlet's t2_C, h2_kJ_kg or x2, or the flow with a power) and the case
    forward with it, as quorix-cli turbine without --efis; the inlet by t1_C
    or, by keyword, h1_kJ_kg or x1 (its uncertainty under that name); as_dict() has
    "efis", "efis_solved" and, with uncertainty, "uncertainty". Raises a
    QuorixError subclass with quorix-cli's message."""

def solve(
    variable: SolveVariable,
    target: TargetQuantity,
    value: float,
    /,
    *,
    bracket: Optional[tuple[float, float]] = None,
    formulation: Formulation = "1969",
    units: Optional[Units] = None,
    unit: Optional[UnitChoice] = None,
    p_atm: Optional[float] = None,
    **kwargs: Optional[float],
) -> TurbineResult:
    """One input solved so that a result takes the value, as quorix-cli
    turbine --solve VARIABLE --target TARGET=VALUE [--bracket LOW,HIGH]: the
    other inputs by keyword as for turbine(), the variable left out. Raises a
    QuorixError subclass with quorix-cli's message."""

def expansion(
    p1_bar: Optional[float] = None,
    t1_C: Optional[float] = None,
    *,
    sections: Optional[list[dict[str, object]]] = None,
    formulation: Optional[Formulation] = None,
    units: Optional[Units] = None,
    unit: Optional[UnitChoice] = None,
    p_atm: Optional[float] = None,
    **kwargs: object,
) -> ExpansionResult:
    """A turbine of several sections, as quorix-cli expansion: the sections
    as the sections file's dictionaries, the flow or power and the electric
    inputs by keyword as the file's top keys (flow_kg_s=, power_kW=,
    electric_power_kW=, eta_mechanical=, eta_generator=, feedwater=), the
    inlet's h1_kJ_kg= or x1= instead of t1_C. Raises a QuorixError subclass
    with quorix-cli's message, naming the key and the section."""

Characteristic = list[tuple[float, float]]

def offdesign(
    design: Union[ExpansionResult, str],
    *,
    flow_kg_s: Optional[float] = None,
    load: Optional[float] = None,
    power_kW: Optional[float] = None,
    electric_power_kW: Optional[float] = None,
    governing: Literal["throttle", "sliding"] = "throttle",
    p2_bar: Optional[float] = None,
    characteristic: Optional[Union[Characteristic, Mapping[int, Characteristic]]] = None,
    extractions_kg_s: Optional[Mapping[int, float]] = None,
    units: Optional[Units] = None,
    unit: Optional[UnitChoice] = None,
    p_atm: Optional[float] = None,
) -> OffDesignResult:
    """A designed turbine (quorix.expansion's result, or a sections file's
    path) at part load by the cone law, as quorix-cli offdesign: exactly one
    of flow_kg_s, load (the inlet flow over the design's), power_kW and
    electric_power_kW; characteristic [(flow ratio, efficiency ratio), ...]
    for every section or {section: [...]}; extractions_kg_s {section: kg/s}
    instead of the design fractions."""

def offdesign_table(
    design: Union[ExpansionResult, str],
    *,
    loads: ArrayLike,
    governing: Literal["throttle", "sliding"] = "throttle",
    p2_bar: Optional[float] = None,
    characteristic: Optional[Union[Characteristic, Mapping[int, Characteristic]]] = None,
    extractions_kg_s: Optional[Mapping[int, float]] = None,
    units: Optional[Units] = None,
    unit: Optional[UnitChoice] = None,
    p_atm: Optional[float] = None,
) -> dict[str, object]:
    """The designed turbine over the loads, as quorix-cli offdesign --range:
    numpy float64 arrays named as its csv columns (NaN where a load failed),
    "error" (object: the message, "" where it ran) and "willans"
    ({"slope_kJ_kg", "no_load_flow_kg_s"}, or None)."""

def state(
    p_bar: float = ...,
    /,
    *,
    t_C: Optional[float] = None,
    h_kJ_kg: Optional[float] = None,
    s_kJ_kgK: Optional[float] = None,
    x: Optional[float] = None,
    formulation: Formulation = "1969",
    units: Optional[Units] = None,
    unit: Optional[UnitChoice] = None,
    p_atm: Optional[float] = None,
    **kwargs: Optional[float],
) -> State:
    """A state of water from its pressure and exactly one more property, as
    quorix-cli state. Raises a QuorixError subclass with quorix-cli's message."""

def turbine_table(
    p1_bar: ArrayLike = ...,
    t1_C: ArrayLike = ...,
    p2_bar: ArrayLike = ...,
    efis: ArrayLike = ...,
    flow_kg_s: Optional[ArrayLike] = None,
    power_kW: Optional[ArrayLike] = None,
    /,
    formulation: Formulation = "1969",
    threads: Optional[int] = None,
    *,
    units: Optional[Units] = None,
    unit: Optional[UnitChoice] = None,
    p_atm: Optional[float] = None,
    **kwargs: Optional[ArrayLike],
) -> dict[str, np.ndarray]:
    """Many cases as quorix-cli batch calculates them, bit for bit, on
    `threads` threads (None: one per processor). Inputs broadcast together;
    NaN in flow_kg_s or power_kW stands for a blank field, and each case gives
    exactly one of them. Returns arrays named as the batch's CSV columns: the
    inputs (float64), each state's figures (float64) and region (int64, 0 for
    a failed case; with IF97 also its IF97 region), the turbine's figures
    (float64, NaN for a failed case), with IF97 "formulation" (object), and
    "error" (object: the message, "" for a calculated case)."""
