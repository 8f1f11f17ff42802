#!/usr/bin/env python3
"""Pixel by pixel comparison of the PNGs of the same name in two directories (8-bit RGB or RGBA, as the
snapshots are written). Prints each picture that differs, with how many pixels and by how much at most,
and exits 1 when any does.
    bench/compare_pngs.py /tmp/before /tmp/after
"""
import os
import struct
import sys
import zlib


def decode(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG')
    pos, idat, head = 8, [], None
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            head = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat.append(body)
        pos += 12 + n
    w, h, depth, colour, _, _, interlace = head
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(path + ': only 8-bit RGB or RGBA without interlacing is read')
    raw = zlib.decompress(b''.join(idat))
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, channels, rows


def main(a_dir, b_dir):
    differ = 0
    names = sorted(n for n in os.listdir(a_dir) if n.endswith('.png'))
    for name in names:
        pa, pb = os.path.join(a_dir, name), os.path.join(b_dir, name)
        if not os.path.exists(pb):
            print(f'{name}: missing in {b_dir}')
            differ += 1
            continue
        with open(pa, 'rb') as fa, open(pb, 'rb') as fb:
            if fa.read() == fb.read():
                continue
        wa, ha, ca, ra = decode(pa)
        wb, hb, cb, rb = decode(pb)
        if (wa, ha, ca) != (wb, hb, cb):
            print(f'{name}: {wa}x{ha}x{ca} against {wb}x{hb}x{cb}')
            differ += 1
            continue
        pixels, most = 0, 0
        for la, lb in zip(ra, rb):
            if la == lb:
                continue
            for x in range(wa):
                d = max(abs(la[x * ca + k] - lb[x * ca + k]) for k in range(ca))
                if d:
                    pixels += 1
                    most = max(most, d)
        if pixels:
            print(f'{name}: {pixels} pixels differ ({100.0 * pixels / (wa * ha):.3f} %), by {most} at most')
            differ += 1
    print(f'{len(names)} pictures, {differ} differ')
    return 1 if differ else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
