"""Prints the engine's benchmark times beside the peers' and the ratio ours / peer.

usage: compare.py ENGINE_JSON PEER_JSONL...
ENGINE_JSON is engine_bench's --benchmark_format=json output (medians of repetitions);
each PEER_JSONL holds one {"peer", "name", "seconds"} record per line."""

import json
import sys

NAMES = {"BM_MalusUpdate": "malus_update", "BM_DelayedChoiceRebuild": "delayed_choice_rebuild"}
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def engine_times(path):
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    times = {}
    for run in report["benchmarks"]:
        base = run.get("run_name", run["name"])
        if base in NAMES and run.get("aggregate_name", "median") == "median":
            times[NAMES[base]] = (run["real_time"] * UNITS[run["time_unit"]], run.get("x_budget"))
    return times


def peer_times(paths):
    times = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("{"):  # libraries may print notices of their own
                    record = json.loads(line)
                    times[(record["peer"], record["name"])] = record["seconds"]
    return times


def main():
    ours = engine_times(sys.argv[1])
    peers = peer_times(sys.argv[2:])
    peer_names = sorted({peer for peer, _ in peers})
    header = f"{'benchmark':<24}{'ours':>12}{'budget':>8}" + "".join(f"{p:>12}{'ours/' + p:>14}" for p in peer_names)
    print(header)
    for name, (seconds, budget) in ours.items():
        row = f"{name:<24}{seconds * 1e6:>10.1f}us{budget if budget is not None else float('nan'):>8.3f}"
        for peer in peer_names:
            theirs = peers.get((peer, name))
            row += f"{theirs * 1e6:>10.0f}us{seconds / theirs:>14.5f}" if theirs else f"{'-':>12}{'-':>14}"
        print(row)


if __name__ == "__main__":
    main()
