"""Prints the engine's benchmark times beside the peers' and the ratio ours / peer, and checks
that every peer computed the same physics as the engine.

usage: compare.py ENGINE_JSON PEER_JSONL...
ENGINE_JSON is engine_bench's --benchmark_out JSON (medians of repetitions; each benchmark
carries its physics as the counter "check"); each PEER_JSONL holds one {"peer", "name",
"seconds", "check"} record per line."""

import json
import sys

NAMES = {
    "BM_MalusUpdate": "malus_update",
    "BM_MalusUpdateIndexed": "malus_update_indexed",
    "BM_DelayedChoiceRebuild": "delayed_choice_rebuild",
    "BM_PolarizerChainWithKets/32": "polarizer_chain_32",
    "BM_PolarizerChainWithKets/200": "polarizer_chain_200",
    "BM_ScreenProfile/1": "screen_profile_1",
    "BM_ScreenProfile/10": "screen_profile_10",
}
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
PEER_ORDER = ["numpy", "numpy_vectorised", "qutip"]
TOLERANCE = 1e-9
# Engine variants that the peers compute once: the same physics, judged against the same peer.
SAME_PEER = {"malus_update_indexed": "malus_update"}


def engine_times(path):
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    times = {}
    for run in report["benchmarks"]:
        base = run.get("run_name", run["name"])
        if base in NAMES and run.get("aggregate_name", "median") == "median":
            seconds = run["real_time"] * UNITS[run["time_unit"]]
            times[NAMES[base]] = (seconds, run.get("x_budget"), run.get("check"))
    return times


def peer_records(paths):
    records = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("{"):  # libraries may print notices of their own
                    record = json.loads(line)
                    records[(record["peer"], record["name"])] = record
    return records


def agrees(a, b):
    return a is not None and b is not None and abs(a - b) <= TOLERANCE * max(1.0, abs(a))


def main():
    ours = engine_times(sys.argv[1])
    peers = peer_records(sys.argv[2:])
    found = {peer for peer, _ in peers}
    names = [p for p in PEER_ORDER if p in found] + sorted(found - set(PEER_ORDER))
    print(f"{'benchmark':<24}{'ours':>11}{'budget':>8}" + "".join(f"{p:>18}{'ours/' + p:>24}" for p in names))
    mismatches = []
    for name in NAMES.values():
        if name not in ours:
            continue
        seconds, budget, check = ours[name]
        budget_text = f"{budget:>8.3f}" if budget is not None else f"{'-':>8}"
        row = f"{name:<24}{seconds * 1e6:>9.2f}us{budget_text}"
        for peer in names:
            record = peers.get((peer, SAME_PEER.get(name, name)))
            if not record:
                row += f"{'-':>18}{'-':>24}"
                continue
            row += f"{record['seconds'] * 1e6:>16.2f}us{seconds / record['seconds']:>24.4f}"
            if not agrees(check, record.get("check")):
                mismatches.append(f"{name}: engine {check} vs {peer} {record.get('check')}")
        print(row)
    if mismatches:
        print("PHYSICS MISMATCH:\n  " + "\n  ".join(mismatches))
        sys.exit(1)
    print(f"physics: every peer agrees with the engine to {TOLERANCE:g}")


if __name__ == "__main__":
    main()
