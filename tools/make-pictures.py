#!/usr/bin/env python3
"""Draws the program's pictures: the icon, the header logo, the two header
buttons and the About box's three 16 x 16 link icons, each at 100 %, 150 % and
200 % (for screens of 96, 144 and 192 DPI). Standard library only; writes
app/res/*.bmp (NAME.bmp, NAME_150.bmp, NAME_200.bmp) and app/res/Korvane.ico.

Shapes are drawn at four times the size and averaged down, so edges and the
stroked letters come out smooth."""

import math
import os
import struct
import sys

SS = 4  # samples per pixel along each axis

# --- a small stroked alphabet: cap height 10, x-height 7, baseline 0, y up ---


def arc(cx, cy, rx, ry, a0, a1, steps=24):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
            for i in range(steps + 1)]


GLYPHS = {
    'K': (6.4, [[(0, 0), (0, 10)], [(6.2, 10), (0.4, 4.2)], [(2.3, 6.0), (6.4, 0)]]),
    'D': (7.4, [[(0, 0), (0, 10), (3, 10)] + arc(3, 5, 4.2, 5, 90, -90)[1:] + [(0, 0)]]),
    'L': (5.6, [[(0, 10), (0, 0), (5.6, 0)]]),
    'o': (6.8, [arc(3.4, 3.5, 3.4, 3.5, 0, 360, 40)]),
    'r': (4.2, [[(0, 0), (0, 7)], [(0, 4.0)] + arc(3.6, 3.6, 3.6, 3.4, 180, 95, 10)[1:]]),
    'v': (6.2, [[(0, 7), (3.1, 0), (6.2, 7)]]),
    'a': (6.6, [arc(3.1, 3.5, 3.1, 3.5, 0, 360, 40), [(6.4, 7), (6.4, 0)]]),
    'n': (6.0, [[(0, 0), (0, 7)], [(0, 4.2)] + arc(3, 4.2, 3, 2.8, 180, 0, 14)[1:] + [(6, 0)]]),
    'e': (6.6, [[(0.2, 3.6), (6.5, 3.6)] + arc(3.35, 3.5, 3.3, 3.5, 0, 318, 36)[1:]]),
    't': (4.0, [[(1.4, 9.4), (1.4, 1.6)] + arc(3.4, 1.6, 2.0, 1.6, 180, 290, 8)[1:],
                [(0, 7), (3.8, 7)]]),
    'i': (1.0, [[(0.5, 0), (0.5, 7)], [(0.5, 9.2), (0.5, 9.3)]]),
    'k': (5.4, [[(0, 0), (0, 10)], [(5.0, 7), (0.2, 2.6)], [(1.9, 4.1), (5.4, 0)]]),
    'f': (4.4, [[(1.5, 0), (1.5, 7.8)] + arc(3.9, 7.8, 2.4, 2.2, 180, 70, 10)[1:],
                [(0, 7), (4.2, 7)]]),
}


def text_strokes(text, scale, left, baseline, spacing=1.7):
    """Segments in pixel space (y down) for `text`, and its width."""
    segments = []
    x = 0.0
    for ch in text:
        if ch == ' ':
            x += 3.0
            continue
        width, strokes = GLYPHS[ch]
        for line in strokes:
            pts = [(left + (x + px) * scale, baseline - py * scale) for px, py in line]
            segments += list(zip(pts, pts[1:]))
        x += width + spacing
    return segments, (x - spacing) * scale


def text_width(text, scale, spacing=1.7):
    return text_strokes(text, scale, 0, 0, spacing)[1]


# --- canvas ---


class Canvas:
    """A picture of w x h design pixels drawn at `scale`: every coordinate given
    to it is in design pixels, and it holds round(w * scale) pixels across."""

    def __init__(self, w, h, scale=1, bg=(255, 255, 255, 0)):
        self.k = scale
        self.w, self.h = int(w * scale + 0.5), int(h * scale + 0.5)
        self.px = [list(bg) for _ in range(self.w * self.h)]

    def blend(self, x, y, color, cover):
        if cover <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b, a = color
        a = a / 255.0 * cover
        p = self.px[y * self.w + x]
        pa = p[3] / 255.0
        out_a = a + pa * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * a + p[i] * pa * (1 - a)) / out_a
        p[3] = out_a * 255.0

    def fill(self, inside, color, box=None):
        """Fills where inside(x, y) holds (x, y in design pixels, sampled SS×SS
        per pixel drawn)."""
        k = self.k
        x0, y0, x1, y1 = [v * k for v in box] if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        for y in range(y0, y1):
            for x in range(x0, x1):
                n = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside((x + (sx + 0.5) / SS) / k, (y + (sy + 0.5) / SS) / k):
                            n += 1
                if n:
                    self.blend(x, y, color(x / k, y / k) if callable(color) else color,
                               n / (SS * SS))

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        def inside(x, y):
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
        self.fill(inside, color, (x0, y0, x1, y1))

    def strokes(self, segments, width, color):
        half = width / 2.0
        for (ax, ay), (bx, by) in segments:
            def inside(x, y, ax=ax, ay=ay, bx=bx, by=by):
                dx, dy = bx - ax, by - ay
                length2 = dx * dx + dy * dy
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
                qx, qy = ax + t * dx - x, ay + t * dy - y
                return qx * qx + qy * qy <= half * half
            box = (min(ax, bx) - half - 1, min(ay, by) - half - 1,
                   max(ax, bx) + half + 1, max(ay, by) + half + 1)
            # Overlapping segments must not darken each other: draw each into
            # a coverage mask first.
            self._mask_fill(inside, box, color)

    def _mask_fill(self, inside, box, color):
        if not hasattr(self, '_mask'):
            self._mask = {}
        k = self.k
        x0, y0, x1, y1 = [v * k for v in box]
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                bits = self._mask.get((x, y), 0)
                for sy in range(SS):
                    for sx in range(SS):
                        if inside((x + (sx + 0.5) / SS) / k, (y + (sy + 0.5) / SS) / k):
                            bits |= 1 << (sy * SS + sx)
                self._mask[(x, y)] = bits
        self._mask_color = color

    def flush_strokes(self):
        for (x, y), bits in getattr(self, '_mask', {}).items():
            self.blend(x, y, self._mask_color, bin(bits).count('1') / (SS * SS))
        self._mask = {}

    def polygon(self, points, color):
        def inside(x, y):
            c = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.fill(inside, color, (min(xs), min(ys), max(xs) + 1, max(ys) + 1))

    def over_white(self):
        return self.over((255, 255, 255))

    def over(self, back):
        out = []
        for r, g, b, a in self.px:
            a /= 255.0
            out.append(tuple(int(round(c * a + k * (1 - a))) for c, k in zip((r, g, b), back)))
        return out


# --- files ---


def write_bmp(path, w, h, rgb):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = rgb[y * w + x]
            line += bytes((b, g, r))
        line += b'\0' * (row - w * 3)
        data += line
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def icon_image(canvas):
    w, h = canvas.w, canvas.h
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = canvas.px[y * w + x]
            a = int(round(a))
            # Colours are stored premultiplied-free (straight alpha).
            xor += bytes((int(round(b)), int(round(g)), int(round(r)), a))
    mask_row = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(w):
            if canvas.px[y * w + x][3] < 1:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, img in zip(canvases, images):
        out += struct.pack('<BBBBHHII', c.w % 256, c.h % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


# --- the pictures ---

BLUE_TOP = (38, 150, 222)
BLUE_BOTTOM = (20, 96, 170)
INK = (40, 50, 64, 255)


def emblem(canvas, x0, y0, size):
    """A rounded square in a blue gradient with a white check mark."""
    def gradient(x, y):
        t = min(1.0, max(0.0, (y - y0) / size))
        return tuple(int(a + (b - a) * t) for a, b in zip(BLUE_TOP, BLUE_BOTTOM)) + (255,)
    canvas.rounded_rect(x0, y0, x0 + size, y0 + size, size * 0.22, gradient)
    s = size / 16.0
    check = [((x0 + 4.0 * s, y0 + 8.4 * s), (x0 + 6.9 * s, y0 + 11.3 * s)),
             ((x0 + 6.9 * s, y0 + 11.3 * s), (x0 + 12.2 * s, y0 + 4.9 * s))]
    canvas.strokes(check, max(1.6, 2.1 * s), (255, 255, 255, 255))
    canvas.flush_strokes()


def make_icon(size):
    c = Canvas(size, size)  # each icon size is drawn for itself
    inset = max(0.5, size / 32.0)
    emblem(c, inset, inset, size - 2 * inset)
    return c


def make_logo(k, ink=None):
    w, h = 154, 31
    c = Canvas(w, h, k)
    emblem(c, 1, 1.5, 28)
    scale = 1.85
    segments, _ = text_strokes('Korvane', scale, 38, 24.5)
    c.strokes(segments, 2.3, ink or INK)
    c.flush_strokes()
    return c


def make_donate(k):
    w, h = 129, 28
    c = Canvas(w, h, k)
    c.rounded_rect(0.5, 0.5, w - 0.5, h - 0.5, 6, (255, 196, 57, 255))
    c.rounded_rect(1.5, 1.5, w - 1.5, 13, 5, (255, 214, 110, 90))
    scale = 1.35
    label_w = text_width('Donate', scale)
    heart = 12
    left = (w - (heart + 7 + label_w)) / 2
    # A heart: two circles and a point.
    hx, hy = left, 8
    red = (214, 48, 49, 255)
    c.fill(lambda x, y: (x - (hx + 3)) ** 2 + (y - (hy + 3)) ** 2 <= 9.5, red, (hx - 1, hy - 1, hx + 8, hy + 8))
    c.fill(lambda x, y: (x - (hx + 9)) ** 2 + (y - (hy + 3)) ** 2 <= 9.5, red, (hx + 5, hy - 1, hx + 14, hy + 8))
    c.polygon([(hx + 0.2, hy + 4.2), (hx + 11.8, hy + 4.2), (hx + 6, hy + 11.5)], red)
    segments, _ = text_strokes('Donate', scale, left + heart + 7, 20.2)
    c.strokes(segments, 1.9, (0, 48, 135, 255))
    c.flush_strokes()
    return c


def make_facebook_like(k):
    w, h = 61, 24
    c = Canvas(w, h, k)
    c.rounded_rect(0.5, 0.5, w - 0.5, h - 0.5, 4, (24, 119, 242, 255))
    white = (255, 255, 255, 255)
    f_segments, f_width = text_strokes('f', 1.35, 8, 18.5)
    c.strokes(f_segments, 2.4, white)
    segments, _ = text_strokes('Like', 1.15, 8 + f_width + 7, 17.5)
    c.strokes(segments, 1.7, white)
    c.flush_strokes()
    return c


def make_small_badge(letter, fill, k):
    """A 16 x 16 rounded square with one white letter: the About box's links."""
    c = Canvas(16, 16, k)
    c.rounded_rect(0.5, 0.5, 15.5, 15.5, 3, fill)
    segments, width = text_strokes(letter, 1.0, 0, 0)
    left = (16 - width) / 2
    segments, _ = text_strokes(letter, 1.0, left, 13)
    c.strokes(segments, 1.8, (255, 255, 255, 255))
    c.flush_strokes()
    return c


def make_small_heart(k):
    c = Canvas(16, 16, k)
    red = (214, 48, 49, 255)
    c.fill(lambda x, y: (x - 5) ** 2 + (y - 5.5) ** 2 <= 12, red, (0, 1, 10, 10))
    c.fill(lambda x, y: (x - 11) ** 2 + (y - 5.5) ** 2 <= 12, red, (6, 1, 16, 10))
    c.polygon([(1.6, 7.2), (14.4, 7.2), (8, 14.8)], red)
    return c


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, 'app', 'res')
    if len(sys.argv) > 1:
        out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    pictures = (('Logo', make_logo), ('Donate', make_donate),
                ('FacebookLike', make_facebook_like),
                ('Twitter16', lambda k: make_small_badge('t', (29, 161, 242, 255), k)),
                ('Facebook16', lambda k: make_small_badge('f', (24, 119, 242, 255), k)),
                ('Donate16', make_small_heart))
    # The dark palette's variants (NAME_DARK in the resources), drawn over
    # the colour of the surface each one sits on there: the header strip
    # (Role::Header, 50 50 50) or the About box itself (Role::Face, 32 32 32),
    # the logo's letters in the dark palette's text colour.
    header, face = (50, 50, 50), (32, 32, 32)
    dark = (('LogoDark', lambda k: make_logo(k, (240, 240, 240, 255)), header),
            ('DonateDark', make_donate, header),
            ('FacebookLikeDark', make_facebook_like, header),
            ('Twitter16Dark', pictures[3][1], face),
            ('Facebook16Dark', pictures[4][1], face),
            ('Donate16Dark', make_small_heart, face))
    for name, make, back in [(n, m, (255, 255, 255)) for n, m in pictures] + list(dark):
        for percent in (100, 150, 200):
            canvas = make(percent / 100)
            suffix = '' if percent == 100 else '_' + str(percent)
            write_bmp(os.path.join(out, name + suffix + '.bmp'), canvas.w, canvas.h,
                      canvas.over(back))
    # Small and large icons at 100, 125, 150 and 200 %.
    write_ico(os.path.join(out, 'Korvane.ico'),
              [make_icon(s) for s in (16, 20, 24, 32, 40, 48, 64)])


if __name__ == '__main__':
    main()
