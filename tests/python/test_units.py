"""units= and unit= of the module against quorix-cli's --units and --unit:
inputs read in them, keys, columns and messages written in them."""

import csv
import io
import json
import math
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


if __name__ == "__main__":
    unittest.main()
