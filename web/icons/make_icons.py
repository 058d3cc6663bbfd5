#!/usr/bin/env python3
# Draws the app's icons (a round yellow hider peeking from a teal tile) as PNG files.
import struct, sys, zlib, math

def png(path, size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            r, g, b = 0x2b, 0x8a, 0x8f
            # the hider's body, a circle low in the tile
            if math.hypot(u - 0.5, v - 0.62) < 0.30:
                r, g, b = 0xf4, 0xb9, 0x42
            # two eyes looking left
            for ex in (0.40, 0.58):
                if math.hypot(u - ex, v - 0.55) < 0.065:
                    r, g, b = 0xff, 0xff, 0xff
                if math.hypot(u - ex + 0.025, v - 0.56) < 0.032:
                    r, g, b = 0x1d, 0x2b, 0x33
            # a wall in front of it
            if v > 0.74:
                r, g, b = 0x1d, 0x5c, 0x60
            row += bytes((r, g, b))
        rows.append(bytes(row))
    raw = zlib.compress(b''.join(rows), 9)
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)) \
        + chunk(b'IDAT', raw) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)

folder = sys.argv[1] if len(sys.argv) > 1 else '.'
for s in (192, 512):
    png(f'{folder}/icon-{s}.png', s)
