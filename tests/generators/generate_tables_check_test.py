#!/usr/bin/env python3
"""The table generator's --check on a copy of the generator and schema in a scratch tree: it fails
while the generated files are missing, edited or joined by a left-over row header, and passes once
the generator has run."""
import os
import shutil
import subprocess
import sys
import tempfile

SCHEMA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "data", "tables", "schema"))


def run(tree, *args):
    script = os.path.join(tree, "data", "tables", "schema", "generate_tables.py")
    done = subprocess.run([sys.executable, script, *args], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def main():
    failures = []

    def expect(what, ok):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tree:
        shutil.copytree(SCHEMA, os.path.join(tree, "data", "tables", "schema"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        rc, out = run(tree, "--check")
        expect("fails while nothing is generated", rc == 1 and "AbilityData.h" in out)

        rc, _ = run(tree)
        expect("the generator runs", rc == 0)
        rc, out = run(tree, "--check")
        expect(f"passes right after the generator ran: {out}", rc == 0)

        tables = os.path.join(tree, "data", "tables")
        rows = next(os.path.join(root, "AbilityData.h") for root, _, names in os.walk(tables)
                    if "AbilityData.h" in names)
        with open(rows, "a", encoding="utf-8") as f:
            f.write("// edited by hand\n")
        rc, out = run(tree, "--check")
        expect("fails on an edited row class, naming it", rc == 1 and "AbilityData.h" in out)

        stray = os.path.join(os.path.dirname(rows), "GoneData.h")
        with open(stray, "w", encoding="utf-8") as f:
            f.write("#pragma once\n")
        rc, out = run(tree, "--check")
        expect("fails on a left-over row class, naming it", rc == 1 and "GoneData.h" in out)

        rc, _ = run(tree)
        rc2, out = run(tree, "--check")
        expect(f"the generator repairs both: {out}", rc == 0 and rc2 == 0 and not os.path.exists(stray))

    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
