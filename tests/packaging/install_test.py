#!/usr/bin/env python3
"""Installs the build into a scratch prefix, checks what lands where, and starts the installed
game headless: it must read the level records installed beside it (the tutorial's word is
changed there, so the source tree's copy would show), and keep doing so once the whole prefix
is moved elsewhere."""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

APP_ID = "org.wordheap.Wordheap"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
# Q U I Z: kinds are the letter's place in the alphabet.
WORD, KINDS = "QUIZ", [17, 21, 9, 26]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def run_installed(binary, data_dir):
    requests = [
        {"cmd": "scene"},
        {"cmd": "load", "scene": "Game"},
        {"cmd": "step", "frames": 30},
        {"cmd": "get", "component": "GameManager", "field": "levelNo"},
        {"cmd": "get", "component": "GameManager", "field": "numberOfLetterLeft"},
        {"cmd": "get", "component": "GameManager", "field": "levelMapping"},
        {"cmd": "quit"},
    ]
    # Started from an unrelated folder: the binary must not lean on the working directory.
    proc = subprocess.run([binary, "--automation", "--headless", "--data-dir", data_dir],
                          input="".join(json.dumps(r) + "\n" for r in requests), capture_output=True,
                          text=True, timeout=120, cwd="/")
    answers = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
    return proc, answers


def check_run(binary, data_dir, where):
    proc, answers = run_installed(binary, data_dir)
    check(proc.returncode == 0, f"{where}: exit code {proc.returncode}; stderr: {proc.stderr[-500:]}")
    check(len(answers) == 7 and all(a.get("ok") for a in answers), f"{where}: answers {answers}")
    if len(answers) < 6:
        return
    check(answers[0].get("name") == "MainMenu", f"{where}: first scene {answers[0]}")
    check(answers[1].get("name") == "Game", f"{where}: load answered {answers[1]}")
    check(answers[3].get("value") == 0, f"{where}: level {answers[3]}")
    check(answers[4].get("value") == len(WORD), f"{where}: letters left {answers[4]} for {WORD}")
    kinds = sorted(s["kind"] for s in answers[5].get("value", []) if isinstance(s, dict))
    check(kinds == sorted(KINDS), f"{where}: the word's letters are kinds {kinds}, not those of {WORD}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build-dir", required=True)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="wh-install-") as tmp:
        prefix = os.path.join(tmp, "prefix")
        inst = subprocess.run(["cmake", "--install", args.build_dir, "--prefix", prefix],
                              capture_output=True, text=True)
        check(inst.returncode == 0, f"cmake --install failed: {inst.stderr}")
        share = os.path.join(prefix, "share")
        binary = os.path.join(prefix, "bin", "wordheap")
        check(os.access(binary, os.X_OK), "bin/wordheap is not an executable")
        for name in ["levels.json", "dailyrewards.json", "wheel.json", "links.json"]:
            check(os.path.isfile(os.path.join(share, "wordheap", name)), f"share/wordheap/{name} missing")
        desktop = os.path.join(share, "applications", APP_ID + ".desktop")
        metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
        check(os.path.isfile(desktop), "the .desktop file is missing")
        check(os.path.isfile(metainfo), "the metainfo file is missing")
        for n in ICON_SIZES:
            icon = os.path.join(share, "icons", "hicolor", f"{n}x{n}", "apps", APP_ID + ".png")
            check(os.path.isfile(icon) and png_size(icon) == (n, n), f"icon {n}x{n}: {icon}")
        svg = os.path.join(share, "icons", "hicolor", "scalable", "apps", APP_ID + ".svg")
        try:
            root = ET.parse(svg).getroot()
            check(root.tag == "{http://www.w3.org/2000/svg}svg" and root.get("viewBox") == "0 0 512 512",
                  f"the scalable icon's root is {root.tag} {root.attrib}")
            shapes = [e.tag.split("}")[1] for e in root.iter()]
            check(shapes.count("rect") >= 5 and "polyline" in shapes, f"the scalable icon draws only {shapes}")
        except (OSError, ET.ParseError) as e:
            check(False, f"the scalable icon: {e}")
        if os.path.isfile(desktop):
            with open(desktop) as f:
                entry = f.read()
            check(f"Icon={APP_ID}\n" in entry and "Exec=wordheap" in entry, "the .desktop file names another icon or binary")
            if shutil.which("desktop-file-validate"):
                v = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
                check(v.returncode == 0 and not v.stdout.strip(), f"desktop-file-validate: {v.stdout}{v.stderr}")
        if os.path.isfile(metainfo) and shutil.which("appstreamcli"):
            v = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo], capture_output=True, text=True)
            check(v.returncode == 0, f"appstreamcli validate: {v.stdout}{v.stderr}")

        levels = os.path.join(share, "wordheap", "levels.json")
        if os.path.isfile(levels):
            with open(levels) as f:
                records = json.load(f)
            records["levels"][0]["word"] = WORD
            with open(levels, "w") as f:
                json.dump(records, f)
        if os.access(binary, os.X_OK):
            check_run(binary, os.path.join(tmp, "progress1"), "installed")
            moved = os.path.join(tmp, "elsewhere", "opt")
            os.makedirs(os.path.dirname(moved))
            os.rename(prefix, moved)
            check_run(os.path.join(moved, "bin", "wordheap"), os.path.join(tmp, "progress2"), "moved prefix")
    if failures:
        print(f"install test: {len(failures)} problem(s)", file=sys.stderr)
        return 1
    print("install test: installed, validated, started from two prefixes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
