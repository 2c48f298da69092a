#!/usr/bin/env python3
"""Draws the course figures that need many computed points: the photon-by-photon build-up of
the double-slit pattern (experiment 2) and the complementary eraser fringes (experiment 3).

The patterns are the ideal far-field formulas of the chapters; the dots are drawn at random
from them with a fixed seed, so running this again gives the same files.

    python3 tools/pictures/pattern_figures.py   (from the repository root)
"""
import math
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PICTURES = ROOT / "assets" / "pictures"

PANEL = '<rect x="0.5" y="0.5" width="{w}" height="{h}" rx="14" fill="#161733" stroke="#2b2d5e"/>'


def sinc2(a):
    return 1.0 if abs(a) < 1e-12 else (math.sin(a) / a) ** 2


def double_slit(y, lam, w, d, L):
    """Intensity at y (all lengths in metres), 1 at the centre."""
    return sinc2(math.pi * w * y / (lam * L)) * math.cos(math.pi * d * y / (lam * L)) ** 2


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  {PANEL.format(w=width - 1, h=height - 1)}\n'
            + "\n".join("  " + line for line in body) + "\n</svg>\n")


def axis(x0, x1, y, half_mm, ticks):
    out = [f'<line x1="{x0}" y1="{y}" x2="{x1}" y2="{y}" stroke="#6f6b94" stroke-width="1"/>']
    for t in ticks:
        x = x0 + (t + half_mm) / (2 * half_mm) * (x1 - x0)
        out.append(f'<line x1="{x:.1f}" y1="{y}" x2="{x:.1f}" y2="{y + 5}" stroke="#6f6b94"/>')
        label = f"{t:g}".replace("-", "−")
        out.append(f'<text x="{x:.1f}" y="{y + 19}" font-family="JetBrains Mono" font-size="12" '
                   f'fill="#a7a3c9" text-anchor="middle">{label}</text>')
    out.append(f'<text x="{x1}" y="{y + 36}" font-family="Inter" font-size="12" fill="#a7a3c9" '
               f'text-anchor="end">position on the screen (mm)</text>')
    return out


def buildup():
    lam, w, d, L = 808e-9, 200e-6, 400e-6, 0.5
    half = 3e-3
    rng = random.Random(2024)
    photons = []
    while len(photons) < 5000:
        y = rng.uniform(-half, half)
        if rng.random() < double_slit(y, lam, w, d, L):
            photons.append((y, rng.random()))
    # The carousel's arrows sit over the picture's outer edges: keep the data clear of them.
    x0, x1 = 96, 724
    bins = 60
    for n in (10, 100, 1000, 5000):
        body = [
            f'<text x="{x0}" y="34" font-family="Inter" font-size="18" font-weight="700" fill="#e8e4ff">'
            f'{n:,} photons</text>'.replace(",", "\u2009"),
            f'<text x="{x1}" y="34" font-family="Inter" font-size="13" fill="#fbbf24" text-anchor="end">'
            'simulated: each dot drawn at random from the prediction</text>',
            f'<text x="{x0}" y="60" font-family="Inter" font-size="12" fill="#a7a3c9">where the photons landed</text>',
            f'<rect x="{x0}" y="68" width="{x1 - x0}" height="88" rx="4" fill="#0b0c1a" stroke="#2b2d5e"/>',
        ]
        radius = 2.6 if n <= 100 else (1.6 if n <= 1000 else 1.1)
        opacity = 1.0 if n <= 1000 else 0.7
        for y, h in photons[:n]:
            x = x0 + (y + half) / (2 * half) * (x1 - x0)
            body.append(f'<circle cx="{x:.1f}" cy="{72 + h * 80:.1f}" r="{radius}" fill="#ff6b6b" '
                        f'fill-opacity="{opacity}"/>')
        counts = [0] * bins
        for y, _ in photons[:n]:
            counts[min(bins - 1, int((y + half) / (2 * half) * bins))] += 1
        base, top = 282, 190
        # The expected count per bin, from the pattern's share of each bin.
        samples = [double_slit(-half + 2 * half * (i + 0.5) / 600, lam, w, d, L) for i in range(600)]
        total = sum(samples)
        expected = [n * s * 10 / total for s in samples]
        peak = max(max(counts), max(expected))
        bw = (x1 - x0) / bins
        for i, c in enumerate(counts):
            if c:
                hgt = c / peak * (base - top)
                body.append(f'<rect x="{x0 + i * bw + 1:.1f}" y="{base - hgt:.1f}" width="{bw - 2:.1f}" '
                            f'height="{hgt:.1f}" fill="#a78bfa" fill-opacity="0.55"/>')
        pts = " ".join(f"{x0 + (i + 0.5) / 600 * (x1 - x0):.1f},{base - e / peak * (base - top):.1f}"
                       for i, e in enumerate(expected))
        body.append(f'<polyline points="{pts}" fill="none" stroke="#e8e4ff" stroke-opacity="0.8" '
                    f'stroke-width="1.5" stroke-dasharray="5 4"/>')
        body.append(f'<text x="{x0}" y="{top - 8}" font-family="Inter" font-size="12" fill="#a7a3c9">'
                    'photons counted per 0.1 mm; dashed: the prediction</text>')
        body += axis(x0, x1, base, 3, [-3, -2, -1, 0, 1, 2, 3])
        (PICTURES / "exp2" / f"buildup_{n}.svg").write_text(svg(820, 336, body), encoding="utf-8")


def eraser_fringes():
    lam, w, d, L = 405e-9, 200e-6, 400e-6, 0.7
    half = 3e-3
    x0, x1, base, top = 96, 724, 230, 76

    def env(y):
        return sinc2(math.pi * w * y / (lam * L))

    def fringe(y, sign):
        return env(y) * (1 + sign * math.cos(2 * math.pi * d * y / (lam * L))) / 8

    def curve(f, colour, width, dash=""):
        pts = " ".join(
            f"{x0 + i / 720 * (x1 - x0):.1f},{base - f(-half + 2 * half * i / 720) / 0.25 * (base - top):.1f}"
            for i in range(721))
        extra = f' stroke-dasharray="{dash}"' if dash else ""
        return (f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="{width}" '
                f'stroke-linejoin="round"{extra}/>')

    slides = {
        "fringes_plus": ("P1 at +45°", "bright centre: the two halves arrive in step",
                         [curve(lambda y: fringe(y, +1), "#ec4899", 2.4)]),
        "fringes_minus": ("P1 at −45°", "dark centre: maxima and minima swap places",
                          [curve(lambda y: fringe(y, -1), "#34d399", 2.4)]),
        "fringes_sum": ("Both added", "+45° and −45° together: the marked pattern, no fringes",
                        [curve(lambda y: fringe(y, +1), "#ec4899", 1.2, "4 3"),
                         curve(lambda y: fringe(y, -1), "#34d399", 1.2, "4 3"),
                         curve(lambda y: fringe(y, +1) + fringe(y, -1), "#e8e4ff", 2.6)]),
    }
    for name, (title, sub, curves) in slides.items():
        body = [
            f'<text x="{x0}" y="34" font-family="Inter" font-size="18" font-weight="700" fill="#e8e4ff">{title}</text>',
            f'<text x="{x0}" y="54" font-family="Inter" font-size="13" fill="#a7a3c9">{sub}</text>',
            f'<text x="{x1}" y="34" font-family="Inter" font-size="12" fill="#a7a3c9" text-anchor="end">'
            'predicted, 405 nm, L = 0.7 m; one scale for all slides</text>',
            f'<line x1="{(x0 + x1) / 2}" y1="{top - 6}" x2="{(x0 + x1) / 2}" y2="{base}" stroke="#2b2d5e" '
            f'stroke-dasharray="3 3"/>',
        ] + curves + axis(x0, x1, base, 3, [-3, -2, -1, 0, 1, 2, 3])
        (PICTURES / "exp3" / f"{name}.svg").write_text(svg(820, 280, body), encoding="utf-8")


def screen_face(x, y, w, h, f, half, colour):
    """A screen seen along the beam: thin vertical strips as bright as the pattern f (peak 1)."""
    n = 160
    out = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="#0b0c1a" stroke="#2b2d5e"/>']
    for i in range(n):
        v = f(-half + 2 * half * (i + 0.5) / n)
        if v > 0.01:
            out.append(f'<rect x="{x + i * w / n:.2f}" y="{y + 2}" width="{w / n + 0.3:.2f}" height="{h - 4}" '
                       f'fill="{colour}" fill-opacity="{min(1.0, v):.3f}"/>')
    return out


def mask_face(x, y, slits, films=()):
    """A slit mask seen along the beam; films: one hatch direction per slit ("h", "v" or "")."""
    out = [f'<rect x="{x}" y="{y}" width="70" height="100" rx="4" fill="#2b2d5e" stroke="#6f6b94"/>']
    centres = [x + 35] if slits == 1 else [x + 23, x + 47]
    for k, c in enumerate(centres):
        out.append(f'<rect x="{c - 6}" y="{y + 14}" width="12" height="72" fill="#0b0c1a" stroke="#ff6b6b" '
                   f'stroke-opacity="0.7"/>')
        hatch = films[k] if k < len(films) else ""
        if hatch:
            out.append(f'<rect x="{c - 9}" y="{y + 10}" width="18" height="80" fill="#8b5cf6" fill-opacity="0.3" '
                       f'stroke="#8b5cf6"/>')
            if hatch == "h":
                out += [f'<line x1="{c - 7}" y1="{y + 20 + 12 * j}" x2="{c + 7}" y2="{y + 20 + 12 * j}" '
                        f'stroke="#c4b5fd" stroke-width="1"/>' for j in range(6)]
            else:
                out += [f'<line x1="{c - 4 + 8 * j}" y1="{y + 14}" x2="{c - 4 + 8 * j}" y2="{y + 86}" '
                        f'stroke="#c4b5fd" stroke-width="1"/>' for j in range(2)]
    return out


def arrow(x0, y0, x1, y1, colour, width=2.0, head=9):
    ang = math.atan2(y1 - y0, x1 - x0)
    bx, by = x1 - head * math.cos(ang), y1 - head * math.sin(ang)
    px, py = -math.sin(ang) * head * 0.5, math.cos(ang) * head * 0.5
    return [f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{bx:.1f}" y2="{by:.1f}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"/>',
            f'<polygon points="{x1:.1f},{y1:.1f} {bx + px:.1f},{by + py:.1f} {bx - px:.1f},{by - py:.1f}" '
            f'fill="{colour}"/>']


def text(x, y, s, size=13, colour="#a7a3c9", anchor="start", weight=None, family="Inter"):
    bold = f' font-weight="{weight}"' if weight else ""
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" fill="{colour}" '
            f'text-anchor="{anchor}"{bold}>{s}</text>')


def two_slits():
    lam, w, d, L, half = 808e-9, 200e-6, 400e-6, 0.5, 3e-3
    one = lambda y: sinc2(math.pi * w * y / (lam * L))
    two = lambda y: double_slit(y, lam, w, d, L)
    body = []
    for x, title, f, slits, note in ((24, "one slit", one, 1, "a broad patch, 4 mm from dark edge to dark edge"),
                                      (424, "two slits", two, 2, "the patch breaks into stripes 1 mm apart")):
        body.append(text(x, 38, title, 16, "#e8e4ff"))
        body += mask_face(x, 58, slits)
        body += arrow(x + 82, 108, x + 122, 108, "#ff6b6b")
        body += screen_face(x + 132, 58, 240, 100, f, half, "#ff6b6b")
        body.append(text(x + 35, 178, "mask", 12, anchor="middle"))
        body.append(text(x + 252, 178, "screen, ±3 mm", 12, anchor="middle"))
        body.append(text(x, 206, note, 13, "#e8e4ff"))
    body.append(text(24, 236, "seen along the beam; computed for the lab’s 808 nm light, 200 µm slits 400 µm apart, "
                     "L = 0.5 m (infrared, drawn red)", 12, "#6f6b94"))
    (PICTURES / "exp2" / "two_slits.svg").write_text(svg(820, 252, body), encoding="utf-8")


def one_slit_arrows():
    body = []
    panels = ((0.0, "centre of the screen", "all in step: the longest sum"),
              (math.pi, "y = ½·λL/w", "half a turn: a shorter sum"),
              (2 * math.pi, "y = λL/w", "a full turn: the chain closes, sum 0"))
    n, step = 10, 19.0
    for k, (spread, title, note) in enumerate(panels):
        cx = 24 + k * 264 + 120
        body.append(text(cx, 38, title, 15, "#e8e4ff", "middle"))
        # The chain of arrows from the strips across the slit, each turned a little further,
        # laid out first and then centred in its panel.
        points = [(0.0, 0.0)]
        for i in range(n):
            ang = spread / 2 - spread * (i + 0.5) / n
            x, y = points[-1]
            points.append((x + step * math.cos(ang), y - step * math.sin(ang)))
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        dx, dy = cx - (min(xs) + max(xs)) / 2, 120 - (min(ys) + max(ys)) / 2
        points = [(x + dx, y + dy) for x, y in points]
        for a, b in zip(points, points[1:]):
            body += arrow(a[0], a[1], b[0], b[1], "#a78bfa", 2.2, 7)
        (x0, y0), (x1, y1) = points[0], points[-1]
        if math.hypot(x1 - x0, y1 - y0) > 1:
            lift = 16 if spread == 0 else 0
            body += arrow(x0, y0 + lift, x1, y1 + lift, "#34d399", 3.2, 11)
            body.append(text((x0 + x1) / 2, y0 + lift + 20, "sum", 12, "#34d399", "middle"))
        else:
            body.append(f'<circle cx="{x0:.1f}" cy="{y0:.1f}" r="4" fill="#ec4899"/>')
            body.append(text(cx, max(ys) + dy + 22, "sum = 0", 12, "#ec4899", "middle"))
        body.append(text(cx, 196, note, 13, anchor="middle"))
    body.append(text(24, 226, "each small arrow: the light from one strip of the slit; its turn grows across the slit",
                     12, "#6f6b94"))
    (PICTURES / "exp2" / "one_slit_arrows.svg").write_text(svg(820, 242, body), encoding="utf-8")


def marked_slits():
    lam, w, d, L, half = 405e-9, 200e-6, 400e-6, 0.7, 3e-3
    env = lambda y: sinc2(math.pi * w * y / (lam * L))
    fringes = lambda y: double_slit(y, lam, w, d, L)
    body = []
    rows = ((40, "films on the slits, nothing after them", [], env,
             "no stripes: the polarization tells which slit"),
            (232, "the same, then P1 at 45°", [45], fringes,
             "stripes again: from half as many photons"))
    for y, title, p1, f, note in rows:
        body.append(text(24, y, title, 15, "#e8e4ff"))
        body += mask_face(24, y + 16, 2, ("h", "v"))
        body.append(text(47, y + 134, "A", 12, "#e8e4ff", "middle"))
        body.append(text(71, y + 134, "B", 12, "#e8e4ff", "middle"))
        body.append(text(59, y + 152, "films ↔ and ↕", 12, "#c4b5fd", "middle", family="DejaVu Sans"))
        if p1:
            a = math.radians(p1[0])
            body.append(f'<circle cx="196" cy="{y + 66}" r="30" fill="#8b5cf6" fill-opacity="0.2" stroke="#8b5cf6" '
                        f'stroke-width="2"/>')
            body.append(f'<line x1="{196 - 30 * math.cos(a):.1f}" y1="{y + 66 + 30 * math.sin(a):.1f}" '
                        f'x2="{196 + 30 * math.cos(a):.1f}" y2="{y + 66 - 30 * math.sin(a):.1f}" stroke="#e8e4ff" '
                        f'stroke-width="2.5" stroke-linecap="round"/>')
            body.append(text(196, y + 124, "P1 at 45°", 12, anchor="middle"))
            body += arrow(108, y + 66, 156, y + 66, "#8b5cf6")
            body += arrow(236, y + 66, 290, y + 66, "#8b5cf6")
        else:
            body += arrow(108, y + 66, 290, y + 66, "#8b5cf6")
        body += screen_face(300, y + 16, 300, 100, f, half, "#a855f7")
        body.append(text(618, y + 58, note.split(": ")[0] + (":" if ": " in note else ""), 13, "#e8e4ff"))
        if ": " in note:
            body.append(text(618, y + 78, note.split(": ")[1], 13))
    body.append(text(24, 412, "seen along the beam; computed for 405 nm, 200 µm slits 400 µm apart, L = 0.7 m; "
                     "the screen shows ±3 mm, on one brightness scale", 12, "#6f6b94"))
    (PICTURES / "exp3" / "marked_slits.svg").write_text(svg(820, 428, body), encoding="utf-8")


def settings_slides():
    cases = ((0, 0), (45, 45), (0, 90), (0, 45), (30, 60))
    for p1, p2 in cases:
        both = 0.5 * math.cos(math.radians(p1 - p2)) ** 2
        body = [text(24, 36, f"P1 at {p1}°, P2 at {p2}°", 18, "#e8e4ff", weight=700)]
        # Crystal in the middle, the two photons running out to their polarizers and detectors.
        body.append('<rect x="396" y="70" width="28" height="60" rx="3" fill="#60a5fa" fill-opacity="0.25" '
                    'stroke="#60a5fa" stroke-width="1.5"/>')
        body.append(text(410, 150, "crystal", 12, anchor="middle"))
        for side, angle, label, det in ((-1, p1, "P1", "D1"), (1, p2, "P2", "D2")):
            cx = 410 + side * 200
            body.append(f'<line x1="{410 + side * 16}" y1="100" x2="{cx + side * 100}" y2="100" stroke="#ff6b6b" '
                        f'stroke-width="3" stroke-opacity="0.8"/>')
            a = math.radians(angle)
            body.append(f'<circle cx="{cx}" cy="100" r="34" fill="#8b5cf6" fill-opacity="0.2" stroke="#8b5cf6" '
                        f'stroke-width="2"/>')
            body.append(f'<line x1="{cx - 34 * math.cos(a):.1f}" y1="{100 + 34 * math.sin(a):.1f}" '
                        f'x2="{cx + 34 * math.cos(a):.1f}" y2="{100 - 34 * math.sin(a):.1f}" stroke="#e8e4ff" '
                        f'stroke-width="2.5" stroke-linecap="round"/>')
            body.append(text(cx, 156, f"{label}  {angle}°", 13, "#e8e4ff", "middle", family="JetBrains Mono"))
            dx = cx + side * 120
            body.append(f'<rect x="{dx - 20}" y="80" width="40" height="40" rx="5" fill="#f4a0b5"/>')
            body.append(text(dx, 138, det, 13, "#e8e4ff", "middle"))
            body.append(text(dx, 156, "alone: 50 %", 12, anchor="middle"))
        # Bar of the joint probability, on a scale to 50 %.
        body.append('<rect x="150" y="196" width="450" height="22" rx="4" fill="#1d1f44" stroke="#2b2d5e"/>')
        if both > 1e-9:
            body.append(f'<rect x="150" y="196" width="{900 * both:.1f}" height="22" rx="4" fill="#ec4899" '
                        f'fill-opacity="0.7"/>')
        pct = f"{100 * both:.1f}".rstrip("0").rstrip(".")
        body.append(text(140, 212, "both pass:", 13, "#e8e4ff", "end"))
        body.append(text(612, 212, f"{pct} % of the pairs", 13, "#ec4899", family="JetBrains Mono"))
        body.append(text(410, 246, "½cos²(P1 − P2); the bar’s full length is 50 %", 12, "#6f6b94", "middle"))
        name = f"settings_{p1}_{p2}.svg"
        (PICTURES / "exp4" / name).write_text(svg(820, 262, body), encoding="utf-8")


def double_arrow(cx, cy, angle_deg, length, colour):
    """A polarization glyph: a double-headed arrow along the field's direction."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a) * length / 2, -math.sin(a) * length / 2
    return arrow(cx, cy, cx + dx, cy + dy, colour, 2.2, 8) + arrow(cx, cy, cx - dx, cy - dy, colour, 2.2, 8)


def films():
    body = [text(80, 172, "diagonal light", 13, "#e8e4ff", "middle")]
    body += double_arrow(80, 118, 45, 52, "#a855f7")
    body += arrow(130, 118, 236, 118, "#a855f7")
    body += mask_face(250, 68, 2, ("h", "v"))
    body.append(text(273, 190, "A", 12, "#e8e4ff", "middle"))
    body.append(text(297, 190, "B", 12, "#e8e4ff", "middle"))
    body.append(text(285, 212, "films ↔ on A, ↕ on B", 12, "#c4b5fd", "middle", family="DejaVu Sans"))
    for y, ang, label in ((84, 0, "from A: horizontal"), (152, 90, "from B: vertical")):
        body += arrow(332, 118 + (y - 118) * 0.2, 452, y, "#8b5cf6", 2)
        body += double_arrow(490, y, ang, 40, "#c4b5fd")
        body.append(text(530, y + 5, label, 13, "#e8e4ff"))
    body.append('<rect x="676" y="58" width="120" height="120" rx="6" fill="#0b0c1a" stroke="#2b2d5e"/>')
    body.append(text(736, 134, "?", 44, "#fbbf24", "middle", weight=700))
    body.append(text(736, 200, "stripes or not?", 13, anchor="middle"))
    body.append(text(24, 238, "each film passes half of the diagonal light and leaves it polarized along its own axis",
                     12, "#6f6b94"))
    (PICTURES / "exp3" / "films.svg").write_text(svg(820, 254, body), encoding="utf-8")


if __name__ == "__main__":
    for chapter in ("exp2", "exp3", "exp4"):
        (PICTURES / chapter).mkdir(parents=True, exist_ok=True)
    buildup()
    eraser_fringes()
    two_slits()
    one_slit_arrows()
    marked_slits()
    settings_slides()
    films()
