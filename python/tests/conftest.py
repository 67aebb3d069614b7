"""What the module's tests share: kelvaro-cli of the same build (KELVARO_CLI), run on the same
queries as the module, and its output read as the module's fields are."""

import json
import os
import subprocess

import pytest

CLI = os.environ.get("KELVARO_CLI", "kelvaro-cli")


class CommandLine:
    """kelvaro-cli, run with arguments; its standard output, standard error and status."""

    def run(self, *arguments, input_text=None):
        return subprocess.run([CLI, *arguments], capture_output=True, text=True,
                              input=input_text, check=False)

    def json(self, command, *arguments):
        """The records of a listing asked for as JSON."""
        done = self.run(command, "--format", "json", *arguments)
        assert done.returncode == 0, done.stderr
        return json.loads(done.stdout)

    def message(self, *arguments):
        """The first line of a failing command's message, without the program's name."""
        done = self.run(*arguments)
        assert done.returncode != 0, f"kelvaro-cli {' '.join(arguments)} succeeded"
        first = done.stderr.splitlines()[0]
        assert first.startswith("kelvaro-cli: ")
        return first[len("kelvaro-cli: "):]

    def warnings(self, *arguments):
        done = self.run(*arguments)
        prefix = "kelvaro-cli: warning: "
        return [line[len(prefix):] for line in done.stderr.splitlines() if line.startswith(prefix)]


@pytest.fixture(scope="session")
def cli():
    return CommandLine()


def as_written(records):
    """Records with their error as the command line writes it (%.4g), the one field it rounds
    (worst_percent the module gives as written)."""
    return [{**record, "error_percent": float(format(record["error_percent"], ".4g"))}
            for record in records]
