"""Shared parts of the peer benchmarks: the slit geometry, the far field, the detector slit
and the timing loop. Both peers compute the pattern from the mutual coherence of the slits,
as the engine does."""

import json
import math
import statistics
import sys
import time

import numpy as np

H, V = "\u2194", "\u2195"
LAMBDA, WIDTH, SEPARATION, DISTANCE = 810e-9, 200e-6, 400e-6, 0.32
DETECTOR_SLIT = 200e-6
PAIR_RATE = 1500.0
YS = np.linspace(-0.002, 0.002, 481)
CENTRES = np.array([-SEPARATION / 2, SEPARATION / 2])


def far_field(gamma, ys=YS):
    """Intensity and no-interference intensity of light with slit coherence gamma (n x n)."""
    scale = LAMBDA * DISTANCE
    envelope = np.sinc(WIDTH * ys / scale) ** 2  # numpy's sinc is sin(pi x)/(pi x)
    phases = np.exp(-2j * math.pi * np.outer(ys, CENTRES) / scale)  # (points, slits)
    coherent = np.einsum("ps,st,pt->p", phases, gamma, phases.conj()).real
    weight = np.trace(gamma).real
    overlap = np.clip(1 - np.abs(CENTRES[:, None] - CENTRES[None, :]) / WIDTH, 0, None)
    power = (gamma.real * overlap).sum() * scale / WIDTH
    return np.maximum(envelope * coherent, 0), envelope * weight, power


def box_convolve(ys, f, width):
    """Mean of the piecewise-linear pattern over [y - w/2, y + w/2], end values held."""
    cumulative = np.concatenate(([0.0], np.cumsum(0.5 * (f[1:] + f[:-1]) * np.diff(ys))))

    def integral(y):
        inside = np.clip(y, ys[0], ys[-1])
        j = np.clip(np.searchsorted(ys, inside, side="right") - 1, 0, len(ys) - 2)
        t = inside - ys[j]
        slope = (f[j + 1] - f[j]) / (ys[j + 1] - ys[j])
        value = cumulative[j] + t * (f[j] + 0.5 * slope * t)
        return value + np.minimum(y - ys[0], 0) * f[0] + np.maximum(y - ys[-1], 0) * f[-1]

    return np.maximum((integral(ys + width / 2) - integral(ys - width / 2)) / width, 0)


def visibility(intensity, incoherent):
    keep = incoherent >= 0.05 * incoherent.max() if incoherent.max() > 0 else np.zeros_like(incoherent, bool)
    if not keep.any():
        return 0.0
    r = intensity[keep] / incoherent[keep]
    return float((r.max() - r.min()) / (r.max() + r.min())) if r.max() + r.min() > 0 else 0.0


def finish_profile(gamma, probability):
    """What the slit lab does with a pattern: detector slit, rate scale, rate and visibility."""
    intensity, incoherent, power = far_field(gamma)
    seen = box_convolve(YS, intensity, DETECTOR_SLIT)
    seen_incoherent = box_convolve(YS, incoherent, DETECTOR_SLIT)
    scale = PAIR_RATE * probability * DETECTOR_SLIT / power if power > 0 else 0.0
    centre = np.interp(0.0, YS, seen) * scale
    return centre + visibility(seen, seen_incoherent)


def ket_text(amplitudes, labels):
    """A readable sum of kets, for the per-apparatus state text the lab shows."""
    terms = []
    for index in zip(*np.nonzero(np.abs(amplitudes) > 1e-4 * np.abs(amplitudes).max())):
        a = amplitudes[index]
        ket = ",".join(labels[p][i] for p, i in enumerate(index))
        terms.append(f"({a.real:.3g}{a.imag:+.3g}i)|{ket}\u27e9")
    return " + ".join(terms)


def time_per_call(fn, repeats=5):
    """Seconds per call: the median of several timed batches of at least 50 ms each."""
    fn()
    calls = 1
    while True:
        start = time.perf_counter()
        for _ in range(calls):
            fn()
        if time.perf_counter() - start > 0.05:
            break
        calls *= 2
    samples = []
    for _ in range(repeats):
        start = time.perf_counter()
        for _ in range(calls):
            fn()
        samples.append((time.perf_counter() - start) / calls)
    return statistics.median(samples)


def report(peer, results, checks=None):
    """One JSON line per benchmark: its time and, when given, the physics it computed."""
    for name, fn in results:
        record = {"peer": peer, "name": name, "seconds": time_per_call(fn)}
        if checks and name in checks:
            record["check"] = checks[name]
        print(json.dumps(record))
    sys.stdout.flush()
