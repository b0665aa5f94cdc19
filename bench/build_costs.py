#!/usr/bin/env python3
"""What each target of a build cost: the wall time of its compile and link steps from .ninja_log
(the last run of each step), summed per target, largest first. The steps ran in parallel, so the sum
over targets is the build's CPU time, not its length; both are printed.

    bench/build_costs.py [build-folder]
"""
import collections
import os
import re
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build"
last = {}  # the last run of each step, by its command; a step of several outputs counts once
with open(os.path.join(build, ".ninja_log")) as log:
    for line in log:
        if line.startswith("#"):
            continue
        start, end, _mtime, output, command = line.rstrip("\n").split("\t")
        last.pop(command, None)
        last[command] = (output, int(start), int(end))

costs = collections.defaultdict(lambda: collections.Counter())
for output, start, end in last.values():
    seconds = (end - start) / 1000
    match = re.search(r"CMakeFiles/([^/]+)\.dir/(.*)", output)
    if match:
        target, rest = match.groups()
        kind = "pch" if "cmake_pch" in rest else "unity" if rest.startswith("Unity/") else "moc/rcc" if "_autogen" in rest else "compile"
    else:
        name = os.path.basename(output)
        if name.endswith("timestamp") or name == "mocs_compilation.cpp":
            target, kind = os.path.basename(os.path.dirname(output)).replace("_autogen", ""), "moc/rcc"
        else:
            target, kind = re.sub(r"^lib|\.a$|\.so$", "", name), "link"
    costs[target][kind] += seconds

rows = sorted(costs.items(), key=lambda item: -sum(item[1].values()))
kinds = ["unity", "compile", "pch", "moc/rcc", "link"]
print("| target | total s | " + " | ".join(kinds) + " |")
print("|---|---:|" + "---:|" * len(kinds))
for target, kind in rows:
    print(f"| {target} | {sum(kind.values()):.1f} | " + " | ".join(f"{kind[k]:.1f}" for k in kinds) + " |")
spans = [(start, end) for _, start, end in last.values()]
print(f"\nsteps: {len(spans)}, CPU {sum(e - s for s, e in spans) / 1000:.0f} s, "
      f"wall {(max(e for _, e in spans) - min(s for s, _ in spans)) / 1000:.0f} s")
