"""quorix.solve against quorix-cli turbine --solve, its units and refusals."""

import copy
import json
import pickle
import unittest

import quorix
import quorixcli

# The issue's question: the lowest inlet temperature at 100 bar that keeps
# the exhaust's quality at or above 0.88 (0.08 bar, efis 0.85).
QUESTION = dict(p1_bar=100.0, p2_bar=0.08, efis=0.85, flow_kg_s=1.0)
QUESTION_ARGS = ["turbine", "--p1", "100", "--p2", "0.08", "--efis", "0.85", "--flow", "1",
                 "--solve", "t1", "--target", "x2=0.88", "--format", "json"]


class Solve(unittest.TestCase):
    def test_the_issues_question_is_quorix_clis(self):
        for formulation in ["1969", "IF97"]:
            with self.subTest(formulation):
                r = quorix.solve("t1", "x2", 0.88, **QUESTION, formulation=formulation)
                status, out, err = quorixcli.run(QUESTION_ARGS + ["--formulation", formulation])
                self.assertEqual(status, 0, err)
                self.assertEqual(r.as_dict(), json.loads(out))
                self.assertEqual(r.solved, json.loads(out)["solved"])
                self.assertIsInstance(r.solved["evaluations"], int)
                self.assertLessEqual(r.solved["evaluations"], 40)
        # python3-iapws (tools/target_reference.py).
        r = quorix.solve("t1", "x2", 0.88, **QUESTION, formulation="IF97")
        self.assertAlmostEqual(r.inlet.t_C, 521.734646803445, delta=1e-9 * 521.7)

    def test_each_variable_back_from_a_forward_case(self):
        given = dict(p1_bar=80.0, t1_C=480.0, p2_bar=0.07, efis=0.85, flow_kg_s=10.0)
        forward = quorix.turbine(**given)
        cases = [("p1", "x2", forward.outlet.x, "p1_bar"),
                 ("t1", "h2", forward.outlet.h_kJ_kg, "t1_C"),
                 ("p2", "specific_work", forward.specific_work_kJ_kg, "p2_bar"),
                 ("efis", "second_law_efficiency", forward.second_law_efficiency, "efis"),
                 ("flow", "power", forward.power_kW, "flow_kg_s")]
        for variable, target, value, key in cases:
            with self.subTest(variable):
                inputs = {k: v for k, v in given.items() if k != key}
                r = quorix.solve(variable, target, value, **inputs)
                self.assertAlmostEqual(r.solved[key], given[key], delta=1e-10 * given[key])
        r = quorix.solve("power", "electric_power", 5000.0, **{k: v for k, v in given.items() if k != "flow_kg_s"})
        self.assertAlmostEqual(r.power_kW, 5000.0, delta=1e-6)

    def test_each_variable_but_t1_with_the_inlet_by_h1_or_x1(self):
        for inlet, option in [(dict(h1_kJ_kg=3000.0), ["--h1", "3000"]), (dict(x1=0.97), ["--x1", "0.97"])]:
            given = dict(p1_bar=40.0, **inlet, p2_bar=0.1, efis=0.85, flow_kg_s=10.0)
            forward = quorix.turbine(**given)
            cases = [("p1", "x2", forward.outlet.x, "p1_bar"),
                     ("p2", "specific_work", forward.specific_work_kJ_kg, "p2_bar"),
                     ("efis", "second_law_efficiency", forward.second_law_efficiency, "efis"),
                     ("flow", "power", forward.power_kW, "flow_kg_s")]
            for variable, target, value, key in cases:
                with self.subTest(inlet=inlet, variable=variable):
                    inputs = {k: v for k, v in given.items() if k != key}
                    r = quorix.solve(variable, target, value, **inputs)
                    self.assertAlmostEqual(r.solved[key], given[key], delta=1e-9 * given[key])
                    self.assertAlmostEqual(r.inlet.h_kJ_kg, forward.inlet.h_kJ_kg, delta=1e-9 * 3000)
            # As quorix-cli solves it.
            status, out, err = quorixcli.run(["turbine", "--p1", "40", *option, "--p2", "0.1", "--flow", "10",
                                              "--solve", "efis", "--target", "x2=0.8", "--format", "json"])
            self.assertEqual(status, 0, err)
            without_efis = {k: v for k, v in given.items() if k != "efis"}
            self.assertEqual(quorix.solve("efis", "x2", 0.8, **without_efis).as_dict(), json.loads(out))

    def test_electric_power_at_the_terminals(self):
        # 10 MW electric from 100 bar / 500 °C to 0.1 bar, generator 97 %.
        given = dict(p1_bar=100.0, t1_C=500.0, p2_bar=0.1, efis=0.85, eta_generator=0.97)
        r = quorix.solve("flow", "electric_power", 10000.0, **given)
        self.assertAlmostEqual(r.as_dict()["electric_power_kW"], 10000.0, delta=1e-6)
        self.assertAlmostEqual(r.power_kW * 0.97, 10000.0, delta=1e-6)
        direct = quorix.turbine(**given, electric_power_kW=10000.0).flow_kg_s
        self.assertAlmostEqual(r.flow_kg_s, direct, delta=1e-10 * direct)
        # With the electric power given, the efficiency for an exhaust quality.
        r = quorix.solve("efis", "x2", 0.95, **dict(given, efis=None), electric_power_kW=10000.0)
        self.assertAlmostEqual(r.outlet.x, 0.95, delta=1e-9)

    def test_inputs_target_and_bracket_in_the_units(self):
        r = quorix.solve("t1", "x2", 0.88, bracket=(900, 1000), units="us", p1_psia=1450.377, p2_psia=1.160302,
                         efis=0.85, flow_lb_h=1)
        self.assertTrue(900 < r.as_dict()["inlet"]["t_F"] < 1000)
        self.assertEqual(r.as_dict()["solved"]["value"], 0.88)
        self.assertEqual(r.solved["t1_F"], r.as_dict()["inlet"]["t_F"])

    def test_results_keep_how_they_were_solved(self):
        r = quorix.solve("t1", "x2", 0.88, **QUESTION)
        self.assertEqual(pickle.loads(pickle.dumps(r)), r)
        self.assertEqual(copy.deepcopy(r).solved, r.solved)
        self.assertIsNone(quorix.turbine(**QUESTION, t1_C=r.inlet.t_C).solved)
        self.assertNotEqual(quorix.turbine(**QUESTION, t1_C=r.inlet.t_C), r)

    def test_no_crossing_fails_with_quorix_clis_message(self):
        quorix.set_language("en")
        try:
            with self.assertRaises(quorix.InputRefusedError) as raised:
                quorix.solve("t1", "x2", 1.5, **QUESTION)
            status, _, err = quorixcli.run(["--lang", "en"] + QUESTION_ARGS[:-4] + ["--target", "x2=1.5"])
        finally:
            quorix.set_language("pt")
        self.assertEqual(status, 1)
        self.assertEqual(str(raised.exception), quorixcli.message(err))
        self.assertIn("between 0.01 °C and 1300 °C", str(raised.exception))

    def test_refused_calls(self):
        cases = [
            (ValueError, "variable must be one of", ("t2", "x2", 0.88), QUESTION),
            (ValueError, "target must be one of", ("t1", "x3", 0.88), QUESTION),
            (TypeError, "solve\\(\\) got the unknown 't1_C'", ("t1", "x2", 0.88), dict(QUESTION, t1_C=500.0)),
            (TypeError, "solve\\(\\) got 'h1_kJ_kg': solving for t1 gives the inlet by the temperature it finds",
             ("t1", "x2", 0.88), dict(QUESTION, h1_kJ_kg=3300.0)),
            (TypeError, "solve\\(\\) got 'x1': solving for t1", ("t1", "x2", 0.88), dict(QUESTION, x1=0.97)),
            (TypeError, "give exactly one of t1_C, h1_kJ_kg and x1", ("p2", "x2", 0.88), dict(QUESTION, p2_bar=None)),
            (TypeError, "give exactly one of t1_C, h1_kJ_kg and x1", ("p2", "x2", 0.88),
             dict(QUESTION, p2_bar=None, t1_C=500.0, x1=0.97)),
            (TypeError, "missing required argument 'p2_bar'",
             ("t1", "x2", 0.88), {k: v for k, v in QUESTION.items() if k != "p2_bar"}),
            (TypeError, "give none of flow_kg_s, power_kW or electric_power_kW", ("flow", "power", 1000.0),
             dict(QUESTION, t1_C=500.0, flow_kg_s=None) | {"power_kW": 1.0}),
            (TypeError, "bracket must be \\(low, high\\)", ("t1", "x2", 0.88), dict(QUESTION, bracket=(1, 2, 3))),
            (quorix.InputRefusedError, "1400", ("t1", "x2", 0.88), dict(QUESTION, bracket=(400, 1400))),
        ]
        for error, pattern, args, keywords in cases:
            with self.subTest(pattern):
                keywords = {k: v for k, v in keywords.items() if v is not None}
                with self.assertRaisesRegex(error, pattern):
                    quorix.solve(*args, **keywords)


if __name__ == "__main__":
    unittest.main()
