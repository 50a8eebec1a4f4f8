"""quorix.turbine's electric inputs and quorix.performance_test: as_dict()
equals quorix-cli's json for one case of each path, bit for bit."""

import json
import pickle
import unittest

import quorix
import quorixcli


def cli_json(args):
    status, out, err = quorixcli.run(["turbine", *args, "--format", "json"])
    assert status == 0, err
    return json.loads(out)


class AsTheCommandLine(unittest.TestCase):
    CASES = [
        ("electric power to the flow",
         lambda: quorix.turbine(100, 500, 0.1, 0.85, electric_power_kW=10000, eta_generator=0.97,
                                eta_mechanical=0.99),
         ["--p1", "100", "--t1", "500", "--p2", "0.1", "--efis", "0.85", "--electric-power", "10000",
          "--eta-generator", "0.97", "--eta-mechanical", "0.99"]),
        ("feedwater by p and t, in us units",
         lambda: quorix.turbine(1450, 932, 1.45, 0.85, flow_lb_h=80000, feedwater_p_psia=2200,
                                feedwater_t_F=430, units="us"),
         ["--p1", "1450", "--t1", "932", "--p2", "1.45", "--efis", "0.85", "--flow", "80000",
          "--feedwater-p", "2200", "--feedwater-t", "430", "--units", "us"]),
        ("t2 with uncertainties",
         lambda: quorix.performance_test(40, 400, 4, t2_C=210,
                                         uncertainty={"p1": 0.2, "t1": 1, "p2": 0.02, "t2": 1}),
         ["--p1", "40", "--t1", "400", "--p2", "4", "--t2", "210", "--u-p1", "0.2", "--u-t1", "1",
          "--u-p2", "0.02", "--u-t2", "1"]),
        ("h2, IF97",
         lambda: quorix.performance_test(100, 500, 0.1, h2_kJ_kg=2300, power_kW=10000, formulation="IF97"),
         ["--p1", "100", "--t1", "500", "--p2", "0.1", "--h2", "2300", "--power", "10000",
          "--formulation", "if97"]),
        ("x2 in F and psia",
         lambda: quorix.performance_test(1450, 932, 1.45, x2=0.9, units="us"),
         ["--p1", "1450", "--t1", "932", "--p2", "1.45", "--x2", "0.9", "--units", "us"]),
        ("flow and electric power",
         lambda: quorix.performance_test(60, 480, 0.1, flow_kg_s=12, electric_power_kW=9500, eta_generator=0.97,
                                         uncertainty={"flow": 0.1, "power": 50}),
         ["--p1", "60", "--t1", "480", "--p2", "0.1", "--flow", "12", "--electric-power", "9500",
          "--eta-generator", "0.97", "--u-flow", "0.1", "--u-power", "50"]),
        ("inlet by h1, its uncertainty",
         lambda: quorix.performance_test(p1_bar=40, h1_kJ_kg=3213.5, p2_bar=4, t2_C=210,
                                         uncertainty={"p1": 0.2, "h1": 3, "t2": 1}),
         ["--p1", "40", "--h1", "3213.5", "--p2", "4", "--t2", "210", "--u-p1", "0.2", "--u-h1", "3",
          "--u-t2", "1"]),
        ("wet inlet by x1, IF97",
         lambda: quorix.performance_test(p1_bar=10, x1=0.98, p2_bar=0.5, x2=0.88, flow_kg_s=2,
                                         uncertainty={"x1": 0.005, "x2": 0.01}, formulation="IF97"),
         ["--p1", "10", "--x1", "0.98", "--p2", "0.5", "--x2", "0.88", "--flow", "2", "--u-x1", "0.005",
          "--u-x2", "0.01", "--formulation", "if97"]),
    ]

    def test_as_dict_is_the_json(self):
        for name, call, args in self.CASES:
            with self.subTest(name):
                result = call()
                self.assertEqual(result.as_dict(), cli_json(args))
                self.assertEqual(pickle.loads(pickle.dumps(result)), result)

    def test_without_electric_inputs_the_keys_are_as_before(self):
        keys = quorix.turbine(100, 500, 0.1, 0.85, flow_kg_s=1).as_dict()
        for key in ("eta_generator", "electric_power_kW", "steam_rate_kg_kWh", "efis", "efis_solved"):
            self.assertNotIn(key, keys)

    def test_a_throttle_has_no_rates(self):
        # No power, so no rate per kWh: None, as the command's json writes null.
        result = quorix.turbine(40, 400, 4, 0, flow_kg_s=10, eta_generator=0.97)
        d = result.as_dict()
        self.assertEqual(d, cli_json(["--p1", "40", "--t1", "400", "--p2", "4", "--efis", "0", "--flow", "10",
                                      "--eta-generator", "0.97"]))
        self.assertEqual(d["electric_power_kW"], 0)
        self.assertIsNone(d["steam_rate_kg_kWh"])
        self.assertIsNone(d["heat_rate_kJ_kWh"])

    def test_a_solved_efficiency_is_marked(self):
        d = quorix.performance_test(40, 400, 4, t2_C=210).as_dict()
        self.assertTrue(d["efis_solved"])
        self.assertAlmostEqual(d["efis"], 0.6291, delta=1e-4)
        self.assertNotIn("uncertainty", d)


class Refusals(unittest.TestCase):
    def test_messages_as_quorix_cli_writes_them(self):
        cases = [
            (lambda: quorix.turbine(40, 400, 4, 1.2, flow_kg_s=1), quorix.InputRefusedError,
             ["--p1", "40", "--t1", "400", "--p2", "4", "--efis", "1.2", "--flow", "1"]),
            (lambda: quorix.performance_test(40, 400, 4, t2_C=140), quorix.InputRefusedError,
             ["--p1", "40", "--t1", "400", "--p2", "4", "--t2", "140"]),
            (lambda: quorix.performance_test(40, 400, 4, h2_kJ_kg=3300), quorix.InputRefusedError,
             ["--p1", "40", "--t1", "400", "--p2", "4", "--h2", "3300"]),
        ]
        for call, error, args in cases:
            with self.subTest(args=args):
                status, _, err = quorixcli.run(["turbine", *args])
                self.assertEqual(status, 1)
                with self.assertRaises(error) as raised:
                    call()
                self.assertEqual(str(raised.exception), quorixcli.message(err))

    def test_arguments(self):
        with self.assertRaisesRegex(TypeError, "give one of t2_C, h2_kJ_kg and x2, or flow_kg_s with power_kW"):
            quorix.performance_test(40, 400, 4)
        with self.assertRaisesRegex(TypeError, r"give exactly one of flow_kg_s and power_kW \(or electric_power_kW for the power\)"):
            quorix.turbine(40, 400, 4, 0.8, power_kW=1, electric_power_kW=1)
        with self.assertRaisesRegex(ValueError, "uncertainty of 'flow'"):
            quorix.performance_test(40, 400, 4, t2_C=210, uncertainty={"flow": 1})

    def test_the_inlet_by_exactly_one_property(self):
        cases = [
            (dict(p1_bar=40, p2_bar=4), "missing required argument 't1_C'"),
            (dict(p1_bar=40, t1_C=400, h1_kJ_kg=3213.5, p2_bar=4), "give exactly one of t1_C, h1_kJ_kg and x1"),
            (dict(p1_bar=40, h1_kJ_kg=3213.5, x1=1, p2_bar=4), "give exactly one of t1_C, h1_kJ_kg and x1"),
            (dict(p1_bar=40, h1_kJ_kg=3213.5), "missing required argument 'p2_bar'"),
            (dict(x1=0.98, p2_bar=4), "missing required argument 'p1_bar'"),
        ]
        for inputs, message in cases:
            with self.subTest(**inputs), self.assertRaisesRegex(TypeError, message):
                quorix.performance_test(**inputs, t2_C=210)

    def test_the_inlets_uncertainty_is_the_property_given(self):
        for inlet, other in [(dict(h1_kJ_kg=3213.5), "t1"), (dict(h1_kJ_kg=3213.5), "x1"), (dict(t1_C=400), "h1")]:
            with self.subTest(other=other), self.assertRaisesRegex(ValueError, f"uncertainty of '{other}'"):
                quorix.performance_test(p1_bar=40, p2_bar=4, t2_C=210, uncertainty={other: 1}, **inlet)


if __name__ == "__main__":
    unittest.main()
