"""The engine benchmarks written with NumPy: a dense state with one array axis per property,
grown as labels appear, and a fresh state for every evaluation, as the widgets and labs do."""

import math

import numpy as np

import peer_common as common
from peer_common import H, V

HV = (H, V)


class State:
    def __init__(self):
        self.names, self.labels, self.dead = [], [], []
        self.amp = np.ones((), complex)

    def add_property(self, name, labels):
        self.names.append(name)
        self.labels.append(list(labels))
        self.dead.append({l for l in labels if l.startswith("lost@")})
        grown = np.zeros(self.amp.shape + (len(labels),), complex)
        grown[..., 0] = self.amp
        self.amp = grown

    def axis(self, p):
        return self.names.index(p)

    def label(self, p, l):
        """Index of label l of property p, added with amplitude 0 when missing."""
        axis, labels = self.axis(p), self.labels[self.axis(p)]
        if l not in labels:
            labels.append(l)
            if l.startswith("lost@"):
                self.dead[axis].add(l)
            pad = [(0, 0)] * self.amp.ndim
            pad[axis] = (0, 1)
            self.amp = np.pad(self.amp, pad)
        return labels.index(l)

    def mask(self, alive=(), is_=None, skip=None):
        """Boolean mask over every axis but `skip` (kept with length 1) of what meets a query."""
        masks = []
        for axis, labels in enumerate(self.labels):
            m = np.ones(len(labels) if axis != skip else 1, bool)
            if axis != skip:
                if self.names[axis] in alive:
                    m &= np.array([l not in self.dead[axis] for l in labels])
                if is_ and self.names[axis] in is_:
                    m &= np.array([l == is_[self.names[axis]] for l in labels])
            masks.append(m.reshape([-1 if a == axis else 1 for a in range(len(self.labels))]))
        out = np.ones([len(m) if a != skip else 1 for a, m in enumerate(self.labels)], bool)
        for m in masks:
            out = out & m
        return out

    def slice(self, axis, index):
        return (slice(None),) * axis + (index,)

    def apply2(self, p, m, extra=None, when=None):
        """A 2x2 map on the two polarization labels (and optionally a dump row) where `when` holds."""
        axis = self.axis(p)
        h, v = self.label(p, H), self.label(p, V)
        where = self.mask(**(when or {}), skip=axis)[self.slice(axis, 0)]
        a, b = self.amp[self.slice(axis, h)].copy(), self.amp[self.slice(axis, v)].copy()
        self.amp[self.slice(axis, h)] = np.where(where, m[0][0] * a + m[0][1] * b, a)
        self.amp[self.slice(axis, v)] = np.where(where, m[1][0] * a + m[1][1] * b, b)
        if extra:
            dump, row = extra
            self.amp[self.slice(axis, dump)] += np.where(where, row[0] * a + row[1] * b, 0)

    def polarizer(self, p, theta, lost, when=None):
        dump = self.label(p, lost)
        c, s = math.cos(math.radians(theta)), math.sin(math.radians(theta))
        self.apply2(p, [[c * c, c * s], [c * s, s * s]], (dump, (-s, c)), when)

    def plate(self, p, axis, delay):
        c, s, e = math.cos(math.radians(axis)), math.sin(math.radians(axis)), np.exp(1j * delay)
        self.apply2(p, [[c * c + s * s * e, c * s * (1 - e)], [c * s * (1 - e), s * s + c * c * e]])

    def set_linear(self, p, theta):
        axis = self.axis(p)
        total = np.sqrt(np.abs(self.amp[self.slice(axis, 0)]) ** 2 + np.abs(self.amp[self.slice(axis, 1)]) ** 2)
        self.amp[self.slice(axis, 0)] = total * math.cos(math.radians(theta))
        self.amp[self.slice(axis, 1)] = total * math.sin(math.radians(theta))

    def spdc(self, pump, signal, idler, phi):
        axis = self.axis(pump)
        pump_labels = self.labels[axis]
        a = np.moveaxis(self.amp, axis, -1)
        m = len(pump_labels)
        pair = np.zeros(a.shape[:-1] + (m, m), complex)
        for k in range(m):
            pair[..., k, k] = a[..., k] * (np.exp(1j * math.radians(phi)) if k == 1 else 1)
        carried = set(pump_labels[2:])
        for name in (signal, idler):
            self.dead.append(set(carried))
            self.labels.append(list(pump_labels))
            self.names.append(name)
        for lst in (self.names, self.labels, self.dead):
            del lst[axis]
        self.amp = pair

    def slits(self, p, source, names):
        axis = self.axis(p)
        targets = [self.label(p, n) for n in names]
        s = self.label(p, source)
        part = self.amp[self.slice(axis, s)].copy() / math.sqrt(len(names))
        self.amp[self.slice(axis, s)] = 0
        for t in targets:
            self.amp[self.slice(axis, t)] += part

    def probability(self, alive=(), is_=None):
        return float(np.sum(np.abs(self.amp) ** 2 * self.mask(alive, is_)))

    def coherence(self, p, slits, alive=(), is_=None):
        axis = self.axis(p)
        x = np.where(self.mask(alive, is_), self.amp, 0)
        x = np.moveaxis(x, axis, -1)[..., [self.labels[axis].index(s) for s in slits]].reshape(-1, len(slits))
        return x.T @ x.conj()


def malus_update(theta_in=45.0, theta_p=0.0):
    """(work, check): the texts folded in, and the physics alone."""
    total = check = 0.0
    for i, phi in enumerate([theta_p] + list(range(181))):
        s = State()
        s.add_property("pol", HV)
        s.set_linear("pol", theta_in)
        s.polarizer("pol", phi, "lost@P1")
        alive = s.probability(alive=("pol",))
        total += alive
        check += alive
        if i == 0:
            total += len(common.ket_text(s.amp, s.labels))
    return total, check


def delayed_choice_rebuild():
    s = State()
    steps = [
        ("pump", lambda: (s.add_property("pump", HV), s.set_linear("pump", 0.0))),
        ("pump", lambda: s.polarizer("pump", 0.0, "lost@BS")),
        ("pump", lambda: s.plate("pump", 0.0, math.pi)),
        *[("pump", lambda: None)] * 5,
        ("pump", lambda: s.plate("pump", 22.5, math.pi)),
        ("pump", lambda: s.plate("pump", 0.0, 0.0)),
        ("pump", lambda: (s.spdc("pump", "pol1", "pol2", 0.0), s.add_property("idler_path", ["D2"]))),
        ("pol1", lambda: None),
        ("pol1", lambda: (s.add_property("path", ["S"]), s.slits("path", "S", ["A", "B"]))),
        ("pol1", lambda: s.polarizer("pol1", 90.0, "lost@PA", {"is_": {"path": "A"}})),
        ("pol1", lambda: s.polarizer("pol1", 0.0, "lost@PB", {"is_": {"path": "B"}})),
        ("pol1", lambda: s.polarizer("pol1", 45.0, "lost@P1")),
        ("pol1", lambda: None),
        ("pol2", lambda: None),
        ("pol2", lambda: s.polarizer("pol2", 45.0, "lost@P2")),
        ("pol2", lambda: s.probability(alive=("pol2", "idler_path"))),
    ]
    total = check = 0.0
    for pol, apply in steps:
        apply()
        if pol in s.names:
            alive = s.probability(alive=(pol,))
            total += alive
            check += alive
        total += len(common.ket_text(s.amp, s.labels))
    for query in ({"alive": ("pol1",)}, {"alive": ("pol1", "pol2"), "is_": {"idler_path": "D2"}}):
        finish = common.finish_profile(s.coherence("path", ["A", "B"], **query), s.probability(**query))
        total += finish
        check += finish
    return total, check


CASES = [("malus_update", malus_update), ("delayed_choice_rebuild", delayed_choice_rebuild)]

if __name__ == "__main__":
    common.report("numpy", [(name, lambda fn=fn: fn()[0]) for name, fn in CASES],
                  checks={name: fn()[1] for name, fn in CASES})
