#!/usr/bin/env python3
"""Writes the seeds of client_records_fuzz from the demo scenario: its clients
as request-11 entries and its files' handles as request-13 entries, laid out
as the simulated engine sends them. The seeds go to
monitor/tests/fuzz/corpus/client_records."""
import json
import os
import struct

TOP = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(TOP, "corpus", "client_records")


def with_length(body):
    return struct.pack("<I", 4 + len(body)) + body


def client_id(c):
    return bytes.fromhex(c["id"].replace(" ", "")) + struct.pack(
        "<HH", c.get("idWord12", 0), c.get("idWord14", 0))


def client_entry(c):
    figures = (c.get("figures", []) + [0] * 6)[:6]
    body = client_id(c) + struct.pack("<II", c.get("connection", 0), c.get("value24", 0))
    body += struct.pack("<6I", *figures)
    body += struct.pack("<iIihH", c.get("value52", 0), c.get("value56", 0), c.get("value60", 0),
                        c.get("code64", 0), c.get("value66", 0))
    return with_length(body + c["name"].encode("ascii") + b"\0")


def handle_entry(h, f):
    body = struct.pack("<IhbcB", f.get("id", 0), h.get("code", 0), h.get("openMode", 0),
                       h.get("lock", "N").encode("ascii"), h.get("state", 0))
    return with_length(body + f["path"].encode("ascii") + b"\0")


def main():
    demo = json.load(open(os.path.join(TOP, "..", "..", "..", "libs", "gantry", "scenarios",
                                       "demo.json")))["local"]
    clients = [client_entry(c) for c in demo["clients"]]
    handles = [handle_entry(h, f) for f in demo["files"] for h in f.get("handles", [])]
    seeds = {
        "demo_clients": b"".join(clients),
        "demo_handles": b"".join(handles),
        "one_client_cut": clients[0][:-3],
    }
    os.makedirs(OUT, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
