"""quorix.offdesign and quorix.offdesign_table against quorix-cli offdesign:
60 % of design flow as one call, the design given as a result or a file,
the load table's numpy columns and Willans line, and the refusals."""

import json
import math
import os
import tempfile
import unittest

import numpy

import quorix
import quorixcli

SECTIONS = [{"p_bar": 10, "efis": 0.85, "extraction_fraction": 0.2}, {"p_bar": 0.1, "efis": 0.8}]
DOCUMENT = {"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "sections": SECTIONS}


def design():
    return quorix.expansion(100, 500, sections=SECTIONS, flow_kg_s=10, formulation="IF97")


def cli(*options):
    status, out, err = quorixcli.run(["offdesign", "-", "--format", "json", *options], json.dumps(DOCUMENT))
    assert status == 0, err
    return json.loads(out)


class OffDesign(unittest.TestCase):
    def test_sixty_per_cent_of_design_flow_is_quorix_clis(self):
        for governing in ["throttle", "sliding"]:
            with self.subTest(governing=governing):
                r = quorix.offdesign(design(), load=0.6, governing=governing)
                self.assertEqual(r.as_dict(), cli("--load", "0.6", "--governing", governing))
                self.assertEqual(r.flow_kg_s, 6)
                self.assertEqual(r.governing, governing)
                self.assertEqual(r.valve_p_out_bar, r.sections[0]["inlet"]["p_bar"])
                self.assertLess(r.power_kW, design().power_kW)
        throttled = quorix.offdesign(design(), flow_kg_s=6)
        self.assertEqual(throttled.valve_p_in_bar, 100)
        self.assertGreater(throttled.throttle_loss_kW, 0)

    def test_the_design_from_its_file_and_by_power_in_other_units(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "design.json")
            with open(path, "w") as file:
                json.dump(DOCUMENT, file)
            from_file = quorix.offdesign(path, load=0.6, units="us")
        self.assertEqual(from_file.as_dict(), cli("--load", "0.6", "--units", "us"))
        power = quorix.offdesign(design(), power_kW=from_file.power_kW)
        self.assertAlmostEqual(power.flow_kg_s, 6, delta=1e-9)

    def test_the_table_has_numpy_columns_and_the_willans_line(self):
        loads = numpy.arange(0.3, 1.15, 0.1)
        table = quorix.offdesign_table(design(), loads=loads)
        status, out, err = quorixcli.run(["offdesign", "-", "--range", "0.3,1.1,0.1", "--format", "json"],
                                         json.dumps(DOCUMENT))
        document = json.loads(out)
        self.assertEqual(table["load"].dtype, numpy.float64)
        self.assertEqual(len(table["power_kW"]), len(loads))
        ran = [point for point in document["points"] if "error" not in point]
        numpy.testing.assert_allclose(table["power_kW"][: len(ran)], [p["power_kW"] for p in ran], rtol=1e-12)
        # Throttled, 110 % does not pass the valve.
        self.assertTrue(math.isnan(table["power_kW"][-1]))
        self.assertNotEqual(table["error"][-1], "")
        self.assertEqual(table["error"][0], "")
        self.assertAlmostEqual(table["willans"]["slope_kJ_kg"], document["willans"]["slope_kJ_kg"], delta=1e-9)
        self.assertTrue(numpy.all(numpy.diff(table["power_kW"][:-1]) > 0))

    def test_refusals(self):
        quorix.set_language("en")
        try:
            with self.assertRaises(TypeError):
                quorix.offdesign(design(), load=0.5, flow_kg_s=5)
            with self.assertRaises(ValueError):
                quorix.offdesign(design(), load=0.5, governing="nozzle")
            with self.assertRaises(quorix.QuorixError) as raised:
                quorix.offdesign(design(), load=0.3, characteristic={2: [(0.5, 0.9), (1.1, 1.0)]})
            self.assertEqual(str(raised.exception),
                             "section 2: the flow ratio 0.3 is outside the part-load characteristic (0.5 to 1.1)")
            with self.assertRaises(quorix.QuorixError) as raised:
                quorix.offdesign(design(), load=1.2)
            self.assertTrue(str(raised.exception).startswith("the flow needs "))
        finally:
            quorix.set_language("pt")


if __name__ == "__main__":
    unittest.main()
