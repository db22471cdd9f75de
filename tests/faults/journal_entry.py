#!/usr/bin/env python3
"""Writes to standard output a journal entry for fra_verb.dat in the current folder, as the
program writes one (its check zlib's CRC-32), or bent in one way for the fault scripts.

  journal_entry.py LAYOUT OFFSET SIZE OLD-LENGTH [options]

LAYOUT is 03 (the current one: device and inode of the data file in the head), 02 (the one
before: no device and inode) or 01 (the first: a 32-byte head, no old bytes). The new bytes are
SIZE bytes of '#'; the old ones what fra_verb.dat holds of the range below OLD-LENGTH.

  --state N        the state byte (0 pending, 1 done)
  --marker TEXT    the first eight bytes
  --claim SIZE     the head names SIZE bytes, the check made for it
  --damage         one byte of the new bytes changed after the check was made
  --file PATH      the device and inode of PATH instead of fra_verb.dat
  --cut N          only the first N bytes, as a write stopped part-way leaves them
  --tail N         N bytes more after the entry, as a longer entry before it leaves them
"""
import argparse
import os
import struct
import sys
import zlib

parser = argparse.ArgumentParser()
parser.add_argument("layout", choices=["01", "02", "03"])
parser.add_argument("offset", type=int)
parser.add_argument("size", type=int)
parser.add_argument("old_length", type=int)
parser.add_argument("--state", type=int, default=0)
parser.add_argument("--marker")
parser.add_argument("--claim", type=int)
parser.add_argument("--damage", action="store_true")
parser.add_argument("--file", default="fra_verb.dat")
parser.add_argument("--cut", type=int)
parser.add_argument("--tail", type=int, default=0)
args = parser.parse_args()

data = open("fra_verb.dat", "rb").read()
new = b"#" * args.size
claimed = args.claim if args.claim is not None else args.size
marker = (args.marker or "QLNWAL" + args.layout).encode()

if args.layout == "01":
    numbers = struct.pack("<QQ", args.offset, claimed)
    head = marker + numbers + struct.pack("<I", zlib.crc32(numbers + new)) + bytes([args.state, 0, 0, 0])
    entry = bytearray(head + new)
else:
    old = data[args.offset:min(args.offset + args.size, args.old_length)]
    numbers = struct.pack("<QQQ", args.offset, claimed, args.old_length)
    rest = bytes(3)
    if args.layout == "03":
        info = os.stat(args.file)
        rest += struct.pack("<QQ", info.st_dev, info.st_ino)
    body = new + old
    check = zlib.crc32(numbers + rest + body)
    entry = bytearray(marker + numbers + struct.pack("<I", check) + bytes([args.state]) + rest + body)
    if args.damage:
        head_bytes = 56 if args.layout == "03" else 48
        entry[head_bytes] ^= 1
if args.cut is not None:
    entry = entry[:args.cut]
entry += b"@" * args.tail
sys.stdout.buffer.write(bytes(entry))
