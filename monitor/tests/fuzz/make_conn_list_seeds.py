#!/usr/bin/env python3
"""Writes the seeds of conn_list_fuzz from the demo scenario's connection
manager: chunk answers as the simulated engine gives them. Run from the
repository's top folder; the seeds go to monitor/tests/fuzz/corpus/conn_list."""
import json
import os
import struct

TOP = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(TOP, "corpus", "conn_list")
STATUS = {0: 0, 4107: 1, 4086: 2, 4083: 3, 4050: 4}


def field(text, width):
    b = text.encode("ascii")[:width]
    return b + b"\0" * (width - len(b))


def entry(c):
    return (field(c["text0"], 65) + field(c["text65"], 33) + field(c["text98"], 256)
            + field(c["text354"], 41) + field(c["name"], 65)
            + struct.pack("<HHiiII", c["state"], c.get("word462", 0), c["value464"],
                          c["value468"], c["id"][0], c["id"][1]))


def chunk(status, total, entries, claimed=None):
    body = struct.pack("<HH", total, len(entries) if claimed is None else claimed)
    body += b"".join(entries)
    return struct.pack("<BH", STATUS[status], len(body)) + body


def main():
    demo = json.load(open(os.path.join(TOP, "..", "..", "..", "libs", "gantry", "scenarios",
                                       "demo.json")))
    conns = demo["local"]["connectionManager"]["connections"]
    demo_entries = [entry(c) for c in conns]
    fifty = []
    for i in range(50):
        c = dict(conns[i % len(conns)])
        c["name"] = "%s-%02d" % (c["name"], i)
        c["id"] = [2000 + i, 80000 + i]
        c["value464"] = -i if i % 7 == 0 else i
        fifty.append(entry(c))
    seeds = {
        "demo_one_chunk": chunk(0, 5, demo_entries),
        "fifty_second_attempt": chunk(4107, 50, fifty[:2]) + chunk(0, 50, fifty),
        "pages_of_two": (chunk(4107, 5, demo_entries[:2])
                         + chunk(4107, 5, demo_entries[:2]) + chunk(4107, 5, demo_entries[2:4])
                         + chunk(0, 5, demo_entries[4:])),
        "too_small_then_whole": chunk(4086, 5, []) + chunk(0, 5, demo_entries),
        "empty": chunk(0, 0, []),
        "manager_missing": chunk(4083, 0, []),
        "count_past_entries": chunk(0, 9, demo_entries[:1], claimed=9),
    }
    os.makedirs(OUT, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
