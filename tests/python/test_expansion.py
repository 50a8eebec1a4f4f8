"""quorix.expansion against quorix-cli expansion: the issue's two turbines,
units, and the refusals naming the key and the section."""

import json
import math
import unittest

import quorix
import quorixcli

EXTRACTION = [{"p_bar": 10, "efis": 0.85, "extraction_fraction": 0.2}, {"p_bar": 0.1, "efis": 0.8}]
REHEAT = [{"p_bar": 20, "efis": 0.88, "reheat": {"t_C": 500, "pressure_drop_pct": 0}},
          {"p_bar": 0.1, "efis": 0.85}]


def cli(document, *options):
    status, out, err = quorixcli.run(["expansion", "-", "--format", "json", *options], json.dumps(document))
    assert status == 0, err
    return json.loads(out)


class Expansion(unittest.TestCase):
    def test_the_issues_turbines_are_quorix_clis(self):
        # python3-iapws (tools/expansion_reference.py).
        for sections, power, reheat in [(EXTRACTION, 9653.563989925944, 0.0),
                                        (REHEAT, 13366.01247092626, 4841.008561641261)]:
            with self.subTest(sections=sections):
                r = quorix.expansion(100, 500, sections=sections, flow_kg_s=10, formulation="IF97")
                document = {"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10,
                            "sections": sections}
                self.assertEqual(r.as_dict(), cli(document))
                self.assertAlmostEqual(r.power_kW, power, delta=1e-7 * power)
                self.assertAlmostEqual(r.reheat_kW, reheat, delta=1e-7 * power)
                self.assertEqual(r.sections, r.as_dict()["sections"])
                self.assertIsInstance(r.sections[0]["inlet"]["region"], int)
        self.assertTrue(math.isnan(quorix.expansion(100, 500, sections=REHEAT, flow_kg_s=10).overall_efficiency))

    def test_inputs_named_in_their_units_and_results_in_the_calls(self):
        sections = [{"p_psia": 145.0377377302092, "efis": 0.85, "extraction_lb_h": 15873.28287731},
                    {"p_bar": 0.1, "efis": 0.8, "baumann_alpha": 1}]
        r = quorix.expansion(p1_psia=1450.377377302092, t1_F=932, sections=sections, power_MW=8,
                             eta_generator=0.97, units="us")
        document = {"inlet": {"p_psia": 1450.377377302092, "t_F": 932}, "power_MW": 8, "eta_generator": 0.97,
                    "sections": sections}
        self.assertEqual(r.as_dict(), cli(document, "--units", "us"))
        self.assertIn("power_hp", r.as_dict())
        self.assertEqual(r.power_kW, 8000)
        self.assertEqual(r.sections[1]["calculations"], int(r.sections[1]["calculations"]))
        self.assertIsInstance(r.sections[1]["calculations"], int)

    def test_refusals_name_the_key_and_the_section(self):
        quorix.set_language("en")
        try:
            cases = [
                (dict(sections=[{"p_bar": 10, "efiss": 0.8}], flow_kg_s=1), 'section 1: unknown key "efiss"'),
                (dict(sections=[{"p_bar": 10, "efis": 0.8}], flow_kg_s=1, power_kW=5),
                 'give only one of "flow_kg_s", "power_kW"'),
                (dict(sections=[{"p_bar": 10, "efis": 0.8}, {"p_bar": 20, "efis": 0.8}], flow_kg_s=1),
                 "section 2: The outlet pressure must be lower than the inlet pressure"),
                (dict(sections=[{"p_bar": 10, "efis": 0.8, "extraction_kg_s": 3}, {"p_bar": 1, "efis": 0.8}],
                      flow_kg_s=2),
                 "section 1: the extraction (3 kg/s) is not less than the steam entering the section (2 kg/s)"),
            ]
            for arguments, message in cases:
                with self.subTest(message):
                    with self.assertRaises(quorix.QuorixError) as raised:
                        quorix.expansion(100, 500, **arguments)
                    self.assertEqual(str(raised.exception), message)
        finally:
            quorix.set_language("pt")


if __name__ == "__main__":
    unittest.main()
