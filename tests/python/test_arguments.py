"""The arguments of quorix.turbine, quorix.state and quorix.turbine_table,
bound by one binder: the same refusals, in the same order, for each."""

import unittest

import quorix


def at_run_time(name):
    """The name as a str that Python has not interned, as a dict built at
    run time may hold it."""
    return "".join(list(name))


TURBINE = dict(p1_bar=80.0, t1_C=480.0, p2_bar=0.07, efis=0.85, flow_kg_s=1.0)
FUNCTIONS = [
    ("turbine", quorix.turbine, TURBINE),
    ("turbine_table", quorix.turbine_table, TURBINE),
    ("state", quorix.state, dict(p_bar=1.0, t_C=20.0)),
]


def call(function, inputs, **keywords):
    """The function with its first input by position, the others by keyword."""
    first, *others = inputs
    return function(inputs[first], **{name: inputs[name] for name in others}, **keywords)


class Arguments(unittest.TestCase):
    def test_options_named_at_run_time(self):
        for name, function, inputs in FUNCTIONS:
            with self.subTest(name):
                expected = call(function, inputs, formulation="IF97")
                given = call(function, inputs, **{at_run_time("formulation"): "IF97"})
                if name == "turbine_table":
                    self.assertEqual(list(given), list(expected))
                else:
                    self.assertEqual(given.as_dict(), expected.as_dict())
                with self.assertRaisesRegex(ValueError, "unknown units 'imperial'"):
                    call(function, inputs, **{at_run_time("units"): "imperial"})

    def test_first_fault_of_two(self):
        # The units before the inputs, the inputs' keywords in their order.
        cases = [
            (ValueError, "unknown units 'imperial'", dict(units="imperial", unknown=1)),
            (TypeError, "unexpected keyword argument 'unknown'", dict(unknown=1, again=2)),
        ]
        for name, function, inputs in FUNCTIONS:
            for error, text, keywords in cases:
                with self.subTest(name, keywords=keywords):
                    with self.assertRaisesRegex(error, text):
                        call(function, inputs, **keywords)


if __name__ == "__main__":
    unittest.main()
