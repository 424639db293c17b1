#!/usr/bin/env python3
"""Writes the game's authored content into assets/.

    tools/content/generate.py            write assets/tables/*.json and assets/registries/*.json
    tools/content/generate.py --check    exit 1 when the committed files differ from what would be written
    tools/content/generate.py --curve    print the army-to-stage power ratio of every main stage

Run by hand after changing a formula or a row here; the output is committed.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import curve  # noqa: E402
import localize  # noqa: E402
import registries  # noqa: E402
from tables import TABLES  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def dump_value(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def render_table(t):
    known = {name for name, _ in t.columns}
    lines = ["{", f'  "table": {dump_value(t.name)},', f'  "key": {dump_value(t.key)},']
    if not t.rows:
        lines.append('  "rows": []')
    else:
        lines.append('  "rows": [')
        for i, row in enumerate(t.rows):
            unknown = set(row) - known
            if unknown:
                raise SystemExit(f"{t.name}: row {i} has columns the table does not have: {sorted(unknown)}")
            ordered = {name: row[name] for name, _ in t.columns if name in row}
            lines.append("    " + dump_value(ordered) + ("," if i + 1 < len(t.rows) else ""))
        lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def render_registry(doc):
    """One entry per line inside every top-level list, so diffs stay readable."""
    def block(value, indent):
        pad = " " * indent
        if isinstance(value, dict) and value and all(isinstance(v, (list, dict)) for v in value.values()):
            items = [f'{pad}  {dump_value(k)}: {block(v, indent + 2).lstrip()}' for k, v in value.items()]
            return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(value, list) and value:
            items = [pad + "  " + dump_value(v) for v in value]
            return pad + "[\n" + ",\n".join(items) + "\n" + pad + "]"
        return pad + dump_value(value)
    return block(doc, 0) + "\n"


def outputs():
    TABLES["Localize"].rows = localize.rows()
    files = {}
    for name, t in TABLES.items():
        files[os.path.join("assets", "tables", name + ".json")] = render_table(t)
    for name, doc in registries.documents().items():
        files[os.path.join("assets", "registries", name + ".json")] = render_registry(doc)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--curve", action="store_true")
    args = parser.parse_args()
    if len(TABLES) != 69:
        raise SystemExit(f"expected 69 tables, have {len(TABLES)}")
    if args.curve:
        return curve.report()
    stale = []
    for path, text in outputs().items():
        full = os.path.join(ROOT, path)
        if args.check:
            try:
                with open(full, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        print("out of date:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
