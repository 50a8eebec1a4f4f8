"""quorix.set_language: messages and region names in English or Portuguese,
as quorix-cli --lang writes them; figures and keys the same in both."""

import contextlib
import io
import unittest

import quorix
import quorixcli

QUALITY_CASE = ["state", "--p", "10", "--x", "2"]


class Lang(unittest.TestCase):
    def tearDown(self):
        quorix.set_language("pt")

    def test_messages_as_the_command_line_writes_them(self):
        for code in ("en", "pt"):
            with self.subTest(code=code):
                quorix.set_language(code)
                _, _, err = quorixcli.run(QUALITY_CASE + ["--lang", code])
                with self.assertRaises(quorix.InputRefusedError) as raised:
                    quorix.state(10.0, x=2.0)
                self.assertEqual(str(raised.exception), quorixcli.message(err))

    def test_names_change_figures_do_not(self):
        quorix.set_language("pt")
        portuguese = quorix.turbine(80, 480, 0.07, 0.85, flow_kg_s=1).as_dict()
        quorix.set_language("en")
        english = quorix.turbine(80, 480, 0.07, 0.85, flow_kg_s=1).as_dict()
        self.assertEqual(english["outlet"]["region_name"], "Wet mixture")
        for state in ("inlet", "outlet_isentropic", "outlet"):
            english[state].pop("region_name")
            portuguese[state].pop("region_name")
        self.assertEqual(english, portuguese)

    def test_unknown_code_refused(self):
        with self.assertRaisesRegex(ValueError, "unknown language 'fr'"):
            quorix.set_language("fr")

    def test_codes_in_any_case_and_locale_names(self):
        cases = [("EN", "Wet mixture"), ("en", "Wet mixture"), ("en_US", "Wet mixture"),
                 ("en_US.UTF-8", "Wet mixture"), ("pt", "Mistura úmida"), ("PT_br", "Mistura úmida")]
        for code, wet in cases:
            with self.subTest(code):
                quorix.set_language("pt" if wet == "Wet mixture" else "en")
                quorix.set_language(code)
                self.assertEqual(quorix.state(1.0, x=0.5).region_name, wet)
        with self.assertRaises(ValueError) as raised:
            quorix.set_language("xx")
        self.assertEqual(str(raised.exception), "unknown language 'xx' (pt or en)")


# The line of a solve stopped at its iteration limit, in each language.
LIMIT_LINES = {
    "pt": "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO\n",
    "en": "SYSTEM REPORTS: MAXIMUM NUMBER OF ITERATIONS EXCEEDED\n",
}
# Cases whose inlet's solve stops at its limit (below the triple point; an
# efficiency outside 0 to 1 is refused before any solve), among ordinary ones.
STOPPED = [(4.1, -69.0, 0.02, 0.37), (6.6, -71.0, 0.03, 0.59), (24.2, -69.0, 0.66, 0.51)]
ORDINARY = (80.0, 480.0, 0.07, 0.85)


def captured_stderr(call):
    """What the call writes to sys.stderr, its failure aside."""
    with contextlib.redirect_stderr(io.StringIO()) as err:
        try:
            call()
        except quorix.QuorixError:
            pass
    return err.getvalue()


class DiagnosticLines(unittest.TestCase):
    """The property library's lines go through sys.stderr, where a script
    captures them, in the messages' language."""

    def tearDown(self):
        quorix.set_language("pt")

    def test_a_single_state(self):
        for code, line in LIMIT_LINES.items():
            with self.subTest(code=code):
                quorix.set_language(code)
                self.assertEqual(captured_stderr(lambda: quorix.state(100.0, h_kJ_kg=10000.0)), line)

    def test_a_table_on_worker_threads(self):
        cases = [ORDINARY, STOPPED[0], ORDINARY, STOPPED[1], STOPPED[2], ORDINARY] * 20
        columns = [list(column) for column in zip(*cases)]
        for code, line in LIMIT_LINES.items():
            for threads in (1, 4):
                with self.subTest(code=code, threads=threads):
                    quorix.set_language(code)
                    tables = []
                    err = captured_stderr(lambda: tables.append(
                        quorix.turbine_table(*columns, flow_kg_s=[1.0] * len(cases), threads=threads)))
                    self.assertEqual(err, line * 60)
                    self.assertEqual(sum(bool(e) for e in tables[0]["error"]), 60)


if __name__ == "__main__":
    unittest.main()
