#include "winding.h"

Winding winding_formula(double dv, double dn, double sp) {
  // The steps and their order are the tool's published method; each result is rounded to a
  // double before the next step, so the printed digits do not depend on the compiler.
  const double ds = (dn - (dn - dv) / 2) * 3.14;
  // Half the number of wire diameters that fit across the radial width: the estimate assumes
  // the turns share the width in two halves.
  const double kv1 = ((dn - dv) / 2) / sp / 2;
  const double res = ds * kv1 / 1000;
  return {ds, kv1, res};
}
