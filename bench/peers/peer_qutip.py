"""The engine benchmarks written with QuTiP, the way QuTiP is used: every subsystem gets its
full dimension up front (lost photons are extra basis states), every apparatus is an operator
on the tensor product, and the slit coherence comes from a partial trace. The idler's path has
one label in this chain, a factor QuTiP drops from tensor products, so it is left out."""

import math

import numpy as np
import qutip as qt

import peer_common as common
from peer_common import H, V

# Basis states of each subsystem, in order.
PUMP = [H, V, "lost@BS"]
POL1 = [H, V, "lost@BS", "lost@PA", "lost@PB", "lost@P1"]
POL2 = [H, V, "lost@BS", "lost@P2"]
PATH = ["S", "A", "B"]
LABELS = [POL1, POL2, PATH]


def polarizer(theta, dim, dump):
    """Keeps the component along theta, sends the rest to basis state `dump`."""
    c, s = math.cos(math.radians(theta)), math.sin(math.radians(theta))
    m = np.eye(dim, dtype=complex)
    m[:2, :2] = [[c * c, c * s], [c * s, s * s]]
    m[dump, :2] = [-s, c]
    return qt.Qobj(m)


def plate(axis, delay, dim):
    c, s, e = math.cos(math.radians(axis)), math.sin(math.radians(axis)), np.exp(1j * delay)
    m = np.eye(dim, dtype=complex)
    m[:2, :2] = [[c * c + s * s * e, c * s * (1 - e)], [c * s * (1 - e), s * s + c * c * e]]
    return qt.Qobj(m)


def alive(dim):
    return qt.Qobj(np.diag([1.0, 1.0] + [0.0] * (dim - 2)))


def prepare(theta, dim):
    c, s = math.cos(math.radians(theta)), math.sin(math.radians(theta))
    m = np.eye(dim, dtype=complex)
    m[:2, :2] = [[c, -s], [s, c]]
    return qt.Qobj(m)


def on(position, op):
    """op on one of the subsystems after the crystal, identity on the others."""
    parts = [qt.qeye(len(l)) for l in LABELS]
    parts[position] = op
    return qt.tensor(*parts)


def when_path(label, op, position=0):
    """op on a subsystem where the path is `label`, identity elsewhere."""
    proj = qt.basis(3, PATH.index(label)).proj()
    parts = [qt.qeye(len(l)) for l in LABELS]
    parts[position], parts[2] = op, proj
    rest = [qt.qeye(len(l)) for l in LABELS]
    rest[2] = qt.qeye(3) - proj
    return qt.tensor(*parts) + qt.tensor(*rest)


def malus_update(theta_in=45.0, theta_p=0.0):
    """(work, check): the texts folded in, and the physics alone."""
    total = check = 0.0
    for i, phi in enumerate([theta_p] + list(range(181))):
        psi = polarizer(phi, 3, 2) * (prepare(theta_in, 3) * qt.basis(3, 0))
        transmitted = qt.expect(alive(3), psi)
        total += transmitted
        check += transmitted
        if i == 0:
            total += len(common.ket_text(psi.full().reshape(3), [[H, V, "lost@P1"]]))
    return total, check


def spdc(phi):
    """Pump (3) to signal x idler (6 x 4): both take the pump's label."""
    m = np.zeros((len(POL1) * len(POL2), len(PUMP)), complex)
    for k, factor in enumerate([1, np.exp(1j * math.radians(phi)), 1]):
        m[k * len(POL2) + k, k] = factor
    return qt.Qobj(m, dims=[[len(POL1), len(POL2)], [len(PUMP)]])


def delayed_choice_rebuild():
    psi = prepare(0.0, 3) * qt.basis(3, 0)
    total = check = 1.0  # everything is alive after the laser
    for op in [polarizer(0.0, 3, 2), plate(0.0, math.pi, 3), None, None, None, None, None,
               plate(22.5, math.pi, 3), plate(0.0, 0.0, 3)]:
        if op is not None:
            psi = op * psi
        transmitted = qt.expect(alive(3), psi)
        check += transmitted
        total += transmitted + len(common.ket_text(psi.full().reshape(3), [PUMP]))

    # The crystal and the slit mask.
    slit = np.zeros((3, 3), complex)
    slit[1, 0] = slit[2, 0] = 1 / math.sqrt(2)
    pair = qt.tensor(spdc(0.0) * psi, qt.basis(3, 0))
    alive1, alive2 = on(0, alive(len(POL1))), on(1, alive(len(POL2)))
    signal_ops = [None, on(2, qt.Qobj(slit)), when_path("A", polarizer(90.0, 6, 3)),
                  when_path("B", polarizer(0.0, 6, 4)), on(0, polarizer(45.0, 6, 5)), None]
    idler_ops = [None, on(1, polarizer(45.0, 4, 3)), None]
    shape = [len(l) for l in LABELS]
    for ops, probe in ((signal_ops, alive1), (idler_ops, alive2)):
        for op in ops:
            if op is not None:
                pair = op * pair
            transmitted = qt.expect(probe, pair)
            check += transmitted
            total += transmitted + len(common.ket_text(pair.full().reshape(shape), LABELS))

    for projector in (alive1, alive1 * alive2):
        kept = projector * pair
        path = kept.ptrace(2).full()
        finish = common.finish_profile(path[1:, 1:], kept.norm() ** 2)
        check += finish
        total += finish
    return total, check


CASES = [("malus_update", malus_update), ("delayed_choice_rebuild", delayed_choice_rebuild)]

if __name__ == "__main__":
    common.report("qutip", [(name, lambda fn=fn: fn()[0]) for name, fn in CASES],
                  checks={name: fn()[1] for name, fn in CASES})
