// Writes every double a >= 2^17 for which reduceLarge gives up: those whose a * 1024/pi lies
// within 2^-53 of an integer (the rounded fraction's top 53 bits are all zero or all one). A
// development tool only, with MPFR and GMP; the trig tests read what it writes.
//
//   find_reduction_fallbacks tests/math/data/reduction-fallbacks.txt
//
// For each binary exponent, a = m 2^s with m in [2^52, 2^53), and a * 1024/pi = m alpha with
// alpha = 2^(s + 10)/pi. The m with m alpha within eps of an integer k are the points of the
// lattice spanned by (W, A) and (0, 2^P), A = alpha modulo 1 in P-bit fixed point, that fall into
// a box of m times W by +-eps 2^P. W makes the box about square, so that a Gauss-reduced basis
// lets the search visit only the few points inside it: the continued fractions' worst-case
// search for argument reduction, one exponent at a time.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kFixedBits = 192;  // P: A is within 2^-192 of alpha, times m below 2^53: 2^-139
constexpr int kWorkingPrecision = 1400;  // a * 1024/pi to more than 350 bits below the point
constexpr int kSmallestUnitExponent = 17 - 52;
constexpr int kLargestUnitExponent = 2046 - 1075;  // the unit of the last bit of DBL_MAX
static_assert(sizeof(unsigned long) * 8 >= 53, "a significand is read as an unsigned long");

struct Integer {
  mpz_t v;
  Integer() { mpz_init(v); }
  ~Integer() { mpz_clear(v); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
};

struct Real {
  mpfr_t v;
  Real() { mpfr_init2(v, kWorkingPrecision); }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

struct Vector {
  Integer x, y;
};

void dot(mpz_t out, const Vector& a, const Vector& b) {
  mpz_mul(out, a.x.v, b.x.v);
  mpz_addmul(out, a.y.v, b.y.v);
}

// Lagrange's reduction: afterwards |u| <= |v| and |<u, v>| <= |u|^2 / 2.
void reduce(Vector& u, Vector& v) {
  Integer uu, vv, uv, q, twice;
  for (;;) {
    dot(uu.v, u, u);
    dot(vv.v, v, v);
    if (mpz_cmp(uu.v, vv.v) > 0) {
      mpz_swap(u.x.v, v.x.v);
      mpz_swap(u.y.v, v.y.v);
      continue;
    }
    // q = round(<u, v> / |u|^2) = floor((2 <u, v> + |u|^2) / (2 |u|^2)).
    dot(uv.v, u, v);
    mpz_mul_2exp(twice.v, uu.v, 1);
    mpz_mul_2exp(q.v, uv.v, 1);
    mpz_add(q.v, q.v, uu.v);
    mpz_fdiv_q(q.v, q.v, twice.v);
    if (mpz_sgn(q.v) == 0) return;
    mpz_submul(v.x.v, q.v, u.x.v);
    mpz_submul(v.y.v, q.v, u.y.v);
  }
}

// Narrows [lo, hi] to the integers x with low <= x c + shift <= high.
void narrow(mpz_t lo, mpz_t hi, const mpz_t c, const mpz_t shift, const mpz_t low,
            const mpz_t high) {
  Integer a, b, t;
  mpz_sub(a.v, low, shift);
  mpz_sub(b.v, high, shift);
  if (mpz_sgn(c) < 0) {
    mpz_neg(t.v, a.v);
    mpz_neg(a.v, b.v);
    mpz_set(b.v, t.v);
  }
  Integer magnitude;
  mpz_abs(magnitude.v, c);
  mpz_cdiv_q(a.v, a.v, magnitude.v);
  mpz_fdiv_q(b.v, b.v, magnitude.v);
  if (mpz_cmp(a.v, lo) > 0) mpz_set(lo, a.v);
  if (mpz_cmp(b.v, hi) < 0) mpz_set(hi, b.v);
}

// The m in [2^52, 2^53) with |m alpha - k| < eps = 2^-52 for some integer k, alpha = 2^(s + 10)
// / pi: twice the distance reduceLarge gives up at, so that the exact test decides.
std::vector<unsigned long> candidates(int s, const mpfr_t pi) {
  Real alpha;
  mpfr_set_ui_2exp(alpha.v, 1, s + 10, MPFR_RNDN);
  mpfr_div(alpha.v, alpha.v, pi, MPFR_RNDN);
  mpfr_frac(alpha.v, alpha.v, MPFR_RNDN);
  mpfr_mul_2si(alpha.v, alpha.v, kFixedBits, MPFR_RNDN);

  Vector u, v;
  mpz_set_ui(u.x.v, 1);
  mpz_mul_2exp(u.x.v, u.x.v, kFixedBits - 103);  // W: 2^51 W = eps 2^P
  mpfr_get_z(u.y.v, alpha.v, MPFR_RNDD);
  mpz_set_ui(v.y.v, 1);
  mpz_mul_2exp(v.y.v, v.y.v, kFixedBits);
  Integer w;
  mpz_set(w.v, u.x.v);
  reduce(u, v);

  // The box: W 2^52 <= first <= W (2^53 - 1), |second| <= eps 2^P.
  Integer low[2], high[2];
  mpz_mul_2exp(low[0].v, w.v, 52);
  mpz_mul_2exp(high[0].v, w.v, 53);
  mpz_sub(high[0].v, high[0].v, w.v);
  mpz_set_ui(high[1].v, 1);
  mpz_mul_2exp(high[1].v, high[1].v, kFixedBits - 52);
  mpz_neg(low[1].v, high[1].v);

  // A point p = i u + j v has j = det(u, p) / det(u, v); det(u, p) is linear in p, so its range
  // over the box is that of its corners.
  Integer det, d, jLow, jHigh;
  mpz_mul(det.v, u.x.v, v.y.v);
  mpz_submul(det.v, u.y.v, v.x.v);
  bool first = true;
  for (const Integer& px : {std::cref(low[0]), std::cref(high[0])}) {
    for (const Integer& py : {std::cref(low[1]), std::cref(high[1])}) {
      mpz_mul(d.v, u.x.v, py.v);
      mpz_submul(d.v, u.y.v, px.v);
      if (first || mpz_cmp(d.v, jLow.v) < 0) mpz_set(jLow.v, d.v);
      if (first || mpz_cmp(d.v, jHigh.v) > 0) mpz_set(jHigh.v, d.v);
      first = false;
    }
  }
  if (mpz_sgn(det.v) < 0) {
    mpz_neg(det.v, det.v);
    mpz_neg(d.v, jLow.v);
    mpz_neg(jLow.v, jHigh.v);
    mpz_set(jHigh.v, d.v);
  }
  mpz_cdiv_q(jLow.v, jLow.v, det.v);
  mpz_fdiv_q(jHigh.v, jHigh.v, det.v);

  std::vector<unsigned long> found;
  Integer j, iLow, iHigh, shift, i, m;
  for (mpz_set(j.v, jLow.v); mpz_cmp(j.v, jHigh.v) <= 0; mpz_add_ui(j.v, j.v, 1)) {
    // For this j, the i that keep both coordinates of i u + j v inside the box.
    mpz_set_si(iLow.v, -1);
    mpz_mul_2exp(iLow.v, iLow.v, 2 * kFixedBits);
    mpz_neg(iHigh.v, iLow.v);
    bool empty = false;
    for (int c = 0; c < 2; ++c) {
      const mpz_t& uc = c == 0 ? u.x.v : u.y.v;
      const mpz_t& vc = c == 0 ? v.x.v : v.y.v;
      mpz_mul(shift.v, j.v, vc);
      if (mpz_sgn(uc) != 0) {
        narrow(iLow.v, iHigh.v, uc, shift.v, low[c].v, high[c].v);
      } else if (mpz_cmp(shift.v, low[c].v) < 0 || mpz_cmp(shift.v, high[c].v) > 0) {
        empty = true;
      }
    }
    if (empty) continue;
    for (mpz_set(i.v, iLow.v); mpz_cmp(i.v, iHigh.v) <= 0; mpz_add_ui(i.v, i.v, 1)) {
      mpz_mul(m.v, i.v, u.x.v);
      mpz_addmul(m.v, j.v, v.x.v);
      mpz_divexact(m.v, m.v, w.v);
      found.push_back(mpz_get_ui(m.v));
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  Real pi, t, k;
  mpfr_const_pi(pi.v, MPFR_RNDN);
  std::fprintf(out,
               "# The doubles from 2^17 up whose a * 1024/pi lies within 2^-53 of an integer, "
               "where the\n"
               "# large reduction gives up and the accurate path takes the argument. Written by\n"
               "# src/math/find_reduction_fallbacks.cpp: do not edit.\n");
  for (int s = kSmallestUnitExponent; s <= kLargestUnitExponent; ++s) {
    for (unsigned long m : candidates(s, pi.v)) {
      // The exact test: t = a 1024/pi, within [-2^-53, 2^-53) of its nearest integer.
      const double a = std::ldexp(static_cast<double>(m), s);  // exact: m has 53 bits
      mpfr_set_d(t.v, a, MPFR_RNDN);
      mpfr_mul_2si(t.v, t.v, 10, MPFR_RNDN);
      mpfr_div(t.v, t.v, pi.v, MPFR_RNDN);
      mpfr_rint(k.v, t.v, MPFR_RNDN);
      mpfr_sub(t.v, t.v, k.v, MPFR_RNDN);
      mpfr_mul_2si(t.v, t.v, 53, MPFR_RNDN);
      if (mpfr_cmp_si(t.v, -1) < 0 || mpfr_cmp_si(t.v, 1) >= 0) continue;
      std::fprintf(out, "%a\n", a);
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
