#!/usr/bin/env python3
"""Writes the game's tables (data/levels.json and data/vehicles.json, or the files named) in
their compact, readable layout: one line for each entry's settings (a level, a car) and one
for each item a level places, so a change reads as a diff of the lines it touched. The
values are kept exactly; only the layout changes."""
import json
import sys


def one_line(value):
    return json.dumps(value, separators=(", ", ": "))


def block(entry, indent):
    pad = " " * indent
    head = {k: v for k, v in entry.items() if k != "content"}
    lines = []
    if "content" in entry:
        items = entry["content"]
        inner = ",\n".join(pad + "   " + one_line(i) for i in items)
        body = one_line(head)[:-1]
        body += (", " if head else "") + '"content": [\n' + inner + "\n" + pad + "  ]}"
        lines.append(pad + body)
    else:
        lines.append(pad + one_line(head))
    return "\n".join(lines)


def layout(table):
    parts = []
    for key, value in table.items():
        if isinstance(value, list) and all(isinstance(e, dict) for e in value):
            entries = ",\n".join(block(entry, 4) for entry in value)
            parts.append("  " + json.dumps(key) + ": [\n" + entries + "\n  ]")
        elif isinstance(value, dict):
            parts.append("  " + json.dumps(key) + ":\n" + block(value, 4))
        else:
            parts.append("  " + json.dumps(key) + ": " + one_line(value))
    return "{\n" + ",\n".join(parts) + "\n}\n"


def main():
    for path in sys.argv[1:] or ["data/levels.json", "data/vehicles.json"]:
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        text = layout(table)
        if json.loads(text) != table:
            sys.exit(f"{path}: the new layout would change a value; nothing written")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
