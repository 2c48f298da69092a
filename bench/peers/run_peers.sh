#!/bin/sh
# Runs the engine benchmarks and their peers side by side and prints the ratios ours / peer:
# NumPy with a Python object per evaluation, NumPy as array expressions over every angle or
# point (vectorised), and QuTiP. Every peer's physics is checked against the engine's. Builds
# nothing: build engine_bench first (cmake --build --preset dev --target engine_bench).
#
# usage: bench/peers/run_peers.sh [path/to/engine_bench]
# PYTHON selects the interpreter that has numpy and qutip (default: Debian's /usr/bin/python3).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../../build/dev/bench/engine_bench}
python=${PYTHON:-/usr/bin/python3}

if [ ! -x "$bench" ]; then
    echo "run_peers: no engine_bench at $bench (build it first)" >&2
    exit 1
fi
if ! "$python" -c 'import numpy, qutip' 2>/dev/null; then
    echo "run_peers: $python lacks numpy or qutip (Debian: python3-numpy python3-qutip)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --benchmark_filter='BM_MalusUpdate|BM_MalusUpdateIndexed|BM_DelayedChoiceRebuild|BM_PolarizerChainWithKets/(32|200)$|BM_ScreenProfile/(1|10)$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/engine.json" --benchmark_out_format=json >/dev/null
"$python" "$here/peer_numpy.py" >"$work/numpy.jsonl"
"$python" "$here/peer_numpy_vectorised.py" >"$work/numpy_vectorised.jsonl"
"$python" "$here/peer_qutip.py" 2>/dev/null >"$work/qutip.jsonl"
"$python" "$here/compare.py" "$work/engine.json" "$work/numpy.jsonl" "$work/numpy_vectorised.jsonl" \
    "$work/qutip.jsonl"
