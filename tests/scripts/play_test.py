#!/usr/bin/env python3
"""scripts/play where there is no display: it must say so, play the tutorial and level 1 in a
virtual display with the already built binary, and leave real pictures and a report where it
says they are."""
import os
import struct
import subprocess
import sys
import tempfile

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    source, binary = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="wh-play-") as tmp:
        out = os.path.join(tmp, "shots")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        # Given relative, as the script's own default folder is: from the checkout it runs in.
        env.update(NO_BUILD="1", WORDHEAP_BIN=binary, PLAY_OUT=os.path.relpath(out, source), PLAY_LEVELS="0-1")
        proc = subprocess.run([os.path.join(source, "scripts", "play")], env=env, capture_output=True, text=True,
                              timeout=600)
        said = proc.stdout + proc.stderr
        check(proc.returncode == 0, f"exit code {proc.returncode}: {said[-1500:]}")
        check("no display" in said, "it does not say that there is no display")
        check(os.path.relpath(out, source) in said or out in said, "it does not say where the pictures are")
        check("ssh -X" in said or "DISPLAY=" in said, "it does not say how to play with a display")
        for name in ["menu", "level-000-play", "level-000-end", "level-001-play", "level-001-end"]:
            path = os.path.join(out, name + ".png")
            if not os.path.isfile(path):
                check(False, f"{name}.png was not written")
                continue
            size = png_size(path)
            check(size is not None and size[0] >= 270 and size[1] >= 480, f"{name}.png is {size}, not a game picture")
            # A drawn scene full of shapes compresses far less than a blank or one-colour frame.
            check(os.path.getsize(path) > 20000, f"{name}.png is only {os.path.getsize(path)} bytes")
        report = os.path.join(out, "report.txt")
        text = open(report).read() if os.path.isfile(report) else ""
        check("played 2 level(s)" in text, f"the report does not count two levels: {text[:300]}")
        rows = [l.split() for l in text.splitlines() if l.strip() and l.split()[0] in ("0", "1")]
        check([r[0] for r in rows] == ["0", "1"], f"the report's rows: {rows}")
        for r in rows:
            # level, word, won, taps, merges, played, frames, frame ms, mean ms
            check(len(r) >= 9 and r[2] in ("yes", "NO"), f"row {r}")
            if len(r) >= 9:
                check(float(r[7]) > 0.0 and float(r[8]) > 0.0, f"row {r} has no frame time")
    if failures:
        return 1
    print("play test: no display said, two levels played, pictures and report written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
