"""quorix.turbine and quorix.state against quorix-cli, the errors, the type
stub and the example."""

import ast
import copy
import inspect
import json
import math
import multiprocessing
import os
import pickle
import subprocess
import sys
import tempfile
import unittest

import quorix
import quorixcli

REFERENCE = dict(p1_bar=80.0, t1_C=480.0, p2_bar=0.07)
SOURCE = os.environ["QUORIX_PYTHON_SOURCE"]


FORMULATIONS = ["1969", "IF97"]


def turbine_args(p1_bar, t1_C, p2_bar, efis, flow_kg_s=None, power_kW=None, formulation="1969"):
    args = ["turbine", "--p1", repr(p1_bar), "--t1", repr(t1_C), "--p2", repr(p2_bar),
            "--efis", repr(efis), "--formulation", formulation]
    if flow_kg_s is not None:
        args += ["--flow", repr(flow_kg_s)]
    if power_kW is not None:
        args += ["--power", repr(power_kW)]
    return args


STATE_OPTIONS = {"t_C": "--t", "h_kJ_kg": "--h", "s_kJ_kgK": "--s", "x": "--x"}


def state_args(p_bar, formulation="1969", **given):
    (name, value), = given.items()
    return ["state", "--p", repr(p_bar), STATE_OPTIONS[name], repr(value),
            "--formulation", formulation]


def call_state(p_bar, **given):
    return quorix.state(p_bar, **given)


def attributes(result, keys):
    """The result's attributes under the keys of its dict, states nested; a
    NaN attribute (no quality above the critical pressure) as the dict's None."""
    def plain(value):
        return None if isinstance(value, float) and math.isnan(value) else value
    return {key: attributes(getattr(result, key), value) if isinstance(value, dict)
            else plain(getattr(result, key)) for key, value in keys.items()}


class ReferenceCase(unittest.TestCase):
    def test_ideal_expansion_of_one_kilogram_gives_its_specific_work_as_power(self):
        r = quorix.turbine(80, 480, 0.07, 1, flow_kg_s=1)
        self.assertEqual(r.power_kW, r.specific_work_kJ_kg)
        self.assertAlmostEqual(r.specific_work_kJ_kg, 1280.8, delta=0.1)

    def test_efficiency_0_85(self):
        r = quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1)
        self.assertAlmostEqual(r.specific_work_kJ_kg, 1.09e3, delta=5)
        self.assertEqual(r.outlet.region_name, "Mistura úmida")

    def test_power_given_gives_the_flow(self):
        r = quorix.turbine(**REFERENCE, efis=0.85, power_kW=1000)
        self.assertEqual(r.flow_kg_s, 1000 / r.specific_work_kJ_kg)


class AsTheCommandLine(unittest.TestCase):
    """as_dict() equals quorix-cli's json, key for key and bit for bit, and
    the attributes carry the same."""

    TURBINES = [
        dict(REFERENCE, efis=1.0, flow_kg_s=1.0),
        dict(REFERENCE, efis=0.85, power_kW=1000.0),
        dict(p1_bar=250.0, t1_C=1500.0, p2_bar=5.0, efis=0.7, flow_kg_s=3.5),  # inlet limits
        dict(p1_bar=20.0, t1_C=212.0, p2_bar=1.0, efis=0.9, flow_kg_s=2.0),  # wet inlet
    ]
    STATES = [
        dict(p_bar=80.0, t_C=480.0),
        dict(p_bar=1.01325, x=0.5),
        dict(p_bar=10.0, s_kJ_kgK=7.0),
        dict(p_bar=1.0, h_kJ_kg=100.0),
    ]

    def assert_as_json(self, result, out):
        expected = json.loads(out)
        self.assertEqual(list(result.as_dict()), list(expected))
        self.assertEqual(result.as_dict(), expected)
        self.assertEqual(attributes(result, expected), expected)

    def test_turbine(self):
        for formulation in FORMULATIONS:
            for case in self.TURBINES:
                case = dict(case, formulation=formulation)
                with self.subTest(**case):
                    status, out, err = quorixcli.run(turbine_args(**case) + ["--format", "json"])
                    self.assertEqual(status, 0, err)
                    self.assert_as_json(quorix.turbine(**case), out)

    def test_state(self):
        for formulation in FORMULATIONS:
            for case in self.STATES:
                case = dict(case, formulation=formulation)
                with self.subTest(**case):
                    status, out, err = quorixcli.run(state_args(**case) + ["--format", "json"])
                    self.assertEqual(status, 0, err)
                    self.assert_as_json(call_state(**case), out)

    def test_numbers_are_floats_and_regions_integers(self):
        r = quorix.turbine(**REFERENCE, efis=1.0, flow_kg_s=1.0, formulation="IF97").as_dict()
        self.assertEqual(r["inlet"]["p_bar"], 80)  # written "80" in the json
        self.assertIs(type(r["inlet"]["p_bar"]), float)
        self.assertIs(type(r["flow_kg_s"]), float)
        self.assertIs(type(r["inlet"]["region"]), int)
        self.assertIs(type(r["inlet"]["if97_region"]), int)


class Inlet(unittest.TestCase):
    """The inlet by its enthalpy or quality instead of its temperature."""

    def test_as_the_command_line(self):
        for formulation in FORMULATIONS:
            for case, options in [(dict(p1_bar=80.0, h1_kJ_kg=3348.3), ["--h1", "3348.3"]),
                                  (dict(p1_bar=5.0, x1=0.9), ["--x1", "0.9"])]:
                with self.subTest(formulation=formulation, **case):
                    status, out, err = quorixcli.run(
                        ["turbine", "--p1", str(case["p1_bar"]), "--p2", "0.07", "--efis", "0.85", "--flow", "1",
                         "--formulation", formulation, "--format", "json"] + options)
                    self.assertEqual(status, 0, err)
                    result = quorix.turbine(**case, p2_bar=0.07, efis=0.85, flow_kg_s=1, formulation=formulation)
                    self.assertEqual(result.as_dict(), json.loads(out))

    def test_one_turbines_exhaust_feeds_the_next(self):
        high = quorix.turbine(80, 480, 10, 0.85, flow_kg_s=1)
        low = quorix.turbine(10, p2_bar=0.07, efis=0.85, flow_kg_s=1, h1_kJ_kg=high.outlet.h_kJ_kg)
        self.assertAlmostEqual(low.inlet.t_C, high.outlet.t_C, delta=1e-9)
        self.assertAlmostEqual(low.inlet.s_kJ_kgK, high.outlet.s_kJ_kgK, delta=1e-12)

    def test_exactly_one_of_t1_h1_and_x1(self):
        for inlet in [dict(), dict(t1_C=480, x1=0.5), dict(h1_kJ_kg=3000, x1=1)]:
            with self.subTest(**inlet), self.assertRaisesRegex(TypeError, "exactly one of t1_C, h1_kJ_kg and x1|"
                                                                          "missing required argument 't1_C'"):
                quorix.turbine(p1_bar=80, p2_bar=0.07, efis=0.85, flow_kg_s=1, **inlet)


class Errors(unittest.TestCase):
    def test_failures_raise_their_class_with_the_command_lines_message(self):
        ref = dict(REFERENCE, efis=0.85)
        cases = [
            (quorix.InputRefusedError, "turbine", dict(ref, p2_bar=90.0, flow_kg_s=1.0)),
            (quorix.InputRefusedError, "turbine", dict(ref, p1_bar=math.nan, flow_kg_s=1.0)),
            (quorix.InputRefusedError, "turbine", dict(ref, power_kW=-math.inf)),
            (quorix.PressureOutOfRangeError, "turbine", dict(ref, p2_bar=0.001, flow_kg_s=1.0)),
            (quorix.PressureOutOfRangeError, "state", dict(p_bar=3000.0, t_C=100.0)),
            (quorix.FloatingPointFaultError, "turbine", dict(ref, flow_kg_s=0.0)),
            (quorix.FloatingPointFaultError, "turbine", dict(ref, flow_kg_s=1e306)),
            (quorix.NotConvergedError, "state", dict(p_bar=100.0, h_kJ_kg=10000.0)),
            (quorix.InputRefusedError, "state", dict(p_bar=1.0, t_C=-200.0)),
            (quorix.InputRefusedError, "state", dict(p_bar=1.0, x=1.5)),
            (quorix.OutsideValidityError, "state", dict(p_bar=1.0, t_C=2100.0, formulation="IF97")),
            (quorix.OutsideValidityError, "state",
             dict(p_bar=100.0, h_kJ_kg=10000.0, formulation="IF97")),
            (quorix.PressureOutOfRangeError, "turbine",
             dict(ref, p2_bar=0.001, flow_kg_s=1.0, formulation="IF97")),
        ]
        for error, command, case in cases:
            with self.subTest(error=error.__name__, **case):
                args = turbine_args(**case) if command == "turbine" else state_args(**case)
                status, _, err = quorixcli.run(args)
                self.assertEqual(status, 1, err)
                call = quorix.turbine if command == "turbine" else call_state
                with self.assertRaises(error) as raised:
                    call(**case)
                self.assertEqual(str(raised.exception), quorixcli.message(err))
                self.assertIsInstance(raised.exception, quorix.QuorixError)
                self.assertIsInstance(raised.exception, ValueError)

    def test_bad_arguments(self):
        ref = dict(REFERENCE, efis=0.85)
        cases = [
            (TypeError, "exactly one of flow_kg_s and power_kW", lambda: quorix.turbine(**ref)),
            (TypeError, "exactly one of flow_kg_s and power_kW",
             lambda: quorix.turbine(**ref, flow_kg_s=1, power_kW=1)),
            (TypeError, "p1_bar must be a number, not str",
             lambda: quorix.turbine("80", 480, 0.07, 1, flow_kg_s=1)),
            (TypeError, "missing required argument 'efis'", lambda: quorix.turbine(80, 480, 0.07)),
            (TypeError, "unexpected keyword argument 'flow'",
             lambda: quorix.turbine(**ref, flow=1)),
            (TypeError, "multiple values for argument 'p1_bar'",
             lambda: quorix.turbine(80, **ref, flow_kg_s=1)),
            (TypeError, "formulation must be a str, not int",
             lambda: quorix.turbine(**ref, flow_kg_s=1, formulation=1969)),
            (TypeError, "exactly one of t_C, h_kJ_kg, s_kJ_kgK and x", lambda: quorix.state(1.0)),
            (TypeError, "exactly one of t_C, h_kJ_kg, s_kJ_kgK and x",
             lambda: quorix.state(1.0, t_C=20, x=0.5)),
            (TypeError, "incompatible function arguments", lambda: quorix.state(1.0, 20.0)),
            (ValueError, "formulation must be '1969' or 'IF97' (in any case), not '1967'",
             lambda: quorix.turbine(**ref, flow_kg_s=1, formulation="1967")),
            (ValueError, "formulation must be", lambda: quorix.state(1.0, t_C=20, formulation="")),
            (TypeError, "p1_bar must be a number, not bool",
             lambda: quorix.turbine(True, 480, 0.07, 1, flow_kg_s=1)),
            (TypeError, "efis must be a number, not bool",
             lambda: quorix.turbine(80, 480, 0.07, True, flow_kg_s=1)),
            (TypeError, "x must be a number, not bool", lambda: quorix.state(1.0, x=False)),
            (OverflowError, "p1_bar is too large: an int beyond the range of a float",
             lambda: quorix.turbine(10**400, 480, 0.07, 1, flow_kg_s=1)),
            (OverflowError, "power_kW is too large",
             lambda: quorix.turbine(**ref, power_kW=-10**400)),
            (OverflowError, "p_bar is too large", lambda: quorix.state(10**400, t_C=20)),
            (TypeError, "No constructor", quorix.State),
            (TypeError, "No constructor", quorix.TurbineResult),
        ]
        for error, text, call in cases:
            with self.subTest(text):
                with self.assertRaises(error) as raised:
                    call()
                self.assertIn(text, str(raised.exception))
                self.assertNotIsInstance(raised.exception, quorix.QuorixError)


def inlet_of(result):
    """A result's inlet state, for a pool's worker."""
    return result.inlet


class Values(unittest.TestCase):
    """Results as values: pickled, copied, compared and hashed."""

    RESULTS = [
        ("1969", lambda: quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1)),
        ("IF97 in US units", lambda: quorix.turbine(
            1160.3, 896, 1.015, 0.85, power_hp=1000, formulation="IF97", units="us")),
        ("state", lambda: quorix.state(1.0, t_C=20.0)),
        ("state in SI units", lambda: quorix.state(100.0, x=0.5, formulation="IF97", units="si")),
        ("an outlet", lambda: quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1).outlet),
    ]

    def test_copies_equal_their_original(self):
        copies = [("pickle", lambda r: pickle.loads(pickle.dumps(r))),
                  ("pickle protocol 0", lambda r: pickle.loads(pickle.dumps(r, protocol=0))),
                  ("copy", copy.copy), ("deepcopy", copy.deepcopy)]
        for name, make in self.RESULTS:
            for how, copied in copies:
                with self.subTest(name, how=how):
                    original = make()
                    again = copied(original)
                    self.assertIsNot(again, original)
                    self.assertIs(type(again), type(original))
                    self.assertEqual(again, original)
                    self.assertEqual(hash(again), hash(original))
                    self.assertEqual(again.as_dict(), original.as_dict())
                    self.assertEqual(repr(again), repr(original))

    def test_equal_only_when_identical(self):
        # The same call twice; then a change of one input, the formulation or
        # the units (the same figures in other units are another result).
        first = quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1)
        self.assertEqual(first, quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1))
        self.assertEqual(hash(first), hash(quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1)))
        others = [quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=2),
                  quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1, formulation="IF97"),
                  quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1, unit={"h": "Btu_lb"}),
                  quorix.turbine(**REFERENCE, efis=0.85, power_kW=first.power_kW)]
        for other in others:
            with self.subTest(repr(other)):
                self.assertNotEqual(first, other)
                self.assertFalse(first == other)
        self.assertEqual(quorix.state(1.0, t_C=20.0), quorix.state(1.0, t_C=20.0))
        self.assertNotEqual(quorix.state(1.0, t_C=20.0), quorix.state(1.0, t_C=20.5))
        self.assertNotEqual(first, first.inlet)
        self.assertNotEqual(first.inlet, (1, 2))
        self.assertEqual(len({first, quorix.turbine(**REFERENCE, efis=0.85, flow_kg_s=1)}), 1)

    def test_a_pool_returns_results(self):
        results = [quorix.turbine(**REFERENCE, efis=efis, flow_kg_s=1) for efis in (0.7, 0.8)]
        with multiprocessing.get_context("spawn").Pool(2) as pool:
            inlets = pool.map(inlet_of, results)
        self.assertEqual(inlets, [r.inlet for r in results])

    def test_invalid_states_refused(self):
        state = quorix.state(1.0, t_C=20.0).__getstate__()
        cases = [
            ("too short", state[:-1]),
            ("too long", state + (1,)),
            ("a text for a number", ("1",) + state[1:]),
            ("a float for a region", state[:8] + (2.0,) + state[9:]),
            ("an unknown formulation", state[:9] + (2,) + state[10:]),
            ("a unit of the wrong kind", state[:-8] + state[-7:-6] + state[-7:]),
            ("a unit beyond the last", state[:-1] + (10**30,)),
        ]
        for name, items in cases:
            with self.subTest(name):
                with self.assertRaisesRegex(ValueError, "invalid state for quorix.State"):
                    quorix.State.__new__(quorix.State).__setstate__(items)


def parameters(function):
    """Parameter names: from the text signature, or pybind11's first doc line."""
    try:
        return list(inspect.signature(function).parameters)
    except ValueError:
        line = function.__doc__.splitlines()[0]
        names = [part.split(":")[0].strip(" *")
                 for part in line[line.index("(") + 1:line.index(")")].split(",")]
        return [name for name in names if name and name != "/"]


class TypeStub(unittest.TestCase):
    """quorix.pyi declares what the module has."""

    @classmethod
    def setUpClass(cls):
        with open(os.path.join(SOURCE, "quorix.pyi"), encoding="utf-8") as stub:
            cls.tree = ast.parse(stub.read())
        cls.classes = {node.name: node for node in cls.tree.body if isinstance(node, ast.ClassDef)}
        cls.functions = {node.name: node for node in cls.tree.body
                         if isinstance(node, ast.FunctionDef)}

    def members(self, name):
        """The class's members but its special methods (__eq__)."""
        return [node.name for node in self.classes[name].body
                if isinstance(node, ast.FunctionDef) and not node.name.startswith("__")]

    def test_result_classes(self):
        # IF97's json has every key of the 1969 formulation's, and more; a
        # solved one's "solved" too.
        r = quorix.solve("p2", "x2", 0.85, **{k: v for k, v in REFERENCE.items() if k != "p2_bar"},
                         efis=0.85, flow_kg_s=1, formulation="IF97")
        for name, keys in [("State", list(r.inlet.as_dict())), ("TurbineResult", list(r.as_dict()))]:
            with self.subTest(name):
                self.assertEqual(self.members(name), keys + ["as_dict"])

    def test_functions(self):
        for name, function in self.functions.items():
            with self.subTest(name):
                args = function.args
                stub = [a.arg for a in args.posonlyargs + args.args + args.kwonlyargs]
                stub += [args.kwarg.arg] if args.kwarg else []
                self.assertEqual(stub, parameters(getattr(quorix, name)))

    def test_version_as_quorix_cli_writes_it(self):
        _, out, _ = quorixcli.run(["--version"])
        self.assertEqual(out, "quorix-cli " + quorix.__version__ + "\n")
        self.assertIn("__version__", {node.target.id for node in self.tree.body
                                      if isinstance(node, ast.AnnAssign)})

    def test_errors(self):
        module = {name for name, value in vars(quorix).items()
                  if isinstance(value, type) and issubclass(value, quorix.QuorixError)}
        stub = {name for name, node in self.classes.items() if name.endswith("Error")}
        self.assertEqual(stub, module)


class Example(unittest.TestCase):
    def test_efficiency_sweep_writes_a_png(self):
        with tempfile.TemporaryDirectory() as folder:
            png = os.path.join(folder, "sweep.png")
            script = os.path.join(SOURCE, "examples", "efficiency_sweep.py")
            done = subprocess.run([sys.executable, script, png], capture_output=True, text=True,
                                  check=False)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(png, "rb") as picture:
                self.assertEqual(picture.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main()
