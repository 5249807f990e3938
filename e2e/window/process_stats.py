"""What the kernel says about a running process: its CPU time and its resident memory."""

import os

_CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system CPU time so far, from /proc/<pid>/stat (fields 14 and 15)."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / _CLOCK_TICKS


def resident_kib(pid):
    """Resident memory now (VmRSS of /proc/<pid>/status), in KiB."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"process {pid} reports no resident memory")


def resident_by_mapping(pid, top=12):
    """The mappings holding most resident memory, as (KiB, name) pairs, largest first; anonymous
    mappings are summed under "[anon]"."""
    sizes = {}
    name = None
    with open(f"/proc/{pid}/smaps", encoding="ascii", errors="replace") as smaps:
        for line in smaps:
            fields = line.split()
            if fields and "-" in fields[0] and len(fields) >= 5 and not fields[0].endswith(":"):
                name = fields[5] if len(fields) > 5 else "[anon]"
            elif fields and fields[0] == "Rss:":
                sizes[name] = sizes.get(name, 0) + int(fields[1])
    return sorted(((kib, mapping) for mapping, kib in sizes.items()), reverse=True)[:top]


def machine_cpu_ticks():
    """(busy, total) clock ticks of all the machine's processors so far, from /proc/stat; busy
    is everything but idle and waiting for I/O. Two readings give how busy the machine was."""
    with open("/proc/stat", encoding="ascii") as stat:
        fields = [int(v) for v in stat.readline().split()[1:]]
    idle = fields[3] + fields[4]
    return sum(fields) - idle, sum(fields)
