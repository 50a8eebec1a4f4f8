"""quorix.turbine_table against quorix-cli batch: the batch's columns and,
read back from its CSV, the same numbers bit for bit; any thread count."""

import math
import threading
import time
import unittest

import numpy as np

import quorix
import quorixcli

nan, inf = math.nan, math.inf

# (p1_bar, t1_C, p2_bar, efis, flow_kg_s, power_kW): calculated cases, then
# one for each way a case fails. NaN flow or power: not given.
CASES = [
    (80, 480, 0.07, 1, 1, nan),
    (80, 480, 0.07, 0.85, nan, 1000),
    (250, 1500, 5, 0.7, 3.5, nan),  # above the inlet limits
    (20, 212, 1, 0.9, 2, nan),
    (80, 480, 90, 0.85, 1, nan),  # not an expansion
    (80, 480, 0.001, 0.85, 1, nan),  # outlet pressure out of range
    (80, 480, 0.07, 0.85, 0, nan),  # floating-point fault
    (nan, 480, 0.07, 0.85, 1, nan),
    (80, inf, 0.07, 0.85, 1, nan),
    (80, 480, 0.07, 0.85, nan, -inf),
    (80, 480, 0.07, 0.85, nan, nan),  # neither flow nor power
    (80, 480, 0.07, 0.85, 1, 1000),  # both
]

# More cases than the module calculates between two looks for Ctrl+C.
RANDOM_CASES = 66_000


def random_cases(count, seed=1):
    """Cases across the admitted inputs, half by flow and half by power."""
    rng = np.random.default_rng(seed)
    p1 = rng.uniform(1, 200, count)
    by_power = rng.random(count) < 0.5
    return np.column_stack([
        p1,
        rng.uniform(50, 1350, count),
        p1 * rng.uniform(0.0005, 0.9, count),
        rng.uniform(0.4, 1.05, count),
        np.where(by_power, nan, rng.uniform(0.1, 500, count)),
        np.where(by_power, rng.uniform(10, 1e5, count), nan),
    ])


def table_of(rows, **options):
    rows = np.asarray(rows, dtype=float)
    return quorix.turbine_table(*rows.T, **options)


def as_bits(values):
    return np.asarray(values, dtype=np.float64).view(np.uint64)


FORMULATIONS = ["1969", "IF97"]


class AsTheBatch(unittest.TestCase):
    def assert_equals_batch(self, rows, formulation):
        table = table_of(rows, formulation=formulation)
        header, out = quorixcli.batch(rows, formulation)
        self.assertEqual(list(table), header)
        for j, name in enumerate(header):
            texts = [row[j] for row in out]
            column = table[name]
            with self.subTest(formulation=formulation, column=name):
                if column.dtype == object:  # the error, and IF97's formulation
                    self.assertEqual(list(column), texts)
                elif column.dtype == np.int64:
                    # A failed case's region: an empty field, 0 in the table.
                    expected = np.array([int(t) if t else 0 for t in texts], dtype=np.int64)
                    np.testing.assert_array_equal(column, expected)
                else:
                    expected = [float(t) if t else nan for t in texts]
                    mismatched = np.flatnonzero(as_bits(column) != as_bits(expected))
                    self.assertEqual(mismatched.size, 0,
                                     f"first at case {mismatched[:1]}: {column[mismatched[:1]]}")

    def test_every_failure_and_the_reference_cases(self):
        for formulation in FORMULATIONS:
            self.assert_equals_batch(CASES, formulation)
        failed = [row for row, error in zip(CASES, table_of(CASES)["error"]) if error]
        self.assertEqual(failed, CASES[4:])

    def test_random_cases(self):
        self.assert_equals_batch(random_cases(RANDOM_CASES), "1969")
        self.assert_equals_batch(random_cases(RANDOM_CASES // 10, seed=4), "IF97")


class InletColumns(unittest.TestCase):
    """h1_kJ_kg and x1 by keyword are the batch's optional columns: each case
    gives exactly one of t1, h1 and x1."""

    HEADER = "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,h1_kJ_kg,x1"
    ROWS = [  # p1, t1, p2, efis, flow, power, h1, x1
        (80, 480, 0.07, 0.85, 1, nan, nan, nan),
        (80, nan, 0.07, 0.85, 1, nan, 3348.346790299859, nan),
        (5, nan, 0.07, 0.85, nan, 1000, nan, 0.9),
        (80, nan, 0.07, 0.85, 1, nan, nan, nan),  # none
        (80, 480, 0.07, 0.85, 1, nan, 3348, nan),  # two
    ]

    def test_as_the_batch(self):
        rows = np.asarray(self.ROWS, dtype=float)
        for formulation in FORMULATIONS:
            table = quorix.turbine_table(*rows.T[:6], formulation=formulation, h1_kJ_kg=rows.T[6], x1=rows.T[7])
            header, out = quorixcli.batch(self.ROWS, formulation, header=self.HEADER, optional=(1, 4, 5, 6, 7))
            self.assertEqual(list(table), header)
            self.assertEqual(list(table["error"]), [row[-1] for row in out])
            self.assertEqual(list(table["error"][3:]), ["preencha exatamente um de t1_C, h1_kJ_kg e x1"] * 2)
            for name in ("inlet_t_C", "inlet_x", "turbine_power_kW", "outlet_h_kJ_kg"):
                expected = [float(row[header.index(name)]) if row[header.index(name)] else nan for row in out]
                np.testing.assert_array_equal(as_bits(table[name]), as_bits(expected))


class PerformanceColumns(unittest.TestCase):
    """The electric columns and a performance test's readings by keyword are
    the batch's optional columns, each case's efficiency solved from its
    reading, or from its flow and power, as the batch's row has it."""

    NAMES = ["eta_mechanical", "eta_generator", "electric_power_kW", "feedwater_h_kJ_kg", "t2_C", "h2_kJ_kg", "x2"]
    HEADER = "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW," + ",".join(NAMES)
    ROWS = [  # p1, t1, p2, efis, flow, power, then NAMES
        (40, 400, 4, nan, nan, nan, nan, nan, nan, nan, 210, nan, nan),  # per kg/s
        (40, 400, 4, nan, 2, nan, 0.99, 0.97, nan, 300, nan, 2900, nan),
        (100, 500, 0.08, nan, nan, 5000, nan, nan, nan, nan, nan, nan, 0.9),
        (60, 480, 0.1, nan, 12, nan, nan, 0.97, 9500, nan, nan, nan, nan),  # flow and electric power
        (60, 480, 0.1, 0.85, nan, nan, nan, 0.97, 10000, nan, nan, nan, nan),  # forward, electric power
        (40, 400, 4, 0.8, 1, nan, nan, nan, nan, nan, 210, nan, nan),  # efis and a reading
        (40, 400, 4, nan, 1, nan, nan, nan, nan, nan, 130, nan, nan),  # a wet T2
        (40, 400, 4, nan, 1, nan, nan, nan, nan, nan, 450, nan, nan),  # above the inlet: efficiency below 0
        (60, 480, 0.1, nan, 12, 9000, nan, nan, 9500, nan, nan, nan, nan),  # two powers
    ]
    SOLVED = ["turbine_efis", "turbine_electric_power_kW", "turbine_steam_rate_kg_kWh",
              "turbine_heat_rate_kJ_kWh", "turbine_feedwater_h_kJ_kg", "turbine_flow_kg_s", "outlet_t_C"]

    def table(self, rows, formulation, **options):
        columns = np.asarray(rows, dtype=float).T
        named = {name: columns[6 + k] for k, name in enumerate(self.NAMES)}
        return quorix.turbine_table(*columns[:6], formulation=formulation, **named, **options)

    def test_as_the_batch(self):
        for formulation in FORMULATIONS:
            table = self.table(self.ROWS, formulation)
            header, out = quorixcli.batch(self.ROWS, formulation, header=self.HEADER, optional=range(13))
            self.assertEqual(list(table), header)
            self.assertEqual(list(table["error"]), [row[-1] for row in out])
            self.assertEqual([bool(e) for e in table["error"]], [False] * 5 + [True] * 4)
            for name in self.SOLVED:
                with self.subTest(formulation=formulation, column=name):
                    expected = [float(row[header.index(name)]) if row[header.index(name)] else nan for row in out]
                    np.testing.assert_array_equal(as_bits(table[name]), as_bits(expected))

    def test_each_solved_efficiency_is_the_performance_tests(self):
        table = self.table(self.ROWS[:4], "IF97")
        calls = [
            dict(p1_bar=40, t1_C=400, p2_bar=4, t2_C=210),
            dict(p1_bar=40, t1_C=400, p2_bar=4, h2_kJ_kg=2900, flow_kg_s=2),
            dict(p1_bar=100, t1_C=500, p2_bar=0.08, x2=0.9, power_kW=5000),
            dict(p1_bar=60, t1_C=480, p2_bar=0.1, flow_kg_s=12, electric_power_kW=9500, eta_generator=0.97),
        ]
        for k, call in enumerate(calls):
            with self.subTest(call=call):
                test = quorix.performance_test(**call, formulation="IF97")
                self.assertEqual(table["turbine_efis"][k], test.as_dict()["efis"])

    def test_a_throttle_has_no_rates(self):
        # No power, so no rate per kWh: NaN, as the batch's empty cell.
        table = quorix.turbine_table(p1_bar=[40, 40], t1_C=[400, 400], p2_bar=[4, 4], efis=[0, 0.8],
                                     flow_kg_s=[10, 10], eta_generator=[0.97, 0.97])
        self.assertEqual(list(table["error"]), ["", ""])
        for name in ("turbine_steam_rate_kg_kWh", "turbine_heat_rate_kJ_kWh"):
            with self.subTest(column=name):
                self.assertTrue(np.isnan(table[name][0]))
                self.assertFalse(np.isnan(table[name][1]))

    def test_the_columns_in_other_units(self):
        table = quorix.turbine_table(p1_bar=40, t1_F=752, p2_bar=4, t2_F=410, unit={"t": "F"})
        self.assertEqual(list(table)[:5], ["p1_bar", "t1_F", "p2_bar", "efis", "flow_kg_s"])
        self.assertIn("t2_F", table)
        self.assertEqual(table["turbine_efis"], self.table([self.ROWS[0]], "1969")["turbine_efis"][0])


class Threads(unittest.TestCase):
    def test_one_and_two_threads_give_the_same_table(self):
        rows = random_cases(5000, seed=2)
        one, two = table_of(rows, threads=1), table_of(rows, threads=2)
        for name in one:
            with self.subTest(column=name):
                if name == "error":
                    self.assertEqual(list(one[name]), list(two[name]))
                else:
                    self.assertEqual(one[name].tobytes(), two[name].tobytes())

    def test_the_interpreter_runs_on_while_cases_are_calculated(self):
        rows = random_cases(40_000, seed=3)
        finished = {}

        def calculate():
            table_of(rows, threads=1)
            finished["table"] = time.monotonic()

        worker = threading.Thread(target=calculate)
        worker.start()
        # Bytecode for longer than the interpreter's switch interval, so that
        # the worker takes the lock in between.
        n = 0
        while n < 1_000_000:
            n += 1
        finished["python"] = time.monotonic()
        worker.join()
        self.assertLess(finished["python"], finished["table"])


class Inputs(unittest.TestCase):
    def test_scalars_and_arrays_broadcast_to_the_inputs_shape(self):
        efis = np.array([[0.7, 0.8, 0.9], [1.0, 0.85, 0.6]])
        table = quorix.turbine_table(80, 480, 0.07, efis, power_kW=1000)
        for name, column in table.items():
            self.assertEqual(column.shape, efis.shape, name)
        np.testing.assert_array_equal(table["efis"], efis)
        self.assertTrue(np.isnan(table["flow_kg_s"]).all())
        for index in np.ndindex(efis.shape):
            r = quorix.turbine(80, 480, 0.07, efis[index], power_kW=1000)
            self.assertEqual(table["turbine_flow_kg_s"][index], r.flow_kg_s)
            self.assertEqual(table["outlet_h_kJ_kg"][index], r.outlet.h_kJ_kg)

    def test_shapes_without_cases(self):
        for shape, p1 in [((), 80), ((0,), np.array([]))]:
            table = quorix.turbine_table(p1, 480, 0.07, 0.85, flow_kg_s=1)
            self.assertEqual({column.shape for column in table.values()}, {shape})

    def test_the_table_is_a_copy_of_its_inputs(self):
        p1 = np.array([80.0, 90.0])
        table = quorix.turbine_table(p1, 480, 0.07, 0.85, flow_kg_s=1)
        table["p1_bar"][0] = 1.0
        self.assertEqual(p1[0], 80.0)

    def test_bad_arguments(self):
        cases = [
            (TypeError, "give flow_kg_s, power_kW, or both", dict()),
            (TypeError, "p2_bar must be a number or an array of numbers",
             dict(p2_bar=["0.07"], flow_kg_s=1)),
            (TypeError, "efis must be a number or an array of numbers",
             dict(efis=[0.8, None], flow_kg_s=1)),
            (ValueError, "shape mismatch", dict(p1_bar=[80, 90], efis=[0.8, 0.9, 1], flow_kg_s=1)),
            (ValueError, "threads must be a whole number from 1 to 256", dict(flow_kg_s=1, threads=0)),
            (ValueError, "threads must be a whole number from 1 to 256", dict(flow_kg_s=1, threads=257)),
            (ValueError, "formulation must be", dict(flow_kg_s=1, formulation="x")),
            (TypeError, "efis must be a number or an array of numbers, not of dtype bool",
             dict(efis=True, flow_kg_s=1)),
            (TypeError, "flow_kg_s must be a number or an array of numbers, not of dtype bool",
             dict(flow_kg_s=np.array([True, False]))),
            (TypeError, "threads must be an int or None, not bool", dict(flow_kg_s=1, threads=True)),
            (TypeError, "threads must be an int or None, not float", dict(flow_kg_s=1, threads=2.0)),
            (ValueError, "threads must be a whole number from 1 to 256",
             dict(flow_kg_s=1, threads=10**30)),
        ]
        for error, text, options in cases:
            with self.subTest(text, **{k: str(v) for k, v in options.items()}):
                arguments = dict(p1_bar=80, t1_C=480, p2_bar=0.07, efis=0.85)
                arguments.update(options)
                with self.assertRaises(error) as raised:
                    quorix.turbine_table(**arguments)
                self.assertIn(text, str(raised.exception))
                self.assertNotIsInstance(raised.exception, quorix.QuorixError)


if __name__ == "__main__":
    unittest.main()
