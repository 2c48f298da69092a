"""The engine benchmarks written the way NumPy is meant to be used: one array expression over
every angle or every point instead of a Python object per evaluation. The states have their
full dimension from the start (absorbed light is an extra basis state), each apparatus is one
array operation on the whole state, and patterns are computed over all positions at once.

Every function returns (work, check): `work` folds in the texts as the engine's benchmarks do,
`check` is the physics alone, compared with the engine's and the per-object peer's numbers."""

import math

import numpy as np

import peer_common as common
from peer_common import H, V


def turn(degrees):
    c, s = np.cos(np.radians(degrees)), np.sin(np.radians(degrees))
    return c, s


def malus_update(theta_in=45.0, theta_p=0.0):
    """The setting and the 181-angle curve as one array of states, shape (angles, labels)."""
    phis = np.concatenate(([theta_p], np.arange(181.0)))
    c, s = turn(phis)
    ci, si = turn(theta_in)
    state = np.zeros((len(phis), 3), complex)  # ↔, ↕, lost@P1
    state[:, 0], state[:, 1] = ci, si
    along = c * state[:, 0] + s * state[:, 1]
    state[:, 2] = c * state[:, 1] - s * state[:, 0]
    state[:, 0], state[:, 1] = c * along, s * along
    alive = np.sum(np.abs(state[:, :2]) ** 2, axis=1)
    check = float(alive.sum())
    return check + len(common.ket_text(state[0], [[H, V, "lost@P1"]])), check


def polarizer_matrix(theta, dim, dump):
    c, s = turn(theta)
    m = np.eye(dim, dtype=complex)
    m[:2, :2] = [[c * c, c * s], [c * s, s * s]]
    m[dump, :2] = [-s, c]
    return m


def plate_matrix(axis, delay, dim):
    c, s = turn(axis)
    e = np.exp(1j * delay)
    m = np.eye(dim, dtype=complex)
    m[:2, :2] = [[c * c + s * s * e, c * s * (1 - e)], [c * s * (1 - e), s * s + c * c * e]]
    return m


PUMP = [H, V, "lost@BS"]
POL1 = [H, V, "lost@BS", "lost@PA", "lost@PB", "lost@P1"]
POL2 = [H, V, "lost@BS", "lost@P2"]
PATH = ["S", "A", "B"]
IDLER_PATH = ["D2"]
PAIR_LABELS = [POL1, POL2, IDLER_PATH, PATH]


def delayed_choice_rebuild():
    """The pump as a 3-vector, then the pair as one (6, 4, 1, 3) array; each apparatus one
    matrix product over the axis it acts on, where its condition holds."""
    work = check = 0.0
    pump = np.array([1, 0, 0], complex)  # the laser at 0°
    for m in [polarizer_matrix(0.0, 3, 2), plate_matrix(0.0, math.pi, 3), None, None, None, None, None,
              plate_matrix(22.5, math.pi, 3), plate_matrix(0.0, 0.0, 3)]:
        if m is not None:
            pump = m @ pump
        alive = float(np.sum(np.abs(pump[:2]) ** 2))
        check += alive
        work += alive + len(common.ket_text(pump, [PUMP]))
    # The laser step itself counts once more: the chain starts with it.
    check += 1.0
    work += 1.0

    pair = np.zeros((6, 4, 1, 1), complex)
    pair[0, 0, 0, 0] = pump[0]
    pair[1, 1, 0, 0] = pump[1]  # φ = 0
    pair[2, 2, 0, 0] = pump[2]  # unconverted pump light: lost on both arms
    work += len(common.ket_text(pair[..., 0], PAIR_LABELS[:3]))

    def on_pol1(m, path=None):
        """m on the signal's polarization, where the path is `path` (everywhere for None)."""
        if path is None:
            pair[...] = np.einsum("ij,jklm->iklm", m, pair)
        else:
            pair[..., path] = np.einsum("ij,jkl->ikl", m, pair[..., path])

    def on_pol2(m):
        pair[...] = np.einsum("ij,kjlm->kilm", m, pair)

    def slit_mask():
        nonlocal pair
        grown = np.zeros(pair.shape[:3] + (3,), complex)
        grown[..., 1] = grown[..., 2] = pair[..., 0] / math.sqrt(2)
        pair = grown

    def alive1():
        return float(np.sum(np.abs(pair[:2]) ** 2))

    def alive2():
        return float(np.sum(np.abs(pair[:, :2]) ** 2))

    signal = [None, slit_mask, lambda: on_pol1(polarizer_matrix(90.0, 6, 3), 1),
              lambda: on_pol1(polarizer_matrix(0.0, 6, 4), 2), lambda: on_pol1(polarizer_matrix(45.0, 6, 5)), None]
    idler = [None, lambda: on_pol2(polarizer_matrix(45.0, 4, 3)), alive2]
    for ops, probe in ((signal, alive1), (idler, alive2)):
        for op in ops:
            if op is not None:
                op()
            alive = probe()
            check += alive
            work += alive + len(common.ket_text(pair, PAIR_LABELS))

    for keep in ((slice(0, 2),), (slice(0, 2), slice(0, 2), 0)):
        kept = np.zeros_like(pair)
        kept[keep] = pair[keep]
        probability = float(np.sum(np.abs(kept) ** 2))
        slits = kept[..., 1:].reshape(-1, 2)
        finish = common.finish_profile(slits.T @ slits.conj(), probability)
        check += finish
        work += finish
    return work, check


def polarizer_chain(n=32):
    """A photon at 0° through n polarizers to 90°, the state text after each."""
    labels = [H, V] + [f"lost@P{k}" for k in range(1, n + 1)]
    state = np.zeros(n + 2, complex)
    state[0] = 1.0
    work = check = 0.0
    for k in range(1, n + 1):
        c, s = turn(90.0 * k / n)
        along = c * state[0] + s * state[1]
        state[k + 1] = c * state[1] - s * state[0]
        state[0], state[1] = c * along, s * along
        alive = float(np.sum(np.abs(state[:2]) ** 2))
        check += alive
        shown = labels[: k + 2]
        work += alive + len(common.ket_text(state[: k + 2], [shown]))
    return work, check


def screen_profile(n):
    """A photon through n slits 100 µm apart, 40 µm wide, 0.5 m away at 405 nm: the pattern over
    481 points as array expressions over (points, slits)."""
    ys = np.linspace(-0.003, 0.003, 481)
    centres = 100e-6 * (np.arange(n) - 0.5 * (n - 1))
    scale = 405e-9 * 0.5
    gamma = np.full((n, n), 1.0 / n, complex)  # 1/√n to each slit, coherent
    envelope = np.sinc(40e-6 * ys / scale) ** 2
    phases = np.exp(-2j * math.pi * np.outer(ys, centres) / scale)
    coherent = np.einsum("ps,st,pt->p", phases, gamma, phases.conj()).real
    intensity = np.maximum(envelope * coherent, 0)
    incoherent = envelope * np.trace(gamma).real
    check = float(intensity.sum() + incoherent.sum())
    return check, check


CASES = [
    ("malus_update", malus_update),
    ("delayed_choice_rebuild", delayed_choice_rebuild),
    ("polarizer_chain_32", polarizer_chain),
    ("polarizer_chain_200", lambda: polarizer_chain(200)),
    ("screen_profile_1", lambda: screen_profile(1)),
    ("screen_profile_10", lambda: screen_profile(10)),
]

if __name__ == "__main__":
    common.report("numpy_vectorised", [(name, lambda fn=fn: fn()[0]) for name, fn in CASES],
                  checks={name: fn()[1] for name, fn in CASES})
