#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
"""How fast a score server's verification workers drain the queue.

Starts brindlemoss-scores on 127.0.0.1 with a fresh SQLite file and N workers, sends COUNT
games as the game sends them (the version query, the submission, then the replay bound to the
same p), all with the shipped demo replay and its true claim, and times from the first upload
until no entry is queued. Prints replays per second and per worker.

    bench/verify/queue_throughput.py BUILD_BIN [--workers 4] [--count 40] [--cores 10-13]
"""
import argparse
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

ALPHABET = "Q7WE3RT9YUP1ASD5FGH2JKL8ZXC4VBN6"
KEY = "M"


def encode(payload: str) -> str:
    payload += "0" * (-len(payload) % 5)
    bits = "".join(format(b, "08b") for b in payload.encode("latin-1"))
    return "".join(ALPHABET[int(bits[i:i + 5], 2)] for i in range(0, len(bits), 5))


def get(url: str) -> str:
    with urllib.request.urlopen(url, timeout=10) as reply:
        return reply.read().decode("latin-1")


def send(base: str, name: str, difficulty: int, score: int, level: int, replay: bytes) -> None:
    fields = get(base + "/cgi/version.pl?version&prg=Brindlemoss").split("|")
    p = fields[4]
    payload = f"type={difficulty}|name={name}|score={score}|key={KEY}|p={p}|add=Here|z="
    get(base + "/cgi/version.pl?hs&prg=Brindlemoss&inf=" + encode(payload))
    request = urllib.request.Request(f"{base}/cgi/replay.pl?prg=Brindlemoss&p={p}&level={level}", data=replay,
                                     headers={"Content-Type": "application/octet-stream"}, method="POST")
    urllib.request.urlopen(request, timeout=10).read()


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main() -> int:
    args = argparse.ArgumentParser()
    args.add_argument("bin")
    args.add_argument("--workers", type=int, default=4)
    args.add_argument("--count", type=int, default=40)
    args.add_argument("--cores", default="")
    o = args.parse_args()
    replay = open(os.path.join(o.bin, "data", "demo.rpl"), "rb").read()
    line = subprocess.run([os.path.join(o.bin, "brindlemoss-verify"), "--data", o.bin], input=replay,
                          capture_output=True).stdout.decode()
    claim = dict(re.findall(r"(\w+)=(\S+)", line))
    work = tempfile.mkdtemp(prefix="bm-queue-")
    port = free_port()
    command = [os.path.join(o.bin, "brindlemoss-scores"), "--listen", f"127.0.0.1:{port}", "--db",
               os.path.join(work, "scores.sqlite"), "--rate", "0", "--verify-workers", str(o.workers),
               "--log-level", "warning"]
    if os.geteuid() == 0:
        # The server will not run as root: it becomes nobody, who must reach the database folder.
        command += ["--user", "nobody"]
        os.chmod(work, 0o777)
    if o.cores:
        command = ["taskset", "-c", o.cores] + command
    server = subprocess.Popen(command, stderr=open(os.path.join(work, "server.log"), "w"))
    base = f"http://127.0.0.1:{port}"
    try:
        for _ in range(100):
            try:
                get(base + "/healthz")
                break
            except OSError:
                if server.poll() is not None:
                    print(open(os.path.join(work, "server.log")).read(), file=sys.stderr)
                    return 2
                time.sleep(0.05)
        start = time.monotonic()
        for n in range(o.count):
            send(base, f"Bench{n}", int(claim["difficulty"]), int(claim["score"]), int(claim["level"]), replay)
        sent = time.monotonic()
        while True:
            states = re.findall(r'"state":"(\w+)"', get(base + "/scores.json?limit=1000"))
            if "queued" not in states:
                break
            time.sleep(0.02)
        done = time.monotonic()
        verified = states.count("verified")
        print(f"{o.count} replays ({len(replay)} bytes, {claim['frames']} frames each), {o.workers} workers"
              f"{' on cores ' + o.cores if o.cores else ''}: sent in {sent - start:.2f} s, queue drained "
              f"{done - start:.2f} s after the first; {verified} verified; "
              f"{o.count / (done - start):.1f} replays/s, {o.count / (done - start) / o.workers:.1f} per worker")
        return 0 if verified == o.count else 1
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
