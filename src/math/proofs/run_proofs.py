#!/usr/bin/env python3
"""Runs one of the machine proofs of the sine's and cosine's error bounds, in src/math/proofs.

    run_proofs.py --gappa GAPPA --sollya SOLLYA --work-dir DIR PROOF

PROOF names a Gappa script of this folder (cosine_grid, steps, reduce_moderate, reduce_large,
accurate_sine, accurate_cosine, split) or is "tables", the check of the tables' entry errors.
The script reads every constant the proof takes from the code itself, src/math/trig_constants.h,
src/math/kernel.h and src/math/kernel_formulas.h: so changing a coefficient, a bound, a table or a
range in the code changes the proof, which then fails unless the new value still holds. Sollya bounds the
polynomials' method errors and the constants' distances to pi; the Gappa script is filled in
and run once for each instance (each run of table entries over which one proof holds, each case
of the argument), and the instantiated scripts are left in the work directory.

Fails, with exit status 1, on any goal that Gappa leaves unproven, any warning from Gappa or
Sollya, any fact about the tables that a script takes as a hypothesis and the tables do not
meet, and any function whose code differs from the lines that a script quotes as the code it
models ("# code of NAME in PATH:" followed by lines "#>"), comments and spacing aside.
"""
import argparse
import difflib
import math
import re
import subprocess
import sys
import time
from fractions import Fraction
from pathlib import Path

PROOFS = Path(__file__).resolve().parent
ROOT = PROOFS.parents[2]
HEADERS = [ROOT / "src/math/trig_constants.h", ROOT / "src/math/kernel.h",
           ROOT / "src/math/kernel_formulas.h"]

# What the reductions prove of the reduced argument and the evaluation assumes: hi a multiple of
# 2^-36 of at most HEAD_LIMIT, |lo| <= REST_LIMIT, |hi + lo - yr| <= REDUCTION_ERROR, and the
# series' argument RN(yr + t) with |t| <= SERIES_ARGUMENT_ERROR.
REDUCED_ARGUMENT = {
    "HEAD_LIMIT": Fraction(0x1922, 2**22),  # 0x1.922p-10, just above pi/2048
    "REST_LIMIT": Fraction(0x1B5, 2**45),  # 0x1.b5p-37, 2^-36.23
    "REDUCTION_ERROR": Fraction(0x12, 2**93),  # 0x1.2p-89
    "SERIES_ARGUMENT_ERROR": Fraction(0x14, 2**71),  # 0x1.4p-67
}
# The accurate path's absolute error, as docs/trig.md states it: 35 units of 2^-224.
ACCURATE_ERROR = Fraction(35, 2**224)
# The scripts that prove a fact about doubles, not about a function of the code.
LEMMAS = {"split"}
# What multiply drops below 2^-224: its partial products a[i] b[j] with i + j >= 7, less than
# 6 2^-224 + 5 2^-256 + ...; the truncation of the rest is the scripts' trunc.
DROP = 6 * Fraction(2)**-224 + Fraction(2)**-250
# Bits kept when a bound computed here is rounded up for the scripts.
BOUND_BITS = 12


class ProofError(Exception):
    pass


# Numbers: exact rationals throughout, written for Gappa and Sollya as m b e or hexadecimal.


def double(text):
    return Fraction(float.fromhex(text))


def dyadic(value):
    """m b e for a dyadic rational, the notation Gappa and Sollya both read exactly."""
    value = Fraction(value)
    if value == 0:
        return "0"
    exponent = 0
    while value.denominator != 1:
        value *= 2
        exponent -= 1
    m = value.numerator
    while m % 2 == 0:
        m //= 2
        exponent += 1
    return "%db%d" % (m, exponent)


def number(value):
    """A dyadic rational for Gappa and Sollya: hexadecimal where it is a double, else m b e."""
    value = Fraction(value)
    if value.denominator & (value.denominator - 1) == 0 and abs(value) < 2**1000:
        as_double = float(value)
        if Fraction(as_double) == value and (as_double == 0 or abs(as_double) >= 2**-1022):
            mantissa, exponent = as_double.hex().split("p")
            return "%sp%s" % (mantissa.rstrip("0").rstrip("."), exponent)
    return dyadic(value)


def parse_dyadic(text):
    match = re.fullmatch(r"(-?\d+)(?:b(-?\d+))?", text.strip())
    if not match:
        raise ProofError("not a dyadic number: %r" % text)
    m = int(match.group(1))
    e = int(match.group(2) or 0)
    return m * Fraction(2) ** e


def round_up(value, bits=BOUND_BITS):
    """The least m 2^e >= value with m < 2^bits, value > 0."""
    e = math.floor(math.log2(value)) - bits + 1
    while value / Fraction(2) ** e >= 2**bits:
        e += 1
    while value / Fraction(2) ** (e - 1) < 2 ** (bits - 1):
        e -= 1
    return math.ceil(value / Fraction(2) ** e) * Fraction(2) ** e


def log2(value):
    return math.log2(abs(value)) if value else float("-inf")


def significant_bits(value):
    """The number of bits of a double's mantissa from its leading one to its last one."""
    m = abs(Fraction(value))
    if m == 0:
        return 0
    while m.denominator != 1:
        m *= 2
    n = m.numerator
    while n % 2 == 0:
        n //= 2
    return n.bit_length()


def binade(value):
    return None if value == 0 else math.frexp(float(value))[1]


def interval(values):
    return "%s, %s" % (number(min(values)), number(max(values)))


# The code: constants and tables, as the headers have them.


class Code:
    def __init__(self):
        text = "\n".join(path.read_text() for path in HEADERS)
        self.doubles = {
            name: double(value)
            for name, value in re.findall(
                r"inline constexpr double (k\w+) = (-?0x[0-9a-f.]+p[-+]?\d+);", text)
        }
        self.steps = self._table(text, r"kSineSteps\[2\]\[(\d+)\]", 2, 2)
        self.grid = self._table(text, r"kCosineGrid\[(\d+)\]", 8, 1)[0]
        self.fractions = {
            name: self._fractions(text, name) for name in ("kSinTaylor", "kCosTaylor")
        }
        self.fractions["kQuarterPi"] = self._fractions(text, "kQuarterPi")

    @staticmethod
    def _table(text, declaration, fields, halves):
        match = re.search(declaration + r" = \{(.*?)\n\};", text, re.S)
        if not match:
            raise ProofError("no table %s in the headers" % declaration)
        count = int(match.group(1))
        numbers = [double(v) for v in re.findall(r"-?0x[0-9a-f.]+p[-+]?\d+", match.group(2))]
        if len(numbers) != fields * count * halves:
            raise ProofError("table %s: %d numbers" % (declaration, len(numbers)))
        rows = [numbers[i:i + fields] for i in range(0, len(numbers), fields)]
        return [rows[h * count:(h + 1) * count] for h in range(halves)]

    @staticmethod
    def _fractions(text, name):
        match = re.search(name + r"(?:\[\d+\])? = \{(.*?)\};\n", text, re.S)
        if not match:
            raise ProofError("no fractions %s in the headers" % name)
        values = []
        for row in re.findall(r"\{\s*(0x[0-9a-f]+(?:,\s*0x[0-9a-f]+)*)\s*\}", match.group(1)):
            n = 0
            for limb in row.split(","):
                n = n * 2**32 + int(limb, 16)
            values.append(Fraction(n, 2**224))
        return values

    def value(self, name):
        if name in self.doubles:
            return self.doubles[name]
        match = re.fullmatch(r"(kSinTaylor|kCosTaylor)(\d+)", name)
        if match and int(match.group(2)) < len(self.fractions[match.group(1)]):
            return self.fractions[match.group(1)][int(match.group(2))]
        if name == "kQuarterPi":
            return self.fractions[name][0]
        raise ProofError("the code defines no constant %s" % name)


# The code a script quotes.


def function_bodies(text, name):
    """The bodies of every definition of the function name in text."""
    for match in re.finditer(r"\b%s\s*\(" % re.escape(name), text):
        depth, i = 0, match.end() - 1
        while True:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
            if depth == 0:
                break
        tail = re.match(r"\s*(?:noexcept|const|override|\s)*\{", text[i:])
        if not tail:
            continue
        start = i + tail.end()
        depth, j = 1, start
        while depth:
            depth += {"{": 1, "}": -1}.get(text[j], 0)
            j += 1
        yield text[start:j - 1]


def normalized(code):
    code = re.sub(r"//[^\n]*", "", code)
    return " ".join(code.split())


def statements(code):
    return re.split(r"(?<=[;{}]) ", code)


def check_quotes(script, name):
    quotes = re.findall(r"^# code of (\w+) in (\S+):\n((?:#>.*\n)+)", script, re.M)
    if not quotes and name not in LEMMAS:
        raise ProofError("%s quotes no code" % name)
    for function, path, lines in quotes:
        quoted = normalized("\n".join(line[2:] for line in lines.splitlines()))
        bodies = [normalized(b) for b in function_bodies((ROOT / path).read_text(), function)]
        if quoted not in bodies:
            closest = max(bodies, default="",
                          key=lambda b: difflib.SequenceMatcher(None, quoted, b).ratio())
            difference = difflib.unified_diff(statements(quoted), statements(closest),
                                              "%s.gappa" % name, path, lineterm="", n=1)
            raise ProofError("%s in %s is no longer the code that %s.gappa models:\n%s" %
                             (function, path, name, "\n".join(difference)))
    return len(quotes)


# Sollya and Gappa.


def run_sollya(args, name, lines):
    """Runs a Sollya script whose lines print NAME VALUE; returns {NAME: exact value}."""
    path = args.work_dir / ("%s.sollya" % name)
    path.write_text("prec = 600!;\ndisplay = dyadic!;\n" + "\n".join(lines) + "\nquit;\n")
    result = subprocess.run([args.sollya, "--warnonstderr", str(path)], capture_output=True,
                            text=True)
    if result.returncode != 0 or result.stderr.strip():
        raise ProofError("Sollya on %s failed:\n%s%s" % (path, result.stdout, result.stderr))
    values = {}
    for line in result.stdout.splitlines():
        words = line.split()
        if len(words) == 2:
            values[words[0]] = parse_dyadic(words[1])
        elif words:
            raise ProofError("Sollya on %s printed %r" % (path, line))
    return values


def relative_bound(args, name, functions):
    """Rigorous bounds m on the relative method errors: f = p (1 + e) with |e| <= m, for each
    (label, p, f, domain). supnorm bounds |p/f - 1| by r; then |e| <= r/(1 - r)."""
    lines = ["print(\"%s\", sup(supnorm(%s, %s, %s, relative, 1b-20)));" % item
             for item in functions]
    bounds = {}
    for label, r in run_sollya(args, name, lines).items():
        bounds[label] = round_up(r / (1 - r))
    return bounds


def distance_bounds(args, name, expressions):
    """Rigorous upper bounds on |expression| for constant expressions, by interval evaluation."""
    lines = ["print(\"%s\", sup(abs(evaluate(%s, [1;1]))));" % item for item in expressions]
    return run_sollya(args, name, lines)


def instantiate(script, code, values):
    text = script
    for key, value in values.items():
        text = text.replace("@%s@" % key, value if isinstance(value, str) else number(value))
    body = "\n".join(line for line in text.splitlines() if not line.startswith("#"))
    names = sorted(set(re.findall(r"\bk[A-Z]\w*", body)))
    constants = "\n".join("%s = %s;" % (n, number(code.value(n))) for n in names)
    text = text.replace("@CONSTANTS@", constants)
    left = sorted(set(re.findall(r"@[A-Z_]+@", text)))
    if left:
        raise ProofError("placeholders left unfilled: %s" % ", ".join(left))
    return text


def run_gappa(args, proof, instance, text):
    path = args.work_dir / ("%s-%s.gappa" % (proof, instance))
    path.write_text(text)
    start = time.monotonic()
    result = subprocess.run([args.gappa, str(path)], capture_output=True, text=True)
    seconds = time.monotonic() - start
    output = result.stdout + result.stderr
    if result.returncode != 0 or "Warning" in output or "Error" in output:
        raise ProofError("Gappa does not prove %s:\n%s" % (path, output))
    results = {}
    number = r"([-\d]+(?:b-?\d+)?)(?: \{[^}]*\})?"
    for expression, low, high in re.findall(r"^  (.*) in \[%s, %s\]$" % (number, number), output,
                                            re.M):
        results[expression] = (parse_dyadic(low), parse_dyadic(high))
    return results, seconds


def report(rows, header):
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip())


def power(value):
    return "%s2^%.2f" % ("-" if value < 0 else "", log2(value)) if value else "0"


def largest(bounds):
    return max(abs(bounds[0]), abs(bounds[1]))


# The proofs.


def runs(indices, heads):
    """Splits indices into runs in which every head keeps its binade; a zero head stays alone."""
    out = []
    for i in indices:
        key = tuple(binade(h(i)) for h in heads)
        if out and out[-1][0] == key and None not in key:
            out[-1][1].append(i)
        else:
            out.append((key, [i]))
    return [members for _, members in out]


def runs_within(indices, value, ratio, heads):
    """Splits indices into runs in which value stays within a factor ratio; an entry with a zero
    head stays alone."""
    out = []
    for i in indices:
        alone = any(h(i) == 0 for h in heads)
        if out and not alone and not out[-1][0] and value(i) <= ratio * value(out[-1][1][0]):
            out[-1][1].append(i)
        else:
            out.append((alone, [i]))
    return [members for _, members in out]


def check_heads(name, heads):
    wide = [h for h in heads if significant_bits(h) > 26]
    if wide:
        raise ProofError("%s: heads of more than 26 bits, %s" % (name, float(wide[0]).hex()))


def prove_split(args, code, script):
    cases = [("above", Fraction(2)**-37, Fraction(2)**-9, "@FLT(rest, 53) /\\ @FIX(rest, -1074)"),
             ("below", -Fraction(2)**-9, -Fraction(2)**-37, "@FLT(rest, 53) /\\ @FIX(rest, -1074)"),
             ("small", -Fraction(2)**-37, Fraction(2)**-37, "yHead in [0, 0]")]
    rows = []
    for name, first, last, goal in cases:
        text = instantiate(script, code, {"Y_FIRST": first, "Y_LAST": last, "GOAL": goal})
        _, seconds = run_gappa(args, "split", name, text)
        rows.append([name, "[%s, %s]" % (power(first), power(last)), goal, "%.2f s" % seconds])
    report(rows, ["case", "y", "proven", "time"])


def prove_cosine_grid(args, code, script):
    grid = code.grid
    limit = code.value("kCosineGridLimit")
    x_last = Fraction(math.nextafter(float(limit), 0))
    last = round(x_last * 256)  # the grid point of the largest argument, ties to even
    if last + 1 > len(grid):
        raise ProofError("kCosineGrid has no point %d for arguments below the limit" % last)
    for k, p in enumerate(grid[:last + 1]):
        check_heads("kCosineGrid[%d]" % k, [p[0], p[2]])
        stored = [float(v) for v in p]
        c = stored[0] + stored[1]
        s = stored[2] + stored[3]
        bound = stored[0] * float(code.value("kGridRelativeError")) + float(
            code.value("kGridAbsoluteError"))
        if [stored[4], stored[5], stored[6], stored[7]] != [c, s, bound, c * -0.5] or c < 2**-1021:
            raise ProofError("kCosineGrid[%d]: the stored sums, bound or -cos/2 are not what "
                             "cosine_grid.gappa computes from the heads and tails" % k)
    method = relative_bound(args, "cosine_grid", [
        ("sine", "x + %s * x^3 + %s * x^5" % (number(code.value("kSin3")), number(
            code.value("kSin5"))), "sin(x)", "[-1b-9; 1b-9]"),
        ("cosine", "1 - x^2/2 + %s * x^4 + %s * x^6" % (number(code.value("kCos4")), number(
            code.value("kCos6"))), "cos(x)", "[-1b-9; 1b-9]"),
    ])
    print("method errors on |y| <= 2^-9, relative: sin %s, cos %s" %
          (power(method["sine"]), power(method["cosine"])))
    # Each run of points in which sinHead keeps its binade, so that headProduct's exactness
    # follows; and x <= 2^-27 once more, where the test must pass.
    instances = [("k%d-%d" % (m[0], m[-1]), m, 0, x_last, -Fraction(2)**-9, Fraction(2)**-9, "")
                 for m in runs(range(last + 1), [lambda k: grid[k][2]])]
    tiny = Fraction(2)**-27
    instances.append(("tiny", [0], 0, tiny, 0, tiny,
                      "/\\ rnd(sum + below) in [1, 1] /\\ rnd(sum + above) in [1, 1]"))
    rows = []
    total = 0
    for name, members, x_first, x_end, y_first, y_last, passes in instances:
        entries = [grid[k] for k in members]
        values = {
            "G_FIRST": Fraction(members[0], 256), "G_LAST": Fraction(members[-1], 256),
            "X_FIRST": x_first, "X_LAST": x_end, "Y_FIRST": y_first, "Y_LAST": y_last,
            "COS_HEAD": interval([p[0] for p in entries]),
            "COS_TAIL": interval([p[1] for p in entries]),
            "SIN_HEAD": interval([p[2] for p in entries]),
            "SIN_TAIL": interval([p[3] for p in entries]),
            "SIN_METHOD_ERROR": method["sine"], "COS_METHOD_ERROR": method["cosine"],
            "TEST_PASSES": passes,
        }
        results, seconds = run_gappa(args, "cosine_grid", name, instantiate(script, code, values))
        total += seconds
        bounds = [p[6] for p in entries]
        rows.append([name, power(largest(results["sum + low - V"])),
                     "%s to %s" % (power(min(bounds)), power(max(bounds))), "%.2f s" % seconds])
    report(rows, ["points", "error", "bound", "time"])
    print("%d instances, %.1f s" % (len(rows), total))


def prove_steps(args, code, script):
    table, negated = code.steps
    for i, (entry, minus) in enumerate(zip(table, negated)):
        if minus != [-v for v in entry]:
            raise ProofError("kSineSteps[1][%d] is not the negation of kSineSteps[0][%d]" % (i, i))
    check_heads("kSineSteps", [e[0] for e in table])
    quadrant = len(table) - 1
    limits = REDUCED_ARGUMENT
    reach = round_up(limits["HEAD_LIMIT"] + limits["REST_LIMIT"] + limits["REDUCTION_ERROR"])
    domain = "[-%s; %s]" % (number(reach), number(reach))
    method = relative_bound(args, "steps", [
        ("sine", "x + %s * x^3 + %s * x^5 + %s * x^7" % tuple(
            number(code.value(n)) for n in ("kSin3", "kSin5", "kSin7")), "sin(x)", domain),
        ("cosine", "1 - x^2/2 + %s * x^4 + %s * x^6" % (number(code.value("kCos4")), number(
            code.value("kCos6"))), "cos(x)", domain),
    ])
    print("method errors on |y| <= %s, relative: sin %s, cos %s" %
          (power(reach), power(method["sine"]), power(method["cosine"])))
    # Where A is zero the bound is relative to sum = hi alone: the proof takes hi binade by
    # binade, from 2^-20 (below which the absolute part holds the error) to the head's limit.
    points = [-Fraction(2)**-e for e in range(10, 21)] + [Fraction(2)**-e for e in range(20, 9, -1)]
    binades = "$ hi in (%s);" % ", ".join(number(p) for p in points)
    rows = []
    total = 0
    # The bound is relative to sum, close to A: A stays within a factor 64 in each instance.
    for members in runs_within(range(quadrant + 1), lambda i: table[i][0], 64,
                               [lambda i: table[i][0], lambda i: table[quadrant - i][0]]):
        a = [table[i] for i in members]
        b = [table[quadrant - i] for i in members]
        values = dict(limits)
        values.update({
            "A_HEAD": interval([e[0] for e in a]), "A_TAIL": interval([e[1] for e in a]),
            "B_HEAD": interval([e[0] for e in b]), "B_TAIL": interval([e[1] for e in b]),
            "SIN_METHOD_ERROR": method["sine"], "COS_METHOD_ERROR": method["cosine"],
            "SPLIT": binades if all(e[0] == 0 for e in a) else "",
        })
        name = "i%d-%d" % (members[0], members[-1])
        results, seconds = run_gappa(args, "steps", name, instantiate(script, code, values))
        total += seconds
        rows.append([name, power(largest(results["sum + low - V"])), "%.2f s" % seconds])
    report(rows, ["iA", "error", "time"])
    print("%d instances, %.1f s; the bound: |sum| %s + %s" %
          (len(rows), total, power(code.value("kRelativeError")),
           power(code.value("kAbsoluteError"))))


def prove_reduction(args, code, script, proof, cases, step_expression):
    error = distance_bounds(args, proof, [("step", "pi/1024 - (%s)" % step_expression)])["step"]
    print("|pi/1024 - (%s)| <= %s" % (step_expression, power(error)))
    rows = []
    for name, values in cases:
        values = dict(values)
        values.update(REDUCED_ARGUMENT)
        values["STEP_SPLIT_ERROR" if proof == "reduce_moderate" else "STEP_ERROR"] = round_up(error)
        results, seconds = run_gappa(args, proof, name, instantiate(script, code, values))
        rows.append([name, power(largest(results["hi + lo - yr"])),
                     power(largest(results["w - yr"])), "%.2f s" % seconds])
    report(rows, ["case", "|hi + lo - yr|", "|w - yr|", "time"])
    print("assumed by steps.gappa: %s" % ", ".join(
        "%s %s" % (k, power(v)) for k, v in REDUCED_ARGUMENT.items()))


def prove_reduce_moderate(args, code, script):
    limit = code.value("kModerateLimit")
    names = ["kStep1", "kStep2", "kStep3"]
    cases = [("zero-step", {"A_FIRST": Fraction(2)**-1074, "A_LAST": Fraction(2)**-10}),
             ("steps", {"A_FIRST": Fraction(2)**-10,
                        "A_LAST": Fraction(math.nextafter(float(limit), 0))})]
    prove_reduction(args, code, script, "reduce_moderate", cases,
                    " + ".join(number(code.value(n)) for n in names))


def prove_reduce_large(args, code, script):
    step, head, tail = (code.value(n) for n in ("kStep", "kStepHead", "kStepTail"))
    if head + tail != step or significant_bits(head) > 26 or significant_bits(tail) > 26:
        raise ProofError("kStepHead and kStepTail are not a split of kStep into 26-bit halves")
    cases = [("positive", {"WHOLE_FIRST": 1, "WHOLE_LAST": 2**52 - 1}),
             ("negative", {"WHOLE_FIRST": -2**52, "WHOLE_LAST": -2})]
    prove_reduction(args, code, script, "reduce_large", cases,
                    "%s + %s" % (number(step), number(code.value("kStepLow"))))


def series(table, count):
    """Horner's scheme on the table's coefficients as alternatingSeries runs it (seriesV), and
    exactly (SeriesV), with each step's hypothesis on its dropped products, its goal that the
    partial value lies in [0, 1), and the hints that split its error."""
    lines, drops, in_range, hints = [], [], [], []
    for n in range(count - 2, -1, -1):
        v = "%s%d" % (table, n + 1) if n == count - 2 else "seriesV%d" % (n + 1)
        V = "%s%d" % (table, n + 1) if n == count - 2 else "SeriesV%d" % (n + 1)
        lines.append("seriesM%d = trunc(z * %s - drop%d);" % (n, v, n))
        lines.append("seriesV%d = %s%d - seriesM%d;" % (n, table, n, n))
        lines.append("SeriesV%d = %s%d - Z * %s;" % (n, table, n, V))
        drops.append("/\\ drop%d in [0, %s]" % (n, number(DROP)))
        in_range.append("/\\ seriesV%d in [0, %s]" % (n, number(1 - Fraction(2)**-224)))
        hints.append("seriesM%d - z * %s -> (seriesM%d - (z * %s - drop%d)) - drop%d;" %
                     (n, v, n, v, n, n))
        if n == count - 2:
            hints.append("seriesV%d - SeriesV%d -> -(seriesM%d - z * %s) - (z - Z) * %s;" %
                         (n, n, n, v, v))
        else:
            hints.append("seriesV%d - SeriesV%d -> -(seriesM%d - z * %s) - ((z - Z) * %s + Z * "
                         "(%s - %s));" % (n, n, n, v, v, v, V))
    lines.append("seriesM = trunc(z * seriesV0 - dropM);")
    drops.append("/\\ dropM in [0, %s]" % number(DROP))
    hints.append("seriesM - z * seriesV0 -> (seriesM - (z * seriesV0 - dropM)) - dropM;")
    hints.append("seriesM - Z * SeriesV0 -> (seriesM - z * seriesV0) + (z - Z) * seriesV0 + "
                 "Z * (seriesV0 - SeriesV0);")
    return lines, drops, in_range, hints


def prove_accurate(args, code, script, function, table):
    coefficients = code.fractions[table]
    polynomial = number(coefficients[-1])
    for c in reversed(coefficients[:-1]):
        polynomial = "(%s - x^2 * %s)" % (number(c), polynomial)
    polynomial = ("x * (1 - x^2 * %s)" if function == "sin" else "(1 - x^2 * %s)") % polynomial
    bounds = run_sollya(args, "accurate_" + function, [
        "print(\"method\", sup(supnorm(%s, %s(x), [0; pi/4], absolute, 1b-10)));" %
        (polynomial, function),
        "print(\"quarterPi\", sup(abs(evaluate(pi/4 - %s, [1;1]))));" %
        number(code.value("kQuarterPi")),
    ])
    print("method error on [0, pi/4], absolute: %s; |pi/4 - kQuarterPi| <= %s" %
          (power(bounds["method"]), power(bounds["quarterPi"])))
    lines, drops, in_range, hints = series(table, len(coefficients))
    values = {
        "SERIES": "\n".join(lines), "DROPS": "\n  ".join(drops),
        "IN_RANGE": "\n  ".join(in_range), "SERIES_HINTS": "\n".join(hints),
        "QUARTER_PI_ERROR": round_up(bounds["quarterPi"]),
        "METHOD_ERROR": round_up(bounds["method"]),
        "ACCURATE_ERROR": ACCURATE_ERROR, "BELOW_ONE": 1 - Fraction(2)**-224, "DROP": DROP,
    }
    results, seconds = run_gappa(args, "accurate_" + function, "series",
                                 instantiate(script, code, values))
    print("error %s, %.2f s; the bound: %s" %
          (power(largest(results["value - exact"])), seconds, power(ACCURATE_ERROR)))


def check_tables(args, code):
    """Every entry of the tables within the error the generator states for it, by Sollya's
    interval evaluation of sin and cos: the hypotheses of cosine_grid.gappa and steps.gappa."""
    checks = []
    for i, (head, tail) in enumerate(code.steps[0]):
        checks.append(("steps%d" % i, "sin(%d * pi/1024) - (%s + %s)" % (i, number(head),
                                                                        number(tail)), head))
    for k, p in enumerate(code.grid):
        for part, function in ((0, "cos"), (2, "sin")):
            checks.append(("grid%s%d" % (function, k), "%s(%d/256) - (%s + %s)" %
                           (function, k, number(p[part]), number(p[part + 1])), p[part]))
    errors = distance_bounds(args, "tables", [(name, e) for name, e, _ in checks])
    rows = []
    for label, limit in (("steps", "kSineStepsError"), ("grid", "kCosineGridError")):
        worst = Fraction(0)
        for name, _, head in checks:
            if not name.startswith(label):
                continue
            if head == 0:
                if errors[name] != 0:
                    raise ProofError("%s: a zero head with a nonzero value" % name)
                continue
            worst = max(worst, errors[name] / abs(head))
        stated = code.value(limit)
        if worst > stated:
            raise ProofError("%s is %s, but an entry is off by %s of its head" %
                             (limit, power(stated), power(worst)))
        rows.append([limit, power(stated), power(worst)])
    report(rows, ["table error", "stated", "largest, checked"])


SCRIPTS = {
    "split": prove_split,
    "cosine_grid": prove_cosine_grid,
    "steps": prove_steps,
    "reduce_moderate": prove_reduce_moderate,
    "reduce_large": prove_reduce_large,
    "accurate_sine": lambda args, code, script: prove_accurate(args, code, script, "sin",
                                                                "kSinTaylor"),
    "accurate_cosine": lambda args, code, script: prove_accurate(args, code, script, "cos",
                                                                  "kCosTaylor"),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--gappa", default="gappa")
    parser.add_argument("--sollya", default="sollya")
    parser.add_argument("--work-dir", type=Path, required=True)
    parser.add_argument("proof", choices=sorted(SCRIPTS) + ["tables"])
    args = parser.parse_args()
    args.work_dir.mkdir(parents=True, exist_ok=True)
    start = time.monotonic()
    try:
        code = Code()
        if args.proof == "tables":
            check_tables(args, code)
        else:
            script = (PROOFS / ("%s.gappa" % args.proof)).read_text()
            print("%s.gappa: %d functions quoted, as the code has them" %
                  (args.proof, check_quotes(script, args.proof)))
            SCRIPTS[args.proof](args, code, script)
    except ProofError as e:
        print("%s: %s" % (args.proof, e), file=sys.stderr)
        return 1
    print("%s: proven in %.1f s" % (args.proof, time.monotonic() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
