// MPFR as the oracle of the library's sine and cosine: their correctly rounded values, which the
// reference's sine and cosine are too, and exact or high-precision differences for the error
// bounds of the fast path.
#ifndef ORMGRADIENT23_TESTS_MPFR_ORACLE_H
#define ORMGRADIENT23_TESTS_MPFR_ORACLE_H

#include <mpfr.h>

#include <cmath>

namespace oracle {

// An MPFR number of the given precision that clears itself.
class Real {
 public:
  explicit Real(mpfr_prec_t precision = 53) { mpfr_init2(v_, precision); }
  ~Real() { mpfr_clear(v_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

inline double sine(double a) {
  Real t;
  mpfr_set_d(t.get(), a, MPFR_RNDN);
  mpfr_sin(t.get(), t.get(), MPFR_RNDN);
  return mpfr_get_d(t.get(), MPFR_RNDN);
}

inline double cosine(double a) {
  Real t;
  mpfr_set_d(t.get(), a, MPFR_RNDN);
  mpfr_cos(t.get(), t.get(), MPFR_RNDN);
  return mpfr_get_d(t.get(), MPFR_RNDN);
}

// |hi + lo - f(a)|, f computed to 320 bits, and rounded up to a double.
inline double errorOf(double hi, double lo, double a, bool cosineOf) {
  Real exact(320), sum(320);
  mpfr_set_d(exact.get(), a, MPFR_RNDN);
  if (cosineOf)
    mpfr_cos(exact.get(), exact.get(), MPFR_RNDN);
  else
    mpfr_sin(exact.get(), exact.get(), MPFR_RNDN);
  mpfr_set_d(sum.get(), hi, MPFR_RNDN);
  mpfr_add_d(sum.get(), sum.get(), lo, MPFR_RNDN);
  mpfr_sub(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
  return std::fabs(mpfr_get_d(sum.get(), MPFR_RNDU));
}

// The double nearest to v * pi / d.
inline double multipleOfPi(double v, long d) {
  Real pi(320);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_mul_d(pi.get(), pi.get(), v, MPFR_RNDN);
  mpfr_div_si(pi.get(), pi.get(), d, MPFR_RNDN);
  return mpfr_get_d(pi.get(), MPFR_RNDN);
}

}  // namespace oracle

#endif
