#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times quarvel against split, cat, sha256sum and openssl (and itself with "delete originals"
and without the list's check) in an even number of paired rounds, each tool first in half of
them, and prints one table of medians and ranges with the machine, the date and the load.
Called by bench/run, which builds the program; see there for the settings."""

import os
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1 << 20
FLOPPY = 1457664
PART = 100 * MIB


def env_list(name, default):
    return os.environ.get(name, default).split()


QUARVEL, TOP = sys.argv[1], sys.argv[2]
def even(n):
    """Each tool goes first in as many rounds as the other: a first run is often the slower one."""
    return n + n % 2


SIZES = env_list("SIZES", "100M 1G 4G")
ROUNDS = even(int(os.environ.get("ROUNDS", "6")))
BIG_ROUNDS = even(int(os.environ.get("BIG_ROUNDS", "4")))
VERBOSE = bool(os.environ.get("VERBOSE"))
CASES = env_list("CASES", "small many sizes checksums streams delete mounted")
PLACES = env_list("PLACES", "disk tmpfs")
TMPFS_SIZES = env_list("TMPFS_SIZES", "100M 1G")
MANY_COUNT, MANY_PART = (int(n) for n in os.environ.get("MANY", "100000:1024").split(":"))
DEVNULL = subprocess.DEVNULL


def log(*args):
    print(*args, file=sys.stderr, flush=True)


def parse_size(text):
    units = {"K": 1 << 10, "M": 1 << 20, "G": 1 << 30}
    return int(text[:-1]) * units[text[-1]] if text[-1] in units else int(text)


# The rows with the page cache emptied before every run are measured only when asked for
# (COLD=1): emptying it takes the cache of every program on the machine, not only ours.
COLD = bool(os.environ.get("COLD"))


def can_drop_caches():
    try:
        os.sync()
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("3\n")
        return True
    except OSError:
        return False


DROP = COLD and can_drop_caches()


def settle(cold):
    """Before every timed run: nothing dirty left of the last one, and for a cold run nothing
    of the input in the page cache."""
    os.sync()
    if cold:
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("3\n")


MEMORY = tempfile.NamedTemporaryFile(prefix="quarvel-bench-rss-")


def load_now():
    return float(open("/proc/loadavg").read().split()[0])


LOADS = []


def timed(args, cold=False, cwd=None, stdout=DEVNULL, settled=True):
    """Runs one command; its wall time in seconds and its peak resident memory in KiB. The
    memory comes from /usr/bin/time, a small process to fork from: a child forked from this
    interpreter would count the interpreter's pages as its own. The load average before each
    run goes into LOADS, for the row that is being measured. A run that is not to be settled
    follows the last one right away (a sync of what it wrote)."""
    if settled:
        settle(cold)
    LOADS.append(load_now())
    start = time.perf_counter()
    status = subprocess.call(["/usr/bin/time", "-f", "%M", "-o", MEMORY.name] + args, cwd=cwd,
                             stdin=DEVNULL, stdout=stdout, stderr=DEVNULL)
    seconds = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"failed ({status}): {' '.join(map(str, args))}")
    kib = int(open(MEMORY.name).read().split()[-1])
    if VERBOSE:
        log(f"  {seconds:8.4f} s {kib:7d} KiB  {' '.join(map(str, args))[:110]}")
    return seconds, kib


def paired(rnd, ours, theirs):
    """Both sides of a round, the first one alternating from round to round, so that neither
    always meets the other's write-back or a colder cache."""
    LOADS.clear()
    if rnd % 2 == 0:
        o = ours()
        return o, theirs()
    t = theirs()
    return ours(), t


def random_file(path, size):
    with open("/dev/urandom", "rb") as src, open(path, "wb") as out:
        left = size
        while left:
            chunk = src.read(min(left, 64 * MIB))
            out.write(chunk)
            left -= len(chunk)


def part_names(stem, count, digits=3):
    return [f"{stem}.{k:0{digits}d}" for k in range(1, count + 1)]


def split_digits(count):
    """split numbers its parts with a fixed width: wide enough for the last one."""
    return max(3, len(str(count)))


def same_bytes(a, b):
    return subprocess.call(["cmp", "-s", a, b]) == 0


def cat_and_sync(names, cwd, joined, cold=False):
    """The peer of our join, which puts the joined file on the disk before it takes its name:
    cat, and cat followed by a sync of the file it wrote."""
    with open(os.path.join(cwd, joined), "wb") as out:
        c = timed(["cat"] + names, cold, cwd=cwd, stdout=out)
    s = timed(["sync", joined], cwd=cwd, settled=False)
    return c, (c[0] + s[0], max(c[1], s[1]))


def clear(folder):
    for name in os.listdir(folder):
        os.unlink(os.path.join(folder, name))


def seconds(s, short):
    return f"{s * 1000:.1f} ms" if short else f"{s:.3f} s"


def spread(values, fmt):
    """The median and, in brackets, the smallest and the largest."""
    return f"{fmt(statistics.median(values))} ({fmt(min(values))}–{fmt(max(values))})"


class Row:
    """One line of the table: paired timings of ours and theirs, round by round, and the load
    average seen before the runs of its rounds."""

    def __init__(self, case, ours, theirs):
        self.case, self.ours_name, self.theirs_name = case, ours, theirs
        self.ours, self.theirs, self.mem_ours, self.mem_theirs = [], [], [], []
        self.loads = []

    def add(self, ours, theirs):
        self.ours.append(ours[0])
        self.theirs.append(theirs[0])
        self.mem_ours.append(ours[1])
        self.mem_theirs.append(theirs[1])
        self.loads.extend(LOADS)

    def line(self):
        ratios = [o / t for o, t in zip(self.ours, self.theirs)]
        short = max(self.ours + self.theirs) < 0.1
        time_of = lambda s: seconds(s, short)
        return (f"| {self.case} | {self.ours_name} / {self.theirs_name} | "
                f"{spread(self.ours, time_of)} | {spread(self.theirs, time_of)} | "
                f"**{spread(ratios, lambda r: f'{r:.2f}')}** | "
                f"{max(self.mem_ours) / 1024:.1f} / {max(self.mem_theirs) / 1024:.1f} MiB | "
                f"{len(ratios)} | {min(self.loads):.1f}–{max(self.loads):.1f} |")


ROWS = []


def supports(option):
    """Whether the program knows a command-line option: the benchmark also measures builds
    from before it."""
    out = subprocess.run([QUARVEL, "--help"], capture_output=True, text=True).stdout
    return option in out


SYNC = supports("--sync")
# The durable join: with --sync where the program has it; before, every join was.
DURABLE_JOIN = ["--sync"] if SYNC else []
DURABLE_NAME = "join --sync" if SYNC else "join"


def divide_join_case(work, label, size, part, cold, rounds):
    """Each tool divides the source and joins its own parts right after; the rounds alternate
    which tool goes first. The divide is also set against a cp of the file (the same bytes
    written once), the join against cat and, made durable, against cat followed by a sync of
    the joined file."""
    src = os.path.join(work, "src", "data.bin")
    ours_dir, theirs_dir = os.path.join(work, "ours"), os.path.join(work, "theirs")
    count = (size + part - 1) // part
    heat = "caches dropped" if cold else "cached"
    divide = Row(f"{label}, {count} parts of {part:,} bytes, {heat}", "divide", "split")
    copy = Row(divide.case, "divide", "cp of the file")
    join = Row(divide.case, "join", "cat")
    durable = Row(divide.case, DURABLE_NAME, "cat + sync of the joined file")
    log(f"{divide.case}: {rounds} rounds")
    for rnd in range(rounds):
        def ours():
            d = timed([QUARVEL, "/c", f"/s{part}", src], cold)
            for name in part_names("data.bin", count):
                os.rename(os.path.join(work, "src", name), os.path.join(ours_dir, name))
            last = os.path.join(ours_dir, f"data.bin.{count:03d}")
            j = timed([QUARVEL, "/c", "/j", last], cold)
            if rnd == 0 and not same_bytes(src, os.path.join(ours_dir, "data.bin")):
                raise SystemExit("our join differs from the source")
            os.unlink(os.path.join(ours_dir, "data.bin"))
            s = timed([QUARVEL, "/c", "/j"] + DURABLE_JOIN + [last], cold) if SYNC else j
            clear(ours_dir)
            return d, j, s

        def theirs():
            digits = split_digits(count)
            d = timed(["split", "-b", str(part), "-a", str(digits), "--numeric-suffixes=1", src,
                       "data.bin."], cold, cwd=theirs_dir)
            j = cat_and_sync(part_names("data.bin", count, digits), theirs_dir, "data.bin", cold)
            clear(theirs_dir)
            c = timed(["cp", src, os.path.join(theirs_dir, "copy.bin")], cold)
            clear(theirs_dir)
            return d, j, c

        (od, oj, os_), (td, (tj, tjs), tc) = paired(rnd, ours, theirs)
        divide.add(od, td)
        copy.add(od, tc)
        join.add(oj, tj)
        durable.add(os_, tjs)
    ROWS.extend([divide, copy, join, durable])


def free_bytes(path):
    st = os.statvfs(path)
    return st.f_bavail * st.f_frsize


def checksums_case(work, label, size, part, rounds, space=None):
    """The divide with its SHA-256 list (--checksums), and the join of its parts checked against
    that list, each against `openssl dgst -sha256` over the same bytes (one hash, the least a
    list takes), and the divide against split followed by sha256sum of the parts (the same parts
    and a list of them, ours with the whole file's line too). With space (a list), the new space
    each of our runs took in the first round goes into it, measured with statvfs after a sync:
    on a file system that shares blocks it should be none for the data."""
    src = os.path.join(work, "src", "data.bin")
    ours_dir, theirs_dir = os.path.join(work, "ours"), os.path.join(work, "theirs")
    count = (size + part - 1) // part
    names = part_names("data.bin", count)
    digits = split_digits(count)
    theirs_names = part_names("data.bin", count, digits)
    case = f"{label}, {count} parts of {part:,} bytes, cached"
    divide = Row(case, "divide --checksums", "openssl dgst -sha256")
    join = Row(case, "join checked by the list", "openssl dgst -sha256 of the parts")
    unchecked = Row(case, "join checked by the list", "join --no-check")
    peer = Row(case, "divide --checksums", "split + sha256sum")
    log(f"{case}, checksum list: {rounds} rounds")
    for rnd in range(rounds):
        def ours():
            # A file system frees the blocks of files deleted a moment ago in the background
            # (XFS): a sync first, so that the measure sees only what the run takes.
            os.sync()
            before = free_bytes(work) if space is not None and rnd == 0 else 0
            d = timed([QUARVEL, "/c", "--checksums", f"/s{part}", src])
            if before:
                os.sync()
                middle = free_bytes(work)
            # The same parts the join reads, as cold or as warm as they are for it: openssl
            # goes first in half of the rounds.
            parts = [os.path.join(work, "src", name) for name in names]
            first = timed(["openssl", "dgst", "-sha256"] + parts) if rnd % 2 == 0 else None
            j = timed([QUARVEL, "/c", "/j", f"--dest={ours_dir}",
                       os.path.join(work, "src", names[0])])
            o = first or timed(["openssl", "dgst", "-sha256"] + parts)
            if before:
                os.sync()
                after = free_bytes(work)
                space.append(f"{case}: new space taken by the divide --checksums "
                             f"{(before - middle) / MIB:.1f} MiB, by the checked join "
                             f"{(middle - after) / MIB:.1f} MiB (the data: {size / MIB:.0f} MiB)")
            if rnd == 0 and (subprocess.call(["sha256sum", "-c", "--quiet", "data.bin.sha256"],
                                             cwd=os.path.dirname(src)) != 0
                             or not same_bytes(src, os.path.join(ours_dir, "data.bin"))):
                raise SystemExit("our checksum list does not check, or the join differs")
            clear(ours_dir)
            u = timed([QUARVEL, "/c", "/j", "--no-check", f"--dest={ours_dir}",
                       os.path.join(work, "src", names[0])])
            for name in names + ["data.bin.sha256"]:
                os.unlink(os.path.join(work, "src", name))
            clear(ours_dir)
            return d, j, u, o

        def theirs():
            o = timed(["openssl", "dgst", "-sha256", src])
            s = timed(["split", "-b", str(part), "-a", str(digits), "--numeric-suffixes=1", src,
                       "data.bin."], cwd=theirs_dir)
            with open(os.path.join(theirs_dir, "data.bin.sha256"), "wb") as out:
                h = timed(["sha256sum"] + theirs_names, cwd=theirs_dir, stdout=out)
            clear(theirs_dir)
            return o, (s[0] + h[0], max(s[1], h[1]))

        (od, oj, ou, op), (to, tp) = paired(rnd, ours, theirs)
        divide.add(od, to)
        join.add(oj, op)
        unchecked.add(oj, ou)
        peer.add(od, tp)
    ROWS.extend([divide, join, unchecked, peer])


def stream_case(work, label, size, part, rounds):
    """What arrives on a pipe: our divide of standard input against `split -b SIZE -` reading the
    same pipe, our join onto standard output against `cat` of the parts into the same reader,
    and our divide with --checksums against `openssl dgst -sha256` of the same pipe; the join
    checked by the list (each part hashed before its bytes go out) against `openssl` too. The
    writer is `cat` of the cached source, the reader `cat` into /dev/null."""
    src = os.path.join(work, "src", "data.bin")
    ours_dir, theirs_dir = os.path.join(work, "ours"), os.path.join(work, "theirs")
    count = (size + part - 1) // part
    case = f"{label} on a pipe, {count} parts of {part:,} bytes, cached"
    divide = Row(case, "divide -", "split -")
    join = Row(case, "join --stdout", "cat parts")
    sums = Row(case, "divide --checksums -", "openssl dgst -sha256")
    checked = Row(case, "join --stdout checked by the list", "openssl dgst -sha256")
    log(f"{case}, streams: {rounds} rounds")
    pipe_in = f"cat '{src}' | "
    reader = " | cat >/dev/null"
    for rnd in range(rounds):
        def ours():
            d = timed(["sh", "-c", pipe_in + f"'{QUARVEL}' -c --bytes={part} --name=data.bin -"],
                      cwd=ours_dir)
            j = timed(["sh", "-c", f"'{QUARVEL}' -c -j data.bin.001 --stdout" + reader],
                      cwd=ours_dir)
            if rnd == 0 and subprocess.call(
                    ["sh", "-c", f"'{QUARVEL}' -c -j data.bin.001 --stdout | cmp - '{src}'"],
                    cwd=ours_dir, stderr=DEVNULL) != 0:
                raise SystemExit("our join onto standard output differs from the stream")
            clear(ours_dir)
            c = timed(["sh", "-c", pipe_in + f"'{QUARVEL}' -c --bytes={part} --name=data.bin "
                       "--checksums -"], cwd=ours_dir)
            k = timed(["sh", "-c", f"'{QUARVEL}' -c -j data.bin.001 --stdout" + reader],
                      cwd=ours_dir)
            clear(ours_dir)
            return d, j, c, k

        def theirs():
            digits = split_digits(count)
            d = timed(["sh", "-c", pipe_in + f"split -b {part} -a {digits} --numeric-suffixes=1 "
                       "- data.bin."], cwd=theirs_dir)
            j = timed(["sh", "-c", "cat " + " ".join(part_names("data.bin", count, digits)) +
                       reader], cwd=theirs_dir)
            clear(theirs_dir)
            o = timed(["sh", "-c", pipe_in + "openssl dgst -sha256"])
            return d, j, o

        (od, oj, oc, ok), (td, tj, to) = paired(rnd, ours, theirs)
        divide.add(od, td)
        join.add(oj, tj)
        sums.add(oc, to)
        checked.add(ok, to)
    ROWS.extend([divide, join, sums, checked])


def delete_case(work, label, size, part, rounds):
    """The divide with "delete originals" against the same divide without, and against split
    followed by a sync of its parts and the removal of the source: the flush that makes the
    parts durable before the source goes costs what the disk takes to write them."""
    src = os.path.join(work, "src", "data.bin")
    copy = os.path.join(work, "copy", "data.bin")
    theirs_dir = os.path.join(work, "theirs")
    count = (size + part - 1) // part
    case = f"{label}, {count} parts of {part:,} bytes, cached"
    without = Row(case, "divide --delete", "divide")
    durable = Row(case, "divide --delete", "split + sync of its parts + rm of the source")
    log(f"{case}, delete originals: {rounds} rounds")
    names = " ".join(part_names("data.bin", count, split_digits(count)))
    for rnd in range(rounds):
        def ours(delete):
            shutil.copyfile(src, copy)
            result = timed([QUARVEL, "/c", f"/s{part}"] + (["--delete"] if delete else []) +
                           [copy])
            if os.path.exists(copy) == delete:
                raise SystemExit("the delete did not do what was asked")
            clear(os.path.dirname(copy))
            return result

        def theirs():
            shutil.copyfile(src, copy)
            result = timed(["sh", "-c", f"split -b {part} -a {split_digits(count)} "
                            f"--numeric-suffixes=1 '{copy}' data.bin. && sync {names} && "
                            f"rm '{copy}'"], cwd=theirs_dir)
            clear(theirs_dir)
            return result

        with_delete, plain = paired(rnd, lambda: ours(True), lambda: ours(False))
        synced = theirs()
        without.add(with_delete, plain)
        durable.add(with_delete, synced)
    ROWS.extend([without, durable])


def many_parts_case(work, label, rounds, count, part):
    """Thousands of small parts: what grows with the part count, not with the bytes."""
    src = os.path.join(work, "src", "many.bin")
    random_file(src, count * part)
    ours_dir, theirs_dir = os.path.join(work, "ours"), os.path.join(work, "theirs")
    divide = Row(f"{label}{count:,} parts of {part:,} bytes, cached", "divide", "split")
    join = Row(divide.case, "join", "cat")
    durable = Row(divide.case, DURABLE_NAME, "cat + sync of the joined file")
    log(f"{divide.case}: {rounds} rounds")
    names = part_names("many.bin", count)
    digits = split_digits(count)
    for rnd in range(rounds):
        def ours():
            d = timed([QUARVEL, "/c", f"/s{part}", src])
            for name in names:
                os.rename(os.path.join(work, "src", name), os.path.join(ours_dir, name))
            j = timed([QUARVEL, "/c", "/j", os.path.join(ours_dir, names[-1])])
            if rnd == 0 and not same_bytes(src, os.path.join(ours_dir, "many.bin")):
                raise SystemExit("our join of many parts differs from the source")
            os.unlink(os.path.join(ours_dir, "many.bin"))
            s = (timed([QUARVEL, "/c", "/j"] + DURABLE_JOIN + [os.path.join(ours_dir, names[-1])])
                 if SYNC else j)
            clear(ours_dir)
            return d, j, s

        def theirs():
            d = timed(["split", "-b", str(part), "-a", str(digits), "--numeric-suffixes=1", src,
                       "many.bin."], cwd=theirs_dir)
            for k in range(1, count + 1):
                os.rename(os.path.join(theirs_dir, f"many.bin.{k:0{digits}d}"),
                          os.path.join(theirs_dir, names[k - 1]))
            j = cat_and_sync(names, theirs_dir, "many.bin")
            clear(theirs_dir)
            return d, j

        (od, oj, os_), (td, (tj, tjs)) = paired(rnd, ours, theirs)
        divide.add(od, td)
        join.add(oj, tj)
        durable.add(os_, tjs)
    os.unlink(src)
    ROWS.extend([divide, join, durable])


def small_file_case(work, rounds):
    """Start-up and memory: a file of a few kilobytes in five parts; and the same with the
    checksum list, which loads the SHA-256 library."""
    src = os.path.join(work, "src", "small.bin")
    random_file(src, 5000)
    out_dir = os.path.join(work, "theirs")
    case = "5,000 bytes, 5 parts of 1,000 bytes (start-up and memory)"
    row = Row(case, "divide", "split")
    sums = Row(case, "divide --checksums", "divide")
    log(f"{row.case}: {rounds} rounds")
    for rnd in range(rounds):
        def ours(checksums=False):
            r = timed([QUARVEL, "/c", "/s1000"] + (["--checksums"] if checksums else []) + [src])
            for name in part_names("small.bin", 5) + (["small.bin.sha256"] if checksums else []):
                os.unlink(os.path.join(work, "src", name))
            return r

        def theirs():
            r = timed(["split", "-b", "1000", "-a", "3", "--numeric-suffixes=1", src,
                       "small.bin."], cwd=out_dir)
            clear(out_dir)
            return r

        row.add(*paired(rnd, ours, theirs))
        sums.add(*paired(rnd, lambda: ours(True), ours))
    os.unlink(src)
    ROWS.extend([row, sums])


def mounted_case(kind, size, rounds, options=""):
    """A loop-mounted XFS or btrfs image, where the file system can share blocks, or an ext4 one
    mounted with the options given."""
    mkfs = shutil.which(f"mkfs.{kind}")
    label = f"{kind} {options}".strip()
    if not mkfs or os.geteuid() != 0:
        log(f"{kind}: skipped (no mkfs.{kind}, or not root)")
        return f"{kind}: skipped, no mkfs.{kind} or not root"
    base = tempfile.mkdtemp(prefix=f"{kind}-", dir=os.path.join(TOP, "build"))
    image, mount = os.path.join(base, "image"), os.path.join(base, "mnt")
    os.mkdir(mount)
    mounted = False
    try:
        with open(image, "wb") as f:
            f.truncate(4 * size + 512 * MIB)
        subprocess.run([mkfs, "-q"] + (["-F"] if kind == "ext4" else []) + [image],
                       check=True, stdout=DEVNULL, stderr=DEVNULL)
        if subprocess.call(["mount", "-o", ",".join(["loop"] + ([options] if options else [])),
                            image, mount], stdout=DEVNULL, stderr=DEVNULL) != 0:
            log(f"{kind}: skipped, the image cannot be mounted here")
            return f"{kind}: skipped, a loop-mounted image cannot be mounted here"
        mounted = True
        for sub in ("src", "ours", "theirs"):
            os.mkdir(os.path.join(mount, sub))
        random_file(os.path.join(mount, "src", "data.bin"), size)
        for part in (PART, FLOPPY):
            divide_join_case(mount, f"{label}, {size >> 30} GiB", size, part, False, rounds)
        if kind != "ext4" and "checksums" in CASES:
            space = []
            for part in (PART, FLOPPY):
                checksums_case(mount, f"{label}, {size >> 30} GiB", size, part, rounds, space)
            return "\n".join(space)
        return None
    finally:
        if mounted:
            subprocess.call(["umount", mount])
        shutil.rmtree(base, ignore_errors=True)


def first_line(args):
    try:
        return subprocess.run(args, capture_output=True, text=True).stdout.splitlines()[0]
    except (OSError, IndexError):
        return "?"


def machine(work_fs):
    """What the figures were measured on: processor, memory, system and the peers' versions."""
    info = open("/proc/cpuinfo").read()
    model = next((line.split(":", 1)[1].strip() for line in info.splitlines()
                  if line.startswith("model name")), "?")
    sha = "with" if " sha_ni" in info else "without"
    memory = next(int(line.split()[1]) for line in open("/proc/meminfo")
                  if line.startswith("MemTotal"))
    return (f"{os.cpu_count()} cores ({model}, {sha} SHA instructions), "
            f"{memory / (1 << 20):.0f} GiB, Linux {os.uname().release}, {work_fs} under build/; "
            f"{first_line(['split', '--version'])}, "
            f"{' '.join(first_line(['openssl', 'version']).split()[:2])}")


def openssl_speeds():
    """What `openssl dgst -sha256` reads and hashes of a cached file per second, against the raw
    speed of its SHA-256 (`openssl speed`, blocks of 256 KiB): dgst runs at a part of that, so a
    run "at openssl's speed" is at that part of what the processor hashes."""
    try:
        out = subprocess.run(["openssl", "speed", "-evp", "sha256", "-bytes", "262144",
                              "-seconds", "2"], capture_output=True, text=True).stdout
        raw = float(out.strip().splitlines()[-1].split()[-1].rstrip("k")) * 1000
    except (OSError, ValueError, IndexError):
        return "openssl speed: not measured"
    with tempfile.NamedTemporaryFile(dir=os.path.join(TOP, "build")) as f:
        random_file(f.name, 256 * MIB)
        subprocess.call(["openssl", "dgst", "-sha256", f.name], stdout=DEVNULL)
        best = min(timed(["openssl", "dgst", "-sha256", f.name])[0] for _ in range(3))
    dgst = 256 * MIB / best
    return (f"openssl dgst -sha256 of a cached file: {dgst / 1e6:.0f} MB/s, "
            f"{dgst / raw:.2f} of the raw SHA-256 speed of openssl speed ({raw / 1e6:.0f} MB/s)")


def tmpfs_folder():
    """A folder on tmpfs for the rows measured there, or None."""
    if not os.path.isdir("/dev/shm"):
        return None
    if first_line(["findmnt", "-n", "-o", "FSTYPE", "-T", "/dev/shm"]) != "tmpfs":
        return None
    return tempfile.mkdtemp(prefix="quarvel-bench-", dir="/dev/shm")


def place_cases(work, prefix, sizes, delete):
    """The cases of one file system: the work folder's, or tmpfs' (prefix "tmpfs, ")."""
    for sub in ("src", "ours", "theirs", "copy"):
        os.mkdir(os.path.join(work, sub))
    if "many" in CASES:
        many_parts_case(work, prefix, BIG_ROUNDS, MANY_COUNT, MANY_PART)
    for text in sizes if {"sizes", "checksums", "streams", "delete"} & set(CASES) else []:
        size = parse_size(text)
        rounds = ROUNDS if size < (1 << 30) else BIG_ROUNDS
        random_file(os.path.join(work, "src", "data.bin"), size)
        label = prefix + f"{text.replace('M', ' MiB').replace('G', ' GiB')}"
        for cold in ([False, True] if DROP else [False]) if "sizes" in CASES else []:
            for part in (FLOPPY, PART):
                divide_join_case(work, label, size, part, cold, rounds)
        if "checksums" in CASES:
            for part in (PART, FLOPPY):
                checksums_case(work, label, size, part, rounds)
        if delete and "streams" in CASES:
            stream_case(work, label, size, PART, rounds)
        if delete and size == 1 << 30 and "delete" in CASES:
            for part in (PART, FLOPPY):
                delete_case(work, label, size, part, rounds)
        os.unlink(os.path.join(work, "src", "data.bin"))


def main():
    # A run that is stopped still unmounts and removes what it made.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    # cat takes 100,000 names on its command line: the room for them is a quarter of the stack.
    soft, hard = resource.getrlimit(resource.RLIMIT_STACK)
    want = 256 * MIB if hard == resource.RLIM_INFINITY else min(hard, 256 * MIB)
    if soft != resource.RLIM_INFINITY and soft < want:
        resource.setrlimit(resource.RLIMIT_STACK, (want, hard))
    work = tempfile.mkdtemp(prefix="bench-", dir=os.path.join(TOP, "build"))
    work_fs = first_line(["findmnt", "-n", "-o", "FSTYPE", "-T", work])
    shm = tmpfs_folder() if "tmpfs" in PLACES else None
    notes = []
    started = time.time()
    speeds = openssl_speeds()
    try:
        if "small" in CASES:
            os.mkdir(os.path.join(work, "src"))
            os.mkdir(os.path.join(work, "theirs"))
            small_file_case(work, even(20))
            os.rmdir(os.path.join(work, "src"))
            os.rmdir(os.path.join(work, "theirs"))
        if "disk" in PLACES:
            place_cases(work, "", SIZES, True)
        if shm:
            # Without the disk: what is left is the program's own work and the system calls.
            place_cases(shm, "tmpfs, ", TMPFS_SIZES, False)
        elif "tmpfs" in PLACES:
            notes.append("tmpfs: skipped, /dev/shm is no tmpfs here")
        if "mounted" in CASES:
            # ext4 without its allocation on close of a truncated file: what split's truncate of
            # each new part costs it on the mount of the rows above.
            for kind, options in (("xfs", ""), ("btrfs", ""), ("ext4", "noauto_da_alloc")):
                note = mounted_case(kind, 1 << 30, BIG_ROUNDS, options)
                if note:
                    notes.append(note)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        if shm:
            shutil.rmtree(shm, ignore_errors=True)
    if not DROP:
        notes.append("caches dropped: not measured" + (
            ", /proc/sys/vm/drop_caches cannot be written here" if COLD else
            " (COLD=1 measures them; as root it empties the whole machine's page cache)"))
    print(machine(work_fs))
    print(speeds)
    # No row ran when every case was skipped: the notes then say why, and no load was read.
    loads = [r for row in ROWS for r in row.loads]
    load = (f"; load average (1 minute) before the runs between {min(loads):.1f} and "
            f"{max(loads):.1f}" if loads else "")
    print(f"\n{time.strftime('%Y-%m-%d %H:%M', time.gmtime(started))} UTC, "
          f"{(time.time() - started) / 60:.0f} minutes{load}\n")
    print("| case | ours / theirs | ours, median (min–max) | theirs, median (min–max) "
          "| ratio per round, median (min–max) | peak memory | rounds | load |")
    print("|---|---|---|---|---|---|---|---|")
    for row in ROWS:
        print(row.line())
    for note in notes:
        print(f"\n{note}")

main()
