"""units=, unit= and p_atm= of the module against quorix-cli's --units, --unit
and --p-atm: inputs read in them, keys, columns and messages written in them."""

import csv
import io
import json
import math
import pickle
import unittest

import quorix
import quorixcli

# (units, unit, the CLI's options, inputs p1, t1, p2, efis, flow in those units)
CASES = [
    ("us", None, ["--units", "us"], [1160.0, 900.0, 1.0, 0.85, 10000.0]),
    ("si", None, ["--units", "si"], [8000.0, 753.15, 7.0, 0.85, 1.0]),
    (None, {"flow": "t/h"}, ["--unit", "flow=t/h"], [80.0, 480.0, 0.07, 0.85, 3.6]),
]

# A case whose result is not finite in the units: (units, unit, the CLI's
# options, inputs p1, t1, p2, efis in those units, the given figure, its
# value). In bar and kPa the calculation itself overflows (the power); in US
# units 1e308 hp needs a flow of 7e308 lb/h, and 2e305 kg/s gives a power of
# 2.2e308 hp, each finite in kg/s and kW.
OVERFLOWS = [
    ("bar", None, ["--units", "bar"], [100.0, 500.0, 1.0, 0.85], "flow", 1e308),
    ("si", None, ["--units", "si"], [10000.0, 773.15, 100.0, 0.85], "flow", 1e308),
    ("us", None, ["--units", "us"], [1450.0, 932.0, 14.5, 0.85], "power", 1e308),
    ("us", {"flow": "kg_s"}, ["--units", "us", "--unit", "flow=kg_s"], [1450.0, 932.0, 14.5, 0.85], "flow", 2e305),
]
OVERFLOW = "Floating point overflow"


def keyword_names(units, unit):
    """The input names as the table returns them (p1_psia, ...)."""
    probe = quorix.turbine_table(80.0, 480.0, 0.07, 0.85, 1.0, units=units, unit=unit)
    return list(probe)[:6]


class Units(unittest.TestCase):
    def test_turbine_and_state_as_the_command_line(self):
        for units, unit, options, (p1, t1, p2, efis, flow) in CASES:
            with self.subTest(options=options):
                names = keyword_names(units, unit)
                inputs = dict(zip(names, [p1, t1, p2, efis, flow]))
                status, out, err = quorixcli.run(
                    ["turbine", "--p1", repr(p1), "--t1", repr(t1), "--p2", repr(p2), "--efis",
                     repr(efis), "--flow", repr(flow), "--format", "json", *options])
                self.assertEqual(status, 0, err)
                result = quorix.turbine(**inputs, units=units, unit=unit)
                self.assertEqual(result.as_dict(), json.loads(out))
                self.assertEqual(result.as_dict(), quorix.turbine(p1, t1, p2, efis, flow, units=units,
                                                                  unit=unit).as_dict())
                inlet = result.as_dict()["inlet"]
                p_key, t_key = list(inlet)[:2]
                status, out, err = quorixcli.run(
                    ["state", "--p", repr(p1), "--t", repr(t1), "--format", "json", *options])
                self.assertEqual(status, 0, err)
                state = quorix.state(**{p_key: p1, t_key: t1}, units=units, unit=unit)
                self.assertEqual(state.as_dict(), json.loads(out))

    def test_table_as_the_batch(self):
        for units, unit, options, row in CASES:
            with self.subTest(options=options):
                names = keyword_names(units, unit)
                failing = list(row)
                failing[1] = -1000.0  # fails, with the batch's message
                rows = [row + [math.nan], failing + [math.nan]]
                columns = [list(column) for column in zip(*rows)]
                table = quorix.turbine_table(**dict(zip(names, columns)), units=units, unit=unit)
                lines = [",".join(names)]
                lines += [",".join("" if v != v else quorixcli.text(v) for v in r) for r in rows]
                status, out, err = quorixcli.run(["batch", *options], "\n".join(lines) + "\n")
                self.assertEqual(status, 1, err)
                header, *batch = list(csv.reader(io.StringIO(out)))
                self.assertEqual(list(table), header)
                for i, fields in enumerate(batch):
                    for name, field in zip(header, fields):
                        value = table[name][i]
                        if name == "error":
                            self.assertEqual(value, field)
                        elif field == "":  # a failed case's figures and regions
                            self.assertTrue(value != value or value == 0, name)
                        else:
                            self.assertEqual(value, float(field), name)

    def test_result_past_the_largest_double_fails_everywhere(self):
        for units, unit, options, inputs, given, value in OVERFLOWS:
            names = keyword_names(units, unit)
            column = names.index(next(name for name in names if name.startswith(given + "_")))
            row = inputs + [math.nan, math.nan]
            row[column] = value
            arguments = [a for name, v in zip(names, inputs) for a in ("--" + name.split("_")[0], repr(v))]
            arguments += ["--" + given, repr(value)]
            for format in ("json", "text", "csv", "fields"):
                with self.subTest(options=options, front_end="turbine " + format):
                    status, out, err = quorixcli.run(["turbine", *arguments, "--format", format, *options])
                    self.assertEqual((status, out, quorixcli.message(err)), (1, "", OVERFLOW))
            with self.subTest(options=options, front_end="batch"):
                fields = ["" if v != v else quorixcli.text(v) for v in row]
                status, out, err = quorixcli.run(["batch", *options], ",".join(names) + "\n" + ",".join(fields) + "\n")
                self.assertEqual(status, 1, err)
                header, failed = list(csv.reader(io.StringIO(out)))
                self.assertEqual(failed[header.index("error")], OVERFLOW)
                self.assertEqual(failed[len(names):header.index("error")], [""] * (header.index("error") - len(names)))
            with self.subTest(options=options, front_end="turbine_table"):
                table = quorix.turbine_table(*[[v] for v in row], units=units, unit=unit)
                self.assertEqual(list(table["error"]), [OVERFLOW])
                self.assertTrue(math.isnan(table[list(table)[len(names)]][0]))
            with self.subTest(options=options, front_end="turbine"):
                with self.assertRaises(quorix.FloatingPointFaultError) as raised:
                    quorix.turbine(*inputs, **{names[column]: value}, units=units, unit=unit)
                self.assertEqual(str(raised.exception), OVERFLOW)

    def test_representable_result_stays_finite(self):
        # 1e308 lb/h gives 1.8e307 hp: its product by 1000 W in a kW passes
        # the largest double, the quotient by 745.7 W in a hp does not.
        status, out, err = quorixcli.run(["turbine", "--p1", "1450", "--t1", "932", "--p2", "14.5", "--efis",
                                          "0.85", "--flow", "1e308", "--units", "us", "--format", "json"])
        self.assertEqual(status, 0, err)
        result = quorix.turbine(1450.0, 932.0, 14.5, 0.85, 1e308, units="us").as_dict()
        self.assertEqual(result, json.loads(out))
        self.assertTrue(1e307 < result["power_hp"] < 1e308)

    def test_message_in_the_units(self):
        _, _, err = quorixcli.run(["state", "--p", "100", "--t", "-500", "--units", "us"])
        with self.assertRaises(quorix.InputRefusedError) as raised:
            quorix.state(100.0, t_F=-500.0, units="us")
        self.assertEqual(str(raised.exception), quorixcli.message(err))

    def test_refused(self):
        cases = [
            (ValueError, "unknown units 'imperial' (bar, si or us)",
             lambda: quorix.turbine(80, 480, 0.07, 0.85, 1.0, units="imperial")),
            (ValueError, "unknown unit 'atm' for p (bar, kPa, MPa, psia, barg, kPag or psig)",
             lambda: quorix.state(1.0, t_C=20.0, unit={"p": "atm"})),
            (ValueError, "QUANTITY one of p, t, h, s, v, flow or power (not 'q')",
             lambda: quorix.turbine_table(80, 480, 0.07, 0.85, 1.0, unit={"q": "bar"})),
            # A name in other units than the call's reads no number in the wrong unit.
            (TypeError, "unexpected keyword argument 'p1_bar' (in these units the inputs are p1_psia",
             lambda: quorix.turbine(p1_bar=80, t1_F=900, p2_psia=1, efis=0.85, flow_lb_h=1, units="us")),
            (TypeError, "unexpected keyword argument 't_C'",
             lambda: quorix.state(1.0, t_C=20.0, units="si")),
            (TypeError, "unexpected keyword argument 'p1_psia'",
             lambda: quorix.turbine_table(p1_psia=80, t1_C=480, p2_bar=0.07, efis=0.85, flow_kg_s=1)),
        ]
        for error, text, call in cases:
            with self.subTest(text):
                with self.assertRaises(error) as raised:
                    call()
                self.assertIn(text, str(raised.exception))


# Gauge pressures: (unit, p_atm, the CLI's options, p_atm in bar, inputs p1,
# t1, p2, efis, flow in those units); each p2 below the atmosphere.
GAUGE = [
    ({"p": "barg"}, None, ["--unit", "p=barg"], 1.01325, [78.98675, 480.0, -0.93, 0.85, 10.0]),
    ({"p": "kPag"}, 95.0, ["--unit", "p=kPag", "--p-atm", "95"], 0.95, [7900.0, 480.0, -88.0, 0.85, 10.0]),
    ({"p": "psig", "t": "F"}, 14.2, ["--unit", "p=psig", "--unit", "t=F", "--p-atm", "14.2"],
     14.2 * 6894.757293168361 / 1e5, [1150.0, 900.0, -13.0, 0.85, 10.0]),
]


def gauge_names(unit):
    """p1_barg, t1_C, p2_barg, efis, flow_kg_s in the unit."""
    return keyword_names(None, unit)[:5]


class GaugeUnits(unittest.TestCase):
    def test_as_the_command_line(self):
        for unit, p_atm, options, _, row in GAUGE:
            names = gauge_names(unit)
            inputs = dict(zip(names, row))
            cli = [a for name, v in zip(names, row) for a in ("--" + name.split("_")[0], repr(v))]
            with self.subTest(options=options, function="turbine"):
                status, out, err = quorixcli.run(["turbine", *cli, "--format", "json", *options])
                self.assertEqual(status, 0, err)
                result = quorix.turbine(**inputs, unit=unit, p_atm=p_atm)
                self.assertEqual(result.as_dict(), json.loads(out))
            with self.subTest(options=options, function="state"):
                status, out, err = quorixcli.run(["state", "--p", repr(row[2]), "--x", "1", "--format", "json",
                                                  *options])
                self.assertEqual(status, 0, err)
                state = quorix.state(row[2], x=1.0, unit=unit, p_atm=p_atm)
                self.assertEqual(state.as_dict(), json.loads(out))
            with self.subTest(options=options, function="solve"):
                solved = {k: v for k, v in inputs.items() if not k.startswith("p2_")}
                status, out, err = quorixcli.run(["turbine", *cli[:4], *cli[6:], "--solve", "p2", "--target",
                                                  "x2=0.9", "--format", "json", *options])
                self.assertEqual(status, 0, err)
                self.assertEqual(quorix.solve("p2", "x2", 0.9, **solved, unit=unit, p_atm=p_atm).as_dict(),
                                 json.loads(out))
            with self.subTest(options=options, function="turbine_table"):
                rows = [row + [math.nan], row[:2] + [row[0] + 1] + row[3:] + [math.nan]]  # the second refused
                columns = [list(column) for column in zip(*rows)]
                table = quorix.turbine_table(**dict(zip(names + ["power_kW"], columns)), unit=unit, p_atm=p_atm)
                lines = [",".join(names + ["power_kW"])]
                lines += [",".join("" if v != v else quorixcli.text(v) for v in r) for r in rows]
                status, out, err = quorixcli.run(["batch", *options], "\n".join(lines) + "\n")
                self.assertEqual(status, 1, err)
                header, *batch = list(csv.reader(io.StringIO(out)))
                self.assertEqual(list(table), header)
                for i, fields in enumerate(batch):
                    for name, field in zip(header, fields):
                        if field != "" and name != "error":
                            self.assertEqual(table[name][i], float(field), name)
                self.assertEqual(list(table["error"]), [batch[0][-1], batch[1][-1]])

    def test_the_absolute_case(self):
        # Over the atmosphere, each gauge case is the case in absolute
        # pressures; the attributes stay in bar, as their names say.
        for unit, p_atm, options, atmosphere, row in GAUGE:
            with self.subTest(options=options):
                names = gauge_names(unit)
                gauge = quorix.turbine(**dict(zip(names, row)), unit=unit, p_atm=p_atm)
                absolute_unit = {"p": {"barg": "bar", "kPag": "kPa", "psig": "psia"}[unit["p"]]}
                absolute_unit.update({k: v for k, v in unit.items() if k != "p"})
                scale = {"bar": 1.0, "kPa": 100.0, "psia": 1e5 / 6894.757293168361}[absolute_unit["p"]]
                given = dict(zip(gauge_names(absolute_unit), row))
                for name in given:
                    if name.startswith("p"):
                        given[name] += atmosphere * scale
                absolute = quorix.turbine(**given, unit=absolute_unit)
                for part in ("inlet", "outlet"):
                    mine, theirs = getattr(gauge, part), getattr(absolute, part)
                    self.assertAlmostEqual(mine.p_bar, theirs.p_bar, delta=1e-12 * theirs.p_bar)
                    self.assertAlmostEqual(mine.h_kJ_kg, theirs.h_kJ_kg, delta=1e-12 * theirs.h_kJ_kg)
                    p_key = names[0].replace("p1_", "p_")
                    self.assertAlmostEqual(mine.as_dict()[p_key], theirs.p_bar * scale - atmosphere * scale,
                                           delta=1e-12 * theirs.p_bar * scale)
                self.assertLess(gauge.as_dict()["outlet"][p_key], 0.0)
                self.assertAlmostEqual(gauge.power_kW, absolute.power_kW, delta=1e-12 * absolute.power_kW)
                # The efficiency back from the flow and the power, over the same atmosphere.
                tested = quorix.performance_test(*row[:3], flow_kg_s=row[4], power_kW=gauge.power_kW,
                                                 unit=unit, p_atm=p_atm)
                self.assertAlmostEqual(tested.as_dict()["efis"], 0.85, delta=1e-9)
                copy = pickle.loads(pickle.dumps(gauge))
                self.assertEqual(copy, gauge)
                self.assertEqual(copy.as_dict(), gauge.as_dict())

    def test_refused(self):
        psig = {"p": "psig"}
        cases = [
            (ValueError, "p_atm takes the atmospheric pressure in bar, a number above 0 (not '0')",
             lambda: quorix.turbine(80, 480, 0.07, 0.85, 1.0, unit={"p": "barg"}, p_atm=0)),
            (ValueError, "p_atm takes the atmospheric pressure in psia, a number above 0 (not '-14.7')",
             lambda: quorix.state(0.0, x=1.0, unit=psig, p_atm=-14.7)),
            (ValueError, "p_atm takes the atmospheric pressure in kPa, a number above 0 (not 'nan')",
             lambda: quorix.turbine_table(80, 480, 0.07, 0.85, 1.0, units="si", p_atm=math.nan)),
            (ValueError, "p_atm takes the atmospheric pressure in bar, a number above 0 (not 'inf')",
             lambda: quorix.solve("p2", "x2", 0.9, p1_bar=80, t1_C=480, efis=0.85, flow_kg_s=1,
                                  p_atm=math.inf)),
            (TypeError, "p_atm must be a number, not bool",
             lambda: quorix.performance_test(80, 480, 0.07, flow_kg_s=1, power_kW=800, p_atm=True)),
            (TypeError, "p_atm must be a number, not str",
             lambda: quorix.turbine(80, 480, 0.07, 0.85, 1.0, p_atm="1.01325")),
            # An absolute pressure below the range: the absolute range and the atmosphere.
            (quorix.PressureOutOfRangeError, "0.088604 a 2755.7 psia absolutos (pressão atmosférica 14.2 psia)",
             lambda: quorix.turbine(1150.0, 900.0, -14.15, 0.85, 1.0, unit={"p": "psig", "t": "F"}, p_atm=14.2)),
        ]
        quorix.set_language("pt")
        for error, text, call in cases:
            with self.subTest(text):
                with self.assertRaises(error) as raised:
                    call()
                self.assertIn(text, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
