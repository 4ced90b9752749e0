#!/usr/bin/env python3
"""Writes the seed corpora of the paged-list and request-16 fuzz targets:
replies laid out as the simulated engine sends them (one page, several
pages, a re-size, a quiet status). Run once from this folder; the files are
committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def header(needed, count, position, nxt):
    return struct.pack("<IIIII", needed, count, position, 0, nxt)


def file_entry(fid, path):
    body = struct.pack("<II8sHBcc1sc2s", 0, fid, b"\0" * 8, 4096, 0, b"Y", b"N", b"\0", b"Y", b"\0\0")
    e = body + path.encode() + b"\0"
    return struct.pack("<I", len(e)) + e[4:]


def file_handle_entry(conn, word, holder, value32=-1, code=19, mode=0, lock=b"S", state=1):
    e = struct.pack("<II", 0, 0) + struct.pack("<I12sHH", conn, bytes(range(12)), 0, word)
    e += b"\0" * 4 + struct.pack("<ihbcB", value32, code, mode, lock, state) + holder.encode() + b"\0"
    return struct.pack("<I", len(e)) + e[4:]


def client_entry(conn, name):
    e = struct.pack("<I12sHH", 0, bytes(range(12)), 0, 2841) + struct.pack("<I", conn)
    e += b"\0" * 4 + struct.pack("<6IiIihh", 412, 37, 2, 118, 3, 0, 12, 0, -1, 0, 0)
    e += name.encode() + b"\0"
    return struct.pack("<I", len(e)) + e[4:]


def client_handle_entry(path, code=0, mode=-1, lock=b"N", state=0):
    e = struct.pack("<IIhbcB", 0, 0, code, mode, lock, state) + path.encode() + b"\0"
    return struct.pack("<I", len(e)) + e[4:]


def reply(pick, data):
    return struct.pack("<BH", pick, len(data)) + data


def page(entries, needed, position, nxt):
    return header(needed, len(entries), position, nxt) + b"".join(entries)


def seeds(make):
    es = [make(i) for i in range(5)]
    n = struct.pack("<H", 3)
    return {
        "one_page": n + reply(0, page(es, 5, 0xFFFFFFFF, 5)),
        "two_pages": n + reply(1, page(es[:2], 5, 0xFFFFFFFF, 2)) + reply(0, page(es[2:], 5, 2, 5)),
        "resize_then_pages": n + reply(2, header(5, 0, 0xFFFFFFFF, 0))
        + reply(1, page(es[:3], 5, 0xFFFFFFFF, 3)) + reply(0, page(es[3:], 5, 3, 5)),
        "restart_in_mid_list": n + reply(1, page(es[:2], 5, 0xFFFFFFFF, 2))
        + reply(2, header(6, 0, 2, 0)) + reply(0, page(es, 5, 0xFFFFFFFF, 5)),
        "quiet_status": n + reply(3, b""),
        "empty": struct.pack("<H", 0) + reply(0, header(0, 0, 0xFFFFFFFF, 0)),
    }


TARGETS = {
    "file_list": lambda i: file_entry(0x100 + i, "D:\\DATA\\SALES\\FILE%02d.DAT" % (4 - i)),
    "file_handles": lambda i: file_handle_entry(i + 1, 2841 + i, ["rdbx:ACCTSRV01", "RDBX:WEB", "lager", "x" * 30, "rdbx:"][i]),
    "client_list": lambda i: client_entry(i + 1, ["rdbx:ACCTSRV01", "rdbx:WEBSHOP", "LAGER", "lager", "b"][i]),
    "client_handles": lambda i: client_handle_entry("D:\\DATA\\F%d.DAT" % i),
}

for name, make in TARGETS.items():
    folder = os.path.join(HERE, "corpus", name)
    os.makedirs(folder, exist_ok=True)
    for seed, data in seeds(make).items():
        with open(os.path.join(folder, seed), "wb") as f:
            f.write(data)

info = bytearray(334)
struct.pack_into("<H", info, 30, 1)
info[54:54 + 24] = b"ACCTSRV01 (192.168.1.10)"
folder = os.path.join(HERE, "corpus", "client_info")
os.makedirs(folder, exist_ok=True)
for seed, data in {"record": bytes(info), "short": bytes(info[:60]), "no_nul": b"\1" * 334}.items():
    with open(os.path.join(folder, seed), "wb") as f:
        f.write(data)
