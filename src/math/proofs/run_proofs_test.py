#!/usr/bin/env python3
"""The numbers run_proofs.py hands to Gappa and Sollya: every bound it computes is rounded up, never
down, to a short dyadic number, and every constant is written exactly. A bound rounded down would
let a proof hold with less than the error it bounds.

    run_proofs_test.py
"""
import math
import sys
import unittest
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import run_proofs  # noqa: E402

# Bounds as the proofs compute them: method errors, distances to pi, sums of limits. Each a
# positive rational; a row's comment says what it stands for.
BOUNDS = [
    Fraction(1, 3),                                    # no short binary expansion
    Fraction(2) ** -66 * Fraction(1234567, 1000000),   # a method error, 2^-65.7
    Fraction(0x1922, 2**22) + Fraction(0x1B5, 2**45),  # a reach: head limit plus rest limit
    Fraction(2) ** -118 * Fraction(3, 7),              # a distance to pi
    Fraction(2**12 - 1, 2**12) + Fraction(1, 2**40),   # just above a number of 12 bits
    Fraction(2**13 - 1, 2**13),                        # 13 bits, all ones: up to the next power
    Fraction(2) ** -1070 * Fraction(5, 3),             # below the doubles' normal range
    Fraction(2) ** 900 * Fraction(7, 5),               # far above 1
]

# Numbers already short enough: rounding up must leave them as they are.
SHORT = [Fraction(1), Fraction(3, 4), Fraction(0x1B5, 2**45), Fraction(2**12 - 1, 2**30),
         Fraction(2) ** -1074, Fraction(2) ** 1000]


def bits_of(value):
    """The number of bits of a dyadic rational's odd part."""
    while value.denominator != 1:
        value *= 2
    n = value.numerator
    while n % 2 == 0:
        n //= 2
    return n.bit_length()


class RoundUp(unittest.TestCase):
    def test_rounds_every_bound_up_to_at_most_the_kept_bits(self):
        for value in BOUNDS + SHORT:
            with self.subTest(value=value):
                rounded = run_proofs.round_up(value)
                self.assertGreaterEqual(rounded, value)
                self.assertLessEqual(bits_of(rounded), run_proofs.BOUND_BITS)
                # The least such number: one unit of the last bit less is below the bound.
                unit = Fraction(2) ** (math.floor(math.log2(rounded)) - run_proofs.BOUND_BITS + 1)
                self.assertLess(rounded - unit, value)

    def test_keeps_short_numbers(self):
        for value in SHORT:
            with self.subTest(value=value):
                self.assertEqual(run_proofs.round_up(value), value)

    def test_rounds_strictly_up_where_the_bound_is_not_short(self):
        for value in BOUNDS:
            with self.subTest(value=value):
                self.assertGreater(run_proofs.round_up(value), value)


class Numbers(unittest.TestCase):
    def test_writes_each_number_exactly_for_gappa_and_sollya(self):
        for value in BOUNDS + SHORT + [-v for v in SHORT] + [Fraction(0)]:
            if value.denominator & (value.denominator - 1):
                continue  # only dyadic numbers are written
            with self.subTest(value=value):
                text = run_proofs.number(value)
                if "p" in text:
                    self.assertEqual(Fraction(float.fromhex(text)), value)
                else:
                    self.assertEqual(run_proofs.parse_dyadic(text), value)


if __name__ == "__main__":
    unittest.main()
