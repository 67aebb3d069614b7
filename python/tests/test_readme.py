"""The README's example of a divider in Python: it runs as written, prints what the README
says, and its results are kelvaro-cli's for the same query."""

import ast
import doctest
import pathlib

import kelvaro
from conftest import as_written

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"
CALL = 'kelvaro.divider(vref=0.8, vout=3.3, series="E96+E24", impedance=("10k", "200k"))'


def readme_examples():
    """The README's interactive examples (its pycon blocks), as doctest reads them."""
    text = README.read_text(encoding="utf-8")
    blocks = [block.split("```", 1)[0] for block in text.split("```pycon\n")[1:]]
    parser = doctest.DocTestParser()
    return [example for block in blocks for example in parser.get_examples(block)]


def test_divider_example_is_the_command_lines(cli):
    examples = readme_examples()
    at = next(i for i, example in enumerate(examples) if CALL in example.source)
    # The example as it stands: a call of kelvaro.divider with these keywords ...
    call = ast.parse(examples[at].source).body[0].value.value
    assert ast.unparse(call.func) == "kelvaro.divider"
    keywords = {keyword.arg: ast.literal_eval(keyword.value) for keyword in call.keywords}
    assert keywords == dict(vref=0.8, vout=3.3, series="E96+E24", impedance=("10k", "200k"))

    # ... then its first pair's fields, printed as the README says.
    report = []
    test = doctest.DocTest(examples[at:at + 2], {"kelvaro": kelvaro}, "README", str(README), 0,
                           None)
    doctest.DocTestRunner().run(test, out=report.append)
    assert not report, "".join(report)

    expected = cli.json("divider", "--vref", "0.8", "--vout", "3.3", "--series", "E96+E24",
                        "--impedance", "10k..200k")
    assert expected, "the query lists nothing"
    assert as_written([pair.as_dict() for pair in kelvaro.divider(**keywords)]) == expected
